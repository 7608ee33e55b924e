#!/usr/bin/env bash
# Remakes the README's pictures of a summary, docs/summary.png, and of a printed schedule page,
# docs/schedule.png: the built program summarises the bundled example with --limits (and once
# more with --bars, the code from its title), LibreOffice prints each result to PDF as it would to paper, and
# pdftoppm turns the last sheet's page into a PNG: the summary's trimmed to the table, the
# schedule's the whole page with its header and footer.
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

"$program" --no-open --bars 12,16,20,25,32 -o "$work/schedule.xlsx" \
    "$work/columns.xlsx" >"$work/run.log" 2>&1 || { cat "$work/run.log" >&2; exit 1; }

# The last page of a result printed to PNG at `work/NAME.png`; the last sheet fits on one page.
last_page() {
    # A profile of its own, so that no user setting or running instance takes part.
    HOME="$work" soffice --headless --norestore "-env:UserInstallation=file://$work/profile" \
        --convert-to pdf --outdir "$work" "$work/$1.xlsx" >"$work/soffice.log" 2>&1 ||
        { cat "$work/soffice.log" >&2; exit 1; }
    pages="$(pdfinfo "$work/$1.pdf" | awk '/^Pages:/ {print $2}')"
    pdftoppm -png -r "$2" -f "$pages" -l "$pages" -singlefile "$work/$1.pdf" "$work/$1"
}
last_page summary 110
convert "$work/summary.png" -trim +repage -bordercolor white -border 16 docs/summary.png
echo "docs/summary.png"
# The page as printed, its edge drawn: the header names the file and the sheet, the footer
# counts the pages.
last_page schedule 80
convert "$work/schedule.png" -bordercolor '#b0b0b0' -border 1 docs/schedule.png
echo "docs/schedule.png"
