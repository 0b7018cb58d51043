#!/usr/bin/env python3
"""The generator's search for the difficulty curve: every generated level has a target measured
difficulty that follows its designed one (rising with the level, hard levels well above their
neighbours, the level after a hard one below it). Each level off its target is dealt several times
(other random streams, its layout tuned a step easier or harder, its path family kept), every candidate is played by the
solver on every seed, and the candidate won on every seed nearest the target is kept in redeal.json
and tune.json. Odd and even levels take turns, so a candidate is always dealt beside the levels it
will ship beside (no two consecutive levels may share a path set).

    tools/level_generator/search_curve.py REPORT [--build DIR] [--rounds N] [--candidates K]
                                                 [--jobs N] [--plan]

REPORT is a level_solver --report of the whole catalogue on the CI's seeds; it is updated with the
kept candidates' results. `--plan` prints the targets and what the curve check would say of them.
At the end the catalogue is written again from redeal.json and tune.json; play it whole once more
(the served items are fitted to the new templates) and check the curve.
"""
import argparse
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "../.."))
sys.dont_write_bytecode = True  # no cache folder beside the tools
sys.path.insert(0, HERE)
import generate_levels as gen  # noqa: E402  (the generator beside this file)

# Close enough to the target to be left alone, and how far apart the kept levels may drift.
TOLERANCE = 0.02


# Measured difficulty an ordinary level aims at, by its designed `_difficulty`. Levels 1-10 are hand
# made and measure about 0.25 on average, while the generated levels 11-19 are designed 1: the
# step from 1 to 2 keeps the second band of 20 above the first.
BY_DESIGN = [0.12, 0.13, 0.23, 0.255, 0.28, 0.305, 0.33, 0.355, 0.38, 0.405, 0.43, 0.455]
HARD_ABOVE, AFTER_HARD_BELOW = 0.10, 0.04


def targets(catalogue):
    """Measured difficulty each generated level aims at. The curve check ranks levels by their
    designed `_difficulty`, a whole number, so the targets follow it rather than the plan's
    fractions; a hard level (whose design is capped late on) also sits clearly above the rest."""
    out = {}
    for level, doc in catalogue.docs.items():
        t = BY_DESIGN[min(len(BY_DESIGN) - 1, doc["components"][0]["fields"]["_difficulty"])]
        if level in catalogue.hard:
            t += HARD_ABOVE
        elif level - 1 in catalogue.hard:
            t -= AFTER_HARD_BELOW
        out[level] = round(t, 3)
    return out


def level_of(key):
    return gen.LevelNumber(key)


def curve_faults(measured, designed, hard):
    """The solver's curve rules over {level: value}, as text lines."""
    faults, previous = [], None
    for first in range(1, gen.LAST + 1, 20):
        band = [lv for lv in range(first, first + 20) if lv in measured]
        mean = sum(measured[lv] for lv in band) / len(band)
        if previous is not None and mean <= previous:
            faults.append("band %d-%d mean %.3f not above %.3f" % (first, first + 19, mean, previous))
        previous = mean
        rho = gen.correlation(gen.ranks([designed[lv] for lv in band]), gen.ranks([measured[lv] for lv in band]))
        if rho < gen.LEAST_RANK_AGREEMENT:
            faults.append("band %d-%d rank agreement %.2f" % (first, first + 19, rho))
    for lv in sorted(hard):
        for n in (lv - 1, lv + 1):
            if n in measured and n not in hard and measured[lv] < measured[n] + gen.HARD_MARGIN:
                faults.append("hard %d %.3f vs %d %.3f" % (lv, measured[lv], n, measured[n]))
    return faults


class Catalogue:
    """Builds templates exactly as generate_levels.py's main() does, from a stream and a tune per key."""

    def __init__(self, seed):
        self.seed = seed
        self.plan, self.hard = gen.difficulty_plan(random.Random(seed))
        self.redeal = {k: int(v) for k, v in json.load(open(os.path.join(HERE, "redeal.json"))).items()}
        self.tune = {k: float(v) for k, v in json.load(open(os.path.join(HERE, "tune.json"))).items()}
        keep_file = os.path.join(HERE, "hand_edited.txt")
        self.keep = {ln.strip() for ln in open(keep_file) if ln.strip() and not ln.startswith("#")}
        self.docs, self.kinds = {}, {}
        previous = None
        for level in range(gen.FIRST, gen.LAST + 1):
            self.docs[level], self.kinds[level] = self.build_kind(level, previous)
            previous = paths(self.docs[level])

    def build(self, level, previous, stream=None, tune=None):
        return self.build_kind(level, previous, stream, tune)[0]

    def build_kind(self, level, previous, stream=None, tune=None):
        """The template and its path family."""
        key = "Level_%d" % level
        stream = self.redeal.get(key, 0) if stream is None else stream
        tune = self.tune.get(key, 0.0) if tune is None else tune
        rng = random.Random(self.seed * 1000 + level * 10 + 7919 * stream)
        doc, mechanics, path = gen.build_level(level, self.plan[level], level in self.hard, rng, key, avoid=previous,
                                               tune=tune)
        return doc, path

    def save(self):
        with open(os.path.join(HERE, "redeal.json"), "w") as out:
            out.write(json.dumps(dict(sorted(self.redeal.items())), indent=1) + "\n")
        with open(os.path.join(HERE, "tune.json"), "w") as out:
            out.write(json.dumps(dict(sorted(self.tune.items())), indent=1) + "\n")


def paths(doc):
    return [c["overrides"]["_path"]["knots"] for c in doc["children"] if c.get("prefab") == "prefabs/Dragon"]


