#!/bin/sh
# Copying what already fits against encoding it again, through tavrin-cli convert.
# Usage: bench/copy_when_fits.sh BUILD_DIR [COUNT] [SECONDS]
# Makes COUNT phone-like clips (MP4, H.264 1280x720 30 fps at 8 Mbit/s with stereo AAC at
# 48 kHz, SECONDS long, default 20 x 30 s; each with its own picture), then converts them all
# to MP4 twice: with --copy-when-fits and without. Prints both runs' wall times, the median
# of the per-file ratios (encode / copy, from the --json result lines; goal >= 20) and checks
# that every copied output holds the very frames of its input (-f framemd5 of the video
# packets). Exits non-zero when a file failed or a copy differs.
set -eu
build=${1:?build directory}
count=${2:-20}
seconds=${3:-30}
cli="$build/AppDir/tavrin-cli"
ffmpeg=$(command -v ffmpeg)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CACHE_HOME="$work/cache"
mkdir -p "$work/in" "$work/copy" "$work/encode"

patterns="testsrc testsrc2 smptehdbars rgbtestsrc yuvtestsrc"
i=1
while [ "$i" -le "$count" ]; do
    pattern=$(echo "$patterns" | cut -d' ' -f$(((i - 1) % 5 + 1)))
    "$ffmpeg" -v error -y -f lavfi -i "$pattern=size=1280x720:rate=30:duration=$seconds" \
        -f lavfi -i "sine=frequency=$((200 + i * 20)):sample_rate=48000:duration=$seconds" \
        -c:v libx264 -preset ultrafast -b:v 8M -pix_fmt yuv420p -c:a aac -ac 2 -b:a 128k \
        -metadata creation_time=2024-06-01T12:00:00Z "$work/in/clip$i.mp4"
    i=$((i + 1))
done

now() { date +%s.%N; }
t0=$(now)
"$cli" --ffmpeg "$ffmpeg" --format mp4 --copy-when-fits convert --json --output-dir "$work/copy" \
    "$work"/in/*.mp4 > "$work/copy.json" 2> /dev/null
t1=$(now)
"$cli" --ffmpeg "$ffmpeg" --format mp4 convert --json --output-dir "$work/encode" \
    "$work"/in/*.mp4 > "$work/encode.json" 2> /dev/null
t2=$(now)

# Per-file wall times by input name, then the ratios' median.
times() { sed -n 's/.*"elapsedMs":\([0-9]*\).*"input":"\([^"]*\)".*/\2 \1/p; s/.*"input":"\([^"]*\)".*"elapsedMs":\([0-9]*\).*/\1 \2/p' "$1" | sort; }
times "$work/copy.json" > "$work/t.copy"
times "$work/encode.json" > "$work/t.encode"
ratio=$(join "$work/t.encode" "$work/t.copy" | awk '{ print $2 / ($3 > 0 ? $3 : 1) }' | sort -n |
    awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }')

copied=$(grep -c '"status":"Done (video copied)"' "$work/copy.json" || true)
encoded=$(grep -c '"status":"Done"' "$work/encode.json" || true)
same=0
for f in "$work"/in/*.mp4; do
    sums() { "$ffmpeg" -v error -i "$1" -map 0:v -c copy -f framemd5 - | grep -v '^#' | awk -F, '{ print $NF }'; }
    if [ "$(sums "$f")" = "$(sums "$work/copy/$(basename "$f")")" ]; then
        same=$((same + 1))
    fi
done
awk -v a="$t0" -v b="$t1" -v c="$t2" -v n="$count" -v s="$seconds" -v r="$ratio" -v cp="$copied" \
    -v en="$encoded" -v same="$same" 'BEGIN {
    printf "clips: %d x %d s, 1280x720 H.264 + AAC\n", n, s;
    printf "convert --copy-when-fits: %.2f s (%d copied)\n", b - a, cp;
    printf "convert (encode):         %.2f s (%d encoded)\n", c - b, en;
    printf "whole runs: encode / copy %.1f\n", (c - b) / (b - a);
    printf "median per-file ratio encode / copy: %.1f (goal >= 20)\n", r;
    printf "copied outputs with the input frames (framemd5): %d of %d\n", same, n;
}'
[ "$copied" -eq "$count" ] && [ "$encoded" -eq "$count" ] && [ "$same" -eq "$count" ]
