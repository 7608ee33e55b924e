#!/usr/bin/python3
"""Writes the two exports the README's pictures of the desktop windows show, made from
examples/columns.xlsx by openpyxl:

  Tower-B columns.xlsx  a newer version's export, one field more before the areas (As in L),
                        its areas in cm2: the warnings window, offering --fields auto and
                        --units
  Tower-C columns.xlsx  sections named "C400X400" and the like: the error window, offering
                        --dimensions-anywhere

Usage: docs/screenshot-exports.py FOLDER
"""

import os
import sys

import openpyxl

EXAMPLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "examples",
                       "columns.xlsx")


def main():
    folder = sys.argv[1]
    book = openpyxl.load_workbook(EXAMPLE)
    sheet = book.worksheets[0]
    sheet.insert_cols(10)
    sheet.cell(2, 10).value = "Rebar%"
    for row in range(4, sheet.max_row + 1):
        sheet.cell(row, 10).value = 1.5
    sheet.cell(3, 11).value = "cm2"
    sheet.cell(3, 12).value = "cm2"
    book.save(os.path.join(folder, "Tower-B columns.xlsx"))

    book = openpyxl.load_workbook(EXAMPLE)
    sheet = book.worksheets[0]
    for row in range(4, sheet.max_row + 1):
        cell = sheet.cell(row, 4)
        if isinstance(cell.value, str):
            cell.value = "C" + cell.value
    book.save(os.path.join(folder, "Tower-C columns.xlsx"))


if __name__ == "__main__":
    main()
