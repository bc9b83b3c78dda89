# libFuzzer targets: tests/fuzz/<name>.cpp, seeds in tests/fuzz/corpus/<name>/; a target named
# <base>_<more> without a folder of its own reads <base>'s input and starts from its seeds.
set(AMBREL_FUZZ_SECONDS 30 CACHE STRING "Time each fuzz target runs under ctest")
file(GLOB AMBREL_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*.cpp)
foreach(src ${AMBREL_FUZZ_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  set(seeds ${name})
  string(REGEX REPLACE "_.*$" "" base ${name})
  if(NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${name} AND IS_DIRECTORY ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${base})
    set(seeds ${base})
  endif()
  add_executable(fuzz_${name} ${src})
  target_link_libraries(fuzz_${name} PRIVATE ambrel_game ambrel_testserver_lib ambrel_host_testing)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  set(corpus ${CMAKE_BINARY_DIR}/fuzz-corpus/${name})
  add_test(NAME fuzz_${name}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
            AMBREL_RES_DIR=${AMBREL_ASSETS_DIR}
            ${CMAKE_SOURCE_DIR}/tests/fuzz/run-fuzz.sh $<TARGET_FILE:fuzz_${name}>
            ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${seeds} ${corpus} ${AMBREL_FUZZ_SECONDS})
  set_tests_properties(fuzz_${name} PROPERTIES TIMEOUT 600 LABELS fuzz)
endforeach()
