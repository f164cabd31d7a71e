#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_packages

BUILD="$ROOT/build/release"
configure_build "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALVIK_TESTS=OFF -DTALVIK_BENCH=OFF
cmake --build "$BUILD" -j "$(jobs)"

if [ ! -x "$BUILD/bin/Talvik" ]; then
  echo "Built everything under $BUILD/bin; the program itself is not built yet."
  exit 0
fi
exec "$BUILD/bin/Talvik" "$@"
