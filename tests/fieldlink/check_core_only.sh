#!/usr/bin/env bash
# Fails when the link library reaches the widget stack: its link closure (ldd) holds Qt Widgets,
# Qt Gui, base or the platform's widget library, or one of its sources includes a header of those.
#
#   check_core_only.sh <libFieldlink.so> <QtWidgets include dir> <QtGui include dir>
#                      <platform widget header names, ';'-separated> <source dir or file>...
set -uo pipefail
lib=$1 widgets=$2 gui=$3 ui_names=$4
shift 4
fail=0

closure=$(ldd "$lib") || { echo "ldd failed on $lib"; exit 1; }
if grep -E 'lib(Qt6Widgets|Qt6Gui|base|platform_ui)\.so' <<<"$closure"; then
  echo "FAIL: $lib links the libraries above"
  fail=1
fi
echo "NEEDED of $(basename "$lib"):"
readelf -d "$lib" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/  \1/p'

ui_pattern="^platform/(${ui_names//;/|})\.h$"
while IFS= read -r file; do
  while IFS= read -r header; do
    bad=""
    case "$header" in
      base/logger/*) ;;
      base/*) bad="the widget base library" ;;
      QtWidgets/* | QtGui/*) bad="Qt Widgets or Qt Gui" ;;
    esac
    if [[ "$header" =~ $ui_pattern ]]; then
      bad="the platform's widget library"
    elif [[ "$header" == Q* && ( -e "$widgets/$header" || -e "$gui/$header" ) ]]; then
      bad="Qt Widgets or Qt Gui"
    fi
    if [ -n "$bad" ]; then
      echo "FAIL: $file includes $header ($bad)"
      fail=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]\([^>"]*\)[>"].*/\1/p' "$file")
done < <(find "$@" -type f \( -name '*.h' -o -name '*.cpp' \))

[ $fail -eq 0 ] && echo "the link library stands on Qt Core alone"
exit $fail
