#!/usr/bin/env bash
# Deals again the templates the solver could not win (and hard levels that do not measure harder
# than their neighbours) until none is left or the rounds run out. Needs a built level_solver.
#   tools/level_generator/deal_until_solved.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/ci}
rounds=${2:-6}
solver="$build/tools/level_solver/level_solver"
report=$(mktemp)
"$solver" --jobs "$(nproc)" --report "$report" >/dev/null || true
for ((i = 0; i < rounds; i++)); do
  dealt=$(python3 tools/level_generator/generate_levels.py --redeal "$report")
  echo "$dealt"
  [[ "$dealt" == *"none"* ]] && break
  keys=$(sed 's/^dealt again: //' <<<"$dealt")
  part=$(mktemp)
  # shellcheck disable=SC2086
  "$solver" --jobs "$(nproc)" --report "$part" $keys >/dev/null || true
  python3 - "$report" "$part" <<'PY'
import json, sys
whole, part = (json.load(open(p)) for p in sys.argv[1:3])
fresh = {r["key"]: r for r in part}
json.dump([fresh.get(r["key"], r) for r in whole], open(sys.argv[1], "w"))
PY
  rm -f "$part"
done
python3 tools/level_generator/generate_levels.py >/dev/null
rm -f "$report"
