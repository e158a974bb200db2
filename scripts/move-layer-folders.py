#!/usr/bin/env python3
"""Moves files and folders of the tree with git mv and rewrites every mention of their old paths.

Usage: move-layer-folders.py [--dry-run] ROOT

Run once for the layer split: the editor's loose files go into editor/bus/ (the command bus, target
ktv::editor) and editor/base/ (the core's base declarations and command types); the editor's tests go
beside what they test; the core's command folders and the learning-service client leave net/; the
virtual articulator's two components leave the scene. A mention is a quoted include, a CMake path, a
script or README path: the old path as a whole token (not the tail of a longer path). Class names,
namespaces and signatures stay as they are. clang-format then sorts the rewritten includes.
"""
import os
import re
import subprocess
import sys

BUS = ['BasicCommand.h', 'BrandelCommand.h', 'BrandelObject.h', 'Command.cpp', 'Command.h', 'CommandHistory.cpp',
       'CommandHistory.h', 'CommandManager.cpp', 'CommandManager.h', 'DebugOutput.cpp', 'DebugOutput.h',
       'DesignFlags.cpp', 'DesignFlags.h', 'ExportUiProp.cpp', 'ExportUiProp.h', 'MacroCmd.cpp', 'MacroCmd.h',
       'QuorvaneCommand.cpp', 'QuorvaneCommand.h', 'SessionData.cpp', 'SessionData.h', 'TypeIds.h']
BUS_TESTS = ['CommandHistoryTest.cpp', 'CommandManagerTest.cpp', 'EditorCommandsTest.cpp', 'ExportUiPropTest.cpp',
             'SessionDataTest.cpp']
BASE_TESTS = ['MarginStyleNamesTest.cpp']
ARTICULATOR = ['VAFrameComponent.h', 'VAFrameComponent.cpp', 'VAEnvelopeComponent.h', 'VAEnvelopeComponent.cpp']
FOLDERS = [('net/commands/update', 'components/commands/update'),
           ('net/commands/labpackage', 'export/labpackage'),
           ('net/ml', 'design/setup')]
TEXT = ('.h', '.hpp', '.cpp', '.cc', '.c', '.txt', '.cmake', '.py', '.sh', '.md', '.supp', '.json', '.in')


def tracked(root):
    out = subprocess.run(['git', '-C', root, 'ls-files'], capture_output=True, text=True, check=True).stdout
    return out.split('\n')[:-1]


def plan(root, files):
    """Old path -> new path, file by file."""
    moves = {}
    for name in os.listdir(os.path.join(root, 'editor')):
        path = f'editor/{name}'
        if not os.path.isfile(os.path.join(root, path)) or not name.endswith(('.h', '.cpp')):
            continue
        moves[path] = f'editor/bus/{name}' if name in BUS else f'editor/base/{name}'
    for name in os.listdir(os.path.join(root, 'editor/tests')):
        path = f'editor/tests/{name}'
        if name in BUS_TESTS:
            moves[path] = f'editor/bus/tests/{name}'
        elif name in BASE_TESTS:
            moves[path] = f'editor/base/tests/{name}'
        else:
            moves[path] = f'editor/caseeditor/tests/{name}'
    for name in ARTICULATOR:
        moves[f'editor/scene/crown/{name}'] = f'editor/case/{name}'
    for old, new in FOLDERS:
        for path in files:
            if path.startswith(old + '/'):
                moves[path] = new + path[len(old):]
    return moves


def token(path):
    # The path as a whole: not the tail of a longer path (a CMake variable may stand before it, as in
    # ${CMAKE_SOURCE_DIR}/editor/...), not followed by a character that extends the name.
    return re.compile(r'(?<![\w.-])(?<![\w.-]/)' + re.escape(path) + r'(?![\w.-])')


def main(argv):
    dry = '--dry-run' in argv
    root = [a for a in argv[1:] if a != '--dry-run'][0]
    files = tracked(root)
    moves = plan(root, files)
    for old, new in sorted(moves.items()):
        if os.path.exists(os.path.join(root, new)):
            raise SystemExit(f'{new} exists already')
    # Longest first, so a folder's files are renamed before the folder itself.
    renames = sorted(moves.items(), key=lambda item: -len(item[0]))
    renames += [(old, new) for old, new in FOLDERS]
    patterns = [(token(old), new) for old, new in renames]
    me = os.path.relpath(os.path.abspath(__file__), os.path.abspath(root))
    changed = []
    for path in files:
        if path == me or not path.endswith(TEXT) or not os.path.isfile(os.path.join(root, path)):
            continue
        with open(os.path.join(root, path), encoding='utf-8') as f:
            text = f.read()
        new_text = text
        for pattern, new in patterns:
            new_text = pattern.sub(new, new_text)
        if new_text != text:
            changed.append(path)
            if not dry:
                with open(os.path.join(root, path), 'w', encoding='utf-8') as f:
                    f.write(new_text)
    for old, new in sorted(moves.items()):
        print(f'{old} -> {new}')
        if not dry:
            os.makedirs(os.path.join(root, os.path.dirname(new)), exist_ok=True)
            subprocess.run(['git', '-C', root, 'mv', old, new], check=True)
    print(f'{len(moves)} file(s) moved, {len(changed)} file(s) rewritten')
    cpp = [moves.get(p, p) for p in changed if p.endswith(('.h', '.hpp', '.cpp')) and not p.startswith('libs/')]
    if cpp and not dry:
        subprocess.run(['clang-format', '-i'] + [os.path.join(root, p) for p in cpp], check=True)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
