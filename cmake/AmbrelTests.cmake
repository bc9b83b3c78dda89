# One test executable per folder of tests/ (mirroring src/), sharing tests/support.
find_package(GTest REQUIRED)
include(GoogleTest)

file(GLOB AMBREL_TESTSUPPORT_SOURCES CONFIGURE_DEPENDS tests/support/*.cpp)
list(FILTER AMBREL_TESTSUPPORT_SOURCES EXCLUDE REGEX ".*/TestServerProcess\\.cpp$")  # its own library
add_library(ambrel_testsupport STATIC ${AMBREL_TESTSUPPORT_SOURCES})
target_include_directories(ambrel_testsupport PUBLIC tests)
target_link_libraries(ambrel_testsupport PUBLIC ambrel_game ambrel_host_testing ambrel_testserver_process GTest::gtest)
target_compile_definitions(ambrel_testsupport PUBLIC
  AMBREL_ASSETS_DIR="${AMBREL_ASSETS_DIR}"
  AMBREL_TESTSERVER_PATH="$<TARGET_FILE:ambrel-testserver>"
  AMBREL_CLIENT_PATH="$<TARGET_FILE:ambrel-client>"
  AMBREL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_dependencies(ambrel_testsupport assets ambrel-testserver ambrel-client)

file(GLOB AMBREL_TEST_FOLDERS LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*)
foreach(folder ${AMBREL_TEST_FOLDERS})
  if(NOT IS_DIRECTORY ${folder})
    continue()
  endif()
  get_filename_component(name ${folder} NAME)
  if(name STREQUAL "support" OR name STREQUAL "fuzz")
    continue()
  endif()
  if(AMBREL_TEST_DIRS AND NOT name IN_LIST AMBREL_TEST_DIRS)
    continue()
  endif()
  file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT test_sources)
    continue()
  endif()
  add_executable(test_${name} ${test_sources})
  target_link_libraries(test_${name} PRIVATE ambrel_testsupport)
  gtest_discover_tests(test_${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 300 LABELS ${name})
endforeach()

# The platform layer's own tests drive SDL directly (their own renderers, JPEG fixtures).
if(TARGET test_host)
  target_link_libraries(test_host PRIVATE PkgConfig::SDL2 PkgConfig::SDL2_IMAGE)
endif()
