#!/usr/bin/env bash
# Instruction counts of the game's costs (valgrind --tool=callgrind), which carry from one machine
# to the next where times do not, for one build or for two side by side (a baseline and a new
# one, with the new one's count over the baseline's). Each row is taken as a difference, so that
# the process start and what comes before the work cancel out:
#
#   idle      "REZO Floor" with no input, per game second: a 120-s run less a 60-s run, over 60
#   bot       the bot playing floors 1/2/3 from their start (seeded), per game second: a run of
#             --bot-seconds less one of --build-seconds, over the difference; a plain run with a trace checks
#             that the bot stayed on the floor and fought (frames in a fight, life taken and lost)
#   build     a floor built and its navigation mesh baked, floors 1/2/3: the first game seconds
#             of the floor (--build-seconds, by which every floor is built; the third floor's
#             build runs into its second second), less as many steady seconds (the one after
#             them) and the Arena's start (a 1-s "Arena" run less its second second)
#   robots    BM_RobotFight with 5 and with 40 robots, no bullets, per robot and frame
#   physics   BM_RoomStep_Ours/1 and BM_RoomStep_Raw/1/1 per step, and their ratio
#   render    BM_RenderRealFloor through the game's camera, floor 1, per frame (llvmpipe: counted
#             drawing in one thread, timed with 2; slow under callgrind, some minutes)
#   fight     BM_FloorFight on floors 1/2/3, per frame
# A benchmark's count is that of its timed loop alone (callgrind zeroes its counts as the loop
# starts and writes them out as it ends), over the loop's iterations. With --time each process row
# also gets the CPU seconds (user + system, the median of five plain runs, by perf's task-clock
# or /usr/bin/time) of the same difference, and each benchmark row its own CPU time; on a shared
# machine take the ratio of times from runs of the two builds made in turns.
#
#   bench/instructions.sh [options] NEW [BASELINE]
#     NEW, BASELINE   a build folder (build/default) or its rezo binary; rezo_bench beside it
#     --rows LIST     comma-separated rows (default idle,bot,build,robots,physics)
#     --seed N        the seed of the floors (default 1)
#     --bot-seconds S the bot's run (default 120)
#     --build-seconds S  the floor's first seconds that hold its build (default 3)
#     --jobs N        callgrind runs at once (default 4)
#     --time          the CPU times as well
# Example: bench/instructions.sh --rows idle,build build/default /tmp/base/build/default
set -euo pipefail
cd "$(dirname "$0")/.."

rows=idle,bot,build,robots,physics
seed=1
botSeconds=120
buildSeconds=3
jobs=4
timing=0
sides=()
while (($#)); do
    case $1 in
        --rows) rows=$2; shift 2 ;;
        --seed) seed=$2; shift 2 ;;
        --bot-seconds) botSeconds=$2; shift 2 ;;
        --build-seconds) buildSeconds=$2; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        --time) timing=1; shift ;;
        -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
        -*) echo "instructions.sh: unknown option $1" >&2; exit 2 ;;
        *) sides+=("$1"); shift ;;
    esac
