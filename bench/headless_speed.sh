#!/usr/bin/env bash
# Whole-process headless speed: game seconds per wall second of `rezo --headless` on each floor
# scene, idle (no input), in a scripted fight (a walk into the floor's first fighting room and
# among its walking enemies, then firing at them) and played by the bot (--autoplay, seeded), the
# median of a few runs pinned to one core, with the CPU time (user + system) beside it for a
# shared machine; then the peak memory of a long floor run. The fight scripts are made afresh by
# the FloorFight benchmark (REZO_FIGHT_SCRIPT), which finds the room and walks there on the floors
# as they are built today, with the seed each needs; each script's run is checked to be the
# benchmark's fight again, its trace the same frame for frame as the one the benchmark wrote.
#
#   bench/headless_speed.sh [rezo-binary] [core] [runs] [long-run-seconds]
#   defaults: build/default/rezo, core 0, 3 runs, 600 s; rezo_bench is taken from beside rezo
set -euo pipefail
cd "$(dirname "$0")/.."
rezo=${1:-build/default/rezo}
core=${2:-0}
runs=${3:-3}
long=${4:-600}
seconds=60
bench=$(dirname "$rezo")/rezo_bench
scripts=$(mktemp -d)
trap 'rm -rf "$scripts"' EXIT

# Times come from `perf stat` (task-clock and duration_time, to the microsecond) where it may
# count this user's processes, else from /usr/bin/time (to 10 ms); the peak memory always from the
# latter. Both cover the whole process, loading included.
if perf stat -x, -e task-clock,duration_time -o /dev/null true >/dev/null 2>&1; then
    timer=perf
else
    timer=time
fi

# Prints "<wall seconds> <peak KB> <cpu seconds>" of one run (peak KB 0 when timed by perf).
run_once() {
    local stats
    stats=$(mktemp)
    if [[ $timer == perf ]]; then
        perf stat -x, -e task-clock,duration_time -o "$stats" taskset -c "$core" "$rezo" --headless --seconds "$1" \
            "${@:2}" >/dev/null 2>&1
        awk -F, '$3 == "task-clock" {cpu = $1 / 1000} $3 == "duration_time" {wall = $1 / 1e9}
            END {printf "%.6f 0 %.6f\n", wall, cpu}' "$stats"
    else
        /usr/bin/time -o "$stats" -f "%e %M %U %S" taskset -c "$core" "$rezo" --headless --seconds "$1" "${@:2}" \
            >/dev/null 2>&1
        tail -n 1 "$stats" | awk '{print $1, $2, $3 + $4}'
    fi
    rm -f "$stats"
}

# Prints "<wall seconds> <peak KB>" of one run.
run_memory() {
    local stats
    stats=$(mktemp)
    /usr/bin/time -o "$stats" -f "%e %M" taskset -c "$core" "$rezo" --headless --seconds "$1" "${@:2}" >/dev/null 2>&1
    tail -n 1 "$stats"
    rm -f "$stats"
}

median() { sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

measure() {
    local label=$1 secs=$2
    shift 2
    local walls=() cpus=() wall kb cpu
    # One run first that is not counted: files in the page cache, the core awake.
    run_once "$secs" "$@" >/dev/null
    for _ in $(seq "$runs"); do
        read -r wall kb cpu < <(run_once "$secs" "$@")
        walls+=("$(printf %.3f "$wall")")
        cpus+=("$cpu")
    done
    wall=$(printf '%s\n' "${walls[@]}" | median)
    cpu=$(printf '%s\n' "${cpus[@]}" | median)
    awk -v l="$label" -v s="$secs" -v w="$wall" -v c="$cpu" -v all="${walls[*]}" \
        'BEGIN {printf "%-34s %6.1fx  (median wall %.3f s of [%s] for %d game s; cpu %.3f s, %.1fx)\n", l, s / w, w, all, s, c, s / c}'
}

# Writes the fight script of a floor benchmark ($1: Rezo, Rezo2, Rezo3) to $scripts/$1.json and
# its seed to $scripts/$1.json.seed.
make_script() {
    REZO_FIGHT_SCRIPT="$scripts/$1.json" REZO_FIGHT_TRACE="$scripts/$1.jsonl" "$bench" \
        --benchmark_filter="^BM_FloorFight/$1/" >/dev/null 2>&1 || true
    [[ -s "$scripts/$1.json" && -s "$scripts/$1.json.seed" ]] || { echo "no fight script for $1" >&2; exit 1; }
}

# Checks that the executable given the script and seed plays the fight that wrote them.
check_replay() {
    local scene=$1 name=$2 seed=$3 frames
    "$rezo" --headless --seconds $seconds --scene "$scene" --seed "$seed" --script "$scripts/$name.json" \
        --trace "$scripts/$name.replayed.jsonl" >/dev/null 2>&1
    frames=$(wc -l <"$scripts/$name.replayed.jsonl")
    if ! head -n "$frames" "$scripts/$name.jsonl" | cmp -s - "$scripts/$name.replayed.jsonl"; then
        echo "$scene: the script's run is not the fight that wrote it (the traces part)" >&2
        exit 1
    fi
    rm -f "$scripts/$name.jsonl" "$scripts/$name.replayed.jsonl"
}

fight() {
    local scene=$1 name=$2
    make_script "$name"
    local seed
    seed=$(cat "$scripts/$name.json.seed")
    check_replay "$scene" "$name" "$seed"
    measure "$scene fight (seed $seed)" $seconds --scene "$scene" --seed "$seed" --script "$scripts/$name.json"
}

echo "game seconds per wall second, $runs runs on core $core (timed by $timer), $rezo"
fight "REZO Floor" Rezo
fight "REZO 2 Floor" Rezo2
fight "REZO 3 Floor" Rezo3
for scene in "REZO Floor" "REZO 2 Floor" "REZO 3 Floor"; do
    measure "$scene bot (seed 1)" $seconds --scene "$scene" --seed 1 --autoplay
done
for scene in "REZO Floor" "REZO 2 Floor" "REZO 3 Floor"; do
    measure "$scene idle (seed 1)" $seconds --scene "$scene" --seed 1
done
measure "Tutorial walk and fire (seed 7)" $seconds --scene "Tutorial" --seed 7 --script bench/floor_fight.json

echo
echo "peak memory of a ${long}-s run"
for secs in 60 "$long"; do
    read -r wall kb < <(run_memory "$secs" --scene "REZO Floor" --seed "$(cat "$scripts/Rezo.json.seed")" \
        --script "$scripts/Rezo.json")
    awk -v s="$secs" -v w="$wall" -v k="$kb" 'BEGIN {printf "REZO Floor fight, %4d game s: peak %.1f MB (wall %.1f s)\n", s, k / 1024, w}'
done
