#!/usr/bin/env bash
# Checks the layers (tools/check-layers.sh), builds the sanitizer tree build-ci/ (clang, ASan +
# UBSan, libFuzzer targets) and runs every test, test by test (ctest) and then each test binary
# once whole, then the network tests under ThreadSanitizer in build-tsan/. Headless: no display,
# dummy audio.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=${AMBREL_JOBS:-$(nproc 2>/dev/null || echo 4)}
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software TZ=UTC
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export CCACHE_DIR=${CCACHE_DIR:-$PWD/.ccache}
# CI builds a clean clone once: a compiler cache would only double the disk the build trees take.
if [ "${CI:-}" = true ]; then export CCACHE_DISABLE=1; fi
# Line tables (compressed) are all the sanitizers' reports need, at a fraction of full debug info.
debug_flags="-O1 -gline-tables-only -gz"
unset DISPLAY WAYLAND_DISPLAY

bash tools/check-layers.sh .
# A run must leave the work tree as it found it (build trees and the compiler cache are ignored by
# git): the tree's content is snapshotted into git's object store before and after.
tree_state() {
  git rev-parse --is-inside-work-tree >/dev/null 2>&1 || return 0
  local index
  index=$(mktemp)
  cp "$(git rev-parse --git-path index)" "$index" 2>/dev/null || true
  GIT_INDEX_FILE=$index git add -A . >/dev/null 2>&1 && GIT_INDEX_FILE=$index git write-tree || true
  rm -f "$index"
}
before=$(tree_state)

cmake -S . -B build-ci -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="$debug_flags" -DCMAKE_C_FLAGS_DEBUG="$debug_flags" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DAMBREL_SANITIZE=ON -DAMBREL_FUZZ=ON -DAMBREL_WERROR=ON >/dev/null
cmake --build build-ci -j "$jobs"
# A failure's report sits amid the other tests' output: its gist is printed again last, where a
# shortened log still shows it (the error, our first frames, a fuzzer's input).
failure_gist() {
  local log=build-ci/Testing/Temporary/LastTest.log
  [ -f "$log" ] || return 0
  echo "test: the failures' gist:"
  grep -aE "ERROR: (libFuzzer|AddressSanitizer|LeakSanitizer)|runtime error:|^SUMMARY:|^\[  FAILED  \]|Failure$|^Base64:|^fuzz: input|    #[0-9]+ .* /[^ ]*/(src|tests)/" "$log" |
    grep -avE "/(googletest|gtest)/|LLVMFuzzer|fuzzer::" | awk '!seen[$0]++' | head -n 40 | cut -c1-600
}
if ! ctest --test-dir build-ci --output-on-failure -j "$jobs" --timeout 600; then
  failure_gist
  exit 1
fi

# Each test binary once whole, as one process: the tests must not depend on running alone.
whole_failed=()
for bin in build-ci/test_*; do
  [ -f "$bin" ] && [ -x "$bin" ] || continue
  name=$(basename "$bin")
  log=build-ci/whole-$name.log
  if timeout 1800 "$bin" --gtest_brief=1 >"$log" 2>&1; then
    echo "whole: $name passed"
  else
    echo "whole: $name FAILED (log: $log)"
    tail -n 40 "$log"
    whole_failed+=("$name")
  fi
done
if [ ${#whole_failed[@]} -gt 0 ]; then
  echo "test: run whole, these failed: ${whole_failed[*]}"
  exit 1
fi

if [ -d tests/net ] && ls tests/net/*.cpp >/dev/null 2>&1; then
  export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="$debug_flags" -DCMAKE_C_FLAGS_DEBUG="$debug_flags" \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DAMBREL_TSAN=ON -DAMBREL_BENCH=OFF -DAMBREL_TEST_DIRS=net -DAMBREL_WERROR=ON >/dev/null
  cmake --build build-tsan -j "$jobs" --target test_net
  ctest --test-dir build-tsan --output-on-failure -j "$jobs" -L net --timeout 600
fi
after=$(tree_state)
if [ "$before" != "$after" ]; then
  echo "test: the run changed the work tree (files outside the build trees):"
  git diff --name-status "$before" "$after" 2>/dev/null || git status --porcelain
  exit 1
fi
echo "test: all passed"
