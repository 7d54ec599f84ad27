#!/usr/bin/env python3
"""Writes the guide's table of step pictures into assets/pictures.json.

The table is the "steps" object at the top of assets/pictures.json: one line per step, in chain
order, with the hint pictures NEXT walks and the answer pictures with their markers:

  "Tongs": {"hint": ["wTongsA0", ...], "answer": [["wTongsA0", "F", 200, 400, 169, -30], ...]},

An answer entry is [picture] (no marker), [picture, "M", w, h, x, y] (a rectangle fitted to the
picture) or [picture, "F", w, h, x, y] (a rectangle the game fixes, the shot aimed to match).

Two uses:
  tools/guide_table.py --from-rows
      builds the whole table from the C++ rows of src/guide/HintButton.cpp and AnswerButton.cpp
      (Pic(&A::wField, i) rows with M()/F() rectangles) and the picture fields that
      assets/scenes/main/GuideMenuButtons.json fills: the form the guide had before the table.
  tools/guide_table.py --markers-from FILE
      takes only the rectangles of the answer rows in FILE (an AnswerButton.cpp in the row form,
      e.g. `git show BRANCH:src/guide/AnswerButton.cpp > FILE` for a branch that re-fitted a few)
      and writes them over the table's, matched by step and position; pictures stay as they are.
"""
import argparse
import json
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
PICTURES = ROOT / "assets/pictures.json"
SCENE = ROOT / "assets/scenes/main/GuideMenuButtons.json"
HINT_ROWS = ROOT / "src/guide/HintButton.cpp"
ANSWER_ROWS = ROOT / "src/guide/AnswerButton.cpp"

ROW = re.compile(r"^\s*\{Step::(\w+), \{(.*)\}\},\s*$", re.M)
PIC = re.compile(r"Pic\(&[AH]::(\w+)(?:, (\d+))?\)")
ANSWER = re.compile(r"\{Pic\(&A::(\w+)(?:, (\d+))?\), (kNone|([MF])\(([-\d., ]+)\))\}")


def Rows(text, where):
    rows = [(m.group(1), m.group(2)) for m in ROW.finditer(text)]
    if not rows:
        sys.exit(f"{where}: no {{Step::Name, {{...}}}} rows (the table in {PICTURES.name} is the "
                 "source now; --markers-from takes the rectangles of a file that has rows)")
    return rows


def AnswerEntries(body):
    """(field, index, marker) per picture; marker is None or [kind, w, h, x, y]."""
    out = []
    for m in ANSWER.finditer(body):
        marker = None
        if m.group(4):
            marker = [m.group(4)] + [Number(v) for v in m.group(5).split(",")]
        out.append((m.group(1), m.group(2), marker))
    return out


def Number(text):
    value = float(text)
    return int(value) if value.is_integer() else value


def SceneFields(kind):
    lines = [l for l in SCENE.read_text().splitlines() if not l.lstrip().startswith("//")]
    found = []

    def Walk(node):
        if isinstance(node, dict):
            if node.get("type") == kind:
                found.append(node)
            for v in node.values():
                Walk(v)
        elif isinstance(node, list):
            for v in node:
                Walk(v)

    Walk(json.loads("\n".join(lines)))
    if len(found) != 1:
        sys.exit(f"{SCENE}: expected one {kind} component, found {len(found)}")
    return found[0]


def Resolve(fields, field, index, where):
    value = fields.get(field)
    if not index:
        if not isinstance(value, str):
            sys.exit(f"{where}: {field} is not a single picture in the scene")
        return value
    if not isinstance(value, list) or int(index) >= len(value):
        sys.exit(f"{where}: {field}[{index}] is not in the scene")
    return value[int(index)]


def FromRows():
    hints = SceneFields("HintButton")
    answers = SceneFields("AnswerButton")
    table = {}
    for step, body in Rows(HINT_ROWS.read_text(), HINT_ROWS):
        names = [Resolve(hints, f, i, f"hint {step}") for f, i in PIC.findall(body)]
        table[step] = {"hint": names, "answer": []}
    for step, body in Rows(ANSWER_ROWS.read_text(), ANSWER_ROWS):
        if step not in table:
            sys.exit(f"answer {step}: the step has no hint row")
        for field, index, marker in AnswerEntries(body):
            name = Resolve(answers, field, index, f"answer {step}")
            table[step]["answer"].append([name] + (marker or []))
    return table


def ReadTable(text):
    data = json.loads(text)
    if "steps" not in data:
        sys.exit(f"{PICTURES}: no \"steps\" table to update")
    return data["steps"]


def MarkersFrom(table, rows_file):
    changed = 0
    for step, body in Rows(pathlib.Path(rows_file).read_text(), rows_file):
        if step not in table:
            sys.exit(f"{rows_file}: step {step} is not in the table")
        entries = AnswerEntries(body)
        answer = table[step]["answer"]
        if len(entries) != len(answer):
            sys.exit(f"{rows_file}: {step} has {len(entries)} answer pictures, the table "
                     f"{len(answer)}")
        for i, (_, _, marker) in enumerate(entries):
            entry = [answer[i][0]] + (marker or [])
            changed += entry != answer[i]
            answer[i] = entry
    print(f"{changed} answer pictures changed")
    return table


def Line(value):
    return json.dumps(value, ensure_ascii=False)


def TableText(table):
    lines = ['  "steps": {']
    for n, (step, row) in enumerate(table.items()):
        answer = ", ".join(Line(a) for a in row["answer"])
        end = "," if n + 1 < len(table) else ""
        lines.append(f'    {Line(step)}: {{"hint": {Line(row["hint"])}, "answer": [{answer}]}}{end}')
    lines.append("  },")
    return lines


def Write(table, text):
    lines = text.splitlines()
    if '  "steps": {' in lines:
        start = lines.index('  "steps": {')
        end = lines.index("  },", start)
        lines[start:end + 1] = TableText(table)
    else:
        lines[1:1] = TableText(table)
    out = "\n".join(lines) + "\n"
    json.loads(out)
    PICTURES.write_text(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    group = parser.add_mutually_exclusive_group(required=True)
    group.add_argument("--from-rows", action="store_true")
    group.add_argument("--markers-from", metavar="FILE")
    args = parser.parse_args()
    text = PICTURES.read_text()
    table = FromRows() if args.from_rows else MarkersFrom(ReadTable(text), args.markers_from)
    Write(table, text)


if __name__ == "__main__":
    main()
