#!/bin/sh
# Encoders that print a flood of lines, converted three ways with the same argument list:
# plain FFmpeg, tavrin-cli convert and the desktop program's run (bench_window_run).
#   1. a damaged clip: a long phone clip with bytes overwritten all through it, so that
#      FFmpeg's decoder warns again and again;
#   2. a stand-in encoder printing 100,000 warning lines (tests' fake_ffmpeg), then writing
#      its output.
# For each: wall time, peak resident memory and the ratios to plain FFmpeg (goal <= 1.1,
# memory flat whatever the number of lines). Plain FFmpeg runs twice: its output thrown away
# (nothing reads it: the strict baseline, though no one runs an encoder blind) and its output
# on a terminal (a pseudo-terminal read by script(1), as in a shell window). A sub-second job varies by a tenth from run to
# run on a shared machine: the three ways take turns RUNS times and the medians are compared.
# Usage: bench/encoder_flood.sh BUILD_DIR [SECONDS] [RUNS]
set -eu
build=$(cd "${1:?build directory}" && pwd)
seconds=${2:-180}
runs=${3:-5}
cli="$build/AppDir/tavrin-cli"
window="$build/bench/bench_window_run"
fake="$build/tests/fakes/fake_ffmpeg"
ffmpeg=$(command -v ffmpeg)
work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
export XDG_CACHE_HOME="$work/cache"

"$ffmpeg" -v error -y -f lavfi -i "testsrc=size=176x144:rate=15:duration=$seconds" \
    -f lavfi -i "sine=frequency=440:sample_rate=8000:duration=$seconds" \
    -c:v h263 -b:v 128k -c:a aac -ac 1 -b:a 32k -shortest "$work/damaged.3gp"
# Bytes overwritten every KB of the media data (the index at the end stays whole).
end=$(( $(stat -c %s "$work/damaged.3gp") * 9 / 10 ))
offset=4000
while [ "$offset" -lt "$end" ]; do
    printf '\377\000\377\000\377\000\377\000' | dd of="$work/damaged.3gp" bs=1 seek="$offset" conv=notrunc status=none
    offset=$((offset + 997))
done

# The stand-in answers analyses and the encoder list with the real FFmpeg and prints the
# flood for every conversion call (those start with "-y").
printf 'repeat 100000 [h263 @ 0x5600] warning: concealing 99 DC, 99 AC, 99 MV errors in P frame\\n\ntouch-last-arg flood\n' > "$work/flood.script"
cat > "$work/flood-ffmpeg" <<WRAPPER
#!/bin/sh
if [ "\$1" != "-y" ]; then exec '$ffmpeg' "\$@"; fi
for a do shift; case "\$a" in file:*) a="\${a#file:}";; esac; set -- "\$@" "\$a"; done
FAKE_FFMPEG_SCRIPT='$work/flood.script' exec '$fake' "\$@"
WRAPPER
chmod +x "$work/flood-ffmpeg"
cp "$work/damaged.3gp" "$work/flood.3gp"

# seconds and peak KB of a command (the largest process of its tree: with an encoder
# running, usually the encoder), its output thrown away
measure() {
    /usr/bin/time -f '%e %M' -o "$work/time" "$@" > /dev/null 2>&1 || true
    tail -n 1 "$work/time"
}
# The median of the numbers in column $1 of standard input, and the largest of column $2.
median_and_peak() {
    sort -n -k "$1" | awk -v c="$1" -v p="$2" '{ v[NR] = $c; if ($p > peak) peak = $p }
        END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; print m, peak }'
}
# The smallest and the largest of the numbers in a file's first column.
spread() { sort -n "$1" | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%.2f-%.2f", lo, hi }'; }

for case in damaged flood; do
    encoder=$ffmpeg
    [ "$case" = flood ] && encoder="$work/flood-ffmpeg"
    input="$work/$case.3gp"
    mkdir -p "$work/$case-plain" "$work/$case-cli" "$work/$case-desktop"
    "$cli" --ffmpeg "$encoder" script --out "$work/$case.jobs" --output-dir "$work/$case-plain" \
        --if-exists overwrite "$input" > /dev/null
    lines=$(sh "$work/$case.jobs" 2>&1 | wc -l)
    : > "$work/plain"; : > "$work/terminal"; : > "$work/cli"; : > "$work/desktop"
    round=0
    while [ "$round" -lt "$runs" ]; do
        measure sh "$work/$case.jobs" >> "$work/plain"
        measure script -qec "sh '$work/$case.jobs'" /dev/null >> "$work/terminal"
        measure "$cli" --ffmpeg "$encoder" convert --output-dir "$work/$case-cli" \
            --if-exists overwrite "$input" >> "$work/cli"
        # The desktop program's own figures: from the Convert command to the end of the run
        # (the window's start-up left out) and its own peak memory.
        "$window" "$encoder" "$work/$case-desktop" "$input" |
            sed -n 's/^desktop run: \([0-9.]*\) s, longest gap \([0-9]*\) ms, peak memory \([0-9]*\) MB.*/\1 \3 \2/p' >> "$work/desktop"
        round=$((round + 1))
    done
    plain=$(median_and_peak 1 2 < "$work/plain")
    terminal=$(median_and_peak 1 2 < "$work/terminal")
    viacli=$(median_and_peak 1 2 < "$work/cli")
    desktop=$(median_and_peak 1 2 < "$work/desktop")
    gap=$(sort -n -k 3 "$work/desktop" | tail -n 1 | cut -d ' ' -f 3)
    echo "$case ($lines lines of encoder output, medians of $runs runs, range in brackets):"
    echo "$plain $terminal $viacli $desktop $gap $lines $(spread "$work/plain") $(spread "$work/terminal") $(spread "$work/cli") $(spread "$work/desktop")" | awk '
    function ratio(a, b) { return b > 0 ? sprintf("%.2f", a / b) : "-" }
    {
        printf "  plain FFmpeg, output thrown away   %6.2f s [%s]  peak %4d MB\n", $1, $11, $2 / 1024;
        printf "  plain FFmpeg, output on a terminal %6.2f s [%s]\n", $3, $12;
        printf "  tavrin-cli convert                 %6.2f s [%s]  peak %4d MB  ratio %s (%s to the terminal), %.1f us a line over plain\n", $5, $13, $6 / 1024, ratio($5, $1), ratio($5, $3), ($5 - $1) * 1e6 / $10;
        printf "  desktop run                        %6.2f s [%s]  own  %4d MB  ratio %s (%s to the terminal), %.1f us a line over plain, longest gap %d ms\n", $7, $14, $8, ratio($7, $1), ratio($7, $3), ($7 - $1) * 1e6 / $10, $9;
    }'
    find "$work/$case-plain" "$work/$case-cli" "$work/$case-desktop" -maxdepth 1 -name '*.avi' | wc -l |
        sed 's/^/  outputs written (of 3): /'
done
