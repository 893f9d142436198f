#!/bin/sh
# tavrin-cli convert against a plain shell running the same FFmpeg argument lists.
# Usage: bench/convert_cli.sh BUILD_DIR [COUNT] [SECONDS]
# Makes COUNT clips (3GP, H.263 176x144 15 fps + AAC mono, SECONDS long), writes the script of
# their conversion with "tavrin-cli script" (the very argument lists "convert" runs), then times
#   1. tavrin-cli convert over all clips (probe + encode per file, progress, result lines);
#   2. sh running that script (encode per file, nothing else).
set -eu
build=${1:?build directory}
count=${2:-20}
seconds=${3:-30}
cli="$build/AppDir/tavrin-cli"
ffmpeg=$(command -v ffmpeg)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

i=1
while [ "$i" -le "$count" ]; do
    "$ffmpeg" -v error -y -f lavfi -i "testsrc=size=176x144:rate=15:duration=$seconds" \
        -f lavfi -i "sine=frequency=440:sample_rate=8000:duration=$seconds" \
        -c:v h263 -b:v 128k -c:a aac -ac 1 -b:a 32k -shortest "$work/clip$i.3gp"
    i=$((i + 1))
done
mkdir -p "$work/cli" "$work/sh"

"$cli" --ffmpeg "$ffmpeg" script --out "$work/run.sh" --output-dir "$work/sh" \
    --if-exists overwrite "$work"/clip*.3gp > /dev/null

now() { date +%s.%N; }
t0=$(now)
"$cli" --ffmpeg "$ffmpeg" convert --output-dir "$work/cli" --if-exists overwrite \
    "$work"/clip*.3gp > "$work/cli.out" 2> /dev/null
t1=$(now)
sh "$work/run.sh" < /dev/null > /dev/null 2>&1 || true
t2=$(now)

done_cli=$(grep -c ': Done$' "$work/cli.out" || true)
done_sh=$(ls "$work/sh"/*.avi 2> /dev/null | wc -l)
awk -v a="$t0" -v b="$t1" -v c="$t2" -v n="$count" -v s="$seconds" -v dc="$done_cli" -v ds="$done_sh" 'BEGIN {
    cli = b - a; sh = c - b;
    printf "clips: %d x %d s\n", n, s;
    printf "tavrin-cli convert: %.2f s (%d converted)\n", cli, dc;
    printf "sh with the same FFmpeg calls: %.2f s (%d converted)\n", sh, ds;
    printf "ratio cli/sh: %.3f\n", cli / sh;
}'
[ "$done_cli" -eq "$count" ] && [ "$done_sh" -eq "$count" ]
