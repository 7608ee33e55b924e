#!/usr/bin/env bash
# Remakes the README's pictures of the drawing: the built program draws the bundled example's
# schedule (--bars 12,16,20,25,32 --drawing pdf,dxf), pdftoppm turns the PDF's first sheet into
# docs/drawing.png, and docs/draw-dxf.py draws the DXF as ezdxf reads it into
# docs/drawing-dxf.png.
# Usage: docs/drawing-pictures.sh [BUILD_FOLDER]   (default: build)
# Needs pdftoppm (poppler-utils) and /usr/bin/python3 with ezdxf and matplotlib (Debian:
# python3-ezdxf, python3-matplotlib; scripts/install-deps test installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
program="$(realpath "${1:-build}/column-summary")"
command -v pdftoppm >/dev/null || { echo "drawing-pictures: pdftoppm is not installed" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp examples/columns.xlsx "$work/columns.xlsx"
"$program" --no-open --no-settings --bars 12,16,20,25,32 --drawing pdf,dxf \
    -o "$work/columns-summary.xlsx" "$work/columns.xlsx" >"$work/run.log" 2>&1 ||
    { cat "$work/run.log" >&2; exit 1; }
pdftoppm -png -r 100 -f 1 -l 1 -singlefile "$work/columns-summary-schedule.pdf" docs/drawing
/usr/bin/python3 docs/draw-dxf.py "$work/columns-summary-schedule.dxf" docs/drawing-dxf.png 1400
echo docs/drawing.png docs/drawing-dxf.png
