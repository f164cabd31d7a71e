#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. CI calls this through .ci/run.
#   1. ThreadSanitizer build of the programs with threads of their own (tests/tsan-targets.txt), run;
#   2. AddressSanitizer + UndefinedBehaviorSanitizer build of everything, the fuzz targets with it;
#   3. every fuzz target for FUZZ_SECONDS each, the soak program for 1,000 transactions with short
#      answer waits, every test through ctest, then the link, device, tool, program and plug-in
#      tests that start threads or open a line STRESS_RUNS times (default 3), many at once with busy
#      loops beside them (scripts/stress.sh), so that a test which depends on how fast a thread runs
#      fails here.
# TALVIK_QUICK=1 skips the ThreadSanitizer stage and the fuzz targets.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_packages

export QT_QPA_PLATFORM=offscreen
# The page, dialog and logic tests that read typed numbers, run once more under a comma locale.
NUMBER_TESTS='^(global\.(TypedNumber|NumberCheck)_test|toolset\.settings_dialogs_test|app\.(generate_config|batch_config)_test|plugins\.(pt_special|calibrat|standard_pressure|comma_locale|level_ops|cell_setup|sensor_|push_cycle|precision_(logic|grid|page)|liner|mesh_net).*)$'
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Pure logic tests (named *_logic_test, *_rules_test, *_checks_test, *_math_test, *_requests_test)
# start no thread and open no line, so the stress stage leaves them out. A test so named that
# waits on a worker or the simulated line is refused before anything is built.
PURE_TESTS='_(logic|rules|checks|math|requests)_test$'
impure=$(find "$ROOT/tests" -name '*_test.cpp' | grep -E '_(logic|rules|checks|math|requests)_test\.cpp$' |
  xargs grep -lE 'hartsim::|std::(j)?thread|platform::Thread|PumpUntil|Fixture\.h' || true)
if [ -n "$impure" ]; then
  echo "Named as pure logic tests, but they start threads or open a line (rename them):"
  echo "$impure"
  exit 1
fi
started=$SECONDS
# Each stage line gives the wall time so far and the CPU time (user + system) of every finished
# child so far, which is what docs/architecture.md's CI budget is made of.
# (`times` must run in this shell, not in a subshell, to see its children.)
times_file=$(mktemp)
trap 'rm -f "$times_file"' EXIT
stage() {
  times >"$times_file"
  local cpu
  cpu=$(awk 'NR == 2 { for (i = 1; i <= 2; i++) { split($i, t, "m"); s += t[1] * 60 + t[2] } printf "%d", s }' "$times_file")
  echo "== $1 (at $((SECONDS - started)) s, CPU $cpu s)"
}

if [ "${TALVIK_QUICK:-0}" != 1 ]; then
  stage "ThreadSanitizer build of the link tests"
  TSAN_BUILD="$ROOT/build/ci-tsan"
  configure_build "$TSAN_BUILD" "${CLANG[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALVIK_TSAN=ON -DTALVIK_BENCH=OFF
  # Each line: a test program, then any ThreadSanitizer options of its own.
  tsan_lines=()
  tsan_targets=()
  while read -r t extra; do
    case $t in ''|'#'*) continue ;; esac
    tsan_lines+=("$t $extra")
    tsan_targets+=("$t")
  done <"$ROOT/tests/tsan-targets.txt"
  cmake --build "$TSAN_BUILD" -j "$(parallel_jobs)" --target "${tsan_targets[@]}"
  # The programs mostly wait on the simulated line, so several run at once; a failed one's
  # output is shown whole.
  export TSAN_BUILD TSAN_BASE_OPTIONS="halt_on_error=1 second_deadlock_stack=1 die_after_fork=0 suppressions=$ROOT/tests/tsan.supp"
  mkdir -p "$TSAN_BUILD/tsan-logs"
  run_tsan_program() {
    local t extra log
    read -r t extra <<<"$1"
    log="$TSAN_BUILD/tsan-logs/$t.log"
    if ! (cd "$TSAN_BUILD" && TSAN_OPTIONS="$TSAN_BASE_OPTIONS $extra" "tests/bin/$t" --gtest_brief=1 \
            >"$log" 2>&1 </dev/null); then
      cat "$log"
      echo "ThreadSanitizer run failed: $t"
      return 255 # stops xargs
    fi
  }
  export -f run_tsan_program
  printf '%s\n' "${tsan_lines[@]}" | xargs -P "$(waiting_jobs)" -d '\n' -n 1 bash -c 'run_tsan_program "$1"' _
fi

stage "AddressSanitizer build of everything"
BUILD="$ROOT/build/ci-asan"
# The fuzz targets build here too: one instrumented build of the libraries serves the tests and
# the fuzzer (coverage only in the libraries the targets link).
fuzz=ON
[ "${TALVIK_QUICK:-0}" = 1 ] && fuzz=OFF
configure_build "$BUILD" "${CLANG[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALVIK_SANITIZE=ON -DTALVIK_BENCH=ON \
  -DTALVIK_FUZZ=$fuzz
cmake --build "$BUILD" -j "$(parallel_jobs)"

if [ "$fuzz" = ON ]; then
  stage "Fuzz targets"
  FUZZ_SECONDS=${FUZZ_SECONDS:-10} bash "$ROOT/fuzz/run.sh" --built "$BUILD"
fi

if [ -x "$BUILD/bin/talvik_soak" ]; then
  stage "Soak: 1,000 transactions with injected faults"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 "$BUILD/bin/talvik_soak" --transactions 1000 \
    --fault-rate 0.1 --answer-wait 150 --seed 1
fi

stage "Every test"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
cd "$BUILD"
ctest --output-on-failure --no-tests=error -j "$(waiting_jobs)" --timeout 300

stage "Tests of typed numbers under $COMMA_LOCALE_RU"
# The test programs' own application objects take the locale from LANG, as the program's did
# before it pinned its number formats: every reader of a typed number must not care.
env -u LC_ALL -u LC_NUMERIC LANG="$COMMA_LOCALE_RU" ctest --output-on-failure --no-tests=error \
  -j "$(waiting_jobs)" --timeout 300 -R "$NUMBER_TESTS"

stage "Stress: link, device, tool, program and plug-in tests under load"
# The pure logic tests run once above: load cannot change their result.
bash "$ROOT/scripts/stress.sh" -b "$BUILD" -R '^(fieldlink|device|toolset|app|plugins)\.' -E "core_only|$PURE_TESTS" \
  -n "${STRESS_RUNS:-3}" -j "$(waiting_jobs)" -l "$(parallel_jobs)" -t 600
stage "Done"
