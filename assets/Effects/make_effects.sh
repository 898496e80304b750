#!/usr/bin/env bash
# Draws the gameplay's effect pictures with ImageMagick, next to this script:
#   hand.png    the hand at the finger while dragging (fingertip at 38 % across, at the top)
#   bone.png    the bone that shows through a torn or burnt limb
#   hint.png    the tutorial's curved arrow
#   spikes.png  a strip of steel spikes on a dark base (a "Trap" hazard)
set -euo pipefail
cd "$(dirname "$0")"
OUTLINE="#1c1f26"

convert -size 200x240 xc:none -stroke "$OUTLINE" -strokewidth 8 -fill "#ffffff" \
    -draw "roundrectangle 50,104 182,228 42,42" \
    -draw "roundrectangle 58,8 100,150 21,21" \
    -draw "roundrectangle 96,108 134,160 18,18" \
    -draw "roundrectangle 130,116 166,166 18,18" \
    -draw "ellipse 46,170 22,34 0,360" \
    -stroke none -draw "rectangle 62,112 96,170" -draw "rectangle 56,150 176,214" \
    -fill "#5cc8ff" -stroke "$OUTLINE" -draw "roundrectangle 66,206 170,236 10,10" \
    -fill none -stroke "#c9d3dc" -strokewidth 4 -draw "arc 64,22 94,52 200,340" \
    PNG32:hand.png

convert -size 64x240 xc:none -fill "#fff8e7" -stroke "#5b4636" -strokewidth 5 \
    -draw "circle 20,22 20,4" -draw "circle 44,22 44,4" -draw "circle 20,218 20,236" -draw "circle 44,218 44,236" \
    -draw "roundrectangle 18,20 46,220 10,10" -stroke none -draw "rectangle 21,14 43,226" \
    PNG32:bone.png

# The arrow's shaft: a quadratic curve from the tail up and round to the head, as a polyline.
shaft=$(awk 'BEGIN {
    printf "fill none stroke-linecap round stroke-linejoin round polyline"
    for (i = 0; i <= 24; i++) {
        t = i / 24
        x = (1 - t) ^ 2 * 60 + 2 * (1 - t) * t * 60 + t ^ 2 * 196
        y = (1 - t) ^ 2 * 290 + 2 * (1 - t) * t * 120 + t ^ 2 * 102
        printf " %.1f,%.1f", x, y
    }
}')
convert -size 320x320 xc:none -stroke "$OUTLINE" -strokewidth 48 -draw "$shaft" \
    -stroke "#ffffff" -strokewidth 30 -draw "$shaft" \
    -fill "#ffffff" -stroke "$OUTLINE" -strokewidth 9 -draw "polygon 186,40 300,100 190,164" \
    PNG32:hint.png

spikes=()
for i in 0 1 2 3 4 5 6 7; do
    x=$((i * 64))
    spikes+=(-fill "#b8c4cf" -stroke "$OUTLINE" -strokewidth 6 -draw "polygon $((x + 4)),100 $((x + 32)),8 $((x + 60)),100")
    spikes+=(-stroke none -fill "#eef3f7" -draw "polygon $((x + 30)),22 $((x + 38)),96 $((x + 46)),96")
done
convert -size 512x128 xc:none "${spikes[@]}" -fill "#37404a" -stroke "$OUTLINE" -strokewidth 6 \
    -draw "roundrectangle 3,96 508,125 10,10" PNG32:spikes.png
