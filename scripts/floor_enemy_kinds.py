#!/usr/bin/env python3
"""Walks the player out of a floor's starting room through the nearest hall into the room behind it,
headless, for each seed, and counts the kinds of enemy the trace shows there.

    scripts/floor_enemy_kinds.py build/default/rezo [SEEDS [FLOORS]]

SEEDS is a comma-separated list (default 1..20), FLOORS comma-separated scene names (default the
three floors). Prints, per floor, in how many seeds each kind was met."""
import collections, json, os, subprocess, sys, tempfile
EXE = sys.argv[1]
SPEED = 5.0  # metres per second of the player's walk
floors = sys.argv[3].split(",") if len(sys.argv) > 3 else ["REZO Floor", "REZO 2 Floor", "REZO 3 Floor"]
seeds = [int(s) for s in sys.argv[2].split(",")] if len(sys.argv) > 2 else range(1, 21)
work = tempfile.mkdtemp(prefix="rezo_kinds_")
out = collections.OrderedDict()
for floor in floors:
    union = collections.Counter()
    per_seed = {}
    for seed in seeds:
        dump = os.path.join(work, "dump.json")
        subprocess.run([EXE, "--headless", "--scene", floor, "--seed", str(seed), "--seconds", "3.5", "--dump", dump],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        objs = json.load(open(dump))
        halls = [o["pos"] for o in objs if o["name"].startswith("hall_") and o["name"].endswith("(Clone)")]
        # A hall just outside the 30-m starting room, in front of one of its four doorways (the
        # middles of its sides).
        best = None
        for x, _, z in halls:
            for axis, edge, along in (("x", x, z), ("z", z, x)):
                if 15 < abs(edge) < 41 and abs(along) < 1:
                    cand = (abs(along) + abs(edge), axis, edge, along)
                    best = min(best, cand) if best else cand
        if not best:
            per_seed[seed] = "no hall"
            continue
        _, axis, edge, along = best
        sign = 1 if edge > 0 else -1
        start = (0.0, -4.0)
        t0 = 3.5
        if axis == "x":   # east or west doorway at z = along: walk along z first, then out along x
            t1 = t0 + abs(along - start[1]) / SPEED
            ev = [{"at": t0, "move": [0, 1 if along > start[1] else -1]}, {"at": round(t1, 3), "move": [sign, 0]}]
        else:             # north or south doorway at x = along
            t1 = t0 + abs(along - start[0]) / SPEED
            ev = [{"at": t0, "move": [1 if along > 0 else -1, 0]}, {"at": round(t1, 3), "move": [0, sign]}]
        walk = (abs(edge) + 32) / SPEED
        ev.append({"at": round(t1 + walk, 3), "move": [0, 0]})
        json.dump(ev, open(os.path.join(work, "script.json"), "w"))
        trace = os.path.join(work, "trace.jsonl")
        subprocess.run([EXE, "--headless", "--scene", floor, "--seed", str(seed), "--seconds", str(round(t1 + walk + 4, 1)),
                        "--script", os.path.join(work, "script.json"), "--trace", trace], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        kinds = collections.Counter()
        for line in open(trace):
            f = json.loads(line)
            if f["scene"] != floor:
                break
            seen = {(e["name"], e.get("kind")) for e in f["enemies"] if e.get("kind")}
            for name, kind in seen:
                kinds[kind] = max(kinds[kind], sum(1 for n, k in seen if k == kind))
        per_seed[seed] = dict(kinds)
        union.update(kinds.keys())
    out[floor] = {"seeds_with_kind": dict(union), "per_seed": per_seed}
    print(floor, dict(union), flush=True)
json.dump(out, open(os.path.join(work, "result.json"), "w"), indent=1)
print("per seed:", os.path.join(work, "result.json"))
