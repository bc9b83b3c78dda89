#!/usr/bin/env bash
# Installs the Debian packages the client, its tests and its tools build against.
# As root it installs what is missing; otherwise it prints the command to run.
set -euo pipefail

packages=(
  g++ clang libclang-rt-14-dev cmake ninja-build ccache pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libcurl4-openssl-dev libssl-dev libutf8proc-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-dejavu-extra
  xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

# Runs apt-get; while another apt or dpkg process holds the package lock it waits (up to
# SETUP_LOCK_WAIT seconds, 600 by default) and tries again.
apt_waiting() {
  local out waited=0 limit=${SETUP_LOCK_WAIT:-600} status
  out=$(mktemp)
  while true; do
    status=0
    "$@" 2>&1 | tee "$out" || status=${PIPESTATUS[0]}
    if [ "$status" -eq 0 ]; then
      rm -f "$out"
      return 0
    fi
    if ! grep -qE 'Could not get lock|Unable to acquire|Unable to lock' "$out" || [ "$waited" -ge "$limit" ]; then
      rm -f "$out"
      return "$status"
    fi
    if [ "$waited" -eq 0 ]; then echo "setup: another apt or dpkg process holds the package lock; waiting for it"; fi
    sleep 5
    waited=$((waited + 5))
  done
}

cmd="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  echo "setup: installing ${missing[*]}"
  apt_waiting apt-get update
  export DEBIAN_FRONTEND=noninteractive
  apt_waiting apt-get install -y --no-install-recommends "${missing[@]}"
else
  echo "setup: missing packages; run as root:"
  echo "  sudo sh -c '$cmd'"
  exit 1
fi
