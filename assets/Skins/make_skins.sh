#!/usr/bin/env bash
# Draws the stickman's skin pictures with ImageMagick: for every skin its torso ("body"), upper
# arm ("arm"), lower arm ("hand"), upper leg ("leg") and lower leg ("toe"), at 400 pixels per
# world unit, each a rounded limb in the costume's colours with a dark outline. The joint end
# of a limb is at the top of its picture. Writes <skin>/<part>.png next to this script.
set -euo pipefail
cd "$(dirname "$0")"

declare -A W=([body]=224 [arm]=96 [hand]=88 [leg]=112 [toe]=104)
declare -A H=([body]=500 [arm]=264 [hand]=256 [leg]=296 [toe]=296)
OUTLINE="#1c1f26"
STROKE=8

# limb SKIN PART COLOUR [draw options...]: the options draw the costume on the limb's colour;
# whatever they draw outside the limb's outline is cut away.
limb() {
    local skin=$1 part=$2 colour=$3
    shift 3
    local w=${W[$part]} h=${H[$part]}
    local i=$((STROKE / 2)) r=$((${W[$part]} / 2 - STROKE / 2))
    local shape="roundrectangle $i,$i $((w - 1 - i)),$((h - 1 - i)) $r,$r"
    mkdir -p "$skin"
    convert -size "${w}x${h}" "xc:$colour" -alpha set "$@" \
        \( -size "${w}x${h}" xc:none -fill white -draw "$shape" \) -compose DstIn -composite \
        \( -size "${w}x${h}" xc:none -fill none -stroke "$OUTLINE" -strokewidth "$STROKE" -draw "$shape" \) \
        -compose Over -composite "PNG32:$skin/$part.png"
}

# star CX CY R: the drawing of a five-pointed star.
star() {
    awk -v cx="$1" -v cy="$2" -v r="$3" 'BEGIN {
        printf "polygon"
        for (k = 0; k < 10; k++) {
            a = -3.14159265 / 2 + k * 3.14159265 / 5
            rr = (k % 2 == 0) ? r : r * 0.42
            printf " %.1f,%.1f", cx + rr * cos(a), cy + rr * sin(a)
        }
    }'
}

# --- basic: plain white limbs, drawn black by the game ---------------------------------------
for p in body arm hand leg toe; do limb basic $p "#ffffff"; done

# --- captain ---------------------------------------------------------------------------------
B="#2f5db8" R="#d63a3a" Wh="#f4f4f4"
limb captain body "$B" -fill "$Wh" -draw "$(star 112 165 48)" -fill "$R" -draw "rectangle 0,330 400,358" -fill "$Wh" -draw "rectangle 0,358 400,386" \
    -fill "$R" -draw "rectangle 0,386 400,414" -fill "#6b4a2b" -draw "rectangle 0,430 400,452"
limb captain arm "$B" -fill "$Wh" -draw "rectangle 0,0 400,40"
limb captain hand "$B" -fill "$R" -draw "rectangle 0,160 400,400"
limb captain leg "$B"
limb captain toe "$B" -fill "$R" -draw "rectangle 0,180 400,400"

# --- deadpool --------------------------------------------------------------------------------
R="#b71c1c" K="#1e1e1e"
limb deadpool body "$R" -fill "$K" -draw "rectangle 0,0 42,500" -draw "rectangle 182,0 224,500" \
    -draw "rectangle 0,382 400,412" -fill "$R" -stroke "$K" -strokewidth 6 -draw "circle 112,397 112,375"
limb deadpool arm "$R" -fill "$K" -draw "rectangle 0,0 24,264"
limb deadpool hand "$R" -fill "$K" -draw "rectangle 0,156 400,400"
limb deadpool leg "$R" -fill "$K" -draw "rectangle 0,0 26,296"
limb deadpool toe "$R" -fill "$K" -draw "rectangle 0,170 400,400"

# --- hulk ------------------------------------------------------------------------------------
G="#5fb33b" D="#3f8a25" P="#6b3fa0"
limb hulk body "$G" -fill none -stroke "$D" -strokewidth 6 -draw "arc 20,90 112,190 0,180" -draw "arc 112,90 204,190 0,180" \
    -draw "line 112,200 112,400" -draw "line 70,260 154,260" -draw "line 74,320 150,320" \
    -stroke none -fill "$P" -draw "polygon 0,420 40,440 80,418 120,442 160,420 200,440 224,425 224,500 0,500"
limb hulk arm "$G" -fill none -stroke "$D" -strokewidth 5 -draw "arc 16,60 80,150 200,340"
limb hulk hand "$G"
limb hulk leg "$P" -fill "$G" -draw "polygon 0,250 20,232 44,256 70,230 92,254 112,236 112,296 0,296"
limb hulk toe "$G"

# --- ironman ---------------------------------------------------------------------------------
R="#b3202a" Au="#e8b94a" C="#a6f1ff"
limb ironman body "$R" -fill "$Au" -draw "roundrectangle 58,220 166,430 26,26" -fill "$C" -stroke "#5fc6e0" \
    -strokewidth 6 -draw "circle 112,138 112,106" -stroke none -fill white -draw "circle 112,138 112,124" \
    -fill "$Au" -draw "rectangle 0,0 400,26"
