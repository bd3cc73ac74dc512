#!/bin/bash
# Instructions of a floor's build and navigation bake, counted by callgrind on the rezo executable
# run headless: the first game second of a floor, less a steady second of the same floor (its
# second second) and less the first second of the Arena (the process's start and a scene without
# a floor). The bake alone is counted too, in a run that collects only inside it. Checks that
# the floor was generated and baked in its first second.
#
# Usage: bench/floor_build_instructions.sh [REZO_BINARY] [SEED]
#        (default build/default/rezo, seed 3; SCENES="REZO Floor|Tutorial" chooses the scenes)
# Ten callgrind runs at once.
set -euo pipefail

bin=${1:-build/default/rezo}
seed=${2:-3}
scenes=${SCENES:-"REZO Floor|REZO 2 Floor|REZO 3 Floor"}
[ -x "$bin" ] || { echo "no executable at $bin" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One headless run under callgrind, in the background: run NAME [VALGRIND_OPTIONS] BINARY OPTIONS...
run() {
    local name=$1
    shift
    valgrind --tool=callgrind --callgrind-out-file="$work/$name.out" "$@" >/dev/null 2>"$work/$name.err" &
}
# The instructions it counted.
counted() { grep -o 'Collected : [0-9]*' "$work/$1.err" | grep -o '[0-9]*$'; }

IFS='|' read -ra list <<<"$scenes"
run arena "$bin" --headless --scene Arena --seed "$seed" --seconds 1
for scene in "${list[@]}"; do
    tag=${scene// /_}
    run "$tag-1" "$bin" --headless --scene "$scene" --seed "$seed" --seconds 1
    # Outside callgrind, the trace that shows the floor generated.
    "$bin" --headless --scene "$scene" --seed "$seed" --seconds 1 --trace "$work/$tag.jsonl" >/dev/null 2>&1 &
    run "$tag-2" "$bin" --headless --scene "$scene" --seed "$seed" --seconds 2
    run "$tag-bake" --toggle-collect='rezo::NavWorld::Build*' "$bin" --headless --scene "$scene" --seed "$seed" --seconds 1
done
wait
arena=$(counted arena)
printf '%-14s %14s %14s %14s %14s %14s\n' scene "first second" "steady second" "Arena start" "build+bake" "bake alone"
for scene in "${list[@]}"; do
    tag=${scene// /_}
    one=$(counted "$tag-1")
    two=$(counted "$tag-2")
    bake=$(counted "$tag-bake")
    if ! grep -q 'DUNGEON GENERADO' "$work/$tag.jsonl"; then
        echo "$scene: the floor was not generated in its first second" >&2
        exit 1
    fi
    if [ "${bake:-0}" -le 0 ]; then
        echo "$scene: no navigation bake in its first second" >&2
        exit 1
    fi
    steady=$((two - one))
    printf '%-14s %14d %14d %14d %14d %14d\n' "$scene" "$one" "$steady" "$arena" $((one - steady - arena)) "$bake"
done
