#!/usr/bin/env bash
# Solves every level file with the release build of snapdoll-level, JOBS at a time (default 2),
# and says how long the whole set took: the set must be solved within LIMIT seconds (default 60).
#   scripts/solve-levels.sh [LEVEL_FILE...]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-2}
limit=${LIMIT:-60}
tool=build-release/bin/snapdoll-level
[ -x "$tool" ] || cmake --build --preset release -j "${SNAPDOLL_JOBS:-4}" --target snapdoll-level >/dev/null
if [ $# -eq 0 ]; then set -- assets/levels/Level_*.tmj; fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
start=$(date +%s%N)
status=0
printf '%s\0' "$@" | xargs -0 -P "$jobs" -n 1 "$tool" solve >"$log" 2>&1 || status=$?
end=$(date +%s%N)
ms=$(((end - start) / 1000000))
seconds=$((ms / 1000)).$(printf '%03d' $((ms % 1000)))
grep -v '^  ' "$log" | sort -V
solved=$(grep -c ': won in ' "$log" || true)
echo "solved $solved of $# levels in $seconds s with $jobs jobs (limit $limit s)"
if [ "$status" -ne 0 ] || [ "$solved" -ne $# ]; then echo "some levels were not solved" >&2; exit 1; fi
if [ "$ms" -gt $((limit * 1000)) ]; then echo "too slow" >&2; exit 1; fi
