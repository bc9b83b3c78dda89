#!/usr/bin/env bash
# Runs one libFuzzer target for a bounded time over a writable copy of its seed corpus.
set -euo pipefail
target=$1 seeds=$2 corpus=$3 seconds=$4
mkdir -p "$corpus"
if [ -d "$seeds" ]; then cp -rn "$seeds"/. "$corpus"/ 2>/dev/null || true; fi
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export AMBREL_DATA_DIR="$data"
exec "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 "$corpus"
