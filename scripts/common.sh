# Shared by run.sh and test.sh: install what is missing, then configure and build.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

PACKAGES=(cmake ninja-build g++ pkgconf qt6-base-dev qt6-serialport-dev libqt6svg6 libboost-dev
  libxerces-c-dev libsqlite3-dev lzma-dev libsimpleini-dev libgtest-dev libgmock-dev
  libbenchmark-dev clang-14 lld-14 libfuzzer-14-dev libclang-rt-14-dev ccache xvfb xauth
  fonts-dejavu-core util-linux libzip-dev python3-openpyxl locales)

# The locale whose decimal separator is a comma: the tests of number reading switch to it to show
# that numbers in files and fields are read with a full stop whatever the user's locale says.
COMMA_LOCALE=de_DE.UTF-8
# The second one, the Russian edition's users': CI runs the tests of typed numbers under it.
COMMA_LOCALE_RU=ru_RU.UTF-8

install_packages() {
  install_missing_packages
  ensure_comma_locale
}

# Generates COMMA_LOCALE and COMMA_LOCALE_RU once (needs root, or sudo); without them those tests
# skip with a message.
ensure_comma_locale() {
  local sudo="" name
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  for name in "$COMMA_LOCALE" "$COMMA_LOCALE_RU"; do
    locale -a 2>/dev/null | grep -qix "${name%.UTF-8}.utf8" && continue
    echo "Generating the locale $name"
    $sudo localedef -i "${name%.UTF-8}" -f UTF-8 "$name" ||
      echo "Could not generate $name: the comma-decimal tests will skip"
  done
}

install_missing_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# ccache hits across fresh clones only with these two.
export CCACHE_BASEDIR="$ROOT"
export CCACHE_NOHASHDIR=1
# The four builds of a CI run (ThreadSanitizer, fuzz, AddressSanitizer, and the run script's) hold
# more than ccache's default 5 GB: at that size a second run found little of the first.
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-20G}
# The test programs compile with a precompiled header, which ccache caches only with these.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime

# configure_build <build-dir> [cmake options...]
configure_build() {
  local dir=$1; shift
  cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
        -DCMAKE_C_COMPILER_LAUNCHER=ccache "$@" >/dev/null
}

# Jobs at once (compiles, test programs, fuzz targets): TALVIK_JOBS when set (a whole number
# above 0), else one per processor.
# On a shared or small machine, TALVIK_JOBS=2 bash scripts/run.sh keeps the build from taking
# every core.
parallel_jobs() {
  local n=${TALVIK_JOBS:-}
  if [ -z "$n" ]; then
    nproc
  elif [[ "$n" =~ ^[1-9][0-9]*$ ]]; then
    echo "$n"
  else
    echo "TALVIK_JOBS must be a whole number above 0, not '$n'" >&2
    return 1
  fi
}
parallel_jobs >/dev/null || exit 2

# Test programs at once. They mostly wait, on the simulated line and on their own workers, and
# their waits sleep rather than spin, so four per processor keep the processors busy; at most 16,
# which the sanitizer builds' memory allows on every machine CI uses.
waiting_jobs() {
  local n=$((4 * $(parallel_jobs)))
  echo $((n > 16 ? 16 : n))
}

# The sanitizer and fuzz builds use clang: it compiles the instrumented test programs in a third
# of GCC's time, and libFuzzer needs it anyway.
CLANG=(-DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14)
