#!/usr/bin/env bash
# The running client's CPU per frame on the map beside a minimal loop that draws the same frame,
# at desktop size (the 1024 x 600 window) and at phone size (1280 x 720): map-frame (built from
# bench/map_frame/) starts a test server, plays the client onto the map with a player's input,
# reads the process's CPU time (all threads) over a window of frames, then replays one recorded
# frame's SDL calls alone on the same renderer at the same frame rate and reads the same. Headless
# (SDL's offscreen driver, the software renderer), presented through SDL's default window
# framebuffer and then through the driver's own ("-fb"). Each size runs several times and the medians
# are reported; the goal line is CPU a frame within 1.5 times the minimal loop's. The ratios
# (client / minimal loop) are printed last. Exits non-zero when a run failed (the map not reached,
# the replayed frame's pixels not the client's).
#
#   bash bench/map_frame.sh [build tree, default build-rel] [runs, default 3]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-rel}
runs=${2:-3}
program=$build/map-frame
[ -x "$program" ] || { echo "map-frame: $program is missing; build the tree first (cmake --build $build)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/ambrel-map-frame-XXXXXX")
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY

median() { tr ' ' '\n' | grep -v '^$' | sort -n | awk '{ v[NR] = $1 } END { print (NR ? v[int((NR + 1) / 2)] : 0) }'; }
field() { sed -n "s/.*map-frame result: .*$1=\([0-9]*\).*/\1/p" "$2" | head -1; }

failed=0
ratios=()
measure() {  # label, then environment assignments
  local label=$1
  shift
  local client="" minimal="" cmain="" mmain="" i out
  for ((i = 1; i <= runs; ++i)); do
    out=$work/run.out
    if ! env "$@" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software "$program" >"$out" 2>&1; then
      echo "$label: run $i FAILED"
      grep "map-frame" "$out" || tail -20 "$out"
      failed=1
      continue
    fi
    client+="$(field client_us "$out") "
    minimal+="$(field minimal_us "$out") "
    cmain+="$(field client_main_us "$out") "
    mmain+="$(field minimal_main_us "$out") "
    # The first run's frame and its CPU by thread.
    [ "$i" = 1 ] && grep -E "^map-frame: (renderer|client|minimal)" "$out" | sed "s/^map-frame:/$label, first run:/"
  done
  [ -n "$client" ] || return 0
  local c m cm mm
  c=$(median <<<"$client")
  m=$(median <<<"$minimal")
  cm=$(median <<<"$cmain")
  mm=$(median <<<"$mmain")
  local ratio verdict
  ratio=$(awk -v a="$c" -v b="$m" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
  verdict=$(awk -v a="$c" -v b="$m" 'BEGIN { print (a <= 1.5 * b ? "met" : "not met") }')
  echo "$label: client on the map: ${c} us CPU a frame, main thread ${cm} us (median of $runs; runs: ${client% })"
  echo "$label: minimal loop drawing the same frame: ${m} us CPU a frame, main thread ${mm} us (runs: ${minimal% })"
  echo "$label: goal: client <= 1.5 x minimal loop = $(awk -v b="$m" 'BEGIN { printf "%.0f", 1.5 * b }') us: $verdict"
  ratios+=("$label: ratio (client's CPU a frame / minimal loop's): $ratio")
}

measure desktop AMBREL_PLATFORM=desktop
measure phone AMBREL_PLATFORM=phone AMBREL_SCREEN=1280x720
# The offscreen driver presents through SDL's texture framebuffer by default, a GL texture that Mesa
# draws on the CPU (its llvmpipe threads): about as much CPU as the frame itself, on both sides.
# Again with the driver's own framebuffer, where only the frame's drawing is left to compare.
measure desktop-fb AMBREL_PLATFORM=desktop SDL_FRAMEBUFFER_ACCELERATION=0
measure phone-fb AMBREL_PLATFORM=phone AMBREL_SCREEN=1280x720 SDL_FRAMEBUFFER_ACCELERATION=0
for r in "${ratios[@]}"; do echo "$r"; done
exit "$failed"
