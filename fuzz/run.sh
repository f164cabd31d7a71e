#!/usr/bin/env bash
# Builds the clang fuzz build and runs every fuzz target for FUZZ_SECONDS (default 20) on a copy of
# its seed corpus. Fails on any finding (crash, sanitizer report, leak, time-out, abort).
#   fuzz/run.sh [build-dir]        (default build/fuzz)
# One line per target: its name, executed inputs and the outcome. Findings and logs stay in
# <build-dir>/fuzz/runs/<target>/.
set -euo pipefail
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$HERE/../scripts/common.sh"
source "$HERE/targets.sh"
install_packages

BUILD=${1:-$ROOT/build/fuzz}
# Each target runs in its own folder, so the build folder is named from the root.
BUILD=$(realpath -m "$BUILD")
SECONDS_EACH=${FUZZ_SECONDS:-20}
configure_build "$BUILD" -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DTALVIK_FUZZ=ON \
  -DTALVIK_TESTS=OFF -DTALVIK_BENCH=OFF
targets=($(fuzz_targets "$HERE"))
cmake --build "$BUILD" -j"$(jobs)" --target "${targets[@]}"

failed=0
for t in "${targets[@]}"; do
  work="$BUILD/fuzz/runs/$t"
  rm -rf "$work" && mkdir -p "$work/corpus"
  [ -d "$HERE/corpus/$t" ] && cp "$HERE/corpus/$t/"* "$work/corpus/"
  status=ok
  # -seed: the same run each time, so a finding in CI reproduces here.
  (cd "$work" && "$BUILD/fuzz/bin/$t" -max_total_time="$SECONDS_EACH" -max_len="$(fuzz_max_len "$t")" \
      -timeout=10 -rss_limit_mb=2048 -seed=1 -print_final_stats=1 corpus >log.txt 2>&1) || status=FAILED
  execs=$(fuzz_stat "$work/log.txt" number_of_executed_units)
  if [ "$status" != ok ] || [ -n "$(fuzz_findings "$work")" ]; then
    status=FAILED
    failed=1
  fi
  printf '%-28s %10s execs  %s\n' "$t" "${execs:-0}" "$status"
  [ "$status" = ok ] || { grep -m1 -A3 -E 'ERROR|SUMMARY|deadly' "$work/log.txt" || tail -5 "$work/log.txt"; }
done
exit $failed
