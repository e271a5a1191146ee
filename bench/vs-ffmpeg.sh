#!/usr/bin/env bash
# Our figures beside FFmpeg's xfade at 1920x1080, one thread each, measured
# in interleaved rounds on one machine; medians and ratios in a closing table.
#
#   bash bench/vs-ffmpeg.sh [BUILD_DIR] [ROUNDS] [FRAMES]
#
# Needs ffmpeg on the PATH and a release build with the benchmarks
# (scripts/build.sh build).  Absolute times move with the load of the
# machine; the ratios within one run are what to compare.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
rounds=${2:-5}
frames=${3:-40}
vtrhost=$build/vtrhost
command -v ffmpeg >/dev/null || { echo "ffmpeg is not installed" >&2; exit 1; }
for program in "$vtrhost" "$build/bench/bench_effects" "$build/bench/bench_conversion"; do
  [ -x "$program" ] || { echo "$program is missing: build first" >&2; exit 1; }
done
cores=$(nproc)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Two 1080p pictures: the first and last frames of a slide over the
# built-in pictures.
"$vtrhost" render sweepkit "Slide In" --size 1920x1080 --frames 2 --threads 1 -o "$work/%d.png" >/dev/null
a=$work/0.png
b=$work/1.png
seconds=$(awk -v f="$frames" 'BEGIN { printf "%.2f", f / 25 }')

# CPU seconds (user + system) and wall seconds of one command.
measure() {
  local TIMEFORMAT="%U %S %R"
  { time "$@" >/dev/null 2>&1; } 2>"$work/time"
  awk '{ printf "%.6f %.6f\n", $1 + $2, $3 }' "$work/time"
}

xfade() {  # TRANSITION
  ffmpeg -nostdin -hide_banner -loglevel error -threads 1 -filter_threads 1 \
    -filter_complex_threads 1 \
    -loop 1 -framerate 25 -t "$seconds" -i "$a" -loop 1 -framerate 25 -t "$seconds" -i "$b" \
    -filter_complex "[0:v][1:v]xfade=transition=$1:duration=$seconds:offset=0,format=yuv420p" \
    -frames:v "$frames" -f null -
}
inputs_only() {  # what FFmpeg pays without the transition: reading both inputs
  ffmpeg -nostdin -hide_banner -loglevel error -threads 1 -filter_threads 1 \
    -filter_complex_threads 1 \
    -loop 1 -framerate 25 -t "$seconds" -i "$a" -loop 1 -framerate 25 -t "$seconds" -i "$b" \
    -filter_complex "[0:v][1:v]overlay=shortest=1,format=yuv420p" -frames:v "$frames" -f null -
}
render() {  # THREADS: the host pipeline to a null sink
  "$vtrhost" render sweepkit "Slide In" "$a" "$b" --frames "$frames" --threads "$1" -o - >/dev/null
}
render_piped() {
  "$vtrhost" render sweepkit "Slide In" "$a" "$b" --frames "$frames" --threads 1 -o - |
    ffmpeg -nostdin -hide_banner -loglevel error -threads 1 -f yuv4mpegpipe -i - -f null -
}

# Frames at p = 0.5 with the settings of a new instance, unless named.
slide_in=sweepkit/12_Slide_In/p0.50
clock_three=sweepkit/09_Clock_Wipe/p0.50
clock_ten=sweepkit/09_Clock_Wipe/TenNeedles/p0.50
free_wipe=sweepkit/01_Free_Wipe/p0.50
cross_in=sweepkit/13_Cross_Wipe_In/p0.50
diamond_out=sweepkit/15_Diamond_Wipe_Out/p0.50
fades=(dimkit/02_Linear_cross_fade/p0.50 dimkit/08_Log_cross_fade/p0.50 dimkit/04_Direct_cross_fade/p0.50)
effects_filter="^(BM_Copy24|$slide_in|$clock_three|$clock_ten|$free_wipe|$cross_in|$diamond_out|$(IFS='|'; echo "${fades[*]}"))\$"
conversion_filter='^BM_(Copy24|Convert8To24)$'

