#!/usr/bin/env bash
# Makes the dispatcher's fuzz seeds again from the test server's own messages: runs every test
# binary of a build tree (default build-ci/) with AMBREL_RECORD_FRAMES set, so that each test
# server writes down the frames it sends while the tests play the start road and every world,
# then picks the seeds (ambrel-fuzz-seeds) into tests/fuzz/corpus/dispatcher/. Commit the result.
set -euo pipefail
cd "$(dirname "$0")/../.."
tree=${1:-build-ci}
cmake --build "$tree" -j "${AMBREL_JOBS:-4}"
frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT
export AMBREL_RECORD_FRAMES=$frames SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software TZ=UTC
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
for bin in "$tree"/test_*; do
  [ -f "$bin" ] && [ -x "$bin" ] || continue
  echo "recording: $(basename "$bin")"
  # The hostile server's mutated copies are no seeds of the server's own messages.
  "$bin" --gtest_brief=1 --gtest_filter=-HostileServer* >/dev/null 2>&1 || echo "  (some tests failed; their frames count all the same)"
done
"$tree/ambrel-fuzz-seeds" "$frames" tests/fuzz/corpus/dispatcher
