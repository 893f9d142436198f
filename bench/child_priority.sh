#!/bin/sh
# Encoders niced against encoders at the program's own priority: does running every FFmpeg
# child below the program cost throughput?
# Usage: bench/child_priority.sh BUILD_DIR WORK_DIR [COUNT] [SECONDS]
# Makes COUNT clips (MP4, MPEG-4 352x288 25 fps + AAC mono, SECONDS long) in WORK_DIR and
# prints the two commands to time in turns, paired run by run:
#   A: tavrin-cli convert --jobs 2 (its children niced, as the program runs them);
#   B: the same started 10 steps higher (nice -n -10, needs the right to raise priority), so
#      that its children run at the priority the shell gave A: the old behaviour.
# On an idle machine A/B stays at 1: niceness only matters when something else wants the
# processors, and then the window and the user come first.
set -eu
build=${1:?build directory}
work=${2:?work directory}
count=${3:-4}
seconds=${4:-60}
cli="$build/AppDir/tavrin-cli"
ffmpeg=$(command -v ffmpeg)
mkdir -p "$work/a" "$work/b"
i=1
while [ "$i" -le "$count" ]; do
    "$ffmpeg" -v error -y -f lavfi -i "testsrc=size=352x288:rate=25:duration=$seconds" \
        -f lavfi -i "sine=frequency=440:sample_rate=8000:duration=$seconds" \
        -c:v mpeg4 -q:v 5 -c:a aac -ac 1 -b:a 32k -shortest "$work/clip$i.mp4"
    i=$((i + 1))
done
args="--ffmpeg $ffmpeg convert --jobs 2 --if-exists overwrite"
echo "A: $cli $args --output-dir $work/a $work/clip*.mp4"
echo "B: nice -n -10 $cli $args --output-dir $work/b $work/clip*.mp4"
