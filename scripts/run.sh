#!/usr/bin/env bash
# Builds the client, the test server and the asset generator into build/ (no tests, no benchmarks),
# generates the assets when the generator changed, starts the local test server on its default
# ports and opens the client against it (under Xvfb when there is no display). A second start with
# nothing changed builds nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc 2>/dev/null || echo 4)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DAMBREL_TESTS=OFF -DAMBREL_BENCH=OFF >/dev/null
cmake --build build -j "$jobs"

data=${AMBREL_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/ambrel}
mkdir -p "$data/testserver"

# The test server's log stays in its data folder.
log="$data/testserver/server.log"
# Its game port is the setting testserver_port (ambrel.conf or AMBREL_TESTSERVER_PORT); its world
# is AMBREL_WORLD (the default world when unset).
world_args=()
if [ -n "${AMBREL_WORLD:-}" ]; then world_args=(--world "$AMBREL_WORLD"); fi
build/ambrel-testserver --http-port 14880 \
  --data "$data/testserver" "${world_args[@]}" >"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do
  grep -q '^listening' "$log" && break
  kill -0 "$server" 2>/dev/null || { cat "$log"; echo "run: the test server did not start"; exit 1; }
  sleep 0.05
done
head -n 1 "$log"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  build/ambrel-client "$@"
else
  echo "run: no display, opening the client under Xvfb"
  xvfb-run -a -s "-screen 0 1280x800x24" build/ambrel-client "$@"
fi
