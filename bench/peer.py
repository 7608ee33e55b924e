#!/usr/bin/python3
"""The same column summary, written the way an engineer would script it with openpyxl.

    peer.py WORKBOOK OUTPUT

Reads sheet 1 (elements of three rows from row 4; columns A, B, D and K), groups the
elements by label and saves the workbook with a "Summary" sheet added to OUTPUT. It is the
comparison point for bench/run, so it stays the plain script: a normal load, lists of
tuples, sorted() and the workbook's own save.
"""
import re
import sys

import openpyxl
from openpyxl.styles import Alignment


def to_int(value):
    if value is None or value == "":
        return 0
    return int(round(float(value)))


def to_text(value):
    if value is None:
        return ""
    if isinstance(value, float) and value.is_integer():
        return str(int(value))
    return str(value)


def dimensions(section):
    match = re.match(r"\s*(\d+(?:\.\d+)?)\s*[xX*]\s*(\d+(?:\.\d+)?)", section)
    if not match:
        raise ValueError("section %r does not begin with two dimensions" % section)
    return to_int(match.group(1)), to_int(match.group(2))


def percentage(critical, width, depth):
    value = round(critical / width / depth * 100, 2)
    return "%s %%" % ("%g" % value)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: peer.py WORKBOOK OUTPUT")
    source, target = sys.argv[1], sys.argv[2]

    wb = openpyxl.load_workbook(source)
    ws = wb.worksheets[0]

    # max_row counts cells that only carry a format; the table ends at the last row with a value.
    width = ws.max_column
    last = ws.max_row
    while last > 0 and all(ws.cell(row=last, column=c).value is None for c in range(1, width + 1)):
        last -= 1

    # One element per three rows: label, level, section, largest value of the three.
    elements = []
    for r in range(4, last + 1, 3):
        values = [to_int(ws.cell(row=r + i, column=11).value) for i in range(3)]
        elements.append(
            (
                to_text(ws.cell(row=r, column=2).value),
                to_text(ws.cell(row=r, column=1).value),
                to_text(ws.cell(row=r, column=4).value),
                max([0] + values),
            )
        )

    # Levels: one per run of equal keys, last read first (the export lists storeys top-down).
    levels = []
    previous = ""
    for label, level, section, value in reversed(elements):
        if level != previous:
            levels.append(level)
            previous = level

    # Sort by section, then label; equal keys keep reading order.
    elements.sort(key=lambda e: (e[2], e[0]))

    # Groups: runs of equal labels.
    groups = []
    for label, level, section, value in elements:
        if groups and groups[-1]["label"] == label:
            group = groups[-1]
            group["section"] = section
            group["members"].append((level, value))
            group["critical"] = max(group["critical"], value)
        else:
            groups.append(
                {"label": label, "section": section, "members": [(level, value)], "critical": value}
            )

    # Within each section, smallest critical value first.
    ordered = []
    start = 0
    for i in range(1, len(groups) + 1):
        if i == len(groups) or groups[i]["section"] != groups[start]["section"]:
            ordered.extend(sorted(groups[start:i], key=lambda g: g["critical"]))
            start = i
    groups = ordered

    summary = wb.create_sheet("Summary")
    n = len(levels)
    centre = Alignment(horizontal="center")
    summary.cell(row=1, column=1, value="S.No").alignment = centre
    summary.cell(row=1, column=2, value="COLUMN LABEL")
    summary.cell(row=1, column=3, value="SECTION")
    summary.cell(row=1, column=n + 5, value="CRITICAL")
    for j, level in enumerate(levels, start=1):
        summary.cell(row=1, column=3 + j, value=level)

    row = 1
    for number, group in enumerate(groups, start=1):
        row += 1
        if number > 1 and group["section"] != groups[number - 2]["section"]:
            row += 1
        width, depth = dimensions(group["section"])
        summary.cell(row=row, column=1, value=number).alignment = centre
        summary.cell(row=row, column=2, value=group["label"])
        summary.cell(row=row, column=3, value=group["section"])
        summary.cell(row=row, column=n + 5, value=group["critical"])
        summary.cell(row=row, column=n + 6, value=percentage(group["critical"], width, depth))
        for level, value in group["members"]:
            j = levels.index(level) + 1 if level in levels else n + 1
            summary.cell(row=row, column=3 + j, value=value)

    wb.active = len(wb.worksheets) - 1
    wb.save(target)
    print(target)


if __name__ == "__main__":
    main()
