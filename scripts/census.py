#!/usr/bin/env python3
"""Census of the pending members: reads every KTV_PENDING() marker of the tracked sources (tests
excluded) and prints the pending members by folder and class, with a count per class.
With --require-zero it fails while any marker is left."""
import argparse
import collections
import re
import subprocess
import sys

MARKER = "KTV_PENDING("
QUALIFIED = re.compile(
    r"((?:[A-Za-z_]\w*(?:<[^<>()]*>)?::)+(?:~?[A-Za-z_]\w*|operator\s*(?:\(\)|[^\s(]+)))\s*\(")
CLASS = re.compile(r"^\s*(?:class|struct)\s+(?:[A-Z_]+_EXPORT\s+)?([A-Za-z_]\w*)\b[^;]*$")
MEMBER = re.compile(r"(~?[A-Za-z_]\w*|operator\s*(?:\(\)|[^\s(]+))\s*\(")
TOP_NAMESPACES = {"KTV", "brandel", "kvt", "pelko", "std"}
NAMESPACE = re.compile(r"^\s*namespace\s+([A-Za-z_][\w:]*)\s*$")


def tracked_sources(root):
    out = subprocess.run(["git", "-C", root, "ls-files", "*.h", "*.cpp"], capture_output=True, text=True,
                         check=True).stdout.split()
    return [p for p in out if "/tests/" not in p and not p.startswith("services/Pending.")]


def enclosing_class(lines, index):
    """The class whose body holds line index, or None: a class line above before any line closing a class."""
    for j in range(index, -1, -1):
        if lines[j].strip().startswith("};"):
            return None
        c = CLASS.match(lines[j])
        if c:
            return c.group(1)
    return None


def body_opening(lines, index):
    """Line and column of the brace that opens the innermost block around the marker of line index."""
    depth = 0
    for k in range(index, max(-1, index - 200), -1):
        text = lines[k].split(MARKER)[0] if k == index else lines[k]
        for pos in range(len(text) - 1, -1, -1):
            if text[pos] == "}":
                depth += 1
            elif text[pos] == "{":
                if depth == 0:
                    return k, pos
                depth -= 1
    return index, len(lines[index].split(MARKER)[0])


def member_of(lines, index):
    """The qualified name of the function whose body holds line index: the nearest line above the body's
    opening brace that names a function, passing over a constructor's initialiser list."""
    namespaces = [m.group(1) for m in (NAMESPACE.match(l) for l in lines[:index]) if m]
    brace_line, brace_pos = body_opening(lines, index)
    head = lines[:brace_line] + [lines[brace_line][:brace_pos]]
    start = brace_line
    for k in range(brace_line, max(-1, brace_line - 40), -1):
        text = head[k].strip()
        if text.startswith(":") and not text.startswith("::"):
            start = k - 1
            break
        if k != brace_line and (text.endswith(";") or text.endswith("}") or text.endswith("{")):
            break
    for i in range(start, max(-1, start - 40), -1):
        text = head[i]
        found = QUALIFIED.findall(text)
        if found:
            name = re.sub(r"\s+", "", found[0])
            if namespaces and name.split("::")[0] not in TOP_NAMESPACES:
                name = namespaces[-1] + "::" + name
            return name
        local = [m for m in MEMBER.findall(text) if m not in ("KTV_PENDING", "if", "for", "while", "return")]
        if local:
            owner = enclosing_class(lines, i)
            prefix = (namespaces[-1] + "::") if namespaces else ""
            return prefix + (owner + "::" if owner else "") + local[0]
    return "?"


def census(root, paths):
    found = collections.defaultdict(lambda: collections.defaultdict(list))
    for path in paths or tracked_sources(root):
        with open(f"{root}/{path}", encoding="utf-8", errors="replace") as f:
            lines = f.read().split("\n")
        for index, line in enumerate(lines):
            if MARKER not in line or re.match(r"\s*#\s*define", line):
                continue
            parts = path.split("/")
            folder = "/".join(parts[:2]) if len(parts) > 2 else parts[0]
            name = member_of(lines, index)
            owner, _, member = name.rpartition("::")
            if not owner or owner in TOP_NAMESPACES:
                owner = "(free functions)"
            found[folder][owner].append(member)
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--root", default=".")
    parser.add_argument("--require-zero", action="store_true")
    parser.add_argument("paths", nargs="*", help="files below root to read in place of the tracked sources")
    args = parser.parse_args()
    found = census(args.root, args.paths)
    total = sum(len(m) for classes in found.values() for m in classes.values())
    for folder in sorted(found):
        classes = found[folder]
        print(f"{folder} ({sum(len(m) for m in classes.values())})")
        for owner in sorted(classes):
            members = classes[owner]
            print(f"  {owner} ({len(members)}): {', '.join(members)}")
    print(f"census = {total}")
    if args.require_zero and total:
        print("Pending members are left.", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
