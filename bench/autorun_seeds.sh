#!/bin/sh
# Whole unattended games of 16 computer players, several seeds on each map size of the world
# settings dialog, played to their end (a conquest, or the turn driver's month limit of 200):
# one line per game with the seed, the size, the months played, how it ended and the winner, and
# below it the CPU time of months 1, 100 and 200, of the median month and of the slowest one.
#
#   bench/autorun_seeds.sh [BENCH] [SEEDS] [SIZES]
#
# BENCH is the autorun benchmark program (build/release/bench/bench_autorun by default), SEEDS a
# list of seeds ("1 2 3"), SIZES a list of WxH ("40x28 50x36 60x44 70x52 78x60"; 94x152 is the
# largest world the switches allow). JOBS games run at once (2 by default). DVH4_DATA must name
# the data directory, as for `make bench`.
bench=${1:-build/release/bench/bench_autorun}
seeds=${2:-1 2 3}
sizes=${3:-40x28 50x36 60x44 70x52 78x60}
jobs=${JOBS:-2}
out=$(mktemp -d /tmp/dvh4_autorunseeds_XXXXXX) || exit 1

play() {  # seed width height
    DVH4_AUTORUN_MONTHS=200 DVH4_AUTORUN_SEED=$1 DVH4_AUTORUN_MAPW=$2 DVH4_AUTORUN_MAPH=$3 \
        "$bench" > "$out/$1_$2x$3.txt" 2>&1
    months=$(sed -n 's/^game 1: \([0-9]*\) months in \([0-9.]*\) s (cpu \([0-9.]*\) s).*/\1 \3/p' "$out/$1_$2x$3.txt")
    winner=$(sed -n 's/^winner: //p' "$out/$1_$2x$3.txt")
    monthly=$(sed -n 's/^game 1 months: //p' "$out/$1_$2x$3.txt")
    set -- "$1" "$2" "$3" $months
    if [ -z "$4" ]; then
        end="failed"
    elif [ "$4" -ge 200 ]; then
        end="month limit"
    else
        end="conquest"
    fi
    printf '%6s %4sx%-4s %4s months %8s s cpu  %-12s %s\n%21s%s\n' "$1" "$2" "$3" "${4:--}" "${5:--}" "$end" \
        "${winner:--}" "" "${monthly:--}"
}

running=0
for size in $sizes; do
    w=${size%x*}
    h=${size#*x}
    for seed in $seeds; do
        play "$seed" "$w" "$h" &
        running=$((running + 1))
        if [ "$running" -ge "$jobs" ]; then
            wait
            running=0
        fi
    done
done
wait
rm -rf "$out"
