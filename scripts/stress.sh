#!/usr/bin/env bash
# Runs chosen test programs many times at once with busy loops beside them, to find tests whose
# result depends on how fast a thread runs. Reports every failed run and keeps its output.
#
#   bash scripts/stress.sh [options] [-R <ctest regex> | <test program>...]
#     -b <dir>   build folder whose tests to run (default build/dev)
#     -R <regex> the ctest tests matching <regex> (as ctest -R); with neither -R nor programs, all
#     -E <regex> leave out the ctest tests matching <regex> (as ctest -E)
#     -n <N>     runs of each test (default 50)
#     -j <P>     runs at once (default 8)
#     -l <L>     busy loops beside them (default: the number of processors)
#     -t <s>     time limit of one run in seconds (default 600)
#     -o <dir>   where the output of failed runs is kept (default <build>/stress-failures)
#   A program given by path runs as it is, with QT_QPA_PLATFORM=offscreen. A ctest test runs with
#   its own command, environment and working folder. Exits 1 when any run failed.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# One run, called through xargs: <failure folder> <time limit> <recipe file> <round>.
if [ "${1:-}" = --run-one ]; then
  failures=$2 limit=$3 recipe=$4 round=$5
  name=$(basename "$recipe" .recipe)
  log=$(mktemp "$failures/.run.XXXXXX")
  rc=0
  (
    # The recipe sets `dir`, `env` and `cmd` (arrays), written with printf %q.
    source "$recipe"
    cd "$dir"
    exec env "${env[@]}" timeout --kill-after=10 "$limit" "${cmd[@]}"
  ) >"$log" 2>&1 </dev/null || rc=$?
  if [ "$rc" -eq 0 ]; then
    rm -f "$log"
  else
    mv "$log" "$failures/$name.run$round.log"
    echo "FAILED $name (run $round, exit $rc): $failures/$name.run$round.log"
  fi
  exit 0
fi

build="$ROOT/build/dev" regex="" exclude="" runs=50 parallel=8 load=$(nproc) limit=600 failures=""
while getopts "b:R:E:n:j:l:t:o:" opt; do
  case $opt in
    b) build=$(cd "$OPTARG" && pwd) ;;
    R) regex=$OPTARG ;;
    E) exclude=$OPTARG ;;
    n) runs=$OPTARG ;;
    j) parallel=$OPTARG ;;
    l) load=$OPTARG ;;
    t) limit=$OPTARG ;;
    o) failures=$OPTARG ;;
    *) sed -n '2,16p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
failures=${failures:-$build/stress-failures}
mkdir -p "$failures"
failures=$(cd "$failures" && pwd)
recipes=$(mktemp -d)
loads=()
cleanup() {
  for pid in "${loads[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$recipes" "$failures"/.run.*
}
trap cleanup EXIT

# write_recipe <name> <dir> <env...> -- <command...>
write_recipe() {
  local name=$1 dir=$2; shift 2
  local env=() cmd=()
  while [ "$1" != -- ]; do env+=("$1"); shift; done
  shift
  cmd=("$@")
  {
    printf 'dir=%q\n' "$dir"
    printf 'env=('; for e in "${env[@]}"; do printf '%q ' "$e"; done; printf ')\n'
    printf 'cmd=('; for c in "${cmd[@]}"; do printf '%q ' "$c"; done; printf ')\n'
  } >"$recipes/$name.recipe"
}

if [ $# -gt 0 ]; then
  for program in "$@"; do
    [ -x "$program" ] || program="$build/tests/bin/$program"
    [ -x "$program" ] || { echo "no test program $program" >&2; exit 2; }
    program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")
    write_recipe "$(basename "$program")" "$(dirname "$program")" QT_QPA_PLATFORM=offscreen -- "$program"
  done
else
  selection=()
  [ -n "$regex" ] && selection+=(-R "$regex")
  [ -n "$exclude" ] && selection+=(-E "$exclude")
  listing=$(ctest --test-dir "$build" --show-only=json-v1 "${selection[@]}")
  count=$(jq '.tests | length' <<<"$listing")
  [ "$count" -gt 0 ] || { echo "no ctest test matches" >&2; exit 2; }
  for ((i = 0; i < count; i++)); do
    test=$(jq ".tests[$i]" <<<"$listing")
    name=$(jq -r .name <<<"$test")
    dir=$(jq -r '[.properties[]? | select(.name == "WORKING_DIRECTORY") | .value][0] // empty' <<<"$test")
    mapfile -t env < <(jq -r '.properties[]? | select(.name == "ENVIRONMENT") | .value[]' <<<"$test")
    mapfile -t cmd < <(jq -r '.command[]' <<<"$test")
    write_recipe "$name" "${dir:-$build}" "${env[@]}" -- "${cmd[@]}"
  done
fi

tests=("$recipes"/*.recipe)
echo "Stress: ${#tests[@]} test(s) x $runs run(s), $parallel at once, $load busy loop(s) beside them"
for ((i = 0; i < load; i++)); do
  # Busy loops, not niced: they compete with the tests for every processor.
  bash -c 'while :; do :; done' &
  loads+=($!)
done

started=$SECONDS
# Round by round, every test in each round, so that one test's runs spread over the whole time.
for ((round = 1; round <= runs; round++)); do
  for recipe in "${tests[@]}"; do printf '%s\0%s\0' "$recipe" "$round"; done
done | xargs -0 -n 2 -P "$parallel" bash "$0" --run-one "$failures" "$limit" |
  tee "$failures/summary.txt"
failed=$(grep -c '^FAILED' "$failures/summary.txt" || true)
total=$((${#tests[@]} * runs))
echo "Stress: $failed of $total run(s) failed in $((SECONDS - started)) s"
if [ "$failed" -gt 0 ]; then
  grep '^FAILED' "$failures/summary.txt" | awk '{print $2}' | sort | uniq -c |
    awk '{print "  " $2 ": " $1 " failure(s)"}'
  echo "Output of each failed run is kept in $failures"
  exit 1
fi
rm -f "$failures/summary.txt"
rmdir "$failures" 2>/dev/null || true
