#!/usr/bin/env bash
# Installs the built game into a temporary prefix, validates its desktop entry and metadata,
# and starts the installed binary headless, so that an install that cannot run is caught.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build}"
prefix=$(mktemp -d)
data=$(mktemp -d)
trap 'rm -rf "$prefix" "$data"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
desktop-file-validate "$prefix"/share/applications/*.desktop
appstreamcli validate --no-net --explain "$prefix"/share/metainfo/*.metainfo.xml
for size in 16 32 48 64 128 256 512; do
  icon=$(ls "$prefix"/share/icons/hicolor/${size}x${size}/apps/*.png 2>/dev/null || true)
  [[ -n "$icon" ]] || { echo "check-install: no ${size}x${size} icon installed" >&2; exit 1; }
done
"$prefix/bin/velkaro" --headless --frames 10 --fixed-dt 0.02 --data-dir "$data" >/dev/null
grep -q "Content folder $prefix/share/velkaro/content" "$data/velkaro.log" || {
  echo "check-install: the installed game did not read its content from $prefix" >&2
  exit 1
}
echo "check-install: installed, validated and started from $prefix"
