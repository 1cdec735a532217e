#!/usr/bin/python3
"""Reads back what orin-collect.exe wrote under Wine with a reader of its own and compares it
with the collector's CSV table of the same reports (UTF-8 with its byte-order mark, comma).
    compare-windows-formats.py workbook BOOK.xlsx TABLE.csv
Prints the first difference and exits 1 when they differ."""
import csv
import datetime
import sys


def table_rows(path):
    with open(path, encoding="utf-8-sig", newline="") as table:
        return list(csv.reader(table))


def shown(value):
    """A cell as the CSV table writes it."""
    if value is None:
        return ""
    if isinstance(value, datetime.datetime):
        # A date cell is a whole day; a time cell lands on the spreadsheet's day zero.
        if value.time() == datetime.time(0):
            return value.date().isoformat()
        return value.time().isoformat(timespec="seconds")
    if isinstance(value, datetime.time):
        return value.isoformat(timespec="seconds")
    if isinstance(value, float) and value.is_integer():
        return str(int(value))
    return str(value)


def numbers_equal(cell, text):
    try:
        return abs(float(cell) - float(text)) < 1e-9
    except ValueError:
        return False


def compare_workbook(book, table):
    import openpyxl

    sheet = openpyxl.load_workbook(book, read_only=True).worksheets[0]
    got = [[shown(v) for v in row] for row in sheet.iter_rows(values_only=True)]
    want = table_rows(table)
    if len(got) != len(want):
        return f"{len(got)} rows in the workbook, {len(want)} in the table"
    for r, (got_row, want_row) in enumerate(zip(got, want), start=1):
        got_row += [""] * (len(want_row) - len(got_row))
        for c, (cell, text) in enumerate(zip(got_row, want_row), start=1):
            if cell != text and not numbers_equal(cell, text):
                return f"row {r}, column {c} ({want[0][c - 1]}): {cell!r} in the workbook, {text!r} in the table"
    return None


def main():
    kind, data, table = sys.argv[1:4]
    difference = {"workbook": compare_workbook}[kind](data, table)
    if difference:
        print(f"compare-windows-formats: {data}: {difference}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
