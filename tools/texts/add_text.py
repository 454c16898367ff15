#!/usr/bin/env python3
"""Adds or updates interface texts in assets/datas/language.json.

    tools/texts/add_text.py KEY "English text" [KEY "English text" ...]

The interface is in English only, so every language column gets the English
text; a key that is there already has its row replaced in place. The table
stays one row a line. Safe to run from several shells at once (the file is
locked while it is rewritten).
"""
import fcntl
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.join(HERE, "..", "..", "assets", "datas", "language.json")
LANGUAGES = ["CN", "EN", "ES", "PT", "JA", "KR", "FR", "IT", "DE", "RU", "VN",
             "AR", "NL", "FI", "HI", "ID", "NO", "SV", "TH", "TR", "TC"]


def main(args):
    if not args or len(args) % 2:
        sys.exit(__doc__)
    pairs = list(zip(args[0::2], args[1::2]))
    with open(TABLE + ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        with open(TABLE, encoding="utf-8") as f:
            rows = json.load(f)
        index = {row["key"]: i for i, row in enumerate(rows)}
        for key, text in pairs:
            row = {"key": key, **{lang: text for lang in LANGUAGES}}
            if key in index:
                rows[index[key]] = row
            else:
                index[key] = len(rows)
                rows.append(row)
        body = ",\n".join("  " + json.dumps(row, ensure_ascii=False) for row in rows)
        temp = TABLE + ".new"
        with open(temp, "w", encoding="utf-8") as f:
            f.write("[\n" + body + "\n]\n")
        os.replace(temp, TABLE)


if __name__ == "__main__":
    main(sys.argv[1:])
