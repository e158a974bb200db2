#!/usr/bin/env python3
"""Runs the folder-size check (cmake -P) on a clean tree and on trees with one crowded folder.
Usage: folder_size_test.py CMAKE KtvFolderSize.cmake"""
import os
import subprocess
import sys
import tempfile
import unittest

CMAKE, SCRIPT = sys.argv[1], sys.argv[2]
LIMIT = 5

CASES = [
    # (what, {folder: number of C++ files}, folder named in the error or None)
    ('every folder at the limit', {'a': 5, 'a/b': 5, 'a/b/tests': 5}, None),
    ('a folder over the limit', {'a': 5, 'a/b': 6}, 'a/b (6)'),
    ('a test folder over the limit', {'a': 1, 'a/tests': 6}, 'a/tests (6)'),
    ('a build folder is not read', {'a': 1, 'build/x': 9}, None),
]


class FolderSizeCheckTest(unittest.TestCase):
    def test_cases(self):
        for what, folders, expected in CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as root:
                for folder, count in folders.items():
                    os.makedirs(os.path.join(root, folder), exist_ok=True)
                    for i in range(count):
                        ext = ('.h', '.cpp')[i % 2]
                        open(os.path.join(root, folder, f'F{i}{ext}'), 'w').close()
                # Files that are not C++ never count.
                for i in range(LIMIT + 2):
                    open(os.path.join(root, 'a', f'notes{i}.txt'), 'w').close()
                run = subprocess.run([CMAKE, f'-DROOT={root}', f'-DLIMIT={LIMIT}', '-P', SCRIPT], capture_output=True,
                                     text=True)
                if expected is None:
                    self.assertEqual(run.returncode, 0, run.stderr)
                else:
                    self.assertNotEqual(run.returncode, 0)
                    self.assertIn(expected, run.stderr)


if __name__ == '__main__':
    unittest.main(argv=sys.argv[:1])
