#!/usr/bin/env python3
"""Checks the include rule and the link order of the project's targets.

Usage: check-includes.py SOURCE_DIR TARGET_MANIFEST FOLDER,FOLDER,...

The manifest is the one ktv_write_target_manifest writes at configure time (one target per line:
name, type, source folder, sources, include folders, linked targets). The folders are the top-level
folder list, bottom to top. Fails (exit 1) and prints each breach when
- a file includes a header of a target that the file's own target does not link, directly or through
  the targets it links;
- a target links a target of a folder listed after its own;
- the links between the project's targets form a cycle.

A file belongs to the targets that compile it; a header to the target that compiles its .cpp, else to
the library of the nearest folder that defines targets (files under tests/ or fuzz/ to that folder's
executables, and when included also to its libraries).
"""
import os
import re
import sys

CPP_EXTENSIONS = ('.h', '.hpp', '.cpp', '.cc', '.c')
LIBRARY_TYPES = ('SHARED_LIBRARY', 'STATIC_LIBRARY', 'MODULE_LIBRARY', 'OBJECT_LIBRARY', 'INTERFACE_LIBRARY')
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


class Target:
    def __init__(self, name, kind, folder, sources, includes, links):
        self.name = name
        self.kind = kind
        self.folder = folder
        self.sources = sources
        self.includes = includes
        self.links = links

    @property
    def is_library(self):
        return self.kind in LIBRARY_TYPES


def split_list(text):
    return [item for item in text.split(';') if item and item != 'NOTFOUND' and not item.endswith('-NOTFOUND')]


def read_manifest(path):
    targets = {}
    with open(path, encoding='utf-8') as f:
        for line in f:
            fields = line.rstrip('\n').split('\t')
            if len(fields) != 6:
                continue
            name, kind, folder, sources, includes, links = fields
            folder = os.path.normpath(folder)
            resolved = []
            for source in split_list(sources):
                if '$<' in source:
                    continue
                resolved.append(os.path.normpath(os.path.join(folder, source)))
            targets[name] = Target(name, kind, folder, resolved,
                                   [os.path.normpath(p) for p in split_list(includes) if '$<' not in p],
                                   split_list(links))
    for target in targets.values():
        target.links = [link for link in target.links if link in targets and link != target.name]
    return targets


def closure(targets):
    """Every target each target reaches through its links."""
    reach = {}

    def visit(name, stack):
        if name in reach:
            return reach[name]
        if name in stack:
            return set()
        stack.add(name)
        result = set()
        for link in targets[name].links:
            result.add(link)
            result |= visit(link, stack)
        stack.discard(name)
        reach[name] = result
        return result

    for name in targets:
        visit(name, set())
    return reach


def find_cycles(targets):
    """Each cycle of the link graph once, as a list of target names."""
    cycles = []
    state = {}
    path = []

    def visit(name):
        state[name] = 'open'
        path.append(name)
        for link in sorted(targets[name].links):
            if state.get(link) == 'open':
                cycles.append(path[path.index(link):] + [link])
            elif link not in state:
                visit(link)
        path.pop()
        state[name] = 'done'

    for name in sorted(targets):
        if name not in state:
            visit(name)
    return cycles


def folder_rank(source_root, folder, order):
    """Index of the folder-list entry holding the folder (the longest match), or None."""
    relative = os.path.relpath(folder, source_root).replace(os.sep, '/')
    best = None
    for index, entry in enumerate(order):
        if relative == entry or relative.startswith(entry + '/'):
            if best is None or len(entry) > len(order[best]):
                best = index
    return best


def owners_of(path, targets, by_source, folders, included=False):
    """The targets a file belongs to (empty when none). A helper under tests/ or fuzz/ that is included
    belongs to the folder's libraries as well: whoever links them may use the helpers of their tests."""
    if path in by_source:
        return by_source[path]
    stem, extension = os.path.splitext(path)
    if extension in ('.h', '.hpp'):
        for source_extension in ('.cpp', '.cc', '.c'):
            if stem + source_extension in by_source:
                return by_source[stem + source_extension]
    folder = os.path.dirname(path)
    while True:
        if folder in folders:
            defined = folders[folder]
            relative = os.path.relpath(path, folder).split(os.sep)
            if 'tests' in relative[:-1] or 'fuzz' in relative[:-1]:
                chosen = [t for t in defined if not t.is_library or included]
            else:
                chosen = [t for t in defined if t.is_library]
            return {t.name for t in chosen}
        parent = os.path.dirname(folder)
        if parent == folder:
            return set()
        folder = parent


def check(source_root, manifest, order):
    source_root = os.path.normpath(os.path.abspath(source_root))
    targets = read_manifest(manifest)
    breaches = []

    by_source = {}
    folders = {}
    for target in targets.values():
        for source in target.sources:
            by_source.setdefault(source, set()).add(target.name)
        folders.setdefault(target.folder, []).append(target)
    include_roots = sorted({p for t in targets.values() for p in t.includes
                            if p == source_root or p.startswith(source_root + os.sep)})
    reach = closure(targets)

    for cycle in find_cycles(targets):
        breaches.append('link cycle: ' + ' -> '.join(cycle))

    for target in sorted(targets.values(), key=lambda t: t.name):
        rank = folder_rank(source_root, target.folder, order)
        for link in sorted(target.links):
            link_rank = folder_rank(source_root, targets[link].folder, order)
            if rank is not None and link_rank is not None and link_rank > rank:
                breaches.append('%s (%s) links %s (%s), listed after it' % (
                    target.name, order[rank], link, order[link_rank]))

    scanned = set()
    for top in sorted({t.folder for t in targets.values()}):
        for folder, subfolders, files in os.walk(top):
            subfolders[:] = sorted(d for d in subfolders if not d.startswith('.') and
                                   not os.path.exists(os.path.join(folder, d, 'CMakeCache.txt')))
            for name in sorted(files):
                path = os.path.normpath(os.path.join(folder, name))
                if not name.endswith(CPP_EXTENSIONS) or path in scanned:
                    continue
                scanned.add(path)
                owners = owners_of(path, targets, by_source, folders)
                if not owners:
                    continue
                allowed = set(owners)
                for owner in owners:
                    allowed |= reach[owner]
                with open(path, encoding='utf-8', errors='replace') as f:
                    lines = f.read().split('\n')
                for number, line in enumerate(lines, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    included = resolve(match.group(1), folder, include_roots)
                    if included is None:
                        continue
                    included_owners = owners_of(included, targets, by_source, folders, included=True)
                    if not included_owners or included_owners & allowed:
                        continue
                    breaches.append('%s:%d: includes "%s" of %s, which %s does not link' % (
                        os.path.relpath(path, source_root), number, match.group(1),
                        ' or '.join(sorted(included_owners)), ' or '.join(sorted(owners))))
    return breaches


def resolve(name, folder, include_roots):
    """The file a quoted include names inside the source tree, or None."""
    for root in [folder] + include_roots:
        candidate = os.path.normpath(os.path.join(root, name))
        if os.path.isfile(candidate):
            return candidate
    return None


def main(argv):
    if len(argv) != 4:
        print(__doc__)
        return 2
    order = [entry for entry in argv[3].split(',') if entry]
    breaches = check(argv[1], argv[2], order)
    for breach in breaches:
        print(breach)
    if breaches:
        print('%d breach(es) of the include rule and the link order' % len(breaches))
        return 1
    print('Every include follows the links; the links follow the folder order and have no cycle.')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
