#!/bin/sh
# Every room of src/ includes only the rooms below it, and the cores (calc, data, sky) nothing of
# Qt Widgets. The build refuses such an include in a source file; this also catches one in a
# header that no source file of its own room includes.
# Usage: rooms.sh <source folder>
set -eu
src=$1/src
status=0
check() { # room, the rooms it may include
    room=$1
    shift
    allowed=" $room $* "
    for file in $(find "$src/$room" -name '*.h' -o -name '*.cpp'); do
        for included in $(sed -n 's/^#include "\([a-z]*\)\/.*/\1/p' "$file"); do
            case "$allowed" in
            *" $included "*) ;;
            *) echo "${file#"$src"/} includes $included/, which lies above it" >&2; status=1 ;;
            esac
        done
    done
}
check calc
check data calc
check sky data calc
check desktop calc
check settingswindow desktop data calc
check equipmentwindow settingswindow desktop data calc
check frameview equipmentwindow settingswindow desktop sky data calc
check app frameview equipmentwindow settingswindow desktop sky data calc
widgets=$(grep -rlE '#include <(QtWidgets/|QWidget|QApplication|QDialog|QLabel|QLineEdit|QPainter)' \
    "$src/calc" "$src/data" "$src/sky" || true)
[ -z "$widgets" ] || { echo "Qt Widgets in a core room: $widgets" >&2; status=1; }
exit $status
