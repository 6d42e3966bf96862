#!/usr/bin/env python3
"""Checks that the source folders depend one way and prints each include that breaks a rule
(exit status 1), nothing when all hold.

Tiers, bottom to top: the core (util/, db/, exchange/, analysis/<x>/ outside ui/), platform/,
widgets/, analysis/<x>/ui/, dialogs/, app/, cli/. A folder includes only its own tier and the
tiers below; the core includes no Qt; no two folders include each other, directly or through
others; only the shell and the command-line tool know the application's database."""
import os
import re
import sys

TIERS = {"core": 0, "platform": 1, "widgets": 2, "analysis-ui": 3, "dialogs": 4, "app": 5, "cli": 6}
TOPS = ("util", "db", "exchange", "analysis", "platform", "widgets", "dialogs", "app", "cli")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def folder_of(path):
    parts = path.split("/")
    if parts[0] not in TOPS or len(parts) < 2:
        return None
    if parts[0] == "analysis" and len(parts) > 2:
        return "analysis/%s%s" % (parts[1], "/ui" if len(parts) > 3 and parts[2] == "ui" else "")
    return parts[0]


def tier_of(folder):
    if folder.startswith("analysis/"):
        return "analysis-ui" if folder.endswith("/ui") else "core"
    return folder if folder in TIERS else "core"


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    os.chdir(root)
    broken, edges = [], {}
    for top in TOPS:
        for folder, _, names in os.walk(top):
            for name in names:
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(folder, name)
                own = folder_of(path)
                text = open(path, encoding="utf-8", errors="replace").read()
                if "Database::instance" in text and tier_of(own) not in ("app", "cli"):
                    broken.append("%s: reaches the application's database" % path)
                for kind, target in INCLUDE.findall(text):
                    if kind == "<":
                        if tier_of(own) == "core" and re.match(r"Q|qt", target):
                            broken.append("%s: the core includes Qt <%s>" % (path, target))
                        continue
                    other = folder_of(target)
                    if other is None or other == own:
                        continue
                    edges.setdefault(own, set()).add(other)
                    if TIERS[tier_of(other)] > TIERS[tier_of(own)]:
                        broken.append("%s: includes the higher tier %s (%s)" % (path, other, target))
    broken += ["folders include each other: " + ", ".join(c) for c in cycles(edges)]
    for line in broken:
        print(line)
    return 1 if broken else 0


def cycles(edges):
    """The strongly connected groups of more than one folder (Tarjan)."""
    index, low, stack, on, found = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on.add(v)
        for w in sorted(edges.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    for v in sorted(edges):
        if v not in index:
            visit(v)
    return found


if __name__ == "__main__":
    sys.exit(main())
