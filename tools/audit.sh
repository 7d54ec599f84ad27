#!/bin/sh
# Plays the playthrough through the reachability audit and writes its table into docs/world.md
# (between the "audit table" markers), so the table stays what a finger finds in the world.
# Needs a build in build/ (cmake --build build).
set -eu
cd "$(dirname "$0")/.."
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
build/escaperoom --audit --data-dir "$data" --script tests/scripts/playthrough.txt > "$data/table.md"
python3 - "$data/table.md" docs/world.md <<'PY'
import sys
table = open(sys.argv[1]).read().strip()
rows, summary = table.rsplit("\n\n", 1)
doc = open(sys.argv[2]).read()
start, end = "<!-- audit table: start -->\n", "<!-- audit table: end -->"
a = doc.index(start) + len(start)
b = doc.index(end)
tail = doc[b + len(end):]
rest = tail.split("\n\n", 2)  # the summary line follows the end marker
doc = doc[:a] + rows.strip() + "\n" + end + "\n\n" + summary.strip() + "\n" + (("\n" + rest[2]) if len(rest) > 2 else "")
open(sys.argv[2], "w").write(doc)
PY
tail -n 1 docs/world.md
