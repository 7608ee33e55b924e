#!/usr/bin/env bash
# Remakes the README's pictures of the Windows program, docs/windows-open-dialog.png,
# docs/windows-error.png, docs/windows-warnings.png, docs/windows-remedy.png,
# docs/windows-saved.png and docs/windows-settings.png: column-summaryw.exe as the Start menu starts it, under Wine in a
# prefix of its own, on an X server of its own (Xvfb), driven with xdotool as the Wine tests
# drive it.
# The windows are shown in a Wine virtual desktop, which draws their frames and title bars.
# Wine's dialog and message box are Windows' classic ones; on Windows 10 and 11 the same calls
# show the current look.
# Usage: docs/windows-screenshots.sh [BUILD_FOLDER]   (default: build-windows)
set -euo pipefail
cd "$(dirname "$0")/.."
program="$(realpath "${1:-build-windows}/column-summaryw.exe")"
[ -f "$program" ] || { echo "no $program: scripts/build-windows makes it" >&2; exit 1; }
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine="$(command -v wine64)"
wineserver=/usr/lib/wine/wineserver
[ -x "$wineserver" ] || wineserver="$(command -v wineserver)"

work="$(mktemp -d)"
server=""
finish() {
    [ -d "$work/prefix" ] && "$wineserver" -k 2>/dev/null || true
    [ -n "$server" ] && kill "$server" 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT

mkdir -p "$work/prefix" "$work/home"

exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null & echo $! >"$work/server")
read -r -t 30 display <&3
server="$(cat "$work/server")"
export DISPLAY=":$display" WINEPREFIX="$work/prefix" WINEDEBUG=-all HOME="$work/home"
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" LANG=C.UTF-8 LC_ALL=C.UTF-8
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY
# A server for the whole run, and the prefix made on the display (see tests/windows/).
"$wineserver" -p
"$wine" wineboot -i >"$work/wine.log" 2>&1 || true
# The exports in a folder on drive C:, where a Windows user keeps them, so that the paths read
# as theirs would.
exports="$WINEPREFIX/drive_c/Projects/Tower A/Exports"
mkdir -p "$exports"
cp examples/columns.xlsx "$exports/Tower-A columns.xlsx"
cp tests/fixtures/xls/export.xls "$exports/OLD-TOWER.XLS"
printf 'Story,Label,Section\n' >"$exports/notes.txt"
printf 'not a workbook\n' >"$exports/broken.xlsx"
/usr/bin/python3 docs/screenshot-exports.py "$exports"
docs="$PWD/docs"
cd "$exports"
# The user's roaming application data, where the settings and the folder of the workbook chosen
# last are kept: the dialog starts in the export folder.
appdata="$("$wine" winepath -u "$("$wine" cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')" 2>/dev/null)"
mkdir -p "$appdata/column-summary"
printf 'C:\\Projects\\Tower A\\Exports\n' >"$appdata/column-summary/last-folder"

window() { xdotool search --sync --onlyvisible --name "$1" | head -1; }
# The dialog with the list of file types that drops out of its frame: that part of the screen.
# Wine puts the dialog at the virtual desktop's corner, the screen's corner, where xdotool
# gives its place right (it does not for windows elsewhere on a virtual desktop).
shoot_with_list() {
    local WIDTH HEIGHT X Y SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    import -window root -crop "${WIDTH}x$((HEIGHT + 8))+${X}+${Y}" +repage "$2"
}
start() {
    "$wine" explorer /desktop=column-summary,1024x640 "$program" --no-open >/dev/null 2>&1 &
}

# The dialog in the export folder, its list of file types open (Alt+T, then Alt+Down).
start
run=$!
dialog="$(window '^Open$')"
xdotool windowfocus --sync "$dialog"
sleep 1
xdotool key alt+t
sleep 0.5
xdotool key alt+Down
sleep 1
shoot_with_list "$dialog" "$docs/windows-open-dialog.png"
xdotool key Escape
sleep 0.5
xdotool key Escape
wait "$run" || true

# A window for an export typed into the dialog: the error window for a file that is not a
# workbook, the warnings window, and the error window with its remedy.
shoot_choice() {
    start
    run=$!
    dialog="$(window '^Open$')"
    xdotool windowfocus --sync "$dialog"
    sleep 1
    xdotool type --delay 30 "$1"
    xdotool key Return
    shown="$(window '^column-summary$')"
    sleep 1
    import -window "$shown" "$docs/$2"
    xdotool windowfocus --sync "$shown" key Escape
    wait "$run" || true
}
shoot_choice broken.xlsx windows-error.png
shoot_choice "Tower-B columns.xlsx" windows-warnings.png
shoot_choice "Tower-C columns.xlsx" windows-remedy.png

# The saved-as window: a clean export dropped on the program, whose result nothing in the
# prefix is registered to open.
# --desktop: the output is kept for a failure's sake, which gives the program standard streams.
"$wine" explorer /desktop=column-summary,1024x640 "$program" --desktop "C:\\Projects\\Tower A\\Exports\\Tower-A columns.xlsx" >"$work/saved.log" 2>&1 &
run=$!
shown="$(timeout 60 xdotool search --sync --onlyvisible --name '^column-summary$' | head -1)" ||
    { cat "$work/saved.log" >&2; exit 1; }
sleep 1
import -window "$shown" "$docs/windows-saved.png"
xdotool windowfocus --sync "$shown" key Escape
wait "$run" || true
rm -f "$exports/Tower-A columns-summary.xlsx"

# The settings window (the Start menu's "column-summary settings"), showing an office's
# settings in the user's roaming application data; closed with Escape, which saves nothing.
# On a desktop as tall as a small laptop's screen, where it shows all its rows: on a smaller one
# they scroll.
printf '# Our office: limits of the design code, sections named C300X600\r\nlimits = 0.8,4\r\ndimensions-anywhere = yes\r\n' \
    >"$appdata/column-summary/settings.ini"
"$wine" explorer /desktop=column-summary,1024x768 "$program" --edit-settings >/dev/null 2>&1 &
run=$!
settings="$(window '^column-summary settings$')"
sleep 1
import -window "$settings" "$docs/windows-settings.png"
xdotool windowfocus --sync "$settings" key Escape
wait "$run" || true
echo "docs/windows-open-dialog.png docs/windows-error.png docs/windows-warnings.png" \
    "docs/windows-remedy.png docs/windows-saved.png docs/windows-settings.png"
