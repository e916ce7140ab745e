#!/usr/bin/env bash
# Renders the views that the manual, the demo and the README gallery show: every scope
# monitoring mode, the scale bar and the split wipe, and several bars framings, each from a
# real photograph through the built Linux plug-ins and the project's host, as 8-bit PNGs.
#
# Usage: render-views.sh <ofxhost> <bundles-dir> <pictures-dir> <out-dir> <width|original>
#   <width>     every photograph is first resized to this many pixels across
#   original    the photographs are rendered at their own size
# Writes <out-dir>/<view>.png and <out-dir>/views.txt, one line per view:
#   <view>.png|<plug-in>|<title>|<what it shows>
# The photographs are fetched (and checked) into <pictures-dir> first. A photograph shown on a
# log timeline is first encoded by tessaro-encode-signal, which the build puts beside ofxhost.
set -euo pipefail
host=$1
bundles=$2
pictures=$3
out=$4
width=$5
case "$width" in
  original) ;;
  '' | *[!0-9]*) echo "render-views: width must be a number or 'original', not '$width'" >&2; exit 1 ;;
esac
here=$(cd "$(dirname "$0")" && pwd)
"$here/../scripts/fetch-pictures.sh" "$pictures"
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Photographs as a log timeline carries them: name | scene-linear photograph | input signal | exposure (stops)
encoded=(
  "ocean-davinci-intermediate.png|ocean.exr|1|-2"
)
for entry in "${encoded[@]}"; do
  IFS='|' read -r name photo signal exposure <<<"$entry"
  "$(dirname "$host")/tessaro-encode-signal" --signal "$signal" --exposure "$exposure" \
    --in "$pictures/$photo" --out "$work/$name"
done

# view | plug-in | photograph | title | what it shows | host options
views=(
  "scope-false-colour|VeyraScope|astronaut.png|01. Cinema False Color (10-Zone IRE)|Every pixel takes the colour of its IRE band; the scale bar along the bottom is the legend, drawn with the current thresholds.|--set scopeMode=0"
  "scope-stop-zones|VeyraScope|coffee.png|02. Stop Exposure Zones (-5 to +2.5 Stops)|Exposure in stops around middle grey: green is within a third of a stop of 18 % grey, blues are under, yellows and reds over.|--set scopeMode=1"
  "scope-skin-check|VeyraScope|astronaut.png|03. Skin-Tone I-Line Exposure Check|The picture turns dim grey; only skin-coloured pixels keep a tint that says whether the skin sits on the target exposure (natural), under it (cyan-blue) or over it (red).|--set scopeMode=2"
  "scope-zebras|VeyraScope|hdr_room.png|04. Highlight & Shadow Clipping Zebras, highlight threshold at 80 IRE|Red and white stripes over the highlights at or above the threshold, blue and black stripes over crushed shadows; everything else stays as shot.|--set scopeMode=3 --set highClipIRE=0.8 --time 5"
  "scope-gamut-guard|VeyraScope|colorchecker.jpg|05. Broadcast Saturation Gamut Guard|Over-saturated colours are flagged in magenta over a dim grey picture; the stronger the excess, the fuller the magenta.|--set scopeMode=4"
  "scope-histogram|VeyraScope|coffee.png|06. Live On-Screen Luma Histogram HUD|A luma histogram in the bottom-right corner over the untouched picture, with clip lamps for highlights (upper right) and shadows (upper left).|--set scopeMode=5"
  "scope-signal-stops|VeyraScope|ocean-davinci-intermediate.png|07. Signal Stops on a DaVinci Intermediate timeline|A photograph as a DaVinci Wide Gamut / DaVinci Intermediate timeline hands it to the effect, with 5. Input Signal set to match: one colour per stop from middle grey (green). The sky is one to two stops over, the sun's glitter on the water more than 6.5 stops over (pink), the trees in the shade three to six stops under.|--set scopeMode=6 --set inputSignal=1"
  "scope-signal-stops-hlg|VeyraScope|hdr_room.png|07. Signal Stops on an HLG picture|An HDR photograph in HLG (BT.2100) with 5. Input Signal set to HLG: the band that holds HDR reference white (203 cd/m²) shows in white, and the scale bar marks reference white from below.|--set scopeMode=6 --set inputSignal=10"
  "scope-split-wipe|VeyraScope|chelsea.png|Split wipe at 0.5, false colour without the scale bar|The left half shows the scope, the right half the untouched picture, divided by a thin grey line.|--set scopeMode=0 --set showLegendBar=0 --set splitWipe=0.5"
  "scope-half-opacity|VeyraScope|rocket.jpg|Stop zones at overlay opacity 0.5|The zone colours blended half and half with the picture, so the image stays readable under the view.|--set scopeMode=1 --set overlayOpacity=0.5"
  "bars-scope|VeyraBars|coffee.png|01. 2.39:1 Cinemascope Anamorphic (the default)|Black bars above and below a 2.39:1 window with the default soft edge.|--set aspectPreset=1"
  "bars-academy-thirds|VeyraBars|chelsea.png|09. 1.33:1 Academy with rounded corners, gold border and thirds|Side bars around a 4:3 window, rounded film-gate corners, the gold border and the rule-of-thirds guide.|--set aspectPreset=9 --set cornerRound=0.7 --set hairlineBorder=1 --set guideOverlay=1 --set guideOpacity=0.6"
  "bars-vertical-social|VeyraBars|rocket.jpg|12. 9:16 Vertical Reels / Shorts, reframed|A vertical window for social media, with the picture shifted right behind it to keep the subject inside.|--set aspectPreset=12 --set offsetX=0.12"
  "bars-translucent-safe|VeyraBars|astronaut.png|06. 1.85:1 translucent bars with action and title safe|Bars at opacity 0.6 in a custom deep blue, with the 90 % action-safe (white) and 80 % title-safe (amber) outlines.|--set aspectPreset=6 --set barOpacity=0.6 --set matteColor=0.05,0.08,0.2 --set guideOverlay=6 --set guideOpacity=0.8"
  "bars-phi-wipe|VeyraBars|hdr_room.png|03. 2.76:1 Ultra-Wide with the phi grid and a split wipe|The golden-ratio grid inside a 2.76:1 window; right of the wipe at 0.6 the frame shows the untouched picture.|--set aspectPreset=3 --set guideOverlay=2 --set guideOpacity=0.7 --set splitWipe=0.6"
)

: >"$out/views.txt.part"
for entry in "${views[@]}"; do
  IFS='|' read -r view plugin photo title caption options <<<"$entry"
  source="$pictures/$photo"
  [ -f "$work/$photo" ] && source="$work/$photo"
  if [ "$width" != original ]; then
    original=$source
    source="$work/${photo%.*}-$width.png"
    # 8 bits per channel, like the photographs the plug-ins see in a byte project.
    [ -f "$source" ] || oiiotool "$original" --resize "${width}x0" -d uint8 -o "$source"
  fi
  read -r -a option_words <<<"$options"
  "$host" render "$bundles/$plugin.ofx.bundle" --in "$source" --out "$out/$view.png" --depth byte "${option_words[@]}"
  printf '%s|%s|%s|%s\n' "$view.png" "$plugin" "$title" "$caption" >>"$out/views.txt.part"
done
mv "$out/views.txt.part" "$out/views.txt"
