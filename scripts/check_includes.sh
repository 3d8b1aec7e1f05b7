#!/usr/bin/env bash
# Fails when a source file includes a header of a folder above its own. The folders, lowest first:
#   platform -> channel -> feeds -> blog, transfer -> shell -> app
# A folder may include its own headers and those of any folder below it; blog and transfer stand side by
# side and do not include each other. An include never climbs with "../", and a unit of tidewell_core (the
# logic, no widgets) never includes a Qt Widgets header or a window's header (a .ui form, a file that
# builds into tidewell_gui).
set -euo pipefail
cd "$(dirname "$0")/.."

rank() {
    case "$1" in
    platform) echo 0 ;;
    channel) echo 1 ;;
    feeds) echo 2 ;;
    blog | transfer) echo 3 ;;
    shell) echo 4 ;;
    app) echo 5 ;;
    *) echo -1 ;;
    esac
}

status=0
while IFS= read -r file; do
    folder=$(echo "$file" | cut -d/ -f2)
    own=$(rank "$folder")
    [ "$own" -ge 0 ] || continue
    while IFS=: read -r line target; do
        to=$(rank "$target")
        [ "$to" -ge 0 ] || continue
        if [ "$to" -gt "$own" ] || { [ "$to" -eq "$own" ] && [ "$target" != "$folder" ]; }; then
            echo "$file:$line: includes $target/ from $folder/ (folder order: platform -> channel -> feeds -> blog, transfer -> shell -> app)"
            status=1
        fi
    done < <(grep -n -o -E '^#include "[a-z]+/' "$file" | sed -E 's/^([0-9]+):#include "([a-z]+)\//\1:\2/')
done < <(find src -name '*.h' -o -name '*.cpp' | sort)

# Includes that climb out of the source root's own naming.
while IFS= read -r hit; do
    echo "$hit: includes with \"../\"; name the header from src/ (\"folder/header.h\")"
    status=1
done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][^">]*\.\./' -r src tests bench --include='*.h' --include='*.cpp' || true)

# The files each library (or executable) is built from, as the CMake files list them.
library_files() {
    for cmake in src/*/CMakeLists.txt; do
        awk -v lib="$1" -v dir="$(dirname "$cmake")" '
            $0 ~ "(target_sources|add_executable)\\(" lib "[ )]" { inside = 1 }
            inside { for (i = 1; i <= NF; i++) if ($i ~ /\.(h|cpp|ui)\)?$/) { f = $i; sub(/\)$/, "", f); print dir "/" f } }
            inside && /\)/ { inside = 0 }' "$cmake"
    done | sort -u
}
gui=$(library_files tidewell_gui)
# Every class header of Qt Widgets, so that a widget not named below is caught as well.
widgets_dir=$(qtpaths6 --query QT_INSTALL_HEADERS 2>/dev/null || true)/QtWidgets
is_widget_header() {
    case "$1" in
    QtWidgets | QtWidgets/* | QWidget | QDialog | QMainWindow | QMessageBox | QFileDialog | QApplication | \
        QAbstractButton | QPushButton | QLabel | QLineEdit | QComboBox | QTreeView | QTreeWidget | QMdiArea | \
        QMdiSubWindow | QMenu | QAction | QTextEdit | QUndoStack | QUndoCommand | ui_*)
        return 0
        ;;
    esac
    [[ "$1" != */* && -d "$widgets_dir" && -e "$widgets_dir/$1" ]]
}
# The logic: tidewell_core and tidewell-cli, which links nothing else.
while IFS= read -r file; do
    while IFS=: read -r line header; do
        if is_widget_header "$header"; then
            echo "$file:$line: a logic unit includes <$header> (widgets and windows belong in tidewell_gui)"
            status=1
        fi
        # A header named without its folder is the one beside the including file.
        if [[ "$header" != */* ]]; then
            beside="${file#src/}"
            header="${beside%/*}/$header"
        fi
        if [[ "$header" == */*.h ]] && grep -qx "src/${header%.h}.h" <<<"$gui"; then
            echo "$file:$line: a logic unit includes the window header $header"
            status=1
        fi
    done < <(grep -n -o -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^>"]+' "$file" |
        sed -E 's/^([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]/\1:/')
done < <({ library_files tidewell_core; library_files tidewell-cli; } | grep -E '\.(h|cpp)$' | sort -u)
exit $status
