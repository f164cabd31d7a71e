# The fuzz targets and how each is run; sourced by run.sh and long_run.sh.

# Every target named by a talvik_fuzzer() call below fuzz/, one a line.
fuzz_targets() {
  local dir=$1
  for src in "$dir"/*/CMakeLists.txt; do
    # A family's target (fuzz/support/FuzzEntries.h) exists once a page added its entry.
    if grep -q 'Fuzz\.cpp)' "$src" && ! compgen -G "$(dirname "$src")/*Fuzz.cpp" >/dev/null; then
      continue
    fi
    grep -o 'talvik_fuzzer([A-Za-z0-9_]*' "$src" | cut -d'(' -f2
  done
}

# Largest input per target: enough for its format, small enough to keep each input cheap.
fuzz_max_len() {
  case $1 in
    trendview_history_fuzzer) echo 8192 ;;
    base_lzma_fuzzer|base_language_fuzzer) echo 4096 ;;
    plugins_report_workbook_fuzzer) echo 16384 ;;
    *) echo 2048 ;;
  esac
}

# A number from libFuzzer's final statistics ("stat::<name>: <n>") in a log; 0 when absent.
fuzz_stat() {
  grep -o "stat::$2: *[0-9]*" "$1" | grep -o '[0-9]*$' | tail -1 || true
}

# Findings a run left in its folder: crash-*, leak-*, timeout-*, oom-* files.
fuzz_findings() {
  ls "$1"/crash-* "$1"/leak-* "$1"/timeout-* "$1"/oom-* 2>/dev/null || true
}

# AddressSanitizer's default quarantine holds 256 MB of freed memory; the readers free large
# buffers (xerces-c's, zlib's) on every input, so that much quarantine kept re-faulting pages and
# halved the pace (the .msd target: 1,400 inputs/s and 527 MB with it, 4,300 and 97 MB with
# 16 MB). A use after free is still caught within the last 16 MB freed, ample for one input.
# Each allocation keeps only its caller's frame: the frame-pointer walk through Qt, built without
# frame pointers, reads stray words as return addresses, so nearly every allocation stored a new
# "stack" and the store's look-ups grew slower over a long run (the .msd target: 3,500 -> 5,900
# inputs per CPU-second over 150 s, 159 -> 108 MB). A finding's report still shows where the
# faulty access was; its input, run by the target alone, shows full allocation stacks.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16:malloc_context_size=1}
