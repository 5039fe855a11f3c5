#!/usr/bin/env python3
"""Lets the autopilot play every map on a range of seeds and tabulates how it did.

Run from the repository's root, after a release build:

    python3 tools/sweep.py                       # every map, seeds 1-60
    python3 tools/sweep.py --seeds 41-60 --maps Juntusranta4 Bonus3
    python3 tools/sweep.py --runs runs.csv --traces sweep-traces

Each run is `snowfront --headless --autoplay` on a fresh data folder, for at most
--limit seconds of play (default 900); at most --jobs of them (at most 6) run at
once. A run is won when its trace logs the autopilot's win ("autopilot: mission
... completed", or in the training camp "autopilot: every control used"), at the
game time of that line; its deaths are the game-over screens it replayed from.

The table has a row per map: wins out of runs, the worst and median win times,
the seed of the worst, the most deaths in one run, and the seeds that lost or won
later than --target seconds (default 600). --runs writes one line per run as CSV;
--traces keeps every run's trace there (otherwise they go with a temporary folder).
The exit status is 0 when every run won within the target, 1 otherwise, 2 on bad
arguments.
"""
import argparse
import concurrent.futures
import csv
import json
import os
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
MAPS = (["TrainingCamp", "Haukila", "Likoharju", "Parvavaara"] + ["Bonus%d" % i for i in range(1, 9)] +
        ["Juntusranta%d" % i for i in range(1, 9)])
MOST_JOBS = 6
WIN_LINES = ("autopilot: mission ", "autopilot: every control used")
DEATH_LINE = "autopilot: replaying the map"


def seed_range(text):
    low, _, high = text.partition("-")
    try:
        first, last = int(low), int(high or low)
    except ValueError:
        raise argparse.ArgumentTypeError("seeds are N or N-M, not %r" % text)
    if first < 0 or last < first:
        raise argparse.ArgumentTypeError("seeds %r: need 0 <= N <= M" % text)
    return range(first, last + 1)


def jobs_count(text):
    try:
        n = int(text)
    except ValueError:
        raise argparse.ArgumentTypeError("jobs must be a whole number, not %r" % text)
    if not 1 <= n <= MOST_JOBS:
        raise argparse.ArgumentTypeError("jobs must be from 1 to %d, not %d" % (MOST_JOBS, n))
    return n


def read_trace(path):
    """Game time of the win (None when lost) and the number of deaths."""
    won, deaths = None, 0
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            try:
                entry = json.loads(line)
            except json.JSONDecodeError as e:
                raise RuntimeError("%s:%d: not a JSON line (%s)" % (path, number, e))
            if entry.get("type") != "log":
                continue
            text = entry.get("text", "")
            if text.startswith(DEATH_LINE):
                deaths += 1
            elif won is None and text.startswith(WIN_LINES):
                won = entry["t"]
    return won, deaths


def play(binary, scene, seed, limit, folder):
    name = "%s-%d" % (scene, seed)
    trace = os.path.join(folder, name + ".jsonl")
    command = [binary, "--headless", "--autoplay", "--scene", scene, "--seed", str(seed), "--seconds", str(limit),
               "--data-dir", os.path.join(folder, name + "-data"), "--trace", trace, "--content",
               os.path.join(ROOT, "content")]
    done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if done.returncode != 0 or not os.path.exists(trace):
        return {"map": scene, "seed": seed, "won": None, "deaths": 0, "status": done.returncode}
    won, deaths = read_trace(trace)
    return {"map": scene, "seed": seed, "won": won, "deaths": deaths, "status": 0}


def summarise(runs, maps, target):
    rows = []
    for scene in maps:
        mine = [r for r in runs if r["map"] == scene]
        times = [r["won"] for r in mine if r["won"] is not None]
        worst = max(mine, key=lambda r: float("inf") if r["won"] is None else r["won"])
        late = sorted(r["seed"] for r in mine if r["won"] is None or r["won"] > target)
        rows.append([scene, "%d/%d" % (len(times), len(mine)), "%.0f" % max(times) if times else "-",
                     "%.0f" % statistics.median(times) if times else "-", str(worst["seed"]),
                     str(max(r["deaths"] for r in mine)), " ".join(map(str, late)) or "-"])
    header = ["map", "won", "worst s", "median s", "worst seed", "most deaths", "lost or over %g s" % target]
    widths = [max(len(str(row[i])) for row in rows + [header]) for i in range(len(header))]
    lines = ["  ".join(cell.ljust(w) for cell, w in zip(row, widths)).rstrip() for row in [header] + rows]
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description="Sweeps the autopilot over maps and seeds.")
    parser.add_argument("--seeds", type=seed_range, default=range(1, 61), help="N or N-M (default 1-60)")
    parser.add_argument("--maps", nargs="+", default=MAPS, help="scene names (default: all twenty missions)")
    parser.add_argument("--jobs", type=jobs_count, default=MOST_JOBS, help="runs at once, 1-%d" % MOST_JOBS)
    parser.add_argument("--limit", type=float, default=900, help="seconds of play before a run counts as lost")
    parser.add_argument("--target", type=float, default=600, help="win time that counts as in time")
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "release", "app", "snowfront"))
    parser.add_argument("--runs", help="write every run to this CSV file")
    parser.add_argument("--traces", help="keep the traces in this folder")
    args = parser.parse_args()
    unknown = [m for m in args.maps if m not in MAPS]
    if unknown:
        parser.error("unknown map %s; the maps are %s" % (", ".join(unknown), " ".join(MAPS)))
    if not os.access(args.binary, os.X_OK):
        parser.error("no game at %s: build the release preset first, or name it with --binary" % args.binary)

    temporary = None if args.traces else tempfile.TemporaryDirectory(prefix="sweep-")
    folder = args.traces or temporary.name
    os.makedirs(folder, exist_ok=True)
    work = [(scene, seed) for scene in args.maps for seed in args.seeds]
    runs = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = [pool.submit(play, args.binary, scene, seed, args.limit, folder) for scene, seed in work]
        for n, future in enumerate(concurrent.futures.as_completed(futures), 1):
            run = future.result()
            runs.append(run)
            outcome = "lost" if run["won"] is None else "%.0f s" % run["won"]
            if run["status"]:
                outcome = "failed (exit status %d)" % run["status"]
            print("[%d/%d] %s seed %d: %s, %d deaths" % (n, len(work), run["map"], run["seed"], outcome, run["deaths"]),
                  file=sys.stderr, flush=True)
    runs.sort(key=lambda r: (args.maps.index(r["map"]), r["seed"]))
    if args.runs:
        with open(args.runs, "w", newline="", encoding="utf-8") as f:
            out = csv.writer(f)
            out.writerow(["map", "seed", "won_s", "deaths", "status"])
            for r in runs:
                out.writerow([r["map"], r["seed"], "" if r["won"] is None else "%.1f" % r["won"], r["deaths"], r["status"]])
    print(summarise(runs, args.maps, args.target))
    if temporary:
        temporary.cleanup()
    return 0 if all(r["won"] is not None and r["won"] <= args.target for r in runs) else 1


if __name__ == "__main__":
    sys.exit(main())
