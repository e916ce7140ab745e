#!/usr/bin/env bash
# What a render costs where the user is: every VeyraScope mode (the two stop views in every
# input signal) and two VeyraBars framings,
# each timed by `ofxhost bench --copy --memory` beside the host's own copy of the same frame,
# with the Linux host and Linux plug-ins and, right after each, with the Windows host and
# Win64 plug-ins under wine (which, like Windows, hands out 4 KiB pages). Prints one
# markdown table: milliseconds per frame (median), the median ratio to the copy, page faults
# per frame after the third, and the peak resident memory above the host's own images.
# Usage: scripts/bench-render-cost.sh [frames at UHD] (after scripts/build-all.sh)
# Environment: SIZES (default "3840x2160 1920x1080"), DEPTHS ("float byte"), THREADS (2),
# CASES (a regular expression over the case names, default all), WINE (0 skips Windows),
# ROUNDS (1: how many times each case runs; the table gives the medians).
set -euo pipefail
cd "$(dirname "$0")/.."
uhd_frames=${1:-16}
sizes=${SIZES:-"3840x2160 1920x1080"}
depths=${DEPTHS:-"float byte"}
threads=${THREADS:-2}
case_filter=${CASES:-.}
use_wine=${WINE:-1}
rounds=${ROUNDS:-1}

linux_host=build/linux/bin/ofxhost
windows_host=build/windows/bin/ofxhost.exe
for f in "$linux_host" build/linux/bundles/VeyraScope.ofx.bundle; do
  [ -e "$f" ] || { echo "bench-render-cost: missing '$f': run scripts/build-all.sh first" >&2; exit 1; }
done

if [ "$use_wine" != 0 ]; then
  [ -e "$windows_host" ] || { echo "bench-render-cost: missing '$windows_host'" >&2; exit 1; }
  prefix=$(mktemp -d "${TMPDIR:-/tmp}/tessaro-bench-wine.XXXXXX")
  tests/windows/wine-prefix.sh setup "$prefix"
  export WINEPREFIX=$prefix WINEDEBUG=-all
fi

# name|plug-in|settings
cases=(
  "scope mode 0 false colour|VeyraScope|--set scopeMode=0"
  "scope mode 1 stop zones|VeyraScope|--set scopeMode=1"
  "scope mode 2 skin check|VeyraScope|--set scopeMode=2"
  "scope mode 3 zebras|VeyraScope|--set scopeMode=3"
  "scope mode 4 gamut guard|VeyraScope|--set scopeMode=4"
  "scope mode 5 histogram|VeyraScope|--set scopeMode=5"
  "scope mode 6 signal stops|VeyraScope|--set scopeMode=6"
  "scope opacity 0|VeyraScope|--set overlayOpacity=0"
  "bars default|VeyraBars|"
  "bars full|VeyraBars|--set offsetX=0.1 --set offsetY=-0.07 --set cornerRound=0.6 --set hairlineBorder=1 --set guideOverlay=1"
)

# The two stop views in each input signal but video (signal 0, above).
signals=("DaVinci Intermediate" "ACEScct" "LogC3" "LogC4" "S-Log3" "V-Log" "Log3G10" "Film Gen 5" "PQ" "HLG")
for mode in 1 6; do
  for i in "${!signals[@]}"; do
    cases+=("scope mode $mode on ${signals[$i]}|VeyraScope|--set scopeMode=$mode --set inputSignal=$((i + 1))")
  done
done

# Prints "ms ratio faults extra" from one bench run's output.
figures() {
  awk -F': ' '/^median_ms/{ms=$2} /^copy_ratio/{r=$2} /^faults_per_frame/{f=$2} /^peak_extra_mib/{x=$2}
              END{printf "%.2f %.2f %.0f %.0f", ms, r, f, x}'
}

# The median of each column over the rounds' lines of "ms ratio faults extra" ("-" stays).
medians() {
  awk '{ for (i = 1; i <= 4; ++i) v[i, NR] = $i }
       END { for (i = 1; i <= 4; ++i) {
               n = 0; for (r = 1; r <= NR; ++r) if (v[i, r] != "-") col[++n] = v[i, r] + 0
               if (n == 0) { printf "%s- ", ""; continue }
               for (a = 2; a <= n; ++a) for (b = a; b > 1 && col[b - 1] > col[b]; --b) { t = col[b]; col[b] = col[b - 1]; col[b - 1] = t }
               m = n % 2 ? col[(n + 1) / 2] : (col[n / 2] + col[n / 2 + 1]) / 2
               printf(i <= 2 ? "%.2f " : "%.0f ", m) } }'
}

results=$(mktemp -d "${TMPDIR:-/tmp}/tessaro-bench-results.XXXXXX")
trap 'rm -rf "$results"; [ "$use_wine" = 0 ] || { tests/windows/wine-prefix.sh cleanup "$prefix"; rm -rf "$prefix"; }' EXIT

# Each round runs every case once, Linux then Windows, so that a drift of the machine's speed
# falls on all cases alike; the table gives each figure's median over the rounds.
runs=()
for size in $sizes; do
  for depth in $depths; do
    for entry in "${cases[@]}"; do
      IFS='|' read -r name _ _ <<<"$entry"
      [[ $name =~ $case_filter ]] || continue
      runs+=("$size|$depth|$entry")
    done
  done
done
for round in $(seq "$rounds"); do
  for i in "${!runs[@]}"; do
    IFS='|' read -r size depth name plugin settings <<<"${runs[$i]}"
    width=${size%x*} height=${size#*x}
    frames=$uhd_frames
    [ "$width" -lt 3840 ] && frames=$((uhd_frames * 2))
    # shellcheck disable=SC2206
    options=(--width "$width" --height "$height" --depth "$depth" --frames "$frames" --threads "$threads" --copy --memory $settings)
    "$linux_host" bench "build/linux/bundles/$plugin.ofx.bundle" "${options[@]}" | figures >>"$results/$i.linux"
    echo >>"$results/$i.linux"
    if [ "$use_wine" != 0 ]; then
      bundle_w=$(tests/windows/wine-path.sh "$prefix" "build/windows/bundles/$plugin.ofx.bundle")
      tests/windows/wine-run.sh "$prefix" "$windows_host" bench "$bundle_w" "${options[@]}" | tr -d '\r' | figures \
        >>"$results/$i.windows"
    else
      printf -- '- - - -' >>"$results/$i.windows"
    fi
    echo >>"$results/$i.windows"
  done
done

echo "| case | size | depth | Linux ms | Linux x copy | Linux faults/frame | Linux extra MiB | Windows ms | Windows x copy | Windows faults/frame | Windows extra MiB |"
echo "|---|---|---|---|---|---|---|---|---|---|---|"
for i in "${!runs[@]}"; do
  IFS='|' read -r size depth name _ _ <<<"${runs[$i]}"
  read -r lms lratio lfaults lextra <<<"$(medians <"$results/$i.linux")"
  read -r wms wratio wfaults wextra <<<"$(medians <"$results/$i.windows")"
  echo "| $name | $size | $depth | $lms | $lratio | $lfaults | $lextra | $wms | $wratio | $wfaults | $wextra |"
done