def solve(build, assets, keys, jobs):
    fd, report = tempfile.mkstemp(suffix=".json")
    os.close(fd)
    solver = os.path.join(build, "tools/level_solver/level_solver")
    subprocess.run([solver, "--assets", assets, "--jobs", str(jobs), "--report", report] + keys,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    try:
        return {r["key"]: r for r in json.load(open(report))}
    except (OSError, ValueError):
        return {}
    finally:
        os.remove(report)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("report")
    parser.add_argument("--build", default=os.path.join(ROOT, "build/ci"))
    parser.add_argument("--rounds", type=int, default=12)
    parser.add_argument("--candidates", type=int, default=8)
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--seed", type=int, default=gen.SEED)
    parser.add_argument("--plan", action="store_true")
    args = parser.parse_args()

    cat = Catalogue(args.seed)
    want = targets(cat)
    report = json.load(open(args.report))
    by_key = {r["key"]: r for r in report}
    designed, measured = {}, {}
    for r in report:
        lv = level_of(r["key"])
        if r["key"] in ("Level_%d" % lv, "Level_%02d" % lv):
            designed[lv], measured[lv] = r["designedDifficulty"], r["measuredDifficulty"]
    if args.plan:
        planned = dict(measured)
        planned.update(want)
        for line in curve_faults(planned, designed, cat.hard) or ["targets hold the curve"]:
            print(line)
        off = [lv for lv in want if abs(measured.get(lv, 9) - want[lv]) > TOLERANCE]
        print("%d of %d generated levels off their target" % (len(off), len(want)))
        return

    assets = os.path.join(ROOT, "assets")
    work = tempfile.mkdtemp(prefix="curve_search_")
    try:
        for rnd in range(args.rounds):
            parity = rnd % 2
            # Off target, or a hard level not clearly above a neighbour (either side may move).
            crowded = set()
            for lv in cat.hard:
                for n in (lv - 1, lv + 1):
                    if n in measured and n not in cat.hard and measured[lv] < measured[n] + gen.HARD_MARGIN:
                        crowded.update((lv, n))
            todo = [lv for lv in range(gen.FIRST, gen.LAST + 1)
                    if lv % 2 == parity and "Level_%d" % lv not in cat.keep
                    and (abs(measured[lv] - want[lv]) > TOLERANCE or lv in crowded)]
            print("round %d: %d levels off target" % (rnd + 1, len(todo)), flush=True)
            if not todo:
                continue
            dirs = []
            for i in range(args.candidates):
                d = os.path.join(work, "c%d" % i)
                shutil.rmtree(d, ignore_errors=True)
                shutil.copytree(assets, d, copy_function=os.link)
                dirs.append(d)
            choices = {}
            for lv in todo:
                key = "Level_%d" % lv
                previous = paths(cat.docs[lv - 1]) if lv - 1 in cat.docs else None
                after = cat.docs.get(lv + 1)
                stream = max(cat.redeal.values(), default=0) + 1 + 1000 * rnd
                step = 0.6 if want[lv] > measured[lv] else -0.6
                tune0 = cat.tune.get(key, 0.0)
                for i, d in enumerate(dirs):
                    tune = max(-3.0, min(3.0, tune0 + (step if i % 2 else 0.0)))
                    # Another deal of the same level: its path family stays (spiral, loop, three
                    # dragons...), so the catalogue keeps its variety.
                    for _ in range(60):
                        stream += 1
                        doc, kind = cat.build_kind(lv, previous, stream, tune)
                        if kind == cat.kinds[lv]:
                            break
                    else:
                        continue
                    # The next level must come out as it ships beside this candidate.
                    if after is not None and cat.build(lv + 1, paths(doc)) != after:
                        continue
                    target = os.path.join(d, "levels", key + ".json")
                    os.remove(target)
                    with open(target, "w") as out:
                        out.write(gen.dump(doc) + "\n")
                    choices[(lv, i)] = (stream, tune, doc)
            results = []
            for i, d in enumerate(dirs):
                keys = ["Level_%d" % lv for lv in todo if (lv, i) in choices]
                results.append(solve(args.build, d, keys, args.jobs) if keys else {})
            kept = 0
            for lv in todo:
                key = "Level_%d" % lv
                # Nearer the target, but never at the price of a new fault in the curve.
                def score(value):
                    measured[lv] = value
                    return len(curve_faults(measured, designed, cat.hard)), abs(value - want[lv])
                now = measured[lv]
                faults_now, gap_now = score(now)
                best, best_score = None, (faults_now, gap_now - 0.005)
                for i in range(len(dirs)):
                    r = results[i].get(key)
                    if (lv, i) not in choices or not r or not r["won"] or r["problems"] or r.get("lostSeeds"):
                        continue
                    sc = score(r["measuredDifficulty"])
                    if sc < best_score:
                        best, best_score = (i, r), sc
                measured[lv] = now
                if best:
                    i, r = best
                    stream, tune, doc = choices[(lv, i)]
                    cat.redeal[key], cat.tune[key] = stream, tune
                    cat.docs[lv] = doc
                    measured[lv] = r["measuredDifficulty"]
                    by_key[key] = r
                    kept += 1
            cat.save()
            json.dump([by_key[r["key"]] for r in report], open(args.report, "w"))
            left = curve_faults(measured, designed, cat.hard)
            print("round %d: kept %d; %d curve faults by the search's figures" % (rnd + 1, kept, len(left)), flush=True)
            if not left:
                break
    finally:
        shutil.rmtree(work, ignore_errors=True)
    subprocess.run([sys.executable, os.path.join(HERE, "generate_levels.py")], stdout=subprocess.DEVNULL, check=True)


if __name__ == "__main__":
    main()
