#!/usr/bin/python3
"""Dumps a workbook as JSON, read by openpyxl: a second opinion on what our writer produced.

Usage: read_workbook.py WORKBOOK

Output (ASCII only; other characters as \\u escapes):
{"active": title of the active sheet,
 "sheets": [{"title": ..., "kind": "worksheet" or "chartsheet", "selected": tab selected,
             "column_a_halign": horizontal alignment of column A's own format, or null,
             "cells": [{"ref": "A1", "type": "n"|"s"|"b"|"e"|"d", "value": ...,
                        "halign": alignment (column A cells only, may be null),
                        "bold": font is bold, "fill": solid fill colour "FFRRGGBB" or null,
                        "number_format": the cell's number format ("General", "0.00")}],
             "layout": {"frozen": top-left cell of the frozen pane or null,
                        "orientation": page orientation or null,
                        "fit_to_page": sheetPr/pageSetUpPr fitToPage,
                        "fit_to_width", "fit_to_height": page setup numbers or null,
                        "print_title_rows": the print titles' rows ("$1:$1") or null,
                        "print_title_cols": the print titles' columns ("$A:$C") or null,
                        "header_left", "header_center", "header_right", "footer_left",
                        "footer_center", "footer_right": the odd pages' header and footer
                        sections' texts ("&F") or null,
                        "grid_lines": the cell grid is printed,
                        "widths": {column letter: width, for each column given one}},
             "merged": ["D2:F2", ...: the merged ranges, sorted]}]}
Cells are those holding a value (formula cells give their cached result), in row order.
"""

import json
import sys

import openpyxl
from openpyxl.chartsheet import Chartsheet


def cell_entry(cell):
    value = cell.value
    if isinstance(value, bool):
        kind = "b"
    elif isinstance(value, (int, float)):
        kind = "n"
        value = float(value)
    elif cell.data_type == "e":
        kind = "e"
    elif hasattr(value, "isoformat"):
        kind = "d"
        value = value.isoformat()
    else:
        kind = "s"
        value = str(value)
    entry = {"ref": cell.coordinate, "type": kind, "value": value}
    if cell.column == 1:
        entry["halign"] = cell.alignment.horizontal
    entry["bold"] = bool(cell.font.b)
    fill = cell.fill
    entry["fill"] = (fill.fgColor.rgb if fill is not None and fill.fill_type == "solid"
                     and isinstance(fill.fgColor.rgb, str) else None)
    entry["number_format"] = cell.number_format
    return entry


def layout_entry(sheet):
    setup = sheet.page_setup
    properties = sheet.sheet_properties.pageSetUpPr
    return {
        "frozen": sheet.freeze_panes,
        "orientation": setup.orientation,
        "fit_to_page": bool(properties is not None and properties.fitToPage),
        "fit_to_width": None if setup.fitToWidth is None else int(setup.fitToWidth),
        "fit_to_height": None if setup.fitToHeight is None else int(setup.fitToHeight),
        "print_title_rows": sheet.print_title_rows,
        "print_title_cols": sheet.print_title_cols,
        "header_left": sheet.oddHeader.left.text,
        "header_center": sheet.oddHeader.center.text,
        "header_right": sheet.oddHeader.right.text,
        "footer_left": sheet.oddFooter.left.text,
        "footer_center": sheet.oddFooter.center.text,
        "footer_right": sheet.oddFooter.right.text,
        "grid_lines": bool(sheet.print_options.gridLines),
        "widths": {letter: dimension.width
                   for letter, dimension in sorted(sheet.column_dimensions.items())
                   if dimension.customWidth},
    }


def sheet_entry(sheet):
    if isinstance(sheet, Chartsheet):
        return {"title": sheet.title, "kind": "chartsheet", "selected": False,
                "column_a_halign": None, "cells": [], "merged": [],
                "layout": {"frozen": None, "orientation": None, "fit_to_page": False,
                           "fit_to_width": None, "fit_to_height": None,
                           "print_title_rows": None, "grid_lines": False, "widths": {}}}
    cells = [cell_entry(cell)
             for row in sheet.iter_rows()
             for cell in row
             if cell.value is not None]
    column_a = sheet.column_dimensions["A"] if "A" in sheet.column_dimensions else None
    return {
        "title": sheet.title,
        "kind": "worksheet",
        "selected": bool(sheet.sheet_view.tabSelected),
        "column_a_halign": column_a.alignment.horizontal if column_a is not None else None,
        "cells": cells,
        "layout": layout_entry(sheet),
        "merged": sorted(str(r) for r in sheet.merged_cells.ranges),
    }


def main():
    if len(sys.argv) != 2:
        sys.stderr.write("usage: read_workbook.py WORKBOOK\n")
        return 2
    book = openpyxl.load_workbook(sys.argv[1], data_only=True)
    out = {"active": book.active.title if book.active is not None else None,
           "sheets": [sheet_entry(book[name]) for name in book.sheetnames]}
    json.dump(out, sys.stdout, ensure_ascii=True)
    sys.stdout.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
