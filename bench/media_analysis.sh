#!/bin/sh
# Analysis speed on 200 generated clips: our quick analysis (MediaInfo only; on one thread, then
# on the analysis workers, one per core), our full probe
# (FFmpeg + MediaInfo) and the mediainfo command-line program over the same files.
#   bench/media_analysis.sh BUILD_DIR [COUNT]
set -eu
build=${1:?usage: media_analysis.sh BUILD_DIR [COUNT]}
count=${2:-200}
bench="$build/bench/bench_media_analysis"
[ -x "$bench" ] || { echo "build bench_media_analysis first" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
mkdir "$work/clips"

# Four kinds of small clip, copied round-robin up to the count.
gen() { ffmpeg -v error -y "$@"; }
gen -f lavfi -i testsrc=size=176x144:rate=15:duration=3 -f lavfi -i sine=sample_rate=8000:duration=3 \
    -c:v h263 -c:a aac -ac 1 -shortest "$work/k0.3gp"
gen -f lavfi -i testsrc=size=320x240:rate=25:duration=3 -f lavfi -i sine=duration=3 \
    -c:v mpeg4 -c:a aac -shortest "$work/k1.mp4"
gen -f lavfi -i testsrc=size=352x288:rate=25:duration=3 -f lavfi -i sine=duration=3 \
    -c:v mpeg1video -c:a mp2 -shortest "$work/k2.mpg"
gen -f lavfi -i testsrc=size=160x120:rate=10:duration=3 -f lavfi -i sine=duration=3 -f lavfi -i sine=f=880:duration=3 \
    -map 0 -map 1 -map 2 -c:v mpeg4 -c:a mp2 -shortest "$work/k3.mkv"
i=0
while [ "$i" -lt "$count" ]; do
    k=$((i % 4))
    src=$(ls "$work"/k$k.*)
    cp "$src" "$work/clips/clip$(printf %04d "$i").${src##*.}"
    i=$((i + 1))
done

echo "clips: $count in $work/clips"
"$bench" quick "$work/clips"
"$bench" pool "$work/clips"
"$bench" full "$work/clips"
if command -v mediainfo >/dev/null 2>&1; then
    # One mediainfo process for all files, as our analysis runs in one process.
    start=$(date +%s.%N)
    mediainfo "$work"/clips/* >/dev/null
    end=$(date +%s.%N)
    echo "$start $end $count" | awk '{ t = $2 - $1; printf "mediainfo (one process): %d files in %.2f s, %.1f files/s\n", $3, t, $3 / t }'
    start=$(date +%s.%N)
    for f in "$work"/clips/*; do mediainfo "$f" >/dev/null; done
    end=$(date +%s.%N)
    echo "$start $end $count" | awk '{ t = $2 - $1; printf "mediainfo (one process per file): %d files in %.2f s, %.1f files/s\n", $3, t, $3 / t }'
else
    echo "mediainfo command-line program not installed: no comparison"
fi
