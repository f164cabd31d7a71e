#!/usr/bin/env bash
# The long fuzz run, outside CI: every target (or those named) until it has executed -runs inputs
# (default 10 million) or found something, a few targets at a time. Each target keeps its corpus
# between runs, so a later run goes on from where the last one stopped.
#   fuzz/long_run.sh [-j N] [-runs N] [-seconds S] [-only target,...] [build-dir]
#     -j N        targets run at once (default 2)
#     -runs N     inputs per target (default 10000000)
#     -seconds S  also stop a target after S seconds (default: no limit), for short proving runs
#     -only T,... only these targets, started in this order (name the slowest first, so that
#                 the short ones fill the processors at the end)
#     -fork N     each target in N processes at once on one corpus (libFuzzer's fork mode), for a
#                 slow target that would otherwise run long after the others
#     -summary    run nothing: write the summary of the targets' last runs (after runs started
#                 apart, each of which wrote the summary of its own targets)
# Writes <build-dir>/fuzz/long/summary.md: per target the executions, inputs a second, coverage
# and per CPU-second (the process's own time, so that sharing the processors does not count),
# coverage (cov: edges, ft: features), corpus, peak memory, findings, and how many of the project's source
# files the corpus reaches; <target>/files.txt lists covered/total edges per file (for the response
# parsers: one line per device family's file).
# Exits non-zero when any target found something (its crash-, leak-, timeout- or oom- file stays
# in <build-dir>/fuzz/long/<target>/).
set -euo pipefail
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$HERE/../scripts/common.sh"
source "$HERE/targets.sh"

PARALLEL=2
RUNS=10000000
SECONDS_LIMIT=0
ONLY=""
FORK=0
SUMMARY_ONLY=0
BUILD=$ROOT/build/fuzz
while [ $# -gt 0 ]; do
  case $1 in
    -j) PARALLEL=$2; shift 2 ;;
    -runs) RUNS=$2; shift 2 ;;
    -seconds) SECONDS_LIMIT=$2; shift 2 ;;
    -only) ONLY=$2; shift 2 ;;
    -fork) FORK=$2; shift 2 ;;
    -summary) SUMMARY_ONLY=1; shift ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) BUILD=$1; shift ;;
  esac
done
# Each target runs in its own folder, so the build folder is named from the root.
BUILD=$(realpath -m "$BUILD")

if [ -n "$ONLY" ]; then
  targets=(${ONLY//,/ })
else
  targets=($(fuzz_targets "$HERE"))
fi
LONG=$BUILD/fuzz/long
if [ "$SUMMARY_ONLY" = 0 ]; then
  install_packages
  configure_build "$BUILD" -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DTALVIK_FUZZ=ON \
    -DTALVIK_TESTS=OFF -DTALVIK_BENCH=OFF
  cmake --build "$BUILD" -j"$(parallel_jobs)" --target "${targets[@]}"
  mkdir -p "$LONG"
fi

# Runs one target in its own folder; its seeds join the corpus it kept from earlier runs.
run_target() {
  local t=$1 work=$LONG/$1
  mkdir -p "$work/corpus"
  [ -d "$HERE/corpus/$t" ] && cp -n "$HERE/corpus/$t/"* "$work/corpus/"
  rm -f "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-*
  local limit=()
  [ "$SECONDS_LIMIT" -gt 0 ] && limit=(-max_total_time="$SECONDS_LIMIT")
  [ "$FORK" -gt 0 ] && limit+=(-fork="$FORK")
  local status=0
  # AddressSanitizer's allocator caches grow slowly over millions of inputs, so the
  # process may grow past the 2 GB that CI allows; a single allocation above 2 GB still counts.
  { TIMEFORMAT='%U %S'; time (cd "$work" && "$BUILD/fuzz/bin/$t" -runs="$RUNS" "${limit[@]}" \
      -max_len="$(fuzz_max_len "$t")" -timeout=10 -rss_limit_mb=4096 -malloc_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$work/" corpus >log.txt 2>&1); } 2>"$work/cpu" \
    || status=$?
  echo "$status" >"$work/status"
  # Which of the project's files the corpus reaches: covered/total edges per file.
  (cd "$work" && "$BUILD/fuzz/bin/$t" -runs=0 -print_coverage=1 corpus 2>&1 |
     grep -E '^(UN)?COVERED_FUNC' |
     awk -v root="$ROOT/" '{
       split($5, e, "/"); f = $NF; sub(/:[0-9]+$/, "", f)
       while (sub(/[^\/.][^\/]*\/\.\.\//, "", f)) {}
       # Objects from the shared compiler cache may name another checkout: keep the path
       # from the first of the project folders on.
       if (match(f, /\/(platform|global|base|fieldlink|device|toolset|trendview|app|sim|fuzz|tests)\//))
         f = substr(f, RSTART + 1)
       else next
       cov[f] += e[1]; tot[f] += e[2]
     } END { for (f in cov) printf "%s %d/%d\n", f, cov[f], tot[f] }' | sort >"$work/files.txt") || true
}
export -f run_target fuzz_max_len
export LONG BUILD HERE ROOT RUNS SECONDS_LIMIT FORK
[ "$SUMMARY_ONLY" = 1 ] || printf '%s\n' "${targets[@]}" | xargs -P "$PARALLEL" -I{} bash -c 'run_target {}'

summary=$LONG/summary.md
failed=0
{
  echo "| target | executions | inputs/s | inputs per CPU-s | cov | ft | corpus | peak RSS MB | files reached | findings |"
  echo "|---|---:|---:|---:|---:|---:|---:|---:|---:|---|"
  for t in "${targets[@]}"; do
    work=$LONG/$t
    log=$work/log.txt
    last=$(grep -E '^#[0-9]+' "$log" | grep 'cov:' | tail -1)
    cov=$(sed -n 's/.*cov: \([0-9]*\).*/\1/p' <<<"$last")
    ft=$(sed -n 's/.*ft: \([0-9]*\).*/\1/p' <<<"$last")
    corp=$(sed -n 's/.*corp: \([0-9]*\/[0-9A-Za-z]*\).*/\1/p' <<<"$last")
    reached=$(awk '{split($2, e, "/"); if (e[1] > 0) r++} END {print r + 0}' "$work/files.txt")
    findings=$(fuzz_findings "$work" | xargs -r -n1 basename | tr '\n' ' ')
    if [ -n "$findings" ] || [ "$(cat "$work/status")" != 0 ]; then
      failed=1
      [ -n "$findings" ] || findings="exit $(cat "$work/status")"
    fi
    executed=$(fuzz_stat "$log" number_of_executed_units)
    # Fork mode prints no final statistics, only the inputs its processes ran in all.
    [ -n "$executed" ] || executed=$(sed -n 's/^INFO: fuzzed for \([0-9]*\) iterations.*/\1/p' "$log" | tail -1)
    per_cpu=$(awk -v n="${executed:-0}" '{ s = $1 + $2; print (s > 0 ? int(n / s) : 0) }' "$work/cpu")
    printf '| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n' "$t" \
      "$executed" "$(fuzz_stat "$log" average_exec_per_sec)" "$per_cpu" \
      "${cov:-0}" "${ft:-0}" "${corp:-0}" "$(fuzz_stat "$log" peak_rss_mb)" "$reached" "${findings:-none}"
  done
} >"$summary"
cat "$summary"
exit $failed
