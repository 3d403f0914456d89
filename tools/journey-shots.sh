#!/usr/bin/env bash
# Plays the first-session journey of tests/app/journey/ through SDL's offscreen driver and
# leaves a screenshot of each step in build/journey/ (01-home.png, ...), for a person to look
# at. Interstitials are left unfilled so no ad covers the steps. Takes a few minutes on
# software GL.
#
#     tools/journey-shots.sh [BUILD_FOLDER] [low|medium|high]
#
# With a graphics level the journey starts on it (a software renderer would start low) and the
# pictures go to build/journey-LEVEL/. (The README's screenshots are made by
# tools/readme-shots.sh.)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
quality="${2:-}"
out="$build/journey${quality:+-$quality}"
rm -rf "$out"
mkdir -p "$out"
cd "$out"
LP_NUM_THREADS=${LP_NUM_THREADS:-4} SDL_VIDEODRIVER=offscreen "$build/velkaro" --autopilot --fixed-dt 0.02 --size 1280x720 \
  --ads fill=0 --data-dir "$out/data" ${quality:+--quality "$quality"} \
  --script "$root/tests/app/journey/first_session.script" >"$out/log.txt" 2>&1
echo "journey-shots: $(ls "$out"/*.png | wc -l) screenshots in $out"
