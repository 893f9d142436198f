#!/bin/sh
# tavrin-cli convert against a plain shell loop running the same FFmpeg argument lists.
# Usage: bench/convert_cli.sh BUILD_DIR [COUNT] [SECONDS] [RUNS]
# Makes COUNT clips (3GP, H.263 176x144 15 fps + AAC mono, SECONDS long), writes the FFmpeg
# calls of their conversion with "tavrin-cli script --out run.jobs" (one self-contained command
# per line: the very argument lists "convert" runs), then times, in one run:
#   1. tavrin-cli convert --jobs 1 (analysis, encode, progress, result lines per file);
#   2. a plain loop running the lines of run.jobs one after another (encode only);
#   3. tavrin-cli convert --jobs 2.
# Ratios: jobs 1 / loop (goal <= 1.05) and jobs 2 / loop (goal <= 0.6 on two cores). On a
# shared machine one run varies by a tenth: the three take turns RUNS times (default 3) and
# the medians are compared.
set -eu
build=${1:?build directory}
count=${2:-20}
seconds=${3:-30}
runs=${4:-3}
cli="$build/AppDir/tavrin-cli"
ffmpeg=$(command -v ffmpeg)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The program's encoder-list cache lives here for the benchmark.
export XDG_CACHE_HOME="$work/cache"

i=1
while [ "$i" -le "$count" ]; do
    "$ffmpeg" -v error -y -f lavfi -i "testsrc=size=176x144:rate=15:duration=$seconds" \
        -f lavfi -i "sine=frequency=440:sample_rate=8000:duration=$seconds" \
        -c:v h263 -b:v 128k -c:a aac -ac 1 -b:a 32k -shortest "$work/clip$i.3gp"
    i=$((i + 1))
done
mkdir -p "$work/j1" "$work/j2" "$work/loop"

"$cli" --ffmpeg "$ffmpeg" script --out "$work/run.jobs" --output-dir "$work/loop" \
    --if-exists overwrite "$work"/clip*.3gp > /dev/null

now() { date +%s.%N; }
# The median of the numbers in a file, one a line.
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
: > "$work/t.j1"; : > "$work/t.loop"; : > "$work/t.j2"
round=0
while [ "$round" -lt "$runs" ]; do
    t0=$(now)
    "$cli" --ffmpeg "$ffmpeg" convert --jobs 1 --output-dir "$work/j1" --if-exists overwrite \
        "$work"/clip*.3gp > "$work/j1.out" 2> /dev/null
    t1=$(now)
    while IFS= read -r line; do
        sh -c "$line" < /dev/null > /dev/null 2>&1 || true
    done < "$work/run.jobs"
    t2=$(now)
    "$cli" --ffmpeg "$ffmpeg" convert --jobs 2 --output-dir "$work/j2" --if-exists overwrite \
        "$work"/clip*.3gp > "$work/j2.out" 2> /dev/null
    t3=$(now)
    awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }' >> "$work/t.j1"
    awk -v a="$t1" -v b="$t2" 'BEGIN { print b - a }' >> "$work/t.loop"
    awk -v a="$t2" -v b="$t3" 'BEGIN { print b - a }' >> "$work/t.j2"
    round=$((round + 1))
done

done_j1=$(grep -cE ': (Done|OK - Overwritten)$' "$work/j1.out" || true)
done_j2=$(grep -cE ': (Done|OK - Overwritten)$' "$work/j2.out" || true)
done_loop=$(find "$work/loop" -maxdepth 1 -name '*.avi' 2> /dev/null | wc -l)
awk -v j1="$(median "$work/t.j1")" -v loop="$(median "$work/t.loop")" -v j2="$(median "$work/t.j2")" \
    -v n="$count" -v s="$seconds" -v r="$runs" -v d1="$done_j1" -v d2="$done_j2" -v dl="$done_loop" 'BEGIN {
    printf "clips: %d x %d s, medians of %d runs\n", n, s, r;
    printf "tavrin-cli convert --jobs 1: %.2f s (%d converted)\n", j1, d1;
    printf "plain loop of the same FFmpeg calls: %.2f s (%d converted)\n", loop, dl;
    printf "tavrin-cli convert --jobs 2: %.2f s (%d converted)\n", j2, d2;
    printf "ratio jobs 1 / loop: %.3f (goal <= 1.05)\n", j1 / loop;
    printf "ratio jobs 2 / loop: %.3f (goal <= 0.60)\n", j2 / loop;
}'
[ "$done_j1" -eq "$count" ] && [ "$done_j2" -eq "$count" ] && [ "$done_loop" -eq "$count" ]
