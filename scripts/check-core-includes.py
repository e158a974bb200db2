#!/usr/bin/env python3
"""Include rule of the editor core's headers: no Qt header and no VTK header but vtkSmartPointer.h
outside the scene, the 3D widgets and the front end; components include no scene header.
Prints each offending include with file and line; fails when there is one."""
import re
import subprocess
import sys

CORE = ("editor/", "components/", "design/", "export/")
# design/features/ is its own target below the core; its headers follow the core's rule as well.
VIEW_FOLDERS = ("editor/scene/", "editor/3DWidgets/", "plugin/")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
ALLOWED_VTK = {"vtkSmartPointer.h"}
# Scene headers a component may include: plain C++ without Qt or VTK (the message component's
# look-up in the violation-message catalogue).
ALLOWED_SCENE = {"editor/scene/case/ConstraintMessageCatalogue.h"}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    files = subprocess.run(["git", "-C", root, "ls-files", "*.h", "*.hpp", "*.cpp"], capture_output=True,
                           text=True, check=True).stdout.split()
    problems = []
    for path in files:
        if not path.startswith(CORE) or "/tests/" in path:
            continue
        is_header = path.endswith((".h", ".hpp"))
        with open(f"{root}/{path}", encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                name = m.group(2)
                base = name.rsplit("/", 1)[-1]
                if path.startswith("components/") and name.startswith("editor/scene/") and name not in ALLOWED_SCENE:
                    problems.append(f"{path}:{number}: components include no scene header: {name}")
                if not is_header or path.startswith(VIEW_FOLDERS):
                    continue
                if m.group(1) == "<" and re.match(r"Q[A-Za-z]", base):
                    problems.append(f"{path}:{number}: Qt header in a core header: {name}")
                elif m.group(1) == "<" and base.startswith("vtk") and base not in ALLOWED_VTK:
                    problems.append(f"{path}:{number}: VTK header in a core header (forward-declare it): {name}")
    for p in problems:
        print(p)
    print(f"{len(problems)} include(s) break the core's rule")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
