#!/bin/bash
# Peak memory of the text-only network server (`dvh4 --server --textonly --newgame`) on a large
# world: one client on loopback takes slot 0, makes slots 1-15 computer players, names itself and
# starts the game; once the world is made and slot 0's turn is awaited it asks for its turn file
# (the whole saved game, compressed and queued for the connection). The server's VmHWM and VmRSS
# (/proc/PID/status) are printed every few seconds and at the end.
#
#   bench/servermem.sh [DVH4] [WxH] [SECONDS]
#
# DVH4 is the program (build/release/dvh4 by default), WxH the world (94x152, the largest the
# switches allow), SECONDS how long to wait for the turn file after asking for it (60). DVH4_DATA
# must name the data directory. The months after the first are not played here: a client would
# have to play its turns. BM_ServerPeakOverMonths (bench/net_bench.cpp) plays them with the same
# server and set-up, handing in slot 0's turns as a client would.
exe=${1:-build/release/dvh4}
size=${2:-94x152}
wait=${3:-60}
w=${size%x*}
h=${size#*x}
dir=$(mktemp -d /tmp/dvh4_servermem_XXXXXX) || exit 1
mkdir -p "$dir/save" "$dir/tmp"
port=$((20000 + RANDOM % 20000))

DVH4_SAVE="$dir/save" TMP="$dir/tmp" DISPLAY= "$exe" --server --textonly --newgame --nosound \
    --mapw="$w" --maph="$h" --port="$port" -d > "$dir/out.txt" 2> "$dir/err.txt" &
pid=$!

memory() {  # the server's peak and resident set now, in kB
    awk '/^VmHWM/ {hwm = $2} /^VmRSS/ {rss = $2} END {printf "VmHWM %s kB, VmRSS %s kB\n", hwm, rss}' \
        "/proc/$pid/status" 2> /dev/null
}

# One packet: 'f', 'H' (not compressed), the body's length (4 bytes, low first), the body.
packet() {  # body bytes as octal escapes, e.g. '\005\000\000\005\000'
    local body len
    body=$(printf "$1" | od -An -tx1 | tr -d ' \n')
    len=$((${#body} / 2))
    printf "fH\\$(printf %03o $((len & 255)))\\$(printf %03o $(((len >> 8) & 255)))\\000\\000$1" >&3
}
slot() { printf '\\%03o\\000' "$1"; }  # a slot number as a 16-bit value

for i in $(seq 1 100); do
    { exec 3<> "/dev/tcp/127.0.0.1/$port"; } 2> /dev/null && break
    sleep 0.1
done
cat <&3 > /dev/null &  # the server's answers are read and dropped
reader=$!

t0=$(date +%s.%N)
packet "\\005$(slot 0)\\005\\000"  # slot 0: this client
packet "\\005$(slot 1)\\001\\000"  # slot 1: a computer player
for p in $(seq 4 15); do
    packet '\021'  # one more open slot
    packet "\\005$(slot "$p")\\001\\000"
done
packet "\\025$(slot 0)Server\\000"  # the name of slot 0
packet '\011'                       # start
packet "\\025$(slot 0)Server\\000"  # the name again, once the names are asked for

# The world is made once the server awaits slot 0 (its debug log, -d); then the turn file is asked for.
for i in $(seq 1 600); do
    kill -0 "$pid" 2> /dev/null || break
    grep -q "serverscreen: gamemode [0-9]*, gameturn [0-9]*, waitfor 0" "$dir/out.txt" 2> /dev/null && break
    sleep 1
    [ $((i % 10)) -eq 0 ] && echo "$(date +%T) setting up: $(memory)"
done
t1=$(date +%s.%N)
echo "world made in $(echo "$t1 - $t0" | bc) s: $(memory)"
packet "\\013$(slot 0)"  # the turn file of slot 0
last=$(memory)
for i in $(seq 1 "$wait"); do
    sleep 1
    kill -0 "$pid" 2> /dev/null || break
    last=$(memory)
    [ $((i % 10)) -eq 0 ] && echo "$(date +%T) turn file: $last"
done
if kill -0 "$pid" 2> /dev/null; then
    echo "peak: $(memory)"
else
    echo "the server ended while sending the turn file; last seen: $last"
    tail -n 3 "$dir/err.txt"
fi
tail -n 5 "$dir/out.txt"
exec 3>&-
kill "$reader" 2> /dev/null
kill "$pid" 2> /dev/null
wait "$pid" 2> /dev/null
rm -rf "$dir"
