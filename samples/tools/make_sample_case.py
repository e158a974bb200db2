#!/usr/bin/env python3
"""Writes the synthetic casts of sample case 1001: a lower and an upper dental arch as closed
binary STL solids (millimetres). Teeth are bumps on a horseshoe ridge; the lower arch has a
healed gap at the first molar (FDI 36) where an implant restoration is designed.
Usage: make_sample_case.py OUTPUT_FOLDER"""
import math
import struct
import sys

SEGMENTS = 240      # along the arch
RING = 32           # around the ridge cross-section
ARCH_RADIUS = 24.0  # mm, at the incisors
ARCH_SPAN = math.radians(200.0)


def arch_point(t):
    """Centre line of the arch for t in [0, 1]: a widened parabola-like horseshoe in the XY plane."""
    a = -ARCH_SPAN / 2 + t * ARCH_SPAN
    r = ARCH_RADIUS * (1.0 + 0.25 * abs(math.sin(a)))
    return (r * math.sin(a), r * math.cos(a) - ARCH_RADIUS * 0.6), a


def tooth_height(t, gap):
    """Crown bumps: 14 teeth along the arch, each a smooth cosine bump; the gap tooth is flat."""
    pos = t * 14.0
    index = min(int(pos), 13)
    frac = pos - index
    if gap is not None and index == gap:
        return 0.4
    return 1.0 + 6.0 * math.sin(math.pi * frac) ** 2


def build(upper, gap):
    verts = []
    for i in range(SEGMENTS + 1):
        t = i / SEGMENTS
        (cx, cy), a = arch_point(t)
        nx, ny = math.sin(a), math.cos(a)          # outward (buccal) direction
        h = tooth_height(t, gap)
        ring = []
        for j in range(RING):
            phi = 2 * math.pi * j / RING
            # Cross-section: width 9 mm, base 12 mm below the ridge, teeth on top.
            w = 4.5 * math.cos(phi)
            z = 6.0 * math.sin(phi)
            if z > 0:
                z = z / 6.0 * h
            z -= 0.0
            x = cx + nx * w
            y = cy + ny * w
            zz = -z if upper else z
            if upper:
                zz += 15.0
            ring.append((x, y, zz))
        verts.append(ring)
    tris = []
    for i in range(SEGMENTS):
        for j in range(RING):
            a = verts[i][j]
            b = verts[i][(j + 1) % RING]
            c = verts[i + 1][j]
            d = verts[i + 1][(j + 1) % RING]
            tris.append((a, c, b))
            tris.append((b, c, d))
    # End caps as fans around the section centre.
    for i, flip in ((0, False), (SEGMENTS, True)):
        ring = verts[i]
        centre = tuple(sum(p[k] for p in ring) / RING for k in range(3))
        for j in range(RING):
            p, q = ring[j], ring[(j + 1) % RING]
            tris.append((centre, q, p) if not flip else (centre, p, q))
    if upper:
        tris = [(a, c, b) for a, b, c in tris]
    return tris


def normal(a, b, c):
    u = [b[k] - a[k] for k in range(3)]
    v = [c[k] - a[k] for k in range(3)]
    n = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
    length = math.sqrt(sum(x * x for x in n)) or 1.0
    return tuple(x / length for x in n)


def write_stl(path, tris, name):
    with open(path, "wb") as f:
        f.write(name.encode().ljust(80, b" "))
        f.write(struct.pack("<I", len(tris)))
        for a, b, c in tris:
            f.write(struct.pack("<12fH", *normal(a, b, c), *a, *b, *c, 0))


def main():
    out = sys.argv[1]
    write_stl(f"{out}/1001-lower.stl", build(False, gap=11), "sample case 1001 lower cast")
    write_stl(f"{out}/1001-upper.stl", build(True, gap=None), "sample case 1001 upper cast")


if __name__ == "__main__":
    main()
