#!/usr/bin/env bash
# The start, beside its floor in the same run: the client's time to its first present and to its
# first painted frame, and its peak resident memory at the start menu, beside a minimal SDL program
# (minimal-sdl, built from bench/minimal/: the same hints, drivers and renderer, started the same
# way) that presents one cleared frame. Headless (SDL's offscreen driver), then under a virtual
# display where Xvfb exists. Each program runs several times, alternating, and the medians are
# reported. The client talks to a test server on free ports and starts with an empty data root
# each time.
#
#   bash bench/start.sh [build tree, default build-rel] [runs, default 5]
#
# Times are wall-clock from the launch; on a shared machine they are noisy, hence the medians.
# The goal lines: the first painted frame within the minimal program's first present plus the ten
# warm-up ticks (200 ms) plus 50 ms, and the peak memory at the start menu within 1.3 times the
# minimal program's. The ratio (client's first painted frame / minimal program's
# first present) is printed last.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-rel}
runs=${2:-5}
settle_ms=${AMBREL_START_SETTLE_MS:-1500}  # how long the start menu stands before its memory is read

client=$build/ambrel-client
minimal=$build/minimal-sdl
server=$build/ambrel-testserver
for f in "$client" "$minimal" "$server"; do
  [ -x "$f" ] || { echo "start: $f is missing; build the tree first (cmake --build $build)" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/ambrel-start-XXXXXX")
server_pid=""
xvfb_pid=""
run_pid=""
cleanup() {
  for p in "$run_pid" "$server_pid" "$xvfb_pid"; do
    [ -n "$p" ] && kill "$p" 2>/dev/null && wait "$p" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT

# Polls a file for a pattern, up to a number of 10 ms steps.
wait_for() {  # file, pattern, steps
  local i
  for ((i = 0; i < $3; ++i)); do
    grep -q "$2" "$1" 2>/dev/null && return 0
    sleep 0.01
  done
  return 1
}

"$server" --port 0 --second-port 0 --http-port 0 --data "$work/ts" >"$work/ts.log" 2>&1 &
server_pid=$!
wait_for "$work/ts.log" "listening" 1000 || { echo "start: the test server did not start" >&2; cat "$work/ts.log" >&2; exit 1; }
http=$(sed -n 's/.*http=\([0-9]*\).*/\1/p' "$work/ts.log" | head -1)

now_ms() { date +%s%3N; }

# One run of a program: started, its timing lines awaited, its memory read once the start has
# settled, then stopped. Prints "<first present ms> <first painted ms or -> <peak RSS kB>".
run_once() {  # wants_painted(0|1), command...
  local wants=$1
  shift
  local out="$work/run.out"
  : >"$out"
  local t0
  t0=$(now_ms)
  "$@" >"$out" 2>&1 &
  run_pid=$!
  local pattern="start: first present at"
  [ "$wants" = 1 ] && pattern="start: first painted frame at"
  if ! wait_for "$out" "$pattern" 3000; then
    echo "start: no '$pattern' line from $1" >&2
    tail -20 "$out" >&2
    return 1
  fi
  sleep "$(awk -v ms="$settle_ms" 'BEGIN { printf "%.3f", ms / 1000 }')"
  local hwm
  hwm=$(awk '/^VmHWM/ { print $2 }' "/proc/$run_pid/status" 2>/dev/null || echo 0)
  kill "$run_pid" 2>/dev/null || true
  wait "$run_pid" 2>/dev/null || true
  run_pid=""
  local present painted
  present=$(sed -n 's/.*start: first present at \([0-9]*\) ms.*/\1/p' "$out" | head -1)
  painted=$(sed -n 's/.*start: first painted frame at \([0-9]*\) ms.*/\1/p' "$out" | head -1)
  if [ -n "$painted" ]; then painted=$((painted - t0)); else painted=-; fi
  echo "$((present - t0)) $painted ${hwm:-0}"
}

median() { tr ' ' '\n' | grep -v '^$' | sort -n | awk '{ v[NR] = $1 } END { print (NR ? v[int((NR + 1) / 2)] : 0) }'; }

# Runs both programs `runs` times under the given video driver and reports the medians.
measure() {  # label, then environment assignments for both programs
  local label=$1
  shift
  local mp="" cp="" cpaint="" mh="" ch="" i line
  for ((i = 1; i <= runs; ++i)); do
    line=$(run_once 0 env "$@" SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy "$minimal")
    read -r p _ h <<<"$line"
    mp+="$p "
    mh+="$h "
    rm -rf "$work/data"
    line=$(run_once 1 env "$@" SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy AMBREL_DATA_DIR="$work/data" \
      AMBREL_SERVER_LIST_URL="http://127.0.0.1:$http/serverlist" AMBREL_TOKEN_URL="http://127.0.0.1:$http/token" \
      "$client")
    read -r p q h <<<"$line"
    cp+="$p "
    cpaint+="$q "
    ch+="$h "
  done
  local m_present c_present c_painted m_rss c_rss
  m_present=$(median <<<"$mp")
  c_present=$(median <<<"$cp")
  c_painted=$(median <<<"$cpaint")
  m_rss=$(median <<<"$mh")
  c_rss=$(median <<<"$ch")
  local goal=$((m_present + 200 + 50))
  local verdict="met"
  [ "$c_painted" -le "$goal" ] || verdict="not met"
  echo "$label: minimal SDL program: first present ${m_present} ms, peak RSS $((m_rss / 1024)) MiB (median of $runs; runs: ${mp% })"
  echo "$label: client: first present ${c_present} ms, first painted frame ${c_painted} ms (runs: ${cpaint% }), peak RSS at the start menu $((c_rss / 1024)) MiB"
  echo "$label: goal: first painted frame <= ${m_present} + 200 (ten ticks) + 50 = ${goal} ms: $verdict"
  local memory_verdict
  memory_verdict=$(awk -v c="$c_rss" -v m="$m_rss" 'BEGIN { print (m > 0 && c <= 1.3 * m) ? "met" : "not met" }')
  echo "$label: goal: peak RSS at the start menu <= 1.3 x the minimal program's: $(awk -v c="$c_rss" -v m="$m_rss" 'BEGIN { printf "%.3f", (m > 0 ? c / m : 0) }') x: $memory_verdict"
  echo "$label: ratio (client's first painted frame / minimal program's first present): $(awk -v a="$c_painted" -v b="$m_present" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')"
}

unset DISPLAY WAYLAND_DISPLAY
measure headless SDL_VIDEODRIVER=offscreen

if command -v Xvfb >/dev/null 2>&1; then
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  if wait_for "$work/display" "[0-9]" 500; then
    display=":$(tr -dc '0-9' <"$work/display")"
    measure xvfb SDL_VIDEODRIVER=x11 DISPLAY="$display"
  else
    echo "xvfb: the virtual display did not start; skipped"
  fi
else
  echo "xvfb: no Xvfb here; skipped"
fi
