#!/bin/sh
# How unattended games go: plays a set of fixed seeds with the autorun benchmark to their end (a
# conquest, or the month limit of 200) and prints, for the set, how the games end and when, the
# share of players out by months 3, 10 and 20 with whom each eliminated player last fought, the
# wins per appearance of each class, the purchases (units bought), rituals, battles and portal moves
# per player-month, the gold and other resources the winners leave unspent, and the living
# commanders whose body was taken by another unit.
#
#   bench/gamestats.sh [BENCH] [SEEDS] [SIZE] [PLAYERS] [AILEVEL]
#
# BENCH is the autorun benchmark program (build/release/bench/bench_autorun by default), SEEDS a
# list of seeds ("1 2 3", or "1-100"), SIZE WxH (50x36), PLAYERS 2..16 (16), AILEVEL 1..10 (2).
# JOBS games run at once (2 by default; a new one starts as soon as one ends). TIMEOUT stops a
# game after that many seconds (none by default); the table names the games stopped or failed.
# KEEP names a directory that keeps each game's output (a later run with the same KEEP reads the
# games already played instead of playing them again).
# DVH4_DATA must name the data directory, as for `make bench`.
bench=${1:-build/release/bench/bench_autorun}
seeds=${2:-1 2 3}
size=${3:-50x36}
players=${4:-16}
level=${5:-2}
jobs=${JOBS:-2}
case "$seeds" in
*-*) seeds=$(seq "${seeds%-*}" "${seeds#*-}") ;;
esac
if [ -n "$GAMESTATS_SEED" ]; then
    out=$GAMESTATS_OUT
elif [ -n "$KEEP" ]; then
    out=$KEEP
    mkdir -p "$out" || exit 1
else
    out=$(mktemp -d /tmp/dvh4_gamestats_XXXXXX) || exit 1
fi
w=${size%x*}
h=${size#*x}

play() {  # seed
    f="$out/${1}_${size}_p${players}_l${level}.txt"
    grep -q '^stats game:' "$f" 2>/dev/null && return
    rm -f "$f.failed"
    limit=""
    [ -n "$TIMEOUT" ] && limit="timeout $TIMEOUT"
    # shellcheck disable=SC2086
    DVH4_AUTORUN_STATS=1 DVH4_AUTORUN_MONTHS=200 DVH4_AUTORUN_SEED=$1 DVH4_AUTORUN_MAPW=$w DVH4_AUTORUN_MAPH=$h \
        DVH4_AUTORUN_PLAYERS=$players DVH4_AUTORUN_AILEVEL=$level $limit "$bench" > "$f" 2>&1
    rc=$?
    if [ $rc -eq 124 ] && [ -n "$TIMEOUT" ]; then
        echo "seed $1: stopped after $TIMEOUT s at $(grep -c '^month' "$f") months" > "$f.failed"
    elif [ $rc -ne 0 ]; then
        echo "seed $1: the game ended with status $rc at $(grep -c '^month' "$f") months" > "$f.failed"
    fi
}

# Each game in a process of this script of its own, JOBS at a time.
if [ -n "$GAMESTATS_SEED" ]; then
    play "$GAMESTATS_SEED"
    exit 0
fi
for seed in $seeds; do echo "$seed"; done |
    xargs -P "$jobs" -I{} env GAMESTATS_SEED={} GAMESTATS_OUT="$out" sh "$0" "$@"
unfinished=""
for seed in $seeds; do
    grep -q '^stats game:' "$out/${seed}_${size}_p${players}_l${level}.txt" 2>/dev/null || unfinished="$unfinished $seed"
done
if [ -n "$unfinished" ]; then
    echo "games that did not reach their end (seeds):$unfinished"
    for seed in $unfinished; do
        cat "$out/${seed}_${size}_p${players}_l${level}.txt.failed" 2>/dev/null
    done
fi

files=""
for seed in $seeds; do files="$files $out/${seed}_${size}_p${players}_l${level}.txt"; done
# shellcheck disable=SC2086
awk -v set="$size, $players players, level $level" '
FNR == 1 { game++ }
/^stats game:/ {
    months[game] = $4; end[game] = $6; winner[game] = $8; wclass[game] = $10
    if ($8 >= 0 && $8 < 21) { gold += $12; res += $14; won++ }
    cut += $16; played++
    if ($18 > 0) foughtplayer[game] = 1
}
/^stats player:/ {
    p = $3; cls = $5; out = $7; last = $9
    name = $0; sub(/.* name /, "", name)
    players++
    appear[name]++
    pm = (out >= 0 ? out : months[game]); if (pm < 1) pm = 1
    playermonths += pm; battles += $11; bought += $13; rituals += $15; portal += $17
    if (out >= 0) {
        outs++
        if (out <= 3) out3++
        if (out <= 10) out10++
        if (out <= 20) out20++
        if (last == 16) { byindep++; if (out <= 10) indep10++ }
        else if (last < 0) { neverfought++; if (out <= 10) never10++ }
        else if (last >= 16) byspecial++
        else byplayer++
    }
    if (p == winner[game]) wins[name]++
}
END {
    if (played == 0) { print "no games"; exit 1 }
    printf "== %s: %d games\n", set, played
    n = 0
    for (g = 1; g <= game; g++) if (g in months) { m[++n] = months[g]; if (end[g] == "limit") lim++; else conq++ }
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (m[j] < m[i]) { t = m[i]; m[i] = m[j]; m[j] = t }
    med = n % 2 ? m[(n + 1) / 2] : (m[n / 2] + m[n / 2 + 1]) / 2
    printf "ends: %d by conquest, %d at the month limit; months: median %s, shortest %d, longest %d\n", conq, lim, med, m[1], m[n]
    nofight = 0
    for (g = 1; g <= game; g++) if ((g in months) && !(g in foughtplayer)) nofight++
    printf "games in which no two players ever fought: %d\n", nofight
    printf "players out by month 3: %.0f%%, by 10: %.0f%%, by 20: %.0f%% (of %d)\n", 100 * out3 / players, 100 * out10 / players, 100 * out20 / players, players
    printf "eliminated players (%d) last fought: a player %d, the independents %d, other special players %d, nobody %d\n", outs, byplayer, byindep, byspecial, neverfought
    printf "out by month 10 having last fought the independents or nobody: %.0f%%\n", 100 * (indep10 + never10) / players
    printf "per player-month: units bought %.2f, rituals %.2f, battles %.2f, portal moves %.3f\n", bought / playermonths, rituals / playermonths, battles / playermonths, portal / playermonths
    if (won > 0) printf "winners unspent (mean of %d): gold %.0f, other resources %.0f\n", won, gold / won, res / won
    printf "living commanders whose body another unit took: %d\n", cut
    printf "class wins / appearances (fair share %.0f%%):\n", 100 * played / players
    for (c in appear) printf "  %5.1f%%  %3d / %3d  %s\n", 100 * wins[c] / appear[c], wins[c] + 0, appear[c], c | "sort -rn"
}' $files
[ -n "$KEEP" ] || rm -rf "$out"
