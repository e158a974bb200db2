#!/usr/bin/env python3
"""Runs the core-layer check on small trees: a clean one and ones that break it in one way each."""
import os
import re
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, '..', 'check-core-layers.py')
CORE_CMAKE = os.path.join(HERE, '..', '..', 'editor', 'core', 'CMakeLists.txt')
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



def real_layers():
    """The editor core's layer list as the build passes it: 'name=folder ...' entries joined by '|'."""
    with open(CORE_CMAKE, encoding='utf-8') as f:
        text = f.read()
    body = re.search(r'set\(KTV_CORE_LAYERS\n(.*?)\)\n', text, re.S).group(1)
    return '|'.join(' '.join(entry.split()) for entry in re.findall(r'"([^"]*)"', body, re.S))


# Includes across the real layers' boundaries: (what, from folder, to folder, breach expected). The
# first folder of each layer stands for it; a folder deeper in the same layer shows that one layer
# holds several families.
BOUNDARIES = [
    ('shapes reaches the core', 'design/solids', 'components/teeth', 'layer shapes includes'),
    ('notes reach the core', 'design/notes', 'design/constraints', 'layer notes includes'),
    ('the core reaches the scene', 'components/crowns', 'editor/scene/crown', 'layer core includes'),
    ('the core reaches a case editor', 'editor/case', 'editor/caseeditor', 'layer core includes'),
    ('the scene reaches a case editor', 'editor/scene', 'editor/caseeditor', 'layer scene includes'),
    ('the bus reaches the core', 'editor/model', 'components', 'layer bus includes'),
    ('rules read their components', 'design/constraints', 'components/teeth', None),
    ('components run their exports', 'components/crowns', 'export/crown/sr', None),
    ('components read the component commands', 'components/teeth', 'components/commands/update', None),
    ('the case builds components', 'editor/case', 'components/outputs', None),
    ('the scene shows the case', 'editor/scene/crown', 'editor/case', None),
    ('the case editor drives the scene', 'editor/caseeditor', 'editor/scene', None),
]


def write_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, 'w') as f:
            f.write(text)


class CoreLayerCheckTest(unittest.TestCase):
    def test_cases(self):
        for what, files, allowed, expected in CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as root:
                write_tree(root, {**FILES, **files})
                run = subprocess.run([sys.executable, CHECK, root, LAYERS, allowed], capture_output=True, text=True)
                if expected is None:
                    self.assertEqual(run.returncode, 0, run.stdout)
                else:
                    self.assertEqual(run.returncode, 1, run.stdout)
                    self.assertIn(expected, run.stdout)

    def test_real_layer_boundaries(self):
        layers = real_layers()
        for what, source, target, expected in BOUNDARIES:
            with self.subTest(what), tempfile.TemporaryDirectory() as root:
                write_tree(root, {f'{target}/Target.h': '#pragma once\n',
                                  f'{source}/Source.cpp': f'#include "{target}/Target.h"\n'})
                run = subprocess.run([sys.executable, CHECK, root, layers, ''], capture_output=True, text=True)
                if expected is None:
                    self.assertEqual(run.returncode, 0, run.stdout)
                else:
                    self.assertEqual(run.returncode, 1, run.stdout)
                    self.assertIn(f'{source}/Source.cpp:1: {expected} {target}/Target.h', run.stdout)


if __name__ == '__main__':
    unittest.main()
