#!/usr/bin/env python3
"""Builds the language table vardle-lang.tsv from the per-language column files.

Each column file columns/<code>.txt holds lines "<row><TAB><text>" in rising row order, UTF-8.
The rows of en.txt are the rows of the table. A column whose file is missing, or which lacks a
row, gets an empty entry there. A malformed line, a row out of order, a row that en.txt does not
have or a text with a tab in it stops the merge with a message naming file and line.

Output: one line per row, "<row>" and the ten texts in column order, tab-separated. A line break
inside a text stays written as the four characters \\n\\r.
"""
import argparse
import pathlib
import sys

CODES = ["en", "ru", "de", "fr", "es", "zh", "it", "cs", "ja", "ko"]
RUSSIAN_ONLY_ROWS = range(1060, 1065)
RUSSIAN = CODES.index("ru")


class MergeError(Exception):
    pass


def read_column(path):
    """Returns {row: text} of one column file, checking every line."""
    try:
        text = path.read_bytes().decode("utf-8")
    except UnicodeDecodeError as err:
        raise MergeError(f"{path}: not UTF-8 ({err})")
    if text.startswith("\ufeff"):
        text = text[1:]
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()  # the final line end
    entries = {}
    previous = -1
    for number, line in enumerate(lines, start=1):
        if line.endswith("\r"):
            line = line[:-1]  # saved with Windows line ends
        where = f"{path}:{number}"
        row_text, tab, entry = line.partition("\t")
        if not tab:
            raise MergeError(f"{where}: no tab between row number and text: {line!r}")
        if not row_text.isascii() or not row_text.isdigit():
            raise MergeError(f"{where}: row number is not a number: {row_text!r}")
        if "\t" in entry:
            raise MergeError(f"{where}: the text holds a tab: {entry!r}")
        if "\r" in entry or "\n" in entry:
            raise MergeError(f"{where}: a raw line break in the text; write it as \\n\\r")
        row = int(row_text)
        if row <= previous:
            raise MergeError(f"{where}: row {row} comes after row {previous}: rows must rise")
        previous = row
        entries[row] = entry
    return entries


def merge(columns_dir):
    """Returns (table lines, notes for the person running the merge)."""
    english_path = columns_dir / "en.txt"
    if not english_path.is_file():
        raise MergeError(f"{english_path}: missing; it names the rows of the table")
    columns = []
    notes = []
    for code in CODES:
        path = columns_dir / f"{code}.txt"
        if path.is_file():
            columns.append(read_column(path))
        else:
            columns.append({})
            notes.append(f"{code}: no column file, the column stays empty")
    rows = sorted(columns[0])
    known = set(rows)
    for code, entries in zip(CODES, columns):
        unknown = sorted(set(entries) - known)
        if unknown:
            raise MergeError(f"{code}.txt: rows that en.txt does not have: {unknown[:10]}")
        missing = len(known) - len(entries)
        if entries and missing:
            notes.append(f"{code}: {missing} rows missing, left empty")
    table = []
    for row in rows:
        texts = [entries.get(row, "") for entries in columns]
        if row in RUSSIAN_ONLY_ROWS:
            for index, code in enumerate(CODES):
                if index != RUSSIAN and texts[index]:
                    notes.append(f"{code}: row {row} is shown in Russian only; its text is dropped")
                    texts[index] = ""
        table.append("\t".join([str(row)] + texts))
    return table, notes


def main():
    here = pathlib.Path(__file__).resolve().parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--columns", type=pathlib.Path, default=here / "columns")
    parser.add_argument("--output", type=pathlib.Path, default=here / "vardle-lang.tsv")
    args = parser.parse_args()
    try:
        table, notes = merge(args.columns)
    except MergeError as err:
        print(f"merge-columns: {err}", file=sys.stderr)
        return 1
    for note in notes:
        print(f"merge-columns: {note}", file=sys.stderr)
    args.output.write_bytes(("\n".join(table) + "\n").encode("utf-8"))
    print(f"merge-columns: wrote {len(table)} rows to {args.output}", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
