#!/bin/sh
# Even loudness: FFmpeg's loudnorm in one pass against two passes (measure, then apply the
# measured values with linear=true), on a quiet and a loud generated 30-second clip.
# Usage: bench/loudness.sh [RUNS]
# For each clip and each way: the integrated loudness of the output as FFmpeg's ebur128 reads
# it (target -16 LUFS, true peak -1.5 dBTP, range 11 LU), and the median wall time of RUNS
# runs (default 3). The clips are pink noise with a slow swell, at about -40 and -8 LUFS (the loud one clips).
set -eu
runs=${1:-3}
ffmpeg=$(command -v ffmpeg)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
target="I=-16:TP=-1.5:LRA=11"

make_clip() { # NAME GAIN_DB
    "$ffmpeg" -v error -y -f lavfi -i "anoisesrc=color=pink:amplitude=0.5:duration=30:sample_rate=48000" \
        -af "tremolo=f=0.5:d=0.6,volume=$2dB" -c:a aac -b:a 128k "$work/$1.m4a"
}
make_clip quiet -16
make_clip loud 16

now() { date +%s.%N; }
median() { sort -n | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# The integrated loudness of a file, in LUFS.
integrated() {
    "$ffmpeg" -hide_banner -nostats -i "$1" -af ebur128 -f null - 2>&1 |
        awk '/Integrated loudness:/ { s = 1 } s && /I:/ { print $2; exit }'
}
# One value of loudnorm's JSON report.
field() { sed -n "s/.*\"$1\" : \"\\([^\"]*\\)\".*/\\1/p" "$2"; }

one_pass() { # IN OUT
    "$ffmpeg" -v error -y -i "$1" -af "loudnorm=$target" -ar 48000 -c:a aac -b:a 128k "$2"
}
two_pass() { # IN OUT
    "$ffmpeg" -hide_banner -nostats -y -i "$1" -vn -sn -af "loudnorm=$target:print_format=json" \
        -f null - 2> "$work/measure.txt"
    m="measured_I=$(field input_i "$work/measure.txt"):measured_TP=$(field input_tp "$work/measure.txt")"
    m="$m:measured_LRA=$(field input_lra "$work/measure.txt"):measured_thresh=$(field input_thresh "$work/measure.txt")"
    m="$m:offset=$(field target_offset "$work/measure.txt"):linear=true"
    "$ffmpeg" -v error -y -i "$1" -af "loudnorm=$target:$m" -ar 48000 -c:a aac -b:a 128k "$2"
}

printf '%-6s %-9s %10s %10s %9s\n' clip way input_LUFS output_LUFS wall_s
for clip in quiet loud; do
    in=$(integrated "$work/$clip.m4a")
    for way in one_pass two_pass; do
        : > "$work/times"
        r=0
        while [ "$r" -lt "$runs" ]; do
            t0=$(now)
            "$way" "$work/$clip.m4a" "$work/$clip-$way.m4a"
            t1=$(now)
            awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }' >> "$work/times"
            r=$((r + 1))
        done
        printf '%-6s %-9s %10s %10s %9.2f\n' "$clip" "$way" "$in" "$(integrated "$work/$clip-$way.m4a")" \
            "$(median < "$work/times")"
    done
done