done
((${#sides[@]} >= 1 && ${#sides[@]} <= 2)) || { echo "usage: bench/instructions.sh [options] NEW [BASELINE]" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "instructions.sh: valgrind is not installed" >&2; exit 2; }
[[ $buildSeconds =~ ^[0-9]+$ && $buildSeconds -ge 1 ]] || { echo "instructions.sh: --build-seconds needs whole seconds, 1 or more" >&2; exit 2; }
[[ $botSeconds =~ ^[0-9]+$ && $botSeconds -gt $buildSeconds ]] || { echo "instructions.sh: --bot-seconds needs whole seconds, more than --build-seconds" >&2; exit 2; }
[[ $seed =~ ^[0-9]+$ ]] || { echo "instructions.sh: --seed needs a whole number" >&2; exit 2; }
[[ $jobs =~ ^[0-9]+$ && $jobs -ge 1 ]] || { echo "instructions.sh: --jobs needs a whole number, 1 or more" >&2; exit 2; }

# The rezo binary of a build folder or binary.
rezo_of() {
    local r=$1
    [[ -d $r ]] && r=$r/rezo
    [[ -x $r ]] || { echo "instructions.sh: no rezo binary at $1" >&2; exit 2; }
    echo "$r"
}
new=$(rezo_of "${sides[0]}")
base=""
((${#sides[@]} == 2)) && base=$(rezo_of "${sides[1]}")

has_row() { [[ ,$rows, == *,$1,* ]]; }
floors=("REZO Floor" "REZO 2 Floor" "REZO 3 Floor")
fights=(Rezo Rezo2 Rezo3)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# --- running: every count goes to $work/<side>.<key>, run a few at a time -------------------------

running=0
throttle() {
    while ((running >= jobs)); do
        wait -n || true
        running=$((running - 1))
    done
}

# Instructions of a whole process: cg KEY BINARY ARGS...
cg_process() {
    local key=$1 out=$work/$1.cg
    shift
    valgrind --tool=callgrind --callgrind-out-file="$out" "$@" >/dev/null 2>"$work/$key.err" || {
        echo "instructions.sh: failed: $*" >&2
        tail -n 5 "$work/$key.err" >&2
        touch "$work/failed"
        return 1
    }
    awk '/^summary:/ {print $2}' "$out" >"$work/$key"
    rm -f "$out"*
}

# Instructions of one benchmark's timed loop and its iterations: cg_bench KEY REZO_BENCH FILTER
# (environment from the caller).
cg_bench() {
    local key=$1 bench=$2 filter=$3 out=$work/$1.cg
    valgrind --tool=callgrind --callgrind-out-file="$out" --zero-before='*StartKeepRunning*' \
        --dump-after='*FinishKeepRunning*' "$bench" --benchmark_filter="$filter" --benchmark_min_time=0.2 \
        --benchmark_format=json >"$work/$key.json" 2>"$work/$key.err" || {
        echo "instructions.sh: failed: $bench --benchmark_filter=$filter" >&2
        tail -n 5 "$work/$key.err" >&2
        touch "$work/failed"
        return 1
    }
    local last
    last=$(ls "$out".* 2>/dev/null | sort -t. -k3 -n | tail -n 1)
    [[ -n $last ]] || { echo "instructions.sh: $filter ran no timed loop" >&2; touch "$work/failed"; return 1; }
    local error
    error=$(jq -r '.benchmarks[-1].error_message // empty' "$work/$key.json")
    [[ -z $error ]] || { echo "instructions.sh: $filter: $error" >&2; touch "$work/failed"; return 1; }
    echo "$(awk '/^summary:/ {print $2}' "$last") $(jq -r '.benchmarks[-1].iterations' "$work/$key.json")" >"$work/$key"
    rm -f "$out"*
}

# CPU seconds (user + system) of a whole process, the median of five: cpu_process KEY BINARY
# ARGS... From `perf stat`'s task-clock (to the microsecond) where it may count this user's
# processes, else from /usr/bin/time (to 10 ms).
if perf stat -x, -e task-clock -o /dev/null true >/dev/null 2>&1; then cpuClock=perf; else cpuClock=time; fi
cpu_process() {
    local key=$1
    shift
    local i
    for i in 1 2 3 4 5; do
        if [[ $cpuClock == perf ]]; then
            perf stat -x, -e task-clock -o "$work/$key.p$i" "$@" >/dev/null 2>&1
            awk -F, '$3 == "task-clock" {print $1 / 1000}' "$work/$key.p$i" >"$work/$key.t$i"
        else
            /usr/bin/time -o "$work/$key.p$i" -f "%U %S" "$@" >/dev/null 2>&1
            tail -n 1 "$work/$key.p$i" | awk '{print $1 + $2}' >"$work/$key.t$i"
        fi
    done
    cat "$work/$key".t? | sort -g | sed -n 3p >"$work/$key"
}

# A benchmark's own CPU time a loop iteration, in seconds: cpu_bench KEY REZO_BENCH FILTER
cpu_bench() {
    local key=$1 bench=$2 filter=$3
    "$bench" --benchmark_filter="$filter" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
        --benchmark_format=json >"$work/$key.json" 2>/dev/null
    # A benchmark that counts the CPU of all its threads (the rasteriser's) gives that.
    jq -r '[.benchmarks[] | select(.aggregate_name == "median")][0] |
        if .cpu_ms_all_threads then .cpu_ms_all_threads * 1e-3
        else .cpu_time * ({"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1}[.time_unit]) end' "$work/$key.json" >"$work/$key"
}

# Starts one measurement in the background: launch KIND SIDE.KEY ARGS...
launch() {
    throttle
    "$@" &
    running=$((running + 1))
}

# The measurements of one side ($1: new or base, $2: its rezo binary).
measure_side() {
    local side=$1 rezo=$2 bench
    bench=$(dirname "$2")/rezo_bench
    local headless=("$rezo" --headless --log off)
    local kinds=(cg_process)
    ((timing)) && kinds+=(cpu_process)
    local k f i
    for k in "${kinds[@]}"; do
        local tag=${k%%_*}
        if has_row idle; then
            for s in 60 120; do
                launch "$k" "$side.$tag.idle$s" "${headless[@]}" --scene "REZO Floor" --seed "$seed" --seconds $s
            done
        fi
        if has_row bot; then
            for i in 0 1 2; do
                for s in "$buildSeconds" "$botSeconds"; do
                    launch "$k" "$side.$tag.bot$i.$s" "${headless[@]}" --autoplay --scene "${floors[$i]}" --seed "$seed" \
                        --seconds "$s"
                done
            done
        fi
        if has_row build; then
            for s in 1 2; do
                launch "$k" "$side.$tag.arena$s" "${headless[@]}" --scene Arena --seed "$seed" --seconds $s
            done
            for s in $buildSeconds $((buildSeconds + 1)); do
                for i in 0 1 2; do
                    launch "$k" "$side.$tag.build$i.$s" "${headless[@]}" --scene "${floors[$i]}" --seed "$seed" --seconds $s
                done
            done
        fi
    done
    local benchKinds=(cg_bench)
    ((timing)) && benchKinds+=(cpu_bench)
    for k in "${benchKinds[@]}"; do
        local tag=${k%%_*}
        if has_row robots; then
            for n in 5 40; do
                REZO_BENCH_FRAMES=300 launch "$k" "$side.$tag.robots$n" "$bench" "^BM_RobotFight/robots:$n/bullets:0/"
            done
        fi
        if has_row physics; then
            launch "$k" "$side.$tag.ours" "$bench" '^BM_RoomStep_Ours/1/'
            launch "$k" "$side.$tag.raw" "$bench" '^BM_RoomStep_Raw/1/1/'
        fi
        if has_row render; then
            # Counted with the rasteriser drawing in the calling thread (callgrind's dumps do not
            # survive its drawing threads); timed with the two threads of the figures.
            local threads=2
            [[ $k == cg_bench ]] && threads=0
            SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=$threads launch "$k" "$side.$tag.render" "$bench" \
                '^BM_RenderRealFloor/floor:0/view:1/(scale:100/)?min_time'
        fi
        if has_row fight; then
            for i in 0 1 2; do
                launch "$k" "$side.$tag.fight$i" "$bench" "^BM_FloorFight/${fights[$i]}/"
            done
        fi
    done
}

# The bot's fight, checked in a plain run with a trace: prints what it did.
check_bot() {
    local rezo=$1 i=$2 trace=$work/bot$i.jsonl
    "$rezo" --headless --log off --autoplay --scene "${floors[$i]}" --seed "$seed" --seconds "$botSeconds" \
        --trace "$trace" >/dev/null 2>&1
    jq -s -r --arg floor "${floors[$i]}" '
        (map(select(.scene == $floor)) | length) as $on |
        (map(select(.bot.state == "fight")) | length) as $fighting |
        ([.[] | .run.PlayerLife] | [., .[1:]] | transpose | map(select(.[1] != null and .[1] < .[0]) | .[0] - .[1]) | add // 0) as $lost |
        "\($on)/\(length) frames on the floor, \($fighting) in a fight, \($lost) life lost, last: \(.[-1].scene)"' "$trace"
    rm -f "$trace"
}

echo "instructions (callgrind) of $new${base:+ against the baseline $base}; seed $seed, bot runs $botSeconds s"
measure_side new "$new"
[[ -n $base ]] && measure_side base "$base"
wait
# A row whose measurement failed prints "-" (the reason is above); the others stand.

# --- the rows ----------------------------------------------------------------------------------

v() { cat "$work/$1"; }
# Works out an expression of the figures (which may be written as 2.5e-05), in FORMAT ($2).
calc() { awk "BEGIN {printf \"${2:-%.10g}\", $1}" 2>/dev/null || echo -; }
# Instructions a loop iteration of a benchmark's count file.
per_iteration() { awk '{printf "%.0f", $1 / $2}' "$work/$1"; }
# The figure of a row for one side ($1 side, $2 tag cg/cpu, $3 row key), or "" if not measured.
figure() {
    local s=$1 t=$2 key=$3 f=$work/$1.$2
    case $key in
        idle) [[ -s $f.idle120 ]] && calc "($(v $s.$t.idle120) - $(v $s.$t.idle60)) / 60" ;;
        bot*) local i=${key#bot}
            [[ -s $f.bot$i.$botSeconds ]] &&
                calc "($(v $s.$t.bot$i.$botSeconds) - $(v $s.$t.bot$i.$buildSeconds)) / ($botSeconds - $buildSeconds)" ;;
        build*) local i=${key#build}
            local b=$s.$t.build$i.$buildSeconds after=$s.$t.build$i.$((buildSeconds + 1))
            [[ -s $work/$b ]] && calc "$(v $b) - $buildSeconds * ($(v $after) - $(v $b)) - (2 * $(v $s.$t.arena1) - $(v $s.$t.arena2))" ;;
        robots*) local n=${key#robots}
            [[ -s $f.robots$n ]] || return 0
            if [[ $t == cg ]]; then calc "$(per_iteration $s.cg.robots$n) / $n"; else calc "$(v $s.cpu.robots$n) / $n"; fi ;;
        ours|raw|render|fight*)
            [[ -s $f.$key ]] || return 0
            if [[ $t == cg ]]; then per_iteration "$s.cg.$key"; else v "$s.cpu.$key"; fi ;;
    esac
}
# Prints a figure in a short form: instructions as G/M/k, seconds as s/ms/us.
short() {
    awk -v x="$1" -v t="$2" 'BEGIN {
        if (x == "") { printf "-"; exit }
        a = x < 0 ? -x : x
        if (t == "cg") { if (a >= 1e9) printf "%.3f G", x / 1e9; else if (a >= 1e6) printf "%.2f M", x / 1e6; else printf "%.1f k", x / 1e3 }
        else { if (a >= 1) printf "%.3f s", x; else if (a >= 1e-3) printf "%.2f ms", x * 1e3; else printf "%.2f us", x * 1e6 }
    }'
}
row() {
    local label=$1 key=$2 t
    for t in cg cpu; do
        [[ $t == cpu ]] && ((!timing)) && continue
        local n b suffix=""
        [[ $t == cpu ]] && suffix=", CPU"
        n=$(figure new $t "$key")
        if [[ -n $base ]]; then
            b=$(figure base $t "$key")
            printf '%-52s %12s %12s %8s\n' "$label$suffix" "$(short "$b" $t)" "$(short "$n" $t)" \
                "$(awk -v n="$n" -v b="$b" 'BEGIN {if (n != "" && b != "" && b != 0) printf "%.3f", n / b; else printf "-"}')"
        else
            printf '%-52s %12s\n' "$label$suffix" "$(short "$n" $t)"
        fi
    done
}

echo
if [[ -n $base ]]; then
    printf '%-52s %12s %12s %8s\n' "" baseline new new/base
else
    printf '%-52s %12s\n' "" instructions
fi
if has_row idle; then row "idle REZO Floor, per game second" idle; fi
if has_row bot; then
    for i in 0 1 2; do row "bot on ${floors[$i]}, per game second" "bot$i"; done
fi
if has_row build; then
    for i in 0 1 2; do row "${floors[$i]} built and baked" "build$i"; done
fi
if has_row robots; then
    row "BM_RobotFight 5 robots, per robot and frame" robots5
    row "BM_RobotFight 40 robots, per robot and frame" robots40
fi
if has_row physics; then
    row "BM_RoomStep_Ours/1, per step" ours
    row "BM_RoomStep_Raw/1/1, per step" raw
fi
if has_row render; then row "BM_RenderRealFloor game camera floor 1, per frame" render; fi
if has_row fight; then
    for i in 0 1 2; do row "BM_FloorFight ${fights[$i]}, per frame" "fight$i"; done
fi

# Ratios within a build: 40 robots against 5 a robot, our layer against raw Bullet.
for s in new base; do
    [[ $s == base && -z $base ]] && continue
    if has_row robots; then
        echo "$s: 40 robots against 5, a robot: $(calc "$(figure $s cg robots40) / $(figure $s cg robots5)" %.3f)"
    fi
    if has_row physics; then
        echo "$s: our layer against raw Bullet: $(calc "$(figure $s cg ours) / $(figure $s cg raw)" %.3f)"
    fi
done

if has_row bot; then
    echo
    for s in new base; do
        [[ $s == base && -z $base ]] && continue
        rezo=$new
        [[ $s == base ]] && rezo=$base
        for i in 0 1 2; do echo "$s: the bot on ${floors[$i]} (seed $seed, $botSeconds s): $(check_bot "$rezo" $i)"; done
    done
fi

if [[ -e $work/failed ]]; then
    echo "instructions.sh: a measurement failed (its rows show -)" >&2
    exit 1
fi
