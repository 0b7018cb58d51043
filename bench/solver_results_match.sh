#!/usr/bin/env bash
# Plays every level template with two builds' level solvers for the same seeds and compares their
# reports field by field (outcome, method, taps, seconds, health, share cleared, random orders).
# A change meant to keep the game's behaviour bit for bit must leave them identical.
#   bench/solver_results_match.sh REFERENCE_BUILD_DIR [CANDIDATE_BUILD_DIR] [SEEDS...]
# Reports are kept under $SOLVER_OUT (default /tmp/solver_results); an existing reference report
# for a seed is reused.
set -euo pipefail
cd "$(dirname "$0")/.."
ref=${1:?reference build dir}
cand=${2:-build/ci}
shift $(( $# >= 2 ? 2 : $# ))
seeds=("$@")
[ ${#seeds[@]} -eq 0 ] && seeds=(1 2 3 4)
out=${SOLVER_OUT:-/tmp/solver_results}
jobs=${SOLVER_JOBS:-4}
mkdir -p "$out"
status=0
for seed in "${seeds[@]}"; do
  for side in ref cand; do
    dir=$ref; [ "$side" = cand ] && dir=$cand
    report="$out/$side-seed$seed.json"
    if [ "$side" = ref ] && [ -s "$report" ]; then continue; fi
    start=$(date +%s)
    "$dir/tools/level_solver/level_solver" --seed "$seed" --jobs "$jobs" --report "$report" >"$out/$side-seed$seed.txt" || true
    echo "seed $seed $side: $(tail -1 "$out/$side-seed$seed.txt") in $(( $(date +%s) - start )) s" >&2
  done
  python3 - "$out/ref-seed$seed.json" "$out/cand-seed$seed.json" "$seed" <<'PY' || status=1
import json, sys
ref, cand, seed = json.load(open(sys.argv[1])), json.load(open(sys.argv[2])), sys.argv[3]
a = {r['key']: r for r in ref}
b = {r['key']: r for r in cand}
diffs = []
for key in sorted(set(a) | set(b)):
    if key not in a or key not in b:
        diffs.append(f"{key}: only in {'reference' if key in a else 'candidate'}")
        continue
    for field in sorted(set(a[key]) | set(b[key])):
        if a[key].get(field) != b[key].get(field):
            diffs.append(f"{key}.{field}: {a[key].get(field)!r} -> {b[key].get(field)!r}")
print(f"seed {seed}: {len(a)} templates, {len(diffs)} differences")
for d in diffs[:50]:
    print("  " + d)
sys.exit(1 if diffs else 0)
PY
done
exit $status
