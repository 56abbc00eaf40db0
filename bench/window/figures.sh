#!/bin/sh
# Window figures on Mesa's software renderer under Xvfb at 1280x720: peak memory (RSS) in the
# menu and in level 9 in flight, the windowed start to first frame (a one-frame run, its
# teardown included), and the headless start to exit (time, and instructions under callgrind).
# Each timed figure runs RUNS times (default 3).
#
#   bench/window/figures.sh [path/to/marlowind]
# LP_NUM_THREADS=4 caps llvmpipe's threads (a phone's big cores).
set -eu
BIN=${1:-build/default/marlowind}
HERE=$(cd "$(dirname "$0")" && pwd)
RUNS=${RUNS:-3}
DATA=$(mktemp -d)
DISPLAY_NO=${DISPLAY_NO:-97}
Xvfb ":$DISPLAY_NO" -screen 0 1280x720x24 >/dev/null 2>&1 &
XPID=$!
trap 'kill $XPID; rm -rf "$DATA"' EXIT
sleep 1
export DISPLAY=":$DISPLAY_NO"
"$BIN" --headless --data-dir "$DATA/level" --script "$HERE/prep.json" >/dev/null 2>&1
"$BIN" --headless --data-dir "$DATA/menu" --script "$HERE/prep.json" >/dev/null 2>&1

peak() {  # peak RSS in MB of a windowed run
    /usr/bin/time -f '%M' -o "$DATA/rss" "$BIN" --window 1280x720 "$@" >/dev/null 2>&1 || true
    echo $(($(tail -1 "$DATA/rss") / 1024))
}
seconds() {  # wall seconds of a run
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1 || true
    end=$(date +%s.%N)
    echo "$end - $start" | bc
}
for i in $(seq "$RUNS"); do
    echo "menu peak RSS MB: $(peak --data-dir "$DATA/menu" --script "$HERE/menu.json")"
    echo "level 9 in flight peak RSS MB: $(peak --data-dir "$DATA/level" --script "$HERE/level9-flight.json")"
    echo "windowed start to first frame s: $(seconds "$BIN" --window 1280x720 --data-dir "$DATA/menu" --frames 1)"
    echo "headless start to exit s: $(seconds "$BIN" --headless --data-dir "$DATA/menu")"
done
if command -v valgrind >/dev/null; then
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$BIN" --headless --data-dir "$DATA/menu" \
        >/dev/null 2>"$DATA/cg" || true
    echo "headless start to exit instructions: $(sed -n 's/.*Collected : //p' "$DATA/cg")"
fi
