#!/usr/bin/env python3
"""Prints the phase table of a test run and the costliest compile units of its builds.

Usage: build-costs.py PHASES_FILE [BUILD_DIR ...]
PHASES_FILE holds one line per phase, "<name>\t<seconds>", in order; a line "<name>\t<seconds>\tbeside"
is work that ran beside those phases (a lane's build) and is listed after their total. Each build folder's .ninja_log gives the
compile units of its last build (an entry's last run counts); the ten costliest over all folders are
listed with their seconds, and each folder's total compile seconds.
"""
import os
import sys


def last_runs(build):
    """Output -> seconds of its last run in the folder's .ninja_log (empty when there is none)."""
    path = os.path.join(build, '.ninja_log')
    runs = {}
    if not os.path.exists(path):
        return runs
    with open(path, encoding='utf-8', errors='replace') as f:
        for line in f:
            if line.startswith('#'):
                continue
            fields = line.rstrip('\n').split('\t')
            if len(fields) < 4:
                continue
            try:
                start, end = int(fields[0]), int(fields[1])
            except ValueError:
                continue
            runs[fields[3]] = (end - start) / 1000.0
    return runs


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    phases = []
    beside = []
    with open(argv[1], encoding='utf-8') as f:
        for line in f:
            fields = line.rstrip('\n').split('\t')
            if len(fields) >= 2 and fields[0]:
                (beside if fields[2:] == ['beside'] else phases).append((fields[0], int(fields[1])))

    def show(name, seconds):
        print(f'  {name:<30} {seconds // 60:3d} min {seconds % 60:02d} s')

    print('Phase                            wall')
    for name, seconds in phases:
        show(name, seconds)
    show('total', sum(seconds for _, seconds in phases))
    if beside:
        print('Beside the phases above:')
        for name, seconds in beside:
            show(name, seconds)
    units = []
    for build in argv[2:]:
        runs = last_runs(build)
        if not runs:
            continue
        objects = {out: s for out, s in runs.items() if out.endswith('.o')}
        print(f'{os.path.basename(build.rstrip("/"))}: {len(objects)} compile units, '
              f'{sum(objects.values()):.0f} s in compile jobs, {sum(runs.values()):.0f} s in all jobs (CPU seconds only where the build ran alone)')
        units += [(s, os.path.basename(build.rstrip('/')), out) for out, s in objects.items()]
    if units:
        print('Costliest compile units (a build that ran beside others at a lower priority waited for '
              'cores: its times include the wait):')
        for seconds, build, out in sorted(units, reverse=True)[:10]:
            print(f'  {seconds:6.1f} s  {build}: {out}')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
