#!/usr/bin/env bash
# Prints each stage of a CI run (the output of scripts/test.sh) with its wall and CPU time, the
# whole run, and what the run would take when the code has grown by a factor.
#
#   bash scripts/ci-budget.sh [-f <factor>] [-b <minutes>] [<log file>]   (default: standard input)
#     -f  growth to the final size (default 1.5: the pages still to come are about half of what
#         is built); builds grow with the code, test runs with the tests, both about alike
#     -b  the budget of the whole run in minutes (default 45); exits 1 when the projection is over
set -euo pipefail
factor=1.5 budget=45
while getopts "f:b:" opt; do
  case $opt in
    f) factor=$OPTARG ;;
    b) budget=$OPTARG ;;
    *) sed -n '2,9p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

# Stage lines read "== <name> (at <wall> s, CPU <cpu> s)"; the last one is "Done".
grep -E '^== .* \(at [0-9]+ s, CPU [0-9]+ s\)$' "${@:--}" |
  awk -v factor="$factor" -v budget="$budget" '
    BEGIN { n = 0 }
    {
      match($0, /\(at [0-9]+ s, CPU [0-9]+ s\)$/)
      times = substr($0, RSTART + 4, RLENGTH - 5)
      split(times, t, / s, CPU /)
      name[n] = substr($0, 4, RSTART - 5); wall[n] = t[1]; cpu[n] = t[2] + 0; n++
    }
    END {
      if (n < 2) { print "no finished stage in the log" > "/dev/stderr"; exit 2 }
      printf "%-60s %10s %10s\n", "stage", "wall min", "CPU min"
      for (i = 0; i + 1 < n; i++)
        printf "%-60s %10.1f %10.1f\n", name[i], (wall[i + 1] - wall[i]) / 60, (cpu[i + 1] - cpu[i]) / 60
      total = wall[n - 1] / 60
      if (name[n - 1] != "Done") {
        printf "%-60s %10.1f %10.1f\n", "run so far (unfinished: no projection)", total, cpu[n - 1] / 60
        exit 2
      }
      printf "%-60s %10.1f %10.1f\n", "whole run", total, cpu[n - 1] / 60
      projected = total * factor
      printf "projected at %.2f times the code: %.1f min of a %d min budget\n", factor, projected, budget
      exit projected > budget ? 1 : 0
    }'
