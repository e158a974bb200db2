#!/usr/bin/env python3
"""Runs the include-rule check on small trees that break it in one way each."""
import importlib.util
import os
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location('check_includes', os.path.join(HERE, '..', 'check-includes.py'))
check_includes = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check_includes)

# A two-folder project: Low below High, High links Low; each has a test executable.
FILES = {
    'low/Low.h': '#pragma once\n#include <string>\n',
    'low/Low.cpp': '#include "low/Low.h"\n',
    'low/Helper.h': '#pragma once\n',
    'low/tests/Fixture.h': '#pragma once\n#include "low/Low.h"\n',
    'low/tests/LowTest.cpp': '#include "Fixture.h"\n#include "low/Low.h"\n',
    'high/High.h': '#pragma once\n#include "low/Low.h"\n',
    'high/High.cpp': '#include "high/High.h"\n#include "low/Helper.h"\n',
    'high/tests/HighTest.cpp': '#include "high/High.h"\n#include "low/tests/Fixture.h"\n',
}
TARGETS = {
    'Low': ('SHARED_LIBRARY', 'low', 'Low.cpp', ''),
    'low_tests': ('EXECUTABLE', 'low', '{root}/low/tests/LowTest.cpp', 'Low'),
    'High': ('SHARED_LIBRARY', 'high', 'High.cpp', 'Low'),
    'high_tests': ('EXECUTABLE', 'high', '{root}/high/tests/HighTest.cpp', 'High'),
}

CASES = [
    # (what breaks, extra files, changed links, breach expected or None)
    ('nothing', {}, {}, None),
    ('a low header reaches up', {'low/Low.h': '#pragma once\n\n#include "high/High.h"\n'}, {},
     'low/Low.h:3: includes "high/High.h" of High, which Low does not link'),
    ('a test reaches a target its executable does not link', {'low/tests/LowTest.cpp': '#include "high/High.h"\n'},
     {}, 'low/tests/LowTest.cpp:1: includes "high/High.h" of High, which low_tests does not link'),
    ('a link to a folder listed later', {}, {'Low': 'High', 'High': ''}, 'Low (low) links High (high), listed after it'),
    ('a link cycle', {}, {'Low': 'High'}, 'link cycle: High -> Low -> High'),
    ('a header of a linked target through another', {'high/tests/HighTest.cpp': '#include "low/Helper.h"\n'}, {},
     None),
]


def write_tree(root, files, links):
    for path, text in {**FILES, **files}.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, 'w') as f:
            f.write(text)
    with open(os.path.join(root, 'targets.tsv'), 'w') as f:
        for name, (kind, folder, sources, link) in TARGETS.items():
            link = links.get(name, link)
            includes = root if kind.endswith('LIBRARY') else ''
            f.write('\t'.join([name, kind, os.path.join(root, folder), sources.format(root=root), includes, link]) + '\n')


class IncludeCheckTest(unittest.TestCase):
    def test_cases(self):
        for what, files, links, expected in CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as root:
                write_tree(root, files, links)
                breaches = check_includes.check(root, os.path.join(root, 'targets.tsv'), ['low', 'high'])
                if expected is None:
                    self.assertEqual(breaches, [])
                else:
                    self.assertIn(expected, breaches)

    def test_exit_status_and_report(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, {'low/Low.cpp': '#include "high/High.h"\n'}, {})
            self.assertEqual(check_includes.main(['', root, os.path.join(root, 'targets.tsv'), 'low,high']), 1)
            write_tree(root, {'low/Low.cpp': '#include "low/Low.h"\n'}, {})
            self.assertEqual(check_includes.main(['', root, os.path.join(root, 'targets.tsv'), 'low,high']), 0)


if __name__ == '__main__':
    unittest.main()
