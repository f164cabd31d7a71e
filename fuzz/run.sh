#!/usr/bin/env bash
# Builds the clang fuzz build and runs every fuzz target for FUZZ_SECONDS (default 20) on a copy of
# its seed corpus. Fails on any finding (crash, sanitizer report, leak, time-out, abort).
#   fuzz/run.sh [build-dir]            (default build/fuzz)
#   fuzz/run.sh --built <build-dir>    runs the targets a build already holds (CI's AddressSanitizer
#                                      build, configured with -DTALVIK_FUZZ=ON): nothing is built
# One line per target: its name, executed inputs and the outcome. Findings and logs stay in
# <build-dir>/fuzz/runs/<target>/.
set -euo pipefail
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$HERE/../scripts/common.sh"
source "$HERE/targets.sh"

BUILT=0
if [ "${1:-}" = --built ]; then
  BUILT=1
  shift
  [ $# -eq 1 ] || { echo "fuzz/run.sh --built <build-dir>" >&2; exit 2; }
fi
BUILD=${1:-$ROOT/build/fuzz}
# Each target runs in its own folder, so the build folder is named from the root.
BUILD=$(realpath -m "$BUILD")
SECONDS_EACH=${FUZZ_SECONDS:-20}
targets=($(fuzz_targets "$HERE"))
if [ "$BUILT" = 1 ]; then
  for t in "${targets[@]}"; do
    [ -x "$BUILD/fuzz/bin/$t" ] || { echo "$BUILD holds no fuzz target $t (configured with -DTALVIK_FUZZ=ON?)" >&2; exit 2; }
  done
else
  install_packages
  configure_build "$BUILD" -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DTALVIK_FUZZ=ON \
    -DTALVIK_TESTS=OFF -DTALVIK_BENCH=OFF
  cmake --build "$BUILD" -j"$(parallel_jobs)" --target "${targets[@]}"
fi

# One target on a copy of its seeds; writes its line of the report to <work>/result.
run_target() {
  local t=$1 work="$BUILD/fuzz/runs/$1" status=ok execs
  rm -rf "$work" && mkdir -p "$work/corpus"
  [ -d "$HERE/corpus/$t" ] && cp "$HERE/corpus/$t/"* "$work/corpus/"
  # -seed: the same run each time, so a finding in CI reproduces here.
  (cd "$work" && "$BUILD/fuzz/bin/$t" -max_total_time="$SECONDS_EACH" -max_len="$(fuzz_max_len "$t")" \
      -timeout=10 -rss_limit_mb=2048 -seed=1 -print_final_stats=1 corpus >log.txt 2>&1) || status=FAILED
  execs=$(fuzz_stat "$work/log.txt" number_of_executed_units)
  [ -z "$(fuzz_findings "$work")" ] || status=FAILED
  printf '%-28s %10s execs  %s\n' "$t" "${execs:-0}" "$status" >"$work/result"
  if [ "$status" != ok ]; then
    grep -m1 -A3 -E 'ERROR|SUMMARY|deadly' "$work/log.txt" >>"$work/result" || tail -5 "$work/log.txt" >>"$work/result"
  fi
}
export -f run_target fuzz_max_len fuzz_stat fuzz_findings
export BUILD HERE SECONDS_EACH
# Each target is one single-threaded process: as many run at once as there are processors.
printf '%s\n' "${targets[@]}" | xargs -P "$(parallel_jobs)" -I{} bash -c 'run_target {}'

failed=0
for t in "${targets[@]}"; do
  result="$BUILD/fuzz/runs/$t/result"
  if [ -f "$result" ]; then cat "$result"; else echo "$t: no result"; fi
  grep -q ' ok$' "$result" 2>/dev/null || failed=1
done
exit $failed
