#!/usr/bin/env python3
"""Reads a precision test report with openpyxl, a reader independent of the program, and checks
it against the template it was filled from and the cells the test expects.

    precision_report_check.py <template.xlsx> <report.xlsx> <expected.json>

expected.json maps cell names to [type, value], type one of "str", "int", "float"; floats are
compared in single precision. Every other cell must hold what the template holds, with the same
type and number format. Prints what differs and exits 1 when anything does.
"""
import json
import struct
import sys

import openpyxl


def single(value):
    return struct.unpack("f", struct.pack("f", value))[0]


def cells(sheet):
    out = {}
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is not None or cell.has_style:
                out[cell.coordinate] = cell
    return out


def main():
    template_path, report_path, expected_path = sys.argv[1:4]
    with open(expected_path, encoding="utf-8") as f:
        expected = json.load(f)
    template = openpyxl.load_workbook(template_path)["sheet1"]
    report_book = openpyxl.load_workbook(report_path)
    report = report_book["sheet1"]
    problems = []

    for name, (kind, value) in expected.items():
        got = report[name].value
        if type(got).__name__ != kind:
            problems.append(f"{name}: type {type(got).__name__} ({got!r}), expected {kind} ({value!r})")
        elif kind == "float" and single(got) != single(value):
            problems.append(f"{name}: {got!r}, expected {value!r}")
        elif kind != "float" and got != value:
            problems.append(f"{name}: {got!r}, expected {value!r}")

    before = cells(template)
    after = cells(report)
    for name in sorted(set(before) | set(after)):
        if name in expected:
            continue
        old = before.get(name)
        new = after.get(name)
        old_value = old.value if old is not None else None
        new_value = new.value if new is not None else None
        if old_value != new_value or type(old_value) is not type(new_value):
            problems.append(f"{name}: template {old_value!r}, report {new_value!r}")
        elif old is not None and new is not None and old.number_format != new.number_format:
            problems.append(f"{name}: number format {old.number_format} became {new.number_format}")
    if [m.coord for m in template.merged_cells.ranges] != [m.coord for m in report.merged_cells.ranges]:
        problems.append("merged cells differ")
    for name in expected:
        if name in before and before[name].number_format != report[name].number_format:
            problems.append(f"{name}: number format {before[name].number_format} became {report[name].number_format}")

    for p in problems:
        print(p)
    print(f"{len(expected)} cells checked, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
