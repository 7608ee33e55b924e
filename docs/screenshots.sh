#!/usr/bin/env bash
# Remakes the README's pictures, docs/open-dialog.png, docs/error-window.png,
# docs/warnings-window.png, docs/remedy-window.png, docs/saved-window.png and
# docs/settings-window.png, from the built
# program on an X server of its own (Xvfb), driven with xdotool as the window tests drive it.
# Usage: docs/screenshots.sh [BUILD_FOLDER]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
program="$(realpath "${1:-build}/column-summary")"

work="$(mktemp -d)"
server=""
finish() {
    [ -n "$server" ] && kill "$server" 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT

# The exports sit in the home folder, which the dialog's path bar shows as a house.
exports="$work/home/Exports"
mkdir -p "$exports" "$work/runtime" "$work/home/.config/column-summary"
# An office's settings, for the settings window to show.
printf '# Our office: limits of the design code, sections named C300X600\nlimits = 0.8,4\ndimensions-anywhere = yes\n' \
    >"$work/home/.config/column-summary/settings.ini"
chmod 700 "$work/runtime"
cp examples/columns.xlsx "$exports/Tower-A columns.xlsx"
cp examples/columns.xlsx "$exports/OLD-TOWER.XLS"
printf 'Story,Label,Section\n' >"$exports/notes.txt"
printf 'not a workbook\n' >"$exports/broken.xlsx"
/usr/bin/python3 docs/screenshot-exports.py "$exports"

exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null & echo $! >"$work/server")
read -r -t 30 display <&3
server="$(cat "$work/server")"
export DISPLAY=":$display" GDK_BACKEND=x11 NO_AT_BRIDGE=1 GTK_USE_PORTAL=0
export GSETTINGS_BACKEND=memory HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" LC_ALL=C.UTF-8
unset DBUS_SESSION_BUS_ADDRESS XDG_CONFIG_HOME
# The dialog starts in the folder of the workbook chosen last.
printf '%s\n' "$exports" >"$work/home/.config/column-summary/last-folder"
# Started from the export folder, as from a file manager, so the sidebar names it.
docs="$PWD/docs"
cd "$exports"

window() { xdotool search --sync --onlyvisible --name "$1" | head -1; }
type_and_confirm() {
    xdotool windowfocus --sync "$1"
    sleep 1
    xdotool key ctrl+l
    sleep 1
    xdotool type --delay 20 "$2"
    sleep 1
    xdotool key Return
    sleep 1
}

# The dialog in the export folder, its list of filters open.
"$program" --no-open >/dev/null 2>&1 &
run=$!
dialog="$(window '^Open$')"
type_and_confirm "$dialog" "$exports/"
eval "$(xdotool getwindowgeometry --shell "$dialog")"
xdotool mousemove --window "$dialog" $((WIDTH - 106)) $((HEIGHT - 70)) click 1
sleep 1
import -window root -crop "${WIDTH}x${HEIGHT}+0+0" +repage "$docs/open-dialog.png"
xdotool key Escape
sleep 0.5
xdotool key Escape
wait "$run" || true

# The error window for a file that is not a workbook.
"$program" --no-open >/dev/null 2>&1 &
run=$!
type_and_confirm "$(window '^Open$')" "$exports/broken.xlsx"
error="$(window '^column-summary$')"
sleep 1
import -window "$error" "$docs/error-window.png"
xdotool windowfocus --sync "$error" key Escape
wait "$run" || true

# The settings window, showing the office's settings; closed with Escape, which saves nothing.
"$program" --edit-settings >/dev/null 2>&1 &
run=$!
settings="$(window '^column-summary settings$')"
sleep 1
import -window "$settings" "$docs/settings-window.png"
xdotool windowfocus --sync "$settings" key Escape
wait "$run" || true
# The warnings window and the error window with its remedy, as the desktop entry starts the
# program on a workbook.
shoot_desktop_run() {
    # Without the office's settings, whose --dimensions-anywhere would avoid the failure.
    "$program" --no-open --no-settings --desktop "$exports/$1" >/dev/null 2>&1 &
    run=$!
    shown="$(window '^column-summary$')"
    sleep 1
    import -window "$shown" "$docs/$2"
    xdotool windowfocus --sync "$shown" key Escape
    wait "$run" || true
}
shoot_desktop_run "Tower-B columns.xlsx" warnings-window.png
shoot_desktop_run "Tower-C columns.xlsx" remedy-window.png
# The saved-as window: a clean export, whose result no application is registered to open (the
# system's types and icons, and no applications).
mkdir -p "$work/data"
ln -s /usr/share/mime /usr/share/icons "$work/data/"
XDG_DATA_DIRS="$work/data" XDG_DATA_HOME="$work/data" \
    "$program" --no-settings --desktop "$exports/Tower-A columns.xlsx" >/dev/null 2>&1 &
run=$!
shown="$(window '^column-summary$')"
sleep 1
import -window "$shown" "$docs/saved-window.png"
xdotool windowfocus --sync "$shown" key Escape
wait "$run" || true
echo "docs/open-dialog.png docs/error-window.png docs/warnings-window.png" \
    "docs/remedy-window.png docs/saved-window.png docs/settings-window.png"
