#!/usr/bin/env bash
# Draws Kavaro's logo, frontpage/logo.jpg: a shuttlecock over the name on a
# light background, 370x290 (the front page's 185x145 picture at twice the
# size, sharp on a projector). Needs ImageMagick's convert and DejaVu Sans
# Bold (fonts-dejavu-core). Usage: scripts/draw-logo.sh [output.jpg]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
out=${1:-"$here/../frontpage/logo.jpg"}
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
ink='#1f4d1f'
green='#2e8b3a'
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The shuttlecock upright, cork down, on a transparent canvas: a skirt of
# feathers fanning out from the cork, their rounded tips along the top.
feathers=()
for k in 0 1 2 3 4 5 6; do
  bottom=$((80 + k * 7))
  top=$((34 + k * 22))
  feathers+=(-draw "line $bottom,150 $top,40")
done
tips=()
for k in 0 1 2 3 4 5; do
  tips+=(-draw "circle $((45 + k * 22)),40 $((45 + k * 22)),52")
done
convert -size 200x210 xc:none \
  -stroke "$ink" -strokewidth 3 -fill white "${tips[@]}" \
  -draw "polygon 80,150 122,150 166,40 34,40" \
  -strokewidth 2 "${feathers[@]}" \
  -strokewidth 3 -fill '#f3e2bf' -draw "ellipse 101,160 25,30 0,180" \
  -fill "$green" -draw "rectangle 76,146 126,162" \
  "$work/shuttle.png"

# Tilted as in flight, over the name.
convert -size 370x290 xc:'#f5f9ef' \
  -fill none -stroke "$green" -strokewidth 6 -draw "roundrectangle 5,5 364,284 22,22" \
  \( "$work/shuttle.png" -background none -rotate 35 -resize 205x205 \) \
  -gravity north -geometry -6+2 -composite \
  -font "$font" -pointsize 66 -fill "$ink" -stroke none \
  -gravity south -annotate +0+18 'Kavaro' \
  -strip -quality 85 -sampling-factor 4:2:0 "$out"
echo "$out: $(stat -c %s "$out") bytes"
