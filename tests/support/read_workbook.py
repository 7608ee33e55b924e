#!/usr/bin/python3
"""Dumps a workbook as JSON, read by openpyxl: a second opinion on what our writer produced.

Usage: read_workbook.py WORKBOOK

Output (ASCII only; other characters as \\u escapes):
{"active": title of the active sheet,
 "sheets": [{"title": ..., "kind": "worksheet" or "chartsheet", "selected": tab selected,
             "column_a_halign": horizontal alignment of column A's own format, or null,
             "cells": [{"ref": "A1", "type": "n"|"s"|"b"|"e"|"d", "value": ...,
                        "halign": alignment (column A cells only, may be null)}]}]}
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
    return entry


def sheet_entry(sheet):
    if isinstance(sheet, Chartsheet):
        return {"title": sheet.title, "kind": "chartsheet", "selected": False,
                "column_a_halign": None, "cells": []}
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
