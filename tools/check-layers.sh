#!/usr/bin/env bash
# The project's layer check (DESIGN.md, "Layers and folders"): exits 1 and lists every include that
# breaks a rule, prints "layers: ok" and exits 0 otherwise; exits 2 when the folder has no src/.
#   - the platform rule: only src/host includes platform headers (SDL, curl, OpenSSL, utf8proc,
#     sockets, pthread)
#   - src/host includes nothing of the game
#   - tools/testserver and tools/assetgen include nothing of the client but host/
#   - floors: src/base includes only base/ and host/; src/net only net/, base/, host/;
#     src/media only media/, base/, host/
# Quoted and angle-bracket includes count alike, written from src/ or relative.
#   usage: tools/check-layers.sh [tree]   (default: the current folder)
set -u
root=${1:-.}
cd "$root" || exit 2
[ -d src ] || { echo "no src/ here"; exit 2; }
bad=0
sources=(--include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc')
include_line='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]'

platform='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL2?/|SDL[_.]|curl/|openssl/|utf8proc\.h|sys/socket\.h|netinet/|arpa/inet\.h|netdb\.h|pthread\.h)'
while IFS= read -r hit; do
  case "$hit" in src/host/*) ;; *) echo "platform header outside host/: $hit"; bad=1;; esac
done < <(grep -rnE "${sources[@]}" "$platform" src 2>/dev/null)

game=' base media core net dispatch world game panel start ui2 auto app '
# Every include of dir whose folder (the path with any leading ../ and src/ taken off, up to its
# first /) is a game folder not in allowed, as "<label><folder>/: <file>:<line>:<text>".
breaches() { # dir, allowed folders, label
  [ -d "$1" ] || return 0
  grep -rnE "${sources[@]}" "$include_line" "$1" 2>/dev/null |
    awk -v game="$game" -v allowed=" $2 " -v label="$3" '{
      line = $0
      sub(/^[^:]*:[0-9]*:/, "", line)
      if (!match(line, /[<"][^">]+[">]/)) next
      path = substr(line, RSTART + 1, RLENGTH - 2)
      while (sub(/^\.\.\//, "", path)) {}
      sub(/^src\//, "", path)
      top = path
      sub(/\/.*/, "", top)
      if (index(path, "/") && index(game, " " top " ") && !index(allowed, " " top " "))
        print label top "/: " $0
    }'
}
check() { # dir, allowed folders, label
  local out
  out=$(breaches "$@")
  if [ -n "$out" ]; then printf '%s\n' "$out"; bad=1; fi
}
check src/host "" "host/ must not include "
check tools/testserver "" "tools/testserver/ must not include "
check tools/assetgen "" "tools/assetgen/ must not include "
check src/base "base" "src/base may include only base/ and host/, not "
check src/net "net base" "src/net may include only net/, base/ and host/, not "
check src/media "media base" "src/media may include only media/, base/ and host/, not "

[ $bad = 0 ] && echo "layers: ok"
exit $bad
