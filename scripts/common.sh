# Shared by run.sh and test.sh: install what is missing, then configure and build.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

PACKAGES=(cmake ninja-build g++ pkgconf qt6-base-dev qt6-serialport-dev libqt6svg6 libboost-dev
  libxerces-c-dev libsqlite3-dev lzma-dev libsimpleini-dev libgtest-dev libgmock-dev
  libbenchmark-dev clang-14 libfuzzer-14-dev libclang-rt-14-dev ccache xvfb xauth
  fonts-dejavu-core util-linux libzip-dev python3-openpyxl)

install_packages() {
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

# configure_build <build-dir> [cmake options...]
configure_build() {
  local dir=$1; shift
  cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
        -DCMAKE_C_COMPILER_LAUNCHER=ccache "$@" >/dev/null
}

jobs() { nproc; }
