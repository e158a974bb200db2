#!/usr/bin/env python3
"""Runs scripts/ctest-again.sh on the small CTest project of scripts/tests/ctest-again, whose tests
misbehave once in one way each, and checks which runs pass, which tests run again and what is named.
Usage: ctest_again_test.py CMAKE CTEST"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

CMAKE, CTEST = sys.argv[1], sys.argv[2]
HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, '..', 'ctest-again.sh')
FIXTURE = os.path.join(HERE, 'ctest-again')

CASES = [
    # (what, tests run, the run passes, texts in its output, runs of each test); the runs marked
    # "(--test-dir)" start outside the build folder.
    ('a crash once is not forgiven', ['crash'], False, ['crash (SEGFAULT)'], {'crash': 1}),
    ('an abort once is not forgiven', ['abort'], False, ['abort (Subprocess aborted)'], {'abort': 1}),
    ('a crash once of a program the test ran is not forgiven', ['childcrash'], False,
     ['childcrash (a process it ran crashed)'], {'childcrash': 1}),
    ('a crash once of a program the test ran, shown by dash alone, is not forgiven', ['dashcrash'], False,
     ['dashcrash (a process it ran crashed)'], {'dashcrash': 1}),
    ('a crash once of a program the test ran, shown by bash alone, is not forgiven', ['bashcrash'], False,
     ['bashcrash (a process it ran crashed)'], {'bashcrash': 1}),
    ('a timeout once is not forgiven', ['timeout'], False, ['timeout (Timeout)'], {'timeout': 1}),
    ('a ThreadSanitizer report is not forgiven', ['tsan'], False, ['tsan (sanitizer report)'], {'tsan': 1}),
    ('an UndefinedBehaviorSanitizer report is not forgiven', ['ubsan'], False, ['ubsan (sanitizer report)'],
     {'ubsan': 1}),
    ('an AddressSanitizer report is not forgiven', ['asan'], False, ['asan (sanitizer report)'], {'asan': 1}),
    ('a report with stacks longer than a pipe holds is not forgiven', ['longasan'], False,
     ['longasan (sanitizer report)'], {'longasan': 1}),
    ('a plain failure once is FLAKY with its first output', ['plain', 'passes'], True,
     ['FLAKY', '--- plain, its first output:\nrun 1 of plain misbehaves\nExpected equality'],
     {'plain': 2, 'passes': 1}),
    ('a plain failure once is FLAKY (--test-dir)', ['plain'], True, ['FLAKY', 'run 1 of plain misbehaves'],
     {'plain': 2}),
    ('a plain failure beside a crash does not run again', ['plain', 'crash'], False, ['crash (SEGFAULT)'],
     {'plain': 1, 'crash': 1}),
    ('a plain failure failing again fails the run', ['fails'], False, ['Running the 1 failed test(s) again'],
     {'fails': 2}),
]


def run_again(build, args, env, from_root=False):
    # As the test command runs it, in the build folder; or from elsewhere, naming the folder.
    where = ['--test-dir', build] if from_root else []
    return subprocess.run(['bash', SCRIPT] + where + args, capture_output=True, text=True, env=env,
                          cwd=os.path.dirname(build) if from_root else build)


class CtestAgainTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.env = dict(os.environ, PATH=os.path.dirname(CTEST) + os.pathsep + os.environ['PATH'])
        # The digest of the test command that runs this test is not these runs'.
        cls.env.pop('KTV_FAILURE_DIGEST', None)

    def configured(self, root):
        build = os.path.join(root, 'build')
        subprocess.run([CMAKE, '-S', FIXTURE, '-B', build], check=True, capture_output=True)
        return build

    def runs(self, build, name):
        path = os.path.join(build, 'runs', name)
        if not os.path.exists(path):
            return 0
        with open(path) as runs:
            return int(runs.read())

    def test_cases(self):
        with tempfile.TemporaryDirectory() as root:
            build = self.configured(root)
            for what, tests, passes, texts, runs in CASES:
                with self.subTest(what):
                    shutil.rmtree(os.path.join(build, 'runs'), ignore_errors=True)
                    run = run_again(build, ['-R', '^(' + '|'.join(tests) + ')$', '--parallel', '2'], self.env,
                                    '(--test-dir)' in what)
                    output = run.stdout + run.stderr
                    self.assertEqual(run.returncode == 0, passes, output)
                    for text in texts:
                        self.assertIn(text, output)
                    for name, count in runs.items():
                        self.assertEqual(self.runs(build, name), count, f'{name}\n{output}')
                    if not passes:
                        self.assertNotIn('FLAKY', output)

    def test_failed_runs_say_why_in_the_digest(self):
        # The digest names each failed test with its verdict and the lines that say why; a run that
        # passes on its second chance writes none.
        with tempfile.TemporaryDirectory() as root:
            build = self.configured(root)
            digest = os.path.join(root, 'digest')
            env = dict(self.env, KTV_FAILURE_DIGEST=digest)
            run = run_again(build, ['-R', '^(fails|longasan)$'], env)
            self.assertNotEqual(run.returncode, 0)
            with open(digest) as f:
                text = f.read()
            self.assertIn('longasan (sanitizer report):\n  ==1==ERROR: AddressSanitizer: heap-use-after-free', text)
            self.assertIn('fails (Failed):\n  Expected equality', text)
            os.remove(digest)
            shutil.rmtree(os.path.join(build, 'runs'))
            self.assertEqual(run_again(build, ['-R', '^plain$'], env).returncode, 0)
            self.assertFalse(os.path.exists(digest))

    def test_stale_failure_list_is_ignored(self):
        # A list an earlier run left names a test that passes; this run fails before any test runs.
        with tempfile.TemporaryDirectory() as root:
            build = self.configured(root)
            temporary = os.path.join(build, 'Testing', 'Temporary')
            os.makedirs(temporary)
            with open(os.path.join(temporary, 'LastTestsFailed.log'), 'w') as stale:
                stale.write('9:passes\n')
            run = run_again(build, ['-R', '^nothing$', '--no-tests=error'], self.env)
            output = run.stdout + run.stderr
            self.assertNotEqual(run.returncode, 0, output)
            self.assertEqual(self.runs(build, 'passes'), 0, output)
            self.assertNotIn('FLAKY', output)


if __name__ == '__main__':
    unittest.main(argv=sys.argv[:1])
