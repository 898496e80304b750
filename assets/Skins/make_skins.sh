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
        -compose Over -composite -define png:exclude-chunks=date,time "PNG32:$skin/$part.png"
}

# --- basic: plain white limbs, drawn black by the game ---------------------------------------
for p in body arm hand leg toe; do limb basic $p "#ffffff"; done

# --- captain: a knight in a teal tabard over mail, with a shield of the house ------------
T="#17868a" M="#9ba5af" Md="#7d8893" St="#b7c2cc" Au="#e8c25a" Cr="#f3e9d2" Le="#7a5230"
mail=(-fill none -stroke "$Md" -strokewidth 3)
for y in 30 60 90 120 150 180 210 240 270; do mail+=(-draw "line 0,$y 400,$((y + 6))"); done
mail+=(-stroke none)
limb captain body "$M" "${mail[@]}" -fill "$T" -draw "rectangle 34,30 190,500" -fill "$Au" -draw "rectangle 34,30 44,500" \
    -draw "rectangle 180,30 190,500" -fill "$Au" -draw "polygon 66,104 158,104 158,176 112,232 66,176" \
    -fill "$Cr" -draw "polygon 76,114 148,114 148,172 112,218 76,172" -fill "$T" -draw "circle 112,158 112,138" \
    -fill "$Le" -draw "rectangle 0,318 400,346" -fill "$Au" -draw "roundrectangle 98,314 126,350 5,5"
limb captain arm "$M" "${mail[@]}" -fill "$St" -draw "rectangle 0,0 400,70" -fill "$Au" -draw "rectangle 0,66 400,76"
limb captain hand "$M" "${mail[@]}" -fill "$Le" -draw "rectangle 0,150 400,400" -fill "#5c3c22" -draw "rectangle 0,150 400,166"
limb captain leg "$M" "${mail[@]}"
limb captain toe "$St" -fill "$Le" -draw "rectangle 0,160 400,400" -fill "#5c3c22" -draw "rectangle 0,160 400,176"

# --- deadpool: a night-blue ninja with a magenta scarf and wrapped wrists and shins ---------
N="#27386a" Nd="#1c2a52" Mg="#d04a7e" G="#8c9ab4"
# wraps Y0 Y1: sets WRAPS to slanted bands of cloth between the two heights.
wraps() { WRAPS=(); for ((y = $1; y < $2; y += 18)); do WRAPS+=(-draw "line 0,$y 400,$((y + 10))"); done; }
limb deadpool body "$N" -fill none -stroke "$Nd" -strokewidth 6 -draw "line 20,90 200,330" -draw "line 204,90 24,330" \
    -stroke none -fill "$Mg" -draw "rectangle 0,0 400,62" -draw "polygon 150,50 196,56 184,170 160,176" \
    -fill "$G" -draw "rectangle 0,340 400,372" -fill "$Mg" -draw "rectangle 100,336 124,376"
limb deadpool arm "$N" -fill "$Nd" -draw "rectangle 0,210 400,228"
wraps 170 250
limb deadpool hand "$N" -fill none -stroke "$G" -strokewidth 6 "${WRAPS[@]}"
limb deadpool leg "$N" -fill "$Nd" -draw "rectangle 0,250 400,268"
wraps 120 214
limb deadpool toe "$N" -fill none -stroke "$G" -strokewidth 6 "${WRAPS[@]}" -stroke none -fill "$Nd" -draw "rectangle 0,226 400,400"

# --- hulk: a strongman in an orange tank top, wristbands and striped socks ----------------
Tn="#e9b086" Td="#c98a60" O="#f2791f" Wh="#fdf6ec" K="#3b3f4a" Br="#5a3a22"
limb hulk body "$Tn" -fill "$O" -draw "rectangle 0,120 400,500" -draw "rectangle 40,0 82,130" -draw "rectangle 142,0 184,130" \
    -fill "$Tn" -draw "ellipse 112,100 32,46 0,360" -fill "$Wh" -draw "rectangle 0,230 400,252" \
    -fill "$Br" -draw "rectangle 0,396 400,436" -fill "#e8c25a" -draw "roundrectangle 92,390 132,442 6,6"
