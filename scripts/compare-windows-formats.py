#!/usr/bin/python3
"""Reads back what orin-collect.exe wrote under Wine with a reader of its own and compares it
with the collector's CSV table of the same reports (UTF-8 with its byte-order mark, comma):
a workbook with openpyxl, an SPSS or Stata file with R's haven (tests/collect/read-stats-file.R).
    compare-windows-formats.py workbook BOOK.xlsx TABLE.csv
    compare-windows-formats.py stats FILE.sav|FILE.dta TABLE.csv
Prints the first difference and exits 1 when they differ."""
import csv
import datetime
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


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


def unescaped(text):
    """A cell as read-stats-file.R escapes it (backslash, tab and line break)."""
    out, i = [], 0
    while i < len(text):
        if text[i] == "\\" and i + 1 < len(text):
            out.append({"t": "\t", "n": "\n"}.get(text[i + 1], text[i + 1]))
            i += 2
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def compare_stats(data, table):
    with tempfile.TemporaryDirectory() as scratch:
        dump = os.path.join(scratch, "dump.txt")
        subprocess.run(["Rscript", os.path.join(HERE, "..", "tests", "collect", "read-stats-file.R"),
                        data, dump], check=True)
        columns = {}
        with open(dump, encoding="utf-8") as lines:
            for line in lines:
                kind, name, *rest = line.rstrip("\n").split("\t")
                if kind == "cell":
                    columns.setdefault(name, []).append(unescaped(rest[1]))
                elif kind == "var":
                    columns.setdefault(name, [])
    want = table_rows(table)
    for c, name in enumerate(want[0]):
        if name not in columns:
            return f"no variable {name}"
        cells = columns[name]
        if len(cells) != len(want) - 1:
            return f"{len(cells)} cases, {len(want) - 1} rows in the table"
        for r, cell in enumerate(cells, start=1):
            text = want[r][c]
            cell = "" if cell == "NA" else cell
            if cell != text and not numbers_equal(cell, text):
                return f"case {r}, {name}: {cell!r} in the file, {text!r} in the table"
    return None


def main():
    kind, data, table = sys.argv[1:4]
    difference = {"workbook": compare_workbook, "stats": compare_stats}[kind](data, table)
    if difference:
        print(f"compare-windows-formats: {data}: {difference}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
