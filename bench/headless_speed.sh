#!/usr/bin/env bash
# Whole-process headless speed: game seconds per wall second of `rezo --headless` on each floor
# scene, idle (no input) and in a fight (a scripted walk into the floor's first fighting room,
# then firing at its robots; the scripts come from the FloorFight benchmark with
# REZO_FIGHT_SCRIPT), the median of a few runs pinned to one core; then the peak memory of a long
# floor run.
#
#   bench/headless_speed.sh [rezo-binary] [core] [runs] [long-run-seconds]
#   defaults: build/default/rezo, core 0, 3 runs, 600 s
set -euo pipefail
cd "$(dirname "$0")/.."
rezo=${1:-build/default/rezo}
core=${2:-0}
runs=${3:-3}
long=${4:-600}
seconds=60

# Prints "<wall seconds> <peak KB>" of one run.
run_once() {
    local stats
    stats=$(mktemp)
    /usr/bin/time -o "$stats" -f "%e %M" taskset -c "$core" "$rezo" --headless --seconds "$1" "${@:2}" \
        >/dev/null 2>&1
    tail -n 1 "$stats"
    rm -f "$stats"
}

median() { sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

measure() {
    local label=$1 secs=$2
    shift 2
    local walls=()
    for _ in $(seq "$runs"); do
        walls+=("$(run_once "$secs" "$@" | cut -d' ' -f1)")
    done
    local wall
    wall=$(printf '%s\n' "${walls[@]}" | median)
    awk -v l="$label" -v s="$secs" -v w="$wall" -v all="${walls[*]}" \
        'BEGIN {printf "%-28s %6.1fx  (median wall %.2f s of [%s] for %d game s)\n", l, s / w, w, all, s}'
}

echo "game seconds per wall second, $runs runs on core $core, $rezo"
measure "REZO Floor fight (seed 3)" $seconds --scene "REZO Floor" --seed 3 --script bench/rezo_floor_fight.json
measure "REZO 2 Floor fight (seed 5)" $seconds --scene "REZO 2 Floor" --seed 5 --script bench/rezo_2_floor_fight.json
measure "REZO 3 Floor fight (seed 4)" $seconds --scene "REZO 3 Floor" --seed 4 --script bench/rezo_3_floor_fight.json
for scene in "REZO Floor" "REZO 2 Floor" "REZO 3 Floor"; do
    measure "$scene idle (seed 1)" $seconds --scene "$scene" --seed 1
done
measure "Tutorial walk and fire (seed 7)" $seconds --scene "Tutorial" --seed 7 --script bench/floor_fight.json

echo
echo "peak memory of a ${long}-s run"
for secs in 60 "$long"; do
    read -r wall kb < <(run_once "$secs" --scene "REZO Floor" --seed 3 --script bench/rezo_floor_fight.json)
    awk -v s="$secs" -v w="$wall" -v k="$kb" 'BEGIN {printf "REZO Floor fight, %4d game s: peak %.1f MB (wall %.1f s)\n", s, k / 1024, w}'
done