limb hulk arm "$Tn" -fill none -stroke "$Td" -strokewidth 5 -draw "arc 18,70 80,170 200,340"
limb hulk hand "$Tn" -fill "$O" -draw "rectangle 0,186 400,236" -fill "$Wh" -draw "rectangle 0,204 400,216"
limb hulk leg "$K" -fill "$Tn" -draw "rectangle 0,190 400,296" -fill "#4a5060" -draw "rectangle 0,176 400,190"
limb hulk toe "$Tn" -fill "$Wh" -draw "rectangle 0,120 400,212" -fill "$O" -draw "rectangle 0,140 400,156" -draw "rectangle 0,176 400,192" \
    -fill "$K" -draw "rectangle 0,212 400,400"

# --- ironman: a white robot with cyan lights and grey panel lines -----------------------
Wh="#eef2f6" P="#9aa8b5" Lg="#c9d3dc" C="#34c6dc"
limb ironman body "$Wh" -fill none -stroke "$P" -strokewidth 4 -draw "line 112,250 112,380" -draw "line 0,244 224,244" \
    -draw "line 0,60 60,60" -draw "line 164,60 224,60" -stroke none -fill "$Lg" -draw "rectangle 0,380 400,414" \
    -fill "$C" -stroke "#1f9fb4" -strokewidth 5 -draw "roundrectangle 62,104 162,210 14,14" -stroke none \
    -fill "$Wh" -draw "rectangle 80,124 100,140" -draw "rectangle 124,124 144,140" -fill "#8fe6f2" -draw "rectangle 80,164 144,182" \
    -fill "$P" -draw "circle 20,300 20,293" -draw "circle 204,300 204,293"
limb ironman arm "$Wh" -fill "$Lg" -draw "rectangle 0,0 400,40" -fill none -stroke "$P" -strokewidth 4 -draw "line 0,150 96,150"
limb ironman hand "$Lg" -fill "$C" -draw "rectangle 0,120 400,142" -fill none -stroke "$P" -strokewidth 4 -draw "line 44,40 44,100"
limb ironman leg "$Wh" -fill "$Lg" -draw "rectangle 0,246 400,296" -fill none -stroke "$P" -strokewidth 4 -draw "line 56,40 56,200"
limb ironman toe "$Lg" -fill "$C" -draw "rectangle 0,120 400,140" -fill "$P" -draw "rectangle 0,236 400,400"

# --- luffy: a pirate in a striped shirt, a leather baldric, brown breeches and boots -------
Wh="#f4f1e8" B="#2b4a7e" Le="#6d4c33" Bo="#2a2522" Au="#e3b341" Sk="#f2c49b"
# stripes H: sets STRIPES to navy bands down a picture H pixels high.
stripes() { STRIPES=(-fill "$B"); for ((y = 20; y < $1; y += 44)); do STRIPES+=(-draw "rectangle 0,$y 400,$((y + 20))"); done; }
stripes 500
limb luffy body "$Wh" "${STRIPES[@]}" -fill none -stroke "$Le" -strokewidth 26 -draw "line 10,10 214,330" -stroke none \
    -fill "$Le" -draw "rectangle 0,400 400,440" -fill "$Au" -draw "roundrectangle 92,394 132,446 6,6" -fill "$Le" -draw "rectangle 104,410 120,430"
stripes 264
limb luffy arm "$Wh" "${STRIPES[@]}"
limb luffy hand "$Wh" -fill "$B" -draw "rectangle 0,20 400,40" -fill "$Sk" -draw "rectangle 0,110 400,400"
limb luffy leg "$Le" -fill "#85603f" -draw "roundrectangle 30,170 84,226 8,8"
limb luffy toe "$Le" -fill "$Bo" -draw "rectangle 0,80 400,400" -fill "#4a3f38" -draw "rectangle 0,80 400,120"

# --- spiderman: a mountaineer in a green jacket with a coiled rope, harness and big boots ---
G="#3c8d55" Gd="#2c6b40" R="#d9b36b" Rd="#a8823e" H="#5b636e" Sl="#5e6f82" Bo="#7a4a25" Gl="#55657a"
limb spiderman body "$G" -fill none -stroke "$Gd" -strokewidth 5 -draw "line 112,0 112,380" -draw "rectangle 132,250 180,300" \
    -stroke "$R" -strokewidth 22 -draw "line 0,40 224,300" -stroke "$Rd" -strokewidth 4 -draw "line 40,70 60,94" -draw "line 90,128 110,152" \
    -draw "line 140,186 160,210" -stroke none -fill "$H" -draw "rectangle 0,384 400,416" \
    -fill none -stroke "#c9d3dc" -strokewidth 6 -draw "ellipse 150,434 14,20 0,360"
