#!/usr/bin/env bash
# Remakes the README's picture of a summary, docs/summary.png: the built program summarises the
# bundled example with --limits, LibreOffice prints the result to PDF as it would to paper, and
# pdftoppm turns the summary's page into a PNG, trimmed to the table.
# Usage: docs/summary-picture.sh [BUILD_FOLDER]   (default: build)
# Needs soffice (Debian: libreoffice-calc-nogui), pdftoppm and pdfinfo (poppler-utils) and
# ImageMagick's convert. LibreOffice shows Calibri, the summary's font, as Carlito, its metric
# twin (fonts-crosextra-carlito); without it, it takes a wider font and the fitted columns look
# tight.
set -euo pipefail
cd "$(dirname "$0")/.."
program="$(realpath "${1:-build}/column-summary")"
for tool in soffice pdftoppm pdfinfo convert; do
    command -v "$tool" >/dev/null || { echo "summary-picture: $tool is not installed" >&2; exit 1; }
done
fc-match Calibri | grep -qi carlito ||
    echo "summary-picture: Carlito is not installed: the picture shows a wider font" >&2

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp examples/columns.xlsx "$work/columns.xlsx"
# One percentage below the lower limit (amber) and one above the upper (red).
"$program" --no-open --limits 1.2,1.9 -o "$work/summary.xlsx" "$work/columns.xlsx" \
    >"$work/run.log" 2>&1 || { cat "$work/run.log" >&2; exit 1; }

# A profile of its own, so that no user setting or running instance takes part.
HOME="$work" soffice --headless --norestore "-env:UserInstallation=file://$work/profile" \
    --convert-to pdf --outdir "$work" "$work/summary.xlsx" >"$work/soffice.log" 2>&1 ||
    { cat "$work/soffice.log" >&2; exit 1; }
# The summary is the last sheet, and fits on one page.
pages="$(pdfinfo "$work/summary.pdf" | awk '/^Pages:/ {print $2}')"
pdftoppm -png -r 110 -f "$pages" -l "$pages" -singlefile "$work/summary.pdf" "$work/page"
convert "$work/page.png" -trim +repage -bordercolor white -border 16 docs/summary.png
echo "docs/summary.png"
