#!/usr/bin/env python3
"""Checks the direction of includes between the editor core's layers.

Usage: check-core-layers.py ROOT LAYERS [ALLOWED]
LAYERS lists the layers bottom to top, separated by '|', each 'name=folder folder ...' (folders from
ROOT). ALLOWED lists the upward includes that are allowed, separated by '|', each
'from-folder>to-folder: reason'. A file belongs to the layer of its folder (a test under
<folder>/tests/ is not checked: tests may build fixtures from higher layers). Fails (exit 1) and
prints each breach when a file of a layer includes a header of a higher layer outside the allowed
pairs, or when a C++ file lies in a folder under a layer's root that no layer lists.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
CPP = ('.h', '.hpp', '.cpp')


def parse_layers(text):
    layers = []
    for entry in filter(None, (e.strip() for e in text.split('|'))):
        name, _, folders = entry.partition('=')
        layers.append((name.strip(), folders.split()))
    return layers


def parse_allowed(text):
    allowed = {}
    for entry in filter(None, (e.strip() for e in text.split('|'))):
        pair, _, reason = entry.partition(':')
        source, _, target = pair.partition('>')
        if not reason.strip():
            raise SystemExit(f'allowed include {pair} gives no reason')
        allowed[(source.strip(), target.strip())] = reason.strip()
    return allowed


def owned_by_other_target(root, folder, rank):
    """True when the nearest folder above (or at) this one that is a core folder or defines targets of
    its own (a CMakeLists.txt) is not a core folder."""
    while folder:
        if folder in rank:
            return False
        if os.path.exists(os.path.join(root, folder, 'CMakeLists.txt')):
            return True
        folder = os.path.dirname(folder)
    return False


def main():
    root, layer_text = sys.argv[1], sys.argv[2]
    allowed = parse_allowed(sys.argv[3] if len(sys.argv) > 3 else '')
    layers = parse_layers(layer_text)
    rank = {}
    for index, (name, folders) in enumerate(layers):
        for folder in folders:
            rank[folder] = (index, name)
    roots = sorted({folder.split('/')[0] for folder in rank})
    problems = []
    used = set()
    for top in roots:
        for path, dirs, files in os.walk(os.path.join(root, top)):
            # editor/core holds the core's build files only.
            dirs[:] = [d for d in dirs
                       if d not in ('tests', 'fuzz') and os.path.relpath(os.path.join(path, d), root) != 'editor/core']
            folder = os.path.relpath(path, root)
            sources = [f for f in files if f.endswith(CPP)]
            if not sources:
                continue
            if folder not in rank:
                if not owned_by_other_target(root, folder, rank):
                    problems.append(f'{folder}: C++ files in a folder no layer lists')
                continue
            own, own_name = rank[folder]
            for name in sorted(sources):
                file = f'{folder}/{name}'
                with open(os.path.join(path, name), encoding='utf-8', errors='replace') as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target_folder = os.path.dirname(m.group(1))
                        if target_folder not in rank or rank[target_folder][0] <= own:
                            continue
                        pair = (folder, target_folder)
                        if pair in allowed:
                            used.add(pair)
                            continue
                        problems.append(f'{file}:{number}: layer {own_name} includes {m.group(1)} of the higher '
                                        f'layer {rank[target_folder][1]}')
    for pair in sorted(set(allowed) - used):
        problems.append(f'allowed include {pair[0]}>{pair[1]} is not used any more: remove it')
    for p in problems:
        print(p)
    print(f'{len(problems)} breach(es) of the core layers')
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