limb spiderman arm "$G" -fill "$Gd" -draw "rectangle 0,0 400,22"
limb spiderman hand "$G" -fill "$Gl" -draw "rectangle 0,170 400,400" -fill "$Gd" -draw "rectangle 0,156 400,172"
limb spiderman leg "$Sl" -fill none -stroke "#4b5a6b" -strokewidth 4 -draw "rectangle 60,120 100,180"
limb spiderman toe "$Sl" -fill "$Bo" -draw "rectangle 0,150 400,400" -fill none -stroke "#e8d3a8" -strokewidth 4 \
    -draw "line 30,174 74,184" -draw "line 30,196 74,206" -draw "line 30,218 74,228" -stroke none -fill "#3a2614" -draw "rectangle 0,262 400,400"

# --- thanos: a warlord in dark plate with bronze trim and a red cape behind -------------
D="#3a3f47" Pl="#535a65" Bz="#b07a3a" Rc="#b3262e" Dk="#2b2f35"
limb thanos body "$D" -fill "$Rc" -draw "rectangle 0,40 30,500" -draw "rectangle 194,40 224,500" \
    -fill "$Pl" -stroke "$Bz" -strokewidth 6 -draw "roundrectangle 44,70 180,250 24,24" -stroke none \
    -fill "$Bz" -draw "rectangle 0,0 400,26" -draw "rectangle 0,380 400,406" -fill "$Rc" -draw "circle 112,393 112,380" \
    -fill none -stroke "$Dk" -strokewidth 4 -draw "line 60,290 164,290" -draw "line 60,330 164,330"
limb thanos arm "$D" -fill "$Pl" -draw "rectangle 0,0 400,80" -fill "$Bz" -draw "rectangle 0,76 400,88"
limb thanos hand "$D" -fill "$Dk" -draw "rectangle 0,150 400,400" -fill "$Bz" -draw "rectangle 0,146 400,158"
limb thanos leg "$D" -fill "$Pl" -draw "rectangle 0,230 400,296"
limb thanos toe "$Pl" -fill "$Bz" -draw "rectangle 0,20 400,32" -fill "$Dk" -draw "rectangle 0,170 400,400"

# --- wolverrine: a beast in a shaggy brown fur suit with a pale belly and soft paws -------
F="#8a5f3f" Fd="#5e4030" Fl="#e3c39a" Pd="#4a3024"
# tufts W H: sets TUFTS to little dark marks of fur, staggered down a W x H picture.
tufts() {
    local w=$1 h=$2
    TUFTS=(-fill none -stroke "$Fd" -strokewidth 4)
    for ((y = 40; y < h - 20; y += 60)); do
        TUFTS+=(-draw "polyline $((w / 4 - 10)),$y $((w / 4)),$((y + 14)) $((w / 4 + 10)),$y")
        TUFTS+=(-draw "polyline $((3 * w / 4 - 10)),$((y + 30)) $((3 * w / 4)),$((y + 44)) $((3 * w / 4 + 10)),$((y + 30))")
    done
    TUFTS+=(-stroke none)
}
tufts 224 500
limb wolverrine body "$F" "${TUFTS[@]}" -fill "$Fl" -draw "ellipse 112,300 62,150 0,360" \
    -fill "$F" -draw "polygon 50,420 68,450 36,452" -draw "polygon 174,420 156,450 188,452"
tufts 96 264
limb wolverrine arm "$F" "${TUFTS[@]}"
tufts 88 200
limb wolverrine hand "$F" "${TUFTS[@]}" -fill "$Fl" -draw "rectangle 0,200 400,400" \
    -fill "$Pd" -draw "circle 28,228 28,220" -draw "circle 60,228 60,220" -draw "circle 44,242 44,236"
tufts 112 296
limb wolverrine leg "$F" "${TUFTS[@]}"
limb wolverrine toe "$F" -fill "$Fd" -draw "rectangle 0,230 400,400" -fill "$Fl" -draw "circle 30,262 30,254" \
    -draw "circle 52,270 52,262" -draw "circle 74,262 74,254"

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
