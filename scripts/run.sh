#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
#
#   bash scripts/run.sh               first run without hardware: the simulated loop (hartsim --demo)
#                                     and the program in a demo program folder of its own
#   bash scripts/run.sh /dev/ttyUSB0  the program on that serial port, in the normal program folder
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_packages

BUILD="$ROOT/build/release"
configure_build "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALVIK_TESTS=OFF -DTALVIK_BENCH=OFF
cmake --build "$BUILD" -j "$(parallel_jobs)"

BIN="$BUILD/bin"

# set_device_key <ini file> <key> <value>: [Device] key = value, the rest of the file kept.
set_device_key() {
  local file=$1 key=$2 value=$3 tmp
  tmp=$(mktemp)
  [ -f "$file" ] || : > "$file"
  awk -v key="$key" -v value="$value" '
    function put() { print key "=" value; done = 1 }
    /^[ \t]*\[.*\][ \t]*$/ {
      if (dev && !done) put()
      s = $0; gsub(/^[ \t]*\[[ \t]*|[ \t]*\][ \t]*$/, "", s)
      dev = (tolower(s) == "device")
      print; next
    }
    dev && tolower($0) ~ ("^[ \t]*" tolower(key) "[ \t]*=") { if (!done) put(); next }
    { print }
    END { if (!done) { if (!dev) print "[Device]"; put() } }
  ' "$file" > "$tmp" && cat "$tmp" > "$file"
  rm -f "$tmp"
}

# set_serial_port <ini file> <port> <name>: the port the program opens and the name its tree
# shows for it (the serial port dialog writes the port's friendly name there).
set_serial_port() {
  set_device_key "$1" SerialPort "$2"
  set_device_key "$1" SerialPortName "$3"
}
if [ ! -x "$BIN/Talvik" ]; then
  echo "Built everything under $BIN; the program itself is not built yet."
  exit 0
fi

if [ $# -ge 1 ] && [[ "$1" != -* ]]; then
  # A port name: the normal program folder, with that port in its settings.
  PORT=$1; shift
  SETTINGS="$BIN/VrSetting.ini"
  set_serial_port "$SETTINGS" "$PORT" "$(basename "$PORT")"
  exec "$BIN/Talvik" "$@"
fi

# First run without hardware. The demo program folder holds links to the built files and its own
# settings, so the user's own settings in bin/ are never touched.
DEMO="$BUILD/demo"
mkdir -p "$DEMO"
for entry in "$BIN"/*; do
  name=$(basename "$entry")
  case "$name" in
    VrSetting.ini|PelvarMeter.ini|Setting.ini|Log|data|Report) continue ;;
  esac
  ln -sfn "$entry" "$DEMO/$name"
done
mkdir -p "$DEMO/Log" "$DEMO/data" "$DEMO/Report"
# The program is started through the link in the demo folder: its program folder is where it
# was started from, so it finds the plug-ins and data there.
rm -f "$DEMO/Talvik"
cp "$BIN/Talvik" "$DEMO/Talvik"

LINK="$DEMO/hart-loop"
# The loop's commands (hartsim --help), such as "air 100" for the test bench's air source.
CONTROL="$DEMO/hart-control"
"$BIN/hartsim" --demo --link "$LINK" --control "$CONTROL" --quiet &
SIM=$!
trap 'kill "$SIM" 2>/dev/null; wait "$SIM" 2>/dev/null' EXIT
for _ in $(seq 1 100); do
  [ -L "$LINK" ] && break
  sleep 0.05
done
if [ ! -L "$LINK" ]; then
  echo "The simulated loop did not start." >&2
  exit 1
fi
set_serial_port "$DEMO/VrSetting.ini" "$LINK" "Simulated loop (hart-loop)"
echo "Simulated HART loop on $LINK (hartsim --demo); program folder $DEMO"
echo "Move its air source with: echo \"air 100\" > $CONTROL
"$DEMO/Talvik" "$@"
