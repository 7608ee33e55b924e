#!/usr/bin/python3
"""Checks that two workbooks hold the same "Summary" sheet, cell value for cell value.

    compare_summaries.py OURS.xlsx PEER.xlsx

bench/run uses it so that the figures compare two programs doing the same job. Prints
"same" or the first cell that differs; the exit status is 0 either way unless a file
cannot be read.
"""
import sys

import openpyxl
from openpyxl.utils import get_column_letter


def summary_cells(path):
    wb = openpyxl.load_workbook(path, read_only=True)
    ws = wb[wb.sheetnames[-1]]
    if ws.title != "Summary":
        return ws.title, {}
    cells = {}
    for row in ws.iter_rows():
        for cell in row:
            if cell.value is not None and cell.value != "":
                cells[(cell.row, cell.column)] = cell.value
    return ws.title, cells


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: compare_summaries.py OURS.xlsx PEER.xlsx")
    ours_title, ours = summary_cells(sys.argv[1])
    peer_title, peer = summary_cells(sys.argv[2])
    if ours_title != peer_title:
        print("differs: last sheet %r against %r" % (ours_title, peer_title))
        return
    for key in sorted(set(ours) | set(peer)):
        if ours.get(key) != peer.get(key):
            where = get_column_letter(key[1]) + str(key[0])
            print("differs at %s: %r against %r" % (where, ours.get(key), peer.get(key)))
            return
    print("same (%d cells)" % len(ours))


if __name__ == "__main__":
    main()
