#!/usr/bin/env python3
"""Runs the core-layer check on small trees: a clean one and ones that break it in one way each."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'check-core-layers.py')
LAYERS = 'low=core/low|mid=core/mid core/mid/sub|high=core/high'
# Three layers; each file includes only its own layer and those below.
FILES = {
    'core/low/Low.h': '#pragma once\n',
    'core/low/Low.cpp': '#include "core/low/Low.h"\n',
    'core/mid/Mid.h': '#pragma once\n#include "core/low/Low.h"\n',
    'core/mid/sub/Sub.h': '#pragma once\n#include "core/mid/Mid.h"\n',
    'core/high/High.h': '#pragma once\n#include "core/mid/sub/Sub.h"\n',
    'core/high/High.cpp': '#include "core/high/High.h"\n#include "other/Lib.h"\n',
    'core/low/tests/LowTest.cpp': '#include "core/high/High.h"\n',
}

CASES = [
    # (what breaks, extra files, allowed pairs, breach expected or None)
    ('nothing', {}, '', None),
    ('a low source reaches up', {'core/low/Low.cpp': '#include "core/low/Low.h"\n#include "core/high/High.h"\n'}, '',
     'core/low/Low.cpp:2: layer low includes core/high/High.h of the higher layer high'),
    ('a subfolder header reaches up', {'core/mid/sub/Sub.h': '#pragma once\n\n#include "core/high/High.h"\n'}, '',
     'core/mid/sub/Sub.h:3: layer mid includes core/high/High.h of the higher layer high'),
    ('an allowed pair', {'core/low/Low.cpp': '#include "core/high/High.h"\n'},
     'core/low>core/high: the low part calls the high part', None),
    ('an allowed pair no file uses', {}, 'core/low>core/high: stale', 'allowed include core/low>core/high is not used'),
    ('a folder no layer lists', {'core/stray/Stray.h': '#pragma once\n'}, '',
     'core/stray: C++ files in a folder no layer lists'),
]


class CoreLayerCheckTest(unittest.TestCase):
    def test_cases(self):
        for what, files, allowed, expected in CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as root:
                for path, text in {**FILES, **files}.items():
                    full = os.path.join(root, path)
                    os.makedirs(os.path.dirname(full), exist_ok=True)
                    with open(full, 'w') as f:
                        f.write(text)
                run = subprocess.run([sys.executable, CHECK, root, LAYERS, allowed], capture_output=True, text=True)
                if expected is None:
                    self.assertEqual(run.returncode, 0, run.stdout)
                else:
                    self.assertEqual(run.returncode, 1, run.stdout)
                    self.assertIn(expected, run.stdout)


if __name__ == '__main__':
    unittest.main()
