#!/usr/bin/env python3
"""Tests of extras/lang/merge-columns.py on small column folders. Argument: the script's path."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

SCRIPT = None


def run_merge(files):
    """Writes `files` ({name: text or bytes}) to a column folder and merges them.

    Returns (exit code, table text or None, stderr)."""
    with tempfile.TemporaryDirectory() as folder:
        columns = pathlib.Path(folder) / "columns"
        columns.mkdir()
        for name, text in files.items():
            (columns / name).write_bytes(text if isinstance(text, bytes) else text.encode("utf-8"))
        output = pathlib.Path(folder) / "table.tsv"
        done = subprocess.run([sys.executable, SCRIPT, "--columns", str(columns), "--output", str(output)],
                              capture_output=True, text=True)
        table = output.read_text(encoding="utf-8") if output.exists() else None
        return done.returncode, table, done.stderr


ENGLISH = "0\tNew Player\n76\tChanged!\\n\\rNew name: \n1063\t\n"


class MergeColumns(unittest.TestCase):
    def test_columns_go_in_language_order_and_missing_ones_stay_empty(self):
        code, table, _ = run_merge({
            "en.txt": ENGLISH,
            "ru.txt": "0\tНовый игрок\n76\tИзменено!\\n\\rНовое имя: \n1063\tWINDOWS. LOCAL GAMES WITH PC\n",
            "ko.txt": "76\t변경!\\n\\r새 이름: \n",
        })
        self.assertEqual(code, 0)
        self.assertEqual(table.split("\n"), [
            "0\tNew Player\tНовый игрок" + "\t" * 8,
            "76\tChanged!\\n\\rNew name: \tИзменено!\\n\\rНовое имя: " + "\t" * 7 + "\t변경!\\n\\r새 이름: ",
            "1063\t\tWINDOWS. LOCAL GAMES WITH PC" + "\t" * 8,
            "",
        ])

    def test_windows_line_ends_and_byte_order_mark_are_accepted(self):
        code, table, _ = run_merge({"en.txt": ENGLISH, "de.txt": "\ufeff0\tNeuer Spieler\r\n"})
        self.assertEqual(code, 0)
        self.assertEqual(table.split("\n")[0].split("\t")[3], "Neuer Spieler")

    def test_text_outside_russian_in_a_russian_only_row_is_dropped_with_a_note(self):
        code, table, err = run_merge({"en.txt": ENGLISH, "de.txt": "1063\tDeutsch\n"})
        self.assertEqual(code, 0)
        self.assertNotIn("Deutsch", table)
        self.assertIn("1063", err)

    def test_faults_stop_the_merge_and_name_the_line(self):
        cases = {
            "no tab": ("de.txt", "0\tNeuer Spieler\n76 Geändert\n", "de.txt:2"),
            "row not a number": ("de.txt", "O\tNeuer Spieler\n", "de.txt:1"),
            "row out of order": ("fr.txt", "76\tx\n0\ty\n", "fr.txt:2"),
            "repeated row": ("fr.txt", "0\tx\n0\ty\n", "fr.txt:2"),
            "tab inside text": ("it.txt", "0\tNuovo\tgiocatore\n", "it.txt:1"),
            "empty line": ("cs.txt", "0\tx\n\n76\ty\n", "cs.txt:2"),
            "row unknown to English": ("ja.txt", "5\tx\n", "ja.txt"),
            "not UTF-8": ("zh.txt", b"0\t\xff\xfe\n", "zh.txt"),
        }
        for name, (file, text, where) in cases.items():
            with self.subTest(name):
                code, table, err = run_merge({"en.txt": ENGLISH, file: text})
                self.assertEqual(code, 1)
                self.assertIsNone(table, "no table is written on a fault")
                self.assertIn(where, err)

    def test_missing_english_column_is_a_fault(self):
        code, table, err = run_merge({"ru.txt": "0\tНовый игрок\n"})
        self.assertEqual(code, 1)
        self.assertIsNone(table)
        self.assertIn("en.txt", err)


if __name__ == "__main__":
    SCRIPT = sys.argv.pop(1)
    unittest.main()
