#!/usr/bin/env bash
# Draws the menu icons and the AppStream screenshots from the game itself, into packaging/:
#   scripts/make-desktop-art.sh [PROGRAM]   (PROGRAM defaults to build-release/bin/snapdoll)
# The icons are the game's --demo icon at each hicolor size with round corners cut out; the
# screenshots are headless frames of the first level, at its start and as the autoplay wins it.
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build-release/bin/snapdoll}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for size in 48 64 96 128 256 512; do
  "$game" --headless --data-dir "$work/data" --demo icon --size "${size}x${size}" --frames 2 \
    --screenshot "$work/square.png" >/dev/null 2>&1
  margin=$((size / 24)) radius=$((size * 9 / 50)) last=$((size - 1 - size / 24))
  convert -size "${size}x${size}" xc:none -fill white \
    -draw "roundrectangle $margin,$margin,$last,$last,$radius,$radius" "$work/mask.png"
  convert "$work/square.png" "$work/mask.png" -alpha off -compose CopyOpacity -composite \
    -define png:exclude-chunks=date,time -strip "packaging/icons/$size.png"
done
# A first launch starts level 1; the autoplay throws the stickman onto its spikes.
services="$work/services.json"
echo '{"resolver": {"mode": "online"}}' > "$services"
"$game" --headless --data-dir "$work/level" --services-sim "$services" --size 540x960 --frames 400 \
  --seed 1 --screenshot packaging/screenshots/level.png >/dev/null 2>&1
"$game" --headless --data-dir "$work/throw" --services-sim "$services" --size 540x960 --frames 260 \
  --seed 1 --autoplay 1 --screenshot packaging/screenshots/throw.png >/dev/null 2>&1
ls -l packaging/icons packaging/screenshots
