#!/bin/sh
# The idle main menu's share of a core on the software renderer: the program in a 960 x 720
# window, nobody at the mouse or keys, its CPU time over a stretch of seconds once the menu has
# faded in. Goal: under 25 %.
#   bench/idlemenu_cpu.sh [build dir (build/release)] [seconds (20)] [runs (3)]
# Runs under its own Xvfb server when DISPLAY is unset; prints each run and the median.
set -eu
build=${1:-build/release}
secs=${2:-20}
runs=${3:-3}
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$build" "$secs" "$runs"
fi
export LIBGL_ALWAYS_SOFTWARE=1 DVH4_DATA="${DVH4_DATA:-$PWD/$build/data}"
tick=$(getconf CLK_TCK)
results=""
for run in $(seq "$runs"); do
    scratch=$(mktemp -d)
    DVH4_SAVE=$scratch/save TMP=$scratch "$build/dvh4" -w -d --nosound --winres=960*720 >"$scratch/out" 2>&1 &
    pid=$!
    n=0
    until grep -q '^mainmenu$' "$scratch/out" 2>/dev/null; do
        n=$((n + 1))
        [ $n -gt 600 ] && { echo "the menu did not open"; kill $pid; exit 1; }
        sleep 0.1
    done
    sleep 4  # the entries fade in, then the menu rests
    t0=$(awk '{print $14 + $15}' /proc/$pid/stat)
    sleep "$secs"
    t1=$(awk '{print $14 + $15}' /proc/$pid/stat)
    kill -TERM $pid
    wait $pid || true
    rm -rf "$scratch"
    pct=$(awk -v a="$t0" -v b="$t1" -v s="$secs" -v t="$tick" 'BEGIN { printf "%.1f", 100 * (b - a) / t / s }')
    echo "run $run: $pct % of a core"
    results="$results $pct"
done
echo "$results" | tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { printf "median: %s %% of a core over %d runs\n", v[int((NR + 1) / 2)], NR }'
