#!/usr/bin/env bash
# Soaks the game in a build (CI: the sanitizer build): tangram-soak over several seeds in
# parallel, 50,000 events in all by default, each run on a fresh persistent folder. Fails when
# any run reports a fault or dies (a sanitizer report ends the run); the faults and the end of
# that run's output are shown.
#   usage: scripts/soak-ci.sh BUILD_DIR
#   SOAK_SEEDS (default "101 102 103 104"), SOAK_EVENTS per seed (12500), SOAK_JOBS (nproc),
#   SOAK_FLAGS (default --brisk: shorter pauses, as a sanitizer build's frames cost ten times
#   more).
# The content bundles come from TANGRAM_STREAMING_ASSETS_DIR when the build has none of its own.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:?usage: scripts/soak-ci.sh BUILD_DIR}"
soak="$build/bin/tangram-soak"
if [ ! -x "$soak" ]; then
  echo "soak-ci: $soak is missing (build the tangram-soak target)" >&2
  exit 2
fi
seeds="${SOAK_SEEDS:-101 102 103 104}"
events="${SOAK_EVENTS:-12500}"
jobs="${SOAK_JOBS:-$(nproc)}"
read -r -a flags <<< "${SOAK_FLAGS---brisk}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/.ci/lsan.supp}"
logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT

run() {
  local seed="$1" rc=0
  "$soak" --events "$events" --seed "$seed" "${flags[@]}" > "$logs/$seed.log" 2>&1 || rc=$?
  echo "$rc" > "$logs/$seed.rc"
}

start=$(date +%s)
running=0
for seed in $seeds; do
  run "$seed" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait || true

failed=0
total=0
for seed in $seeds; do
  log="$logs/$seed.log"
  rc="$(cat "$logs/$seed.rc" 2>/dev/null || echo 1)"
  last="$(tail -n 1 "$log" 2>/dev/null || true)"
  reached="$(grep -m1 '^screens reached' "$log" 2>/dev/null || true)"
  echo "seed $seed: ${last:-no output} (exit $rc); ${reached:-}"
  if [[ "$last" =~ ^([0-9]+)\ events,\ ([0-9]+)\ faults$ ]]; then
    total=$((total + BASH_REMATCH[1]))
    [ "${BASH_REMATCH[2]}" -eq 0 ] && [ "$rc" -eq 0 ] && continue
  fi
  failed=1
  echo "---- seed $seed: faults"
  grep '^fault: ' "$log" | head -n 40 || true
  echo "---- seed $seed: end of the output"
  tail -n 60 "$log"
done
echo "soak: $total events over seeds $seeds in $(( $(date +%s) - start )) s"
exit "$failed"
