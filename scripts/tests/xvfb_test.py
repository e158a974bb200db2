#!/usr/bin/env python3
"""Runs scripts/xvfb.sh many times side by side and checks that each command gets a display of its
own that takes its connections, that the command's status comes back and that nothing is left.
Usage: xvfb_test.py"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, '..', 'xvfb.sh')

# An X client: connects to DISPLAY with XAUTHORITY's cookie (or, with "--no-cookie", without one),
# prints the display and the screen's width, and keeps the connection a moment so that the servers
# started side by side all run at once.
PROBE = r'''
import ctypes, os, sys, time
x = ctypes.CDLL('libX11.so.6')
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
if sys.argv[1:] == ['--no-cookie']:
    os.environ['XAUTHORITY'] = os.devnull
display = x.XOpenDisplay(None)
if not display:
    print('no connection to', os.environ.get('DISPLAY'))
    sys.exit(3)
print(os.environ['DISPLAY'], x.XDisplayWidth(display, 0))
sys.stdout.flush()
time.sleep(1.0)
'''

# Two X clients one after the other: the first names an atom and leaves (the server's last client),
# the second finds the atom only when the server did not reset in between.
ATOM = r'''
import ctypes, sys
x = ctypes.CDLL('libX11.so.6')
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]
display = x.XOpenDisplay(None)
if not display:
    sys.exit(3)
atom = x.XInternAtom(display, b'KTV_XVFB_TEST_ATOM', 1 if sys.argv[1] == 'find' else 0)
x.XCloseDisplay(display)
sys.exit(0 if atom else 4)
'''


def processes_naming(text):
    found = []
    for pid in os.listdir('/proc'):
        if not pid.isdigit() or int(pid) == os.getpid():
            continue
        try:
            with open(os.path.join('/proc', pid, 'cmdline'), 'rb') as cmdline:
                line = cmdline.read().replace(b'\0', b' ').decode(errors='replace')
        except OSError:
            continue
        if text in line:
            found.append(pid + ': ' + line)
    return found


class XvfbTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix='xvfb-test-')
        self.env = dict(os.environ, TMPDIR=self.folder)
        self.env.pop('DISPLAY', None)
        self.env.pop('XAUTHORITY', None)

    def tearDown(self):
        shutil.rmtree(self.folder, ignore_errors=True)

    def start(self, *args):
        return subprocess.Popen(['bash', SCRIPT] + list(args), env=self.env, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True)

    def assert_nothing_left(self):
        self.assertEqual(os.listdir(self.folder), [], 'the server\'s folder is removed')
        self.assertEqual(processes_naming(self.folder), [], 'the server is stopped')

    def stuck(self, run):
        """What a run that did not end left: the processes naming the test's folder (the servers) and
        the servers' logs. The servers are killed, so that their clients and scripts end."""
        found = processes_naming(self.folder)
        logs = []
        for name in sorted(os.listdir(self.folder)):
            log = os.path.join(self.folder, name, 'log')
            if os.path.exists(log):
                with open(log, errors='replace') as text:
                    logs.append(name + ': ' + text.read()[-2000:])
        for line in found:
            try:
                os.kill(int(line.split(':')[0]), signal.SIGKILL)
            except OSError:
                pass
        run.wait(timeout=30)
        return '\n'.join(['processes:'] + found + ['server logs:'] + logs)

    def test_servers_started_side_by_side_each_take_their_own_commands(self):
        runs = [self.start(sys.executable, '-c', PROBE) for _ in range(24)]
        for run in runs:
            self.addCleanup(run.terminate)
        results = []
        for number, run in enumerate(runs):
            try:
                results.append(run.communicate(timeout=120) + (run.returncode,))
            except subprocess.TimeoutExpired:
                self.fail('run %d of %d did not end within 120 s\n%s' % (number, len(runs), self.stuck(run)))
        for out, err, status in results:
            self.assertEqual(status, 0, out + err)
        displays = [out.split()[0] for out, _, _ in results]
        self.assertEqual(len(set(displays)), len(displays), displays)
        self.assertTrue(all(out.split()[1] == '1024' for out, _, _ in results), 'the default screen')
        self.assert_nothing_left()

    def test_the_command_gets_its_status_and_the_server_its_arguments(self):
        out, err = self.start('-s', '-screen 0 640x480x24', sys.executable, '-c', PROBE).communicate(timeout=60)
        self.assertEqual(out.split()[1], '640', out + err)
        run = self.start('sh', '-c', 'exit 7')
        run.communicate(timeout=60)
        self.assertEqual(run.returncode, 7)
        self.assert_nothing_left()

    def test_the_server_keeps_its_state_when_its_last_client_leaves(self):
        both = '"$0" -c "$1" make && "$0" -c "$1" find'
        run = self.start('sh', '-c', both, sys.executable, ATOM)
        out, err = run.communicate(timeout=60)
        self.assertEqual(run.returncode, 0, 'the second client finds the first one\'s atom: ' + out + err)
        self.assert_nothing_left()

    def test_a_client_without_the_cookie_is_refused(self):
        run = self.start(sys.executable, '-c', PROBE, '--no-cookie')
        out, _ = run.communicate(timeout=60)
        self.assertEqual(run.returncode, 3, out)
        self.assert_nothing_left()

    def test_a_server_that_does_not_start_fails_the_run_with_its_message(self):
        run = self.start('-s', '-no-such-option', 'true')
        _, err = run.communicate(timeout=60)
        self.assertEqual(run.returncode, 1)
        self.assertIn('Xvfb did not start', err)
        self.assertIn('-no-such-option', err)
        self.assert_nothing_left()


if __name__ == '__main__':
    unittest.main(argv=sys.argv[:1])
