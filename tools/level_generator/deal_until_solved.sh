#!/usr/bin/env bash
# The generator's search: plays every template on every seed the CI plays (random colouring and
# section picks differ per seed), deals again each template lost on any seed or out of line with
# the difficulty curve, and repeats on the dealt ones until none is left or the rounds run out.
# Needs a built level_solver.
#   tools/level_generator/deal_until_solved.sh [BUILD_DIR] [ROUNDS] [SEEDS]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/ci}
rounds=${2:-6}
seeds=${3:-8}
solver="$build/tools/level_solver/level_solver"
jobs=${JOBS:-$(nproc)}
report=${REPORT:-$(mktemp)}
[[ -s "$report" ]] || "$solver" --jobs "$jobs" --seeds "$seeds" --report "$report" >/dev/null || true
for ((i = 0; i < rounds; i++)); do
  dealt=$(python3 tools/level_generator/generate_levels.py --redeal "$report")
  echo "$dealt"
  [[ "$dealt" == *"none"* ]] && break
  keys=$(sed 's/^dealt again: //' <<<"$dealt")
  part=$(mktemp)
  # shellcheck disable=SC2086
  "$solver" --jobs "$jobs" --seeds "$seeds" --report "$part" $keys >/dev/null || true
  python3 - "$report" "$part" <<'PY'
import json, sys
whole, part = (json.load(open(p)) for p in sys.argv[1:3])
fresh = {r["key"]: r for r in part}
json.dump([fresh.get(r["key"], r) for r in whole], open(sys.argv[1], "w"))
PY
  rm -f "$part"
done
python3 tools/level_generator/generate_levels.py >/dev/null
"$solver" --curve "$report" || true
