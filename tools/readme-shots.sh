#!/usr/bin/env bash
# Makes the README's screenshots with the game itself, through the offscreen driver:
# tools/readme-shots.script plays a new player's first session (home, garage, the first level
# and its level-complete screen, the level list with the medal won) and
# tools/readme-shots-jump.script the first ramp level's jump and landing. Each runs at the high
# graphics level at 1280x720 (NAME.png) and at the low one, a software renderer's own, at
# 640x360 (NAME-low.png, small for the README's second column). The pictures go to
# desktop/screenshots/. No ad network, as a desktop run has none. A few minutes on software GL.
#
#     tools/readme-shots.sh [BUILD_FOLDER]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
shots="$root/desktop/screenshots"
mkdir -p "$shots"
run() {  # name, quality, size, suffix, script, more options
    local out="$build/readme-shots/$1-$2" script="$root/tools/$5"
    rm -rf "$out"
    mkdir -p "$out"
    (cd "$out" && LP_NUM_THREADS=${LP_NUM_THREADS:-3} SDL_VIDEODRIVER=offscreen \
        "$build/velkaro" --autopilot --fixed-dt 0.02 --size "$3" --quality "$2" \
        --data-dir "$out/data" --script "$script" "${@:6}" >"$out/log.txt" 2>&1) ||
        { echo "readme-shots: $1 at $2 failed, see $out/log.txt" >&2; return 1; }
    for f in "$out"/*.png; do
        # Smaller files where optipng is installed; the pictures are the same.
        if command -v optipng >/dev/null; then optipng -quiet -o2 "$f"; fi
        cp "$f" "$shots/$(basename "$f" .png)$4.png"
    done
}
pids=()
run session high 1280x720 "" readme-shots.script & pids+=($!)
run jump high 1280x720 "" readme-shots-jump.script --level ramp:1 & pids+=($!)
run session low 640x360 -low readme-shots.script & pids+=($!)
run jump low 640x360 -low readme-shots-jump.script --level ramp:1 & pids+=($!)
status=0
for p in "${pids[@]}"; do wait "$p" || status=1; done
ls -l "$shots"
exit $status
