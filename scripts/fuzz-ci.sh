#!/usr/bin/env bash
# Runs every fuzz target of a build configured with TANGRAM_FUZZ=ON (scripts/sanitize-ci.sh
# makes one) for a short while under its sanitizers, from a copy of its seed corpus, and fails
# when any target finds a crash, a leak, undefined behaviour or a hang. Targets run side by side,
# one per core.
#   scripts/fuzz-ci.sh BUILD_DIR [SECONDS_PER_TARGET]   (default 20; TANGRAM_FUZZ_JOBS=cores)
# A failing target's report and the input that broke it are kept in BUILD_DIR/fuzz-ci/<target>/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:?usage: fuzz-ci.sh BUILD_DIR [SECONDS]}" && pwd)"
seconds="${2:-20}"
jobs="${TANGRAM_FUZZ_JOBS:-$(nproc)}"
out="$build/fuzz-ci"
rm -rf "$out"
mkdir -p "$out"

targets=()
for source in "$root"/fuzz/targets/*.cpp; do
    name="$(basename "$source" .cpp)"
    if [ ! -x "$build/fuzz/fuzz_$name" ]; then
        echo "fuzz-ci: $build/fuzz/fuzz_$name is missing (configure with -DTANGRAM_FUZZ=ON)" >&2
        exit 1
    fi
    targets+=("$name")
done

run_one() {
    local name="$1" dir="$out/$1"
    mkdir -p "$dir/corpus"
    cp -r "$root/fuzz/corpus/$name/." "$dir/corpus/"
    local started=$SECONDS rc=0
    ASAN_OPTIONS="detect_leaks=1:abort_on_error=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}" \
        UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
        "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$dir/" "$dir/corpus" >"$dir/log" 2>&1 || rc=$?
    local runs
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)"
    if [ "$rc" -ne 0 ]; then
        echo "FAIL $name after $((SECONDS - started)) s (exit $rc); report in $dir/log:"
        grep -E "ERROR|SUMMARY|tangram fuzz|runtime error" "$dir/log" | head -20
        return 1
    fi
    echo "ok   $name: ${runs:-?} runs in $((SECONDS - started)) s"
}
export -f run_one
export root build seconds out

failed=0
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}' || failed=1
if [ "$failed" -ne 0 ]; then
    echo "fuzz-ci: a fuzz target failed" >&2
    exit 1
fi
echo "fuzz-ci: ${#targets[@]} targets clean"