declare -A cpu wall
add() { cpu[$1]+="$2 "; wall[$1]+="$3 "; }
effect_ms() {  # PROGRAM FILTER: "NAME SECONDS" lines from the closing table
  "$1" --benchmark_filter="$2" --benchmark_min_time=0.3 2>/dev/null |
    awk '/multiple of BM_Copy24/ { table = 1; next }
         table && /^  [^ ]/ { printf "%s %.6f\n", $1, $2 / 1000 }'
}

for round in $(seq "$rounds"); do
  echo "round $round of $rounds" >&2
  for job in "xfade slideleft" "xfade radial" "xfade wipeleft" "xfade fade" inputs_only \
    "render 1" "render $cores" render_piped; do
    # shellcheck disable=SC2086  # the job is a function and its argument
    read -r c w < <(measure $job)
    add "$job" "$(awk -v c="$c" -v f="$frames" 'BEGIN { print c / f }')" \
      "$(awk -v w="$w" -v f="$frames" 'BEGIN { print w / f }')"
  done
  while read -r name s; do add "$name" "$s" "$s"; done < <(effect_ms "$build/bench/bench_effects" "$effects_filter")
  while read -r name s; do add "$name" "$s" "$s"; done < <(effect_ms "$build/bench/bench_conversion" "$conversion_filter")
done

median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
m() { echo "${cpu[$1]}" | median; }
mw() { echo "${wall[$1]}" | median; }

printf '\nMedians of %d interleaved rounds, %d frames at 1920x1080, ms a frame (CPU; wall for threads)\n' "$rounds" "$frames"
printf '%-58s %10s %14s\n' "ours" "ms" "xfade ratio"
row() {  # LABEL OURS_MS REFERENCE_MS REFERENCE_NAME
  awk -v l="$1" -v o="$2" -v r="$3" -v n="$4" \
    'BEGIN { printf "%-58s %10.3f %8.3f x %s\n", l, o * 1000, o / r, n }'
}
slide=$(m "xfade slideleft")
row "vtrhost render Slide In -o - >null, --threads 1 (CPU)" "$(m "render 1")" "$slide" slideleft
row "vtrhost render Slide In -o - >null, --threads 1 (wall)" "$(mw "render 1")" "$(mw "xfade slideleft")" "slideleft (wall)"
row "vtrhost render Slide In -o - >null, --threads $cores (wall)" "$(mw "render $cores")" "$(mw "xfade slideleft")" "slideleft (wall)"
row "vtrhost render Slide In | ffmpeg yuv4mpegpipe (CPU)" "$(m render_piped)" "$slide" slideleft
row "$slide_in (the effect alone)" "$(m $slide_in)" "$slide" slideleft
row "$clock_three" "$(m $clock_three)" "$(m "xfade radial")" radial
row "$clock_ten" "$(m $clock_ten)" "$(m "xfade radial")" radial
row "$free_wipe" "$(m $free_wipe)" "$(m "xfade wipeleft")" wipeleft
row "$cross_in" "$(m $cross_in)" "$(m "xfade wipeleft")" wipeleft
row "$diamond_out" "$(m $diamond_out)" "$(m "xfade wipeleft")" wipeleft
for fade in "${fades[@]}"; do
  row "$fade" "$(m "$fade")" "$(m "xfade fade")" fade
done
row "BM_Convert8To24" "$(m BM_Convert8To24)" "$slide" slideleft
printf '\nFFmpeg, ms a frame: slideleft %.3f, radial %.3f, wipeleft %.3f, fade %.3f; reading the inputs alone %.3f\n' \
  "$(awk -v v="$slide" 'BEGIN{print v*1000}')" "$(awk -v v="$(m "xfade radial")" 'BEGIN{print v*1000}')" \
  "$(awk -v v="$(m "xfade wipeleft")" 'BEGIN{print v*1000}')" "$(awk -v v="$(m "xfade fade")" 'BEGIN{print v*1000}')" \
  "$(awk -v v="$(m inputs_only)" 'BEGIN{print v*1000}')"