limb ironman arm "$R" -fill "$Au" -draw "rectangle 0,104 400,140"
limb ironman hand "$Au" -fill "$R" -draw "rectangle 0,176 400,400"
limb ironman leg "$R" -fill "$Au" -draw "rectangle 0,226 400,296"
limb ironman toe "$Au" -fill "$R" -draw "rectangle 0,196 400,400"

# --- luffy -----------------------------------------------------------------------------------
R="#d7332c" Sk="#f2c49b" B="#3c6db5" Y="#f2d24b"
limb luffy body "$Sk" -fill "$R" -draw "rectangle 0,0 74,440" -draw "rectangle 150,0 224,440" -fill "$Y" \
    -draw "rectangle 0,438 400,478" -fill none -stroke "#a0522d" -strokewidth 5 -draw "line 96,150 128,186" -draw "line 128,150 96,186"
limb luffy arm "$Sk" -fill "$R" -draw "rectangle 0,0 400,46"
limb luffy hand "$Sk"
limb luffy leg "$B" -fill "#2b4f86" -draw "rectangle 0,252 400,296"
limb luffy toe "$Sk" -fill "#7b4a26" -draw "rectangle 0,268 400,400"

# --- spiderman -------------------------------------------------------------------------------
R="#d62b2b" B="#1f4fa8" K="#111111"
web=(-fill none -stroke "#00000055" -strokewidth 2 -draw "line 112,0 112,500" -draw "line 60,0 60,500" -draw "line 164,0 164,500"
    -draw "line 0,100 400,100" -draw "line 0,200 400,200" -draw "line 0,300 400,300" -draw "line 0,400 400,400" -stroke none)
limb spiderman body "$R" "${web[@]}" -fill "$B" -draw "rectangle 0,0 46,500" -draw "rectangle 178,0 224,500" \
    -fill "$K" -draw "ellipse 112,170 14,24 0,360" -draw "ellipse 112,205 10,16 0,360" -stroke "$K" -strokewidth 4 \
    -draw "line 100,160 70,130" -draw "line 124,160 154,130" -draw "line 100,185 66,200" -draw "line 124,185 158,200" \
    -draw "line 104,210 80,240" -draw "line 120,210 144,240"
limb spiderman arm "$R" "${web[@]}" -fill "$B" -draw "rectangle 0,0 26,264"
limb spiderman hand "$R" "${web[@]}"
limb spiderman leg "$B" -fill "$R" -draw "rectangle 70,0 112,296"
limb spiderman toe "$B" -fill "$R" -draw "rectangle 0,186 400,400" "${web[@]}"

# --- thanos ----------------------------------------------------------------------------------
P="#7d5ba6" Au="#e0b23a" B="#30508f"
limb thanos body "$B" -fill "$Au" -draw "rectangle 0,50 400,250" -fill none -stroke "#a8801f" -strokewidth 5 \
    -draw "line 112,60 112,240" -draw "line 0,150 224,150" -stroke none -fill "$Au" -draw "rectangle 0,396 400,428"
limb thanos arm "$P"
limb thanos hand "$Au" -fill "#8e44ad" -draw "circle 24,200 24,190" -fill "#2e86de" -draw "circle 44,214 44,204" \
    -fill "#e74c3c" -draw "circle 64,200 64,190" -fill "#27ae60" -draw "circle 44,186 44,177"
limb thanos leg "$B"
limb thanos toe "$Au" -fill "$B" -draw "rectangle 0,0 400,150"

# --- wolverrine ------------------------------------------------------------------------------
Y="#f5c33b" B="#1f3a8a" Ag="#d8dee6"
limb wolverrine body "$Y" -fill "$B" -draw "polygon 0,0 90,0 60,300 0,340" -draw "polygon 224,0 134,0 164,300 224,340" \
    -fill "#b71c1c" -draw "rectangle 0,410 400,440"
limb wolverrine arm "$Y" -fill "$B" -draw "rectangle 0,0 400,56"
limb wolverrine hand "$B" -fill "$Y" -draw "rectangle 0,0 400,120" -stroke "$Ag" -strokewidth 6 \
    -draw "line 26,190 26,246" -draw "line 44,194 44,250" -draw "line 62,190 62,246"
limb wolverrine leg "$Y"
limb wolverrine toe "$B" -fill "$Y" -draw "rectangle 0,0 400,150"

# --- capybara --------------------------------------------------------------------------------
Br="#9c6b47" L="#c49a6c" D="#6e4a30"
limb capybara body "$Br" -fill "$L" -draw "ellipse 112,290 70,150 0,360"
limb capybara arm "$Br"
limb capybara hand "$Br" -fill "$D" -draw "rectangle 0,212 400,400"
limb capybara leg "$Br"
limb capybara toe "$Br" -fill "$D" -draw "rectangle 0,248 400,400"

# --- doge ------------------------------------------------------------------------------------
T="#e3a857" Cr="#f7e6c4"
limb doge body "$T" -fill "$Cr" -draw "ellipse 112,300 74,160 0,360"
limb doge arm "$T"
limb doge hand "$T" -fill "$Cr" -draw "rectangle 0,196 400,400"
limb doge leg "$T"
limb doge toe "$T" -fill "$Cr" -draw "rectangle 0,236 400,400"

# --- panda -----------------------------------------------------------------------------------
Wh="#f6f6f6" K="#232323"
limb panda body "$Wh" -fill "$K" -draw "rectangle 0,0 400,60"
for p in arm hand leg toe; do limb panda $p "$K"; done
