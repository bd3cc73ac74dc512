#!/usr/bin/env bash
# Whole-process speed of a floor played by the bot: game seconds per wall second of
# `rezo --headless --autoplay` on each dungeon floor from its start (no trace, so the figure is
# the game's and the bot's own cost), the median of a few seeds pinned to one core, with the
# peak memory of each run. Per wall second and per CPU second (user + system): on a shared
# machine the second is the steadier figure.
#
#   bench/autoplay_speed.sh [rezo-binary] [core] [game-seconds] [seeds...]
#   defaults: build/default/rezo, core 0, 300 s, seeds 1 2 3
set -euo pipefail
cd "$(dirname "$0")/.."
rezo=${1:-build/default/rezo}
core=${2:-0}
seconds=${3:-300}
shift $(( $# > 3 ? 3 : $# )) || true
seeds=("$@")
(( ${#seeds[@]} )) || seeds=(1 2 3)

echo "a floor played by the bot: game seconds per wall second on core $core, $rezo, $seconds game s a run"
for scene in "REZO Floor" "REZO 2 Floor" "REZO 3 Floor"; do
    walls=() peaks=() cpus=()
    for seed in "${seeds[@]}"; do
        stats=$(mktemp)
        /usr/bin/time -o "$stats" -f "%e %M %U %S" taskset -c "$core" "$rezo" --headless --autoplay --scene "$scene" \
            --seed "$seed" --seconds "$seconds" --log off >/dev/null 2>&1
        read -r wall peak user sys < <(tail -n 1 "$stats")
        rm -f "$stats"
        walls+=("$wall") peaks+=("$peak") cpus+=("$(echo "$user + $sys" | bc)")
    done
    median=$(printf '%s\n' "${walls[@]}" | sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}')
    cpu=$(printf '%s\n' "${cpus[@]}" | sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}')
    awk -v l="$scene" -v s="$seconds" -v w="$median" -v c="$cpu" -v all="${walls[*]}" -v p="${peaks[*]}" \
        'BEGIN {printf "%-14s %6.1fx wall, %6.1fx CPU  (median wall %.2f s of [%s], CPU %.2f s; peak KB [%s])\n", l, s / w, s / c, w, all, c, p}'
done
