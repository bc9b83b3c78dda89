#!/usr/bin/env bash
# Runs one libFuzzer target for a bounded time over a writable copy of its seed corpus. On a
# finding, the input that caused it is printed in base64, so that a log alone reproduces it.
set -euo pipefail
target=$1 seeds=$2 corpus=$3 seconds=$4
mkdir -p "$corpus"
if [ -d "$seeds" ]; then cp -rn "$seeds"/. "$corpus"/ 2>/dev/null || true; fi
data=$(mktemp -d)
found=$(mktemp -d)
trap 'rm -rf "$data" "$found"' EXIT
export AMBREL_DATA_DIR="$data"
rc=0
"$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$found/" "$corpus" || rc=$?
for f in "$found"/*; do
  [ -f "$f" ] || continue
  size=$(stat -c %s "$f")
  if [ "$size" -le 65536 ]; then
    echo "fuzz: input $(basename "$f") ($size bytes) base64: $(base64 -w0 "$f")"
  else
    echo "fuzz: input $(basename "$f") ($size bytes), too long to print"
  fi
done
exit "$rc"
