#!/usr/bin/env python3
"""Fails when two game folders depend on each other, directly or through others.

Every `#include "folder/File.h"` in src/<folder>/ is an edge folder -> other folder. The engine
layer (host) may include only itself; the game folders may include host and each other as long as
the edges form no cycle; the frontends (desktop, web) sit on top and are not checked.
"""
import os
import re
import sys

# The source folder to check: src/ of the repository, or the folder given as the one argument.
ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "src")
FRONTENDS = {"desktop", "web"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([A-Za-z0-9_]+)/', re.M)


def edges():
    graph = {}
    for folder in sorted(os.listdir(ROOT)):
        path = os.path.join(ROOT, folder)
        if not os.path.isdir(path) or folder in FRONTENDS:
            continue
        deps = graph.setdefault(folder, {})
        for dirpath, _, files in os.walk(path):
            for name in files:
                if not name.endswith((".h", ".cpp")):
                    continue
                file = os.path.join(dirpath, name)
                with open(file, encoding="utf-8") as f:
                    for target in INCLUDE.findall(f.read()):
                        if target != folder:
                            deps.setdefault(target, os.path.relpath(file, ROOT))
    return graph


def find_cycle(graph):
    state = {}
    stack = []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for dep in sorted(graph.get(node, {})):
            if state.get(dep) == "open":
                return stack[stack.index(dep):] + [dep]
            if dep not in state:
                found = visit(dep)
                if found:
                    return found
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def main():
    graph = edges()
    faults = []
    for dep, file in sorted(graph.get("host", {}).items()):
        faults.append(f"host includes {dep}/ ({file}): the engine layer sees only itself")
    cycle = find_cycle(graph)
    if cycle:
        hops = [f"{a} -> {b} ({graph[a][b]})" for a, b in zip(cycle, cycle[1:])]
        faults.append("folders depend on each other: " + ", ".join(hops))
    for fault in faults:
        print(f"check-layers: {fault}", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
