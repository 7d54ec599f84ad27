#!/bin/sh
# Plays the playthrough through the reachability audit and writes its two tables into
# docs/world.md, each between its markers with its summary line after the end marker: the
# tappable nodes ("audit table") and the locks' clue marks ("clue table"), so both stay what a
# finger and an eye find in the world. Needs a build in build/ (cmake --build build).
set -eu
cd "$(dirname "$0")/.."
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
build/escaperoom --audit --data-dir "$data" --script tests/scripts/playthrough.txt > "$data/tables.md"
python3 - "$data/tables.md" docs/world.md <<'PY'
import sys
# The audit prints: table, summary, table, summary, separated by blank lines.
nodes, nodes_summary, clues, clues_summary = open(sys.argv[1]).read().strip().split("\n\n")
doc = open(sys.argv[2]).read()

def put(doc, marker, table, summary):
    start, end = "<!-- %s: start -->\n" % marker, "<!-- %s: end -->" % marker
    a = doc.index(start) + len(start)
    b = doc.index(end)
    rest = doc[b + len(end):].split("\n\n", 2)  # the summary line follows the end marker
    tail = ("\n" + rest[2]) if len(rest) > 2 else ""
    return doc[:a] + table.strip() + "\n" + end + "\n\n" + summary.strip() + "\n" + tail

doc = put(doc, "audit table", nodes, nodes_summary)
doc = put(doc, "clue table", clues, clues_summary)
open(sys.argv[2], "w").write(doc)
PY
grep -A2 -e "audit table: end" -e "clue table: end" docs/world.md | grep "of"
