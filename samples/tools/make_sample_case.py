#!/usr/bin/env python3
"""Writes the synthetic casts and cast features of a sample case from its description.

Usage: make_sample_case.py [--resolution SEGMENTS RING] CASE_XML FOLDER
(--resolution overrides the description's cast resolution: coarse casts for quick tests.)
       make_sample_case.py --one-implant TOOTH abutment|crown SAMPLE_XML CASE_XML
(writes the description of a case of one implant at TOOTH, alone or under a cemented crown, with
the catalogue tables of SAMPLE_XML and the tooth's tooth data and margin templates.)

Writes, each through a temporary file renamed into place:
  FOLDER/<N>/<N>-upper.stl, <N>-lower.stl, <N>-lower-cut.stl   binary STL solids in inches
  FOLDER/<N>-dfd2.xml                                          the cast features (millimetres)
  FOLDER/frontend/<N>-order.xml                                the order server's order answer
  FOLDER/frontend/<N>-upper.vtk, <N>-lower.vtk                 the casts as legacy VTK in millimetres
  FOLDER/frontend/i18n.xml                                     the interface texts (none replaced)
  FOLDER/frontend/templates/arrow.vtk                          the installation's view arrow
The casts are closed, smooth and wound outwards. Millimetre frame: y points from the lower arch
to the upper one (the lower posterior occlusal plane is y = 0, the upper one y = OPPOSING_GAP;
towards the incisors both rise towards the other arch, which gives an overbite), the arches lie in
x-z, each tooth facing the way the crown arch's slot of its tooth gives (the incisors towards
(-1, 0, -1) / sqrt 2), the upper incisors in front of the lower ones (an overjet). The teeth have
their type's typical size (the crown templates'), their tops on the occlusal curve, the crest line
their crown height below it; papillae rise between and beside the teeth. Every tooth of the
description is missing from the casts (a healed ridge, a little under the crest line); the lower
cut cast is lowered further at the implant sites. The cast features hold for each gap, in ascending
tooth order, what a scan's features hold of it and its neighbours. Exits 1 with a message for a bad
description, including placements that disagree with the casts. The same description always gives
the same bytes.
"""
import math
import os
import random
import struct
import sys
import tempfile
import xml.etree.ElementTree as ET

INCH = 25.4
OPPOSING_GAP = 1.5    # mm between the posterior occlusal planes: the target occlusal clearance
RIDGE_DROP = 1.0      # mm, how far the ridge falls from its crest to the cast's sides
BASE = -24.0          # mm, bottom of the cast
MIDDLE = -16.0        # mm, height of the section's widest point
HALF_WIDTH = 5.5      # mm, half the bucco-lingual width of the cast
IMPLANT_DEPTH = 3.5   # mm, implant platform below the crest line (the crown templates' frame assumes it)
CUT_DEPTH = 1.0       # mm, the cut cast's depression at an implant site
END_CAP = 3.0         # mm, rounded ends of the cast
FALL = 0.15           # mm, how far a tooth's side beside a gap runs out below its contact
# A healed site: the ridge of a gap lies SAG under the crest line of its teeth, from SAG_RAMP mm off
# the neighbours' walls on, so that the platforms lie IMPLANT_DEPTH - SAG under the gingiva.
SAG = 0.5
SAG_RAMP = 2.0

# The teeth from the patient's right third molar to the central incisor (the left side mirrors them):
# mesio-distal width, bucco-lingual width and crown height above the crest (mm), and the type. The
# crown templates (tools/fixtures/ToothCrowns.cpp) have the same sizes.
UPPER_SIDE = [(10.0, 10.5, 7.5, "molar"), (10.0, 10.5, 7.5, "molar"), (10.5, 11.0, 7.5, "molar"),
              (7.0, 9.0, 8.0, "premolar"), (7.0, 9.0, 8.5, "premolar"), (8.0, 8.0, 10.0, "canine"),
              (6.5, 6.0, 9.0, "incisor"), (8.5, 7.0, 10.5, "incisor")]
LOWER_SIDE = [(10.5, 10.0, 7.5, "molar"), (10.5, 10.0, 7.5, "molar"), (11.0, 10.5, 7.5, "molar"),
              (7.0, 8.0, 8.0, "premolar"), (7.0, 8.0, 8.0, "premolar"), (7.5, 7.5, 10.0, "canine"),
              (5.5, 6.0, 9.0, "incisor"), (5.0, 6.0, 9.0, "incisor")]
# Per type: contact height over the crown height, the flat share of the bucco-lingual half width.
CONTACT = {"molar": 0.70, "premolar": 0.70, "canine": 0.70, "incisor": 0.78}
PLATEAU = {"molar": 0.55, "premolar": 0.45, "canine": 0.25, "incisor": 0.2}
# Per type: depth of the occlusal relief below the top (mm), as in the crown templates.
DEPTH = {"molar": 1.5, "premolar": 2.1, "canine": 3.2, "incisor": 0.9}
# Per type: height of the interdental papilla over the crest line where it meets the tooth (mm).
PAPILLA = {"molar": 1.6, "premolar": 2.0, "canine": 2.5, "incisor": 3.0}
PAPILLA_REACH = 0.3   # how far a papilla runs into a gap from its tooth's wall: a share of the
PAPILLA_LONGEST = 2.5 # missing tooth's width, at most PAPILLA_LONGEST mm
PAPILLA_ALONG = 1.5   # mm, how far it runs along the side of a present tooth
# How far each tooth stands towards the other arch (mm), by place from the midline (central incisor,
# lateral, canine, first and second premolar; the molars 0): the curve of the occlusal planes that
# gives the incisors an overbite of (upper + lower - OPPOSING_GAP), 2 mm, and the canines one of
# 1.2 mm, keeping the premolars clear of each other.
RISE_UPPER = [2.0, 2.0, 1.7, 1.0, 0.5]
RISE_LOWER = [1.5, 1.5, 1.0]
# The arch curves follow the crown arch's tooth directions: the arch angle of each tooth's slot (upper
# 1-16 and lower 17-32 as CrownArchComp::getIndex numbers them; third molars share the second molars'),
# so that a crown set up from the crown arch faces the way its tooth does. The incisors face
# (-1, 0, -1) / sqrt 2; the upper arch lies OVERJET mm in front of the lower one along the midline,
# which puts the upper central incisors about 3 mm in front of the lower ones (an overjet of about
# 2.8 mm from labial surface to labial surface at the upper incisal edge).
ARCH_ANGLES = [10, 15, 20, 25, 40, 55, 80, 100, 125, 140, 155, 160, 165, 170]
ARCH_STEP = 0.05      # mm between the tabulated points of an arch curve
OVERJET = 3.0         # mm
PLACEMENT_TOLERANCE = 0.01  # mm and unit-vector components


class DescriptionError(Exception):
    pass


def arch_slot(tooth):
    """The crown arch slot 0-13 of a tooth, for either arch."""
    index = min(max(tooth - 2, 0), 13) if tooth <= 16 else min(max(tooth - 4, 14), 27)
    return index % 14


def facial_angle(upper, tooth):
    """Direction (degrees, in x-z) that the crown arch gives the facial side of the tooth."""
    a = ARCH_ANGLES[arch_slot(tooth)] + 45
    return -a if upper else 90 + a


def universal_teeth(upper):
    """Tooth numbers in arch order (patient's right to left)."""
    return list(range(1, 17)) if upper else list(range(32, 16, -1))


def patients_left(tooth):
    """True for the teeth of the patient's left: 9-16 and 17-24."""
    return 9 <= tooth <= 24


def mirror_tooth(tooth):
    """The tooth in the same place of the arch's other side."""
    return 17 - tooth if tooth <= 16 else 49 - tooth


def place_from_midline(tooth):
    """0 for a central incisor, 1 for a lateral, ... 7 for a third molar."""
    side = tooth if tooth <= 16 else tooth - 16
    return 8 - side if side <= 8 else side - 9


class Arch:
    """The arch curve of one cast, parametrised by arc length."""

    def __init__(self, upper, missing, implants, rng, symmetric=False):
        self.upper = upper
        self.teeth = universal_teeth(upper)
        side = UPPER_SIDE if upper else LOWER_SIDE
        table = dict(zip(self.teeth, side + side[::-1]))
        widths = [table[t][0] for t in self.teeth]
        self.length = sum(widths) + 2 * END_CAP
        self.spans = {}
        at = END_CAP
        for tooth, width in zip(self.teeth, widths):
            self.spans[tooth] = (at, at + width)
            at += width
        self.lingual_buccal = {t: table[t][1] for t in self.teeth}
        self.kinds = {t: table[t][3] for t in self.teeth}
        self.nominal = {t: table[t][2] for t in self.teeth}
        rises = RISE_UPPER if upper else RISE_LOWER
        self.rise = {t: rises[place_from_midline(t)] if place_from_midline(t) < len(rises) else 0.0
                     for t in self.teeth}
        # Small fixed variation of crown height per tooth; symmetric: one per place from the midline,
        # alike at a tooth and its mirror.
        if symmetric:
            variation = [0.985 + 0.03 * rng.random() for _ in range(8)]
            self.heights = {t: self.nominal[t] * variation[place_from_midline(t)] for t in self.teeth}
        else:
            self.heights = {t: self.nominal[t] * (0.985 + 0.03 * rng.random()) for t in self.teeth}
        self.missing = set(missing)
        self.implants = set(implants)
        self._centres = [self.centre(t) for t in self.teeth]
        self.walls = self._find_walls()
        self._tabulate()

    def facial_angle(self, s):
        """Facial direction (degrees in x-z) at arc length s: at each tooth's centre the one its crown
        arch slot gives, linear between the centres."""
        return self._between_centres(s, {t: facial_angle(self.upper, t) for t in self.teeth})

    def _between_centres(self, s, values):
        """The tooth values at their centres, linear between them, constant beyond the end teeth."""
        c = self._centres
        if s <= c[0]:
            return values[self.teeth[0]]
        for k in range(1, len(c)):
            if s <= c[k]:
                f = (s - c[k - 1]) / (c[k] - c[k - 1])
                return (1 - f) * values[self.teeth[k - 1]] + f * values[self.teeth[k]]
        return values[self.teeth[-1]]

    def _tabulate(self):
        """Points along the arch at ARCH_STEP, the curve whose tangent runs at the facial angle less 90
        degrees, moved so that the midline between the central incisors lies at the arch's place."""
        steps = int(math.ceil(self.length / ARCH_STEP))
        step = self.length / steps
        points = [(0.0, 0.0)]
        for i in range(steps):
            tau = math.radians(self.facial_angle((i + 0.5) * step) - 90.0)
            x, z = points[-1]
            points.append((x + step * math.cos(tau), z + step * math.sin(tau)))
        self._step = step
        midline = self.spans[9 if self.upper else 24][0]
        k = int(round(midline / step))
        front = math.radians((facial_angle(self.upper, 8) + facial_angle(self.upper, 9)) / 2)
        place = (OVERJET * math.cos(front), OVERJET * math.sin(front)) if self.upper else (0.0, 0.0)
        dx, dz = place[0] - points[k][0], place[1] - points[k][1]
        self._points = [(x + dx, z + dz) for x, z in points]

    def frame(self, s):
        """Centre (x, z), tangent and outward (facial) unit normal at arc length s."""
        s = min(max(s, 0.0), self.length)
        k = min(int(s / self._step), len(self._points) - 2)
        f = s / self._step - k
        (x0, z0), (x1, z1) = self._points[k], self._points[k + 1]
        phi = math.radians(self.facial_angle(s))
        nx, nz = math.cos(phi), math.sin(phi)
        return (x0 + f * (x1 - x0), z0 + f * (z1 - z0)), (nz, -nx), (nx, nz)

    def centre(self, tooth):
        lo, hi = self.spans[tooth]
        return (lo + hi) / 2

    def crest(self, s):
        """Lower-frame height of the crest line at arc length s: each tooth's crown height below its
        occlusal level (its rise) at its centre, linear between the centres."""
        return self._between_centres(s, {t: self.rise[t] - self.nominal[t] for t in self.teeth})

    def occlusal_level(self, s):
        """Lower-frame height of the occlusal surface's curve at arc length s."""
        return self._between_centres(s, self.rise)

    def present(self, tooth):
        return tooth in self.teeth and tooth not in self.missing

    def _find_walls(self):
        """The arc lengths where a present tooth's side beside a gap meets the ridge, each with the
        direction into the gap (+1 or -1) and the tooth."""
        found = []
        for k, tooth in enumerate(self.teeth):
            if not self.present(tooth):
                continue
            lo, hi = self.spans[tooth]
            if k > 0 and not self.present(self.teeth[k - 1]):
                found.append((lo - FALL, -1, tooth))
            if k + 1 < len(self.teeth) and not self.present(self.teeth[k + 1]):
                found.append((hi + FALL, 1, tooth))
        return found

    def gingiva(self, s, x):
        """Lower-frame height of the soft tissue at arc length s, x mm across (facial > 0): the crest
        line falling to the cast's sides, sagging in the gaps, with a papilla beside every tooth."""
        return (self.crest(s) - RIDGE_DROP * (x / HALF_WIDTH) ** 2 - self.sag(s) +
                self.papilla(s, x))

    def sag(self, s):
        """How far a gap's ridge lies under the crest line at arc length s."""
        for tooth in self.missing:
            lo, hi = self.spans[tooth]
            if lo <= s <= hi:
                break
        else:
            return 0.0
        reach = min([abs(s - at) for at, _, _ in self.walls] + [SAG_RAMP])
        return SAG * smoothstep(reach / SAG_RAMP)

    def papilla(self, s, x):
        """Height of the interdental papillae over the crest line: between two present teeth it fills
        the embrasures under their contact, beside a gap it runs into the gap."""
        height = 0.0
        for k in range(len(self.teeth) - 1):
            a, b = self.teeth[k], self.teeth[k + 1]
            present = [t for t in (a, b) if self.present(t)]
            if not present:
                continue
            at = self.spans[a][1]
            if abs(s - at) > PAPILLA_LONGEST + FALL + PAPILLA_ALONG:
                continue
            tip = sum(PAPILLA[self.kinds[t]] for t in present) / len(present)
            wide = min(self.lingual_buccal[t] for t in present) / 2
            if len(present) == 2:
                along = 1.0 - smoothstep(abs(s - at) / PAPILLA_ALONG)
            else:
                into = 1 if present[0] == a else -1
                missing = b if into > 0 else a
                reach = min(PAPILLA_LONGEST, PAPILLA_REACH * (self.spans[missing][1] - self.spans[missing][0]))
                d = (s - (at + into * FALL)) * into
                along = 1.0 - smoothstep(d / reach if d >= 0 else -d / PAPILLA_ALONG)
            height = max(height, tip * along * (1.0 - smoothstep(abs(x) / wide)))
        return height

    def tooth(self, s, x, ridge, solid=None):
        """Lower-frame height of the teeth at arc length s, x mm across (facial > 0), over the ridge
        height: each tooth's contacts at its span's ends, walls down to the ridge beside a gap. solid
        names the teeth to stand (the present ones when None): missing teeth stand as they would."""
        crest = self.crest(s)
        best = ridge
        for k, tooth in enumerate(self.teeth):
            if (tooth in self.missing) if solid is None else (tooth not in solid):
                continue
            lo, hi = self.spans[tooth]
            if s < lo - FALL or s > hi + FALL:
                continue
            before = self.teeth[k - 1] if k > 0 else None
            after = self.teeth[k + 1] if k + 1 < len(self.teeth) else None
            if s < lo:
                if before is not None and (solid is not None or self.present(before)):
                    continue
                along = 1.0 - smoothstep((lo - s) / FALL)
                f = 0.0
            elif s > hi:
                if after is not None and (solid is not None or self.present(after)):
                    continue
                along = 1.0 - smoothstep((s - hi) / FALL)
                f = 1.0
            else:
                along = 1.0
                f = (s - lo) / (hi - lo)
            kind = self.kinds[tooth]
            half = self.lingual_buccal[tooth] / 2
            plateau = PLATEAU[kind] * half
            across = 1.0 - smoothstep((abs(x) - plateau) / (half - plateau))
            if across <= 0.0:
                continue
            contact = CONTACT[kind]
            g = min(f, 1.0 - f)
            profile = contact + (1 - contact) * smoothstep(g / (0.15 if kind == "incisor" else 0.25))
            # The occlusal relief inside the marginal ridges, as the crown templates have it.
            inside = smoothstep(g / 0.3) * (1.0 - smoothstep((abs(x) / half - 0.55) / 0.35))
            if inside > 0.0:
                # The arc length runs mesially on the patient's right and distally on the left: a
                # left tooth's relief is its right counterpart's mirrored.
                xi = (2 * f - 1) / 0.85 * (-1 if patients_left(tooth) else 1)
                o = relief(kind, self.upper, xi, -x / half / 0.8)
                profile -= inside * DEPTH[kind] * (1 - o) / self.heights[tooth]
            height = ridge + across * along * (crest - ridge + self.heights[tooth] * profile)
            best = max(best, height)
        return best

    def cut(self, s):
        """Depth of the cut cast's depression at arc length s."""
        d = 0.0
        for tooth in self.implants:
            lo, hi = self.spans[tooth]
            f = (s - lo) / (hi - lo)
            if 0.1 < f < 0.9:
                d += CUT_DEPTH * math.sin(math.pi * (f - 0.1) / 0.8) ** 2
        return d


def relief(kind, upper, xi, zeta):
    """Occlusal relief 0-1 over xi (mesio-distal) and zeta (facial < 0) in [-1, 1]: 1 at a cusp tip or
    the incisal edge (the crown templates' relief, tools/fixtures/ToothCrowns.cpp)."""
    def gauss(dx, dz, sx, sz):
        return math.exp(-0.5 * (dx * dx / (sx * sx) + dz * dz / (sz * sz)))
    radius = math.hypot(xi, zeta)
    ridge = 0.55 * math.exp(-((radius - 0.98) / 0.2) ** 2)
    rest = 1.0 - ridge
    if kind == "molar":
        for cx, cz, h in ((-0.42, -0.45, 0.92 if upper else 1.0), (0.42, -0.45, 0.9),
                          (-0.42, 0.45, 1.0 if upper else 0.9), (0.42, 0.45, 0.86)):
            rest *= 1.0 - h * gauss(xi - cx, zeta - cz, 0.27, 0.27)
    elif kind == "premolar":
        rest *= 1.0 - gauss(xi, zeta + 0.42, 0.42, 0.28)
        rest *= 1.0 - (0.9 if upper else 0.7) * gauss(xi, zeta - 0.45, 0.38, 0.26)
    elif kind == "canine":
        r = math.hypot(xi, (zeta + 0.1) / 0.95)
        rest = 1.0 - ridge * 0.5
        rest *= min(1.0, math.sqrt(r * r + 0.01) - 0.1 + 0.05)
        rest *= 1.0 - 0.75 * (1.0 - 0.45 * abs(xi)) * gauss(0.0, zeta + 0.1, 1.0, 0.22)
        rest *= 1.0 - 0.3 * gauss(xi, zeta - 0.85, 0.35, 0.18)
    else:
        rest = 1.0 - ridge * 0.3
        rest *= 1.0 - (1.0 - 0.12 * xi * xi) * gauss(0.0, zeta + 0.1, 1.0, 0.45)
    return min(max(1.0 - rest, 0.0), 1.0)


def smoothstep(x):
    x = min(max(x, 0.0), 1.0)
    return x * x * (3 - 2 * x)


def top_height(arch, s, w, cut):
    """Lower-frame height of the cast's top at arc length s, across position w in [-1, 1]."""
    return cast_height(arch, s, w * HALF_WIDTH, cut)


def cast_height(arch, s, x, cut=False):
    """Lower-frame height of the cast's top at arc length s, x mm across (facial > 0)."""
    top = arch.tooth(s, x, arch.gingiva(s, x))
    depression = arch.cut(s) * (1 - (x / HALF_WIDTH) ** 2) ** 2 if cut else 0.0
    return top - depression


def section_scale(arch, s):
    """Shrinks the section to a point over the rounded ends."""
    d = min(s, arch.length - s)
    if d >= END_CAP:
        return 1.0
    r = 1.0 - d / END_CAP
    return math.sqrt(max(0.0, 1.0 - r * r))


def superellipse(phi):
    c, s = math.cos(phi), math.sin(phi)
    return math.copysign(abs(c) ** 0.5, c), math.copysign(abs(s) ** 0.5, s)


def build_cast(arch, segments, ring, cut):
    """Vertices (mm, cast frame) and outward triangles of one closed cast."""
    # Two thirds of each ring lie on the occlusal side, where the teeth are: the cast's mean
    # vertex normal then points the way its teeth do, as the cast loader expects.
    top = (2 * ring + 1) // 3
    phis = [superellipse(math.pi * j / top if j < top else math.pi + math.pi * (j - top) / (ring - top))
            for j in range(ring)]
    vertices = []
    for i in range(segments + 1):
        s = arch.length * i / segments
        (x, z), _, (nx, nz) = arch.frame(s)
        scale = section_scale(arch, s)
        if i == 0 or i == segments:
            vertices.append((x, MIDDLE, z))
            continue
        for cw, cy in phis:
            if cy >= 0:
                y = MIDDLE + cy * (top_height(arch, s, cw, cut) - MIDDLE)
            else:
                y = MIDDLE + cy * (MIDDLE - BASE)
            w = HALF_WIDTH * cw * scale
            y = MIDDLE + (y - MIDDLE) * scale
            vertices.append((x + nx * w, y, z + nz * w))
    triangles = []

    def ring_index(i, j):
        return 1 + (i - 1) * ring + (j % ring)

    last = len(vertices) - 1
    for j in range(ring):
        triangles.append((0, ring_index(1, j + 1), ring_index(1, j)))
    for i in range(1, segments - 1):
        for j in range(ring):
            a, b = ring_index(i, j), ring_index(i, j + 1)
            c, d = ring_index(i + 1, j), ring_index(i + 1, j + 1)
            triangles.append((a, b, c))
            triangles.append((b, d, c))
    for j in range(ring):
        triangles.append((last, ring_index(segments - 1, j), ring_index(segments - 1, j + 1)))
    if signed_volume(vertices, triangles) < 0:
        triangles = [(a, c, b) for a, b, c in triangles]
    if arch.upper:
        vertices = [(x, OPPOSING_GAP - y, z) for x, y, z in vertices]
        triangles = [(a, c, b) for a, b, c in triangles]
    return vertices, triangles


def signed_volume(vertices, triangles):
    total = 0.0
    for a, b, c in triangles:
        (ax, ay, az), (bx, by, bz), (cx, cy, cz) = vertices[a], vertices[b], vertices[c]
        total += ax * (by * cz - bz * cy) - ay * (bx * cz - bz * cx) + az * (bx * cy - by * cx)
    return total / 6.0


def to_cast_frame(arch, p):
    """A lower-frame point to the cast's frame (the upper cast is mirrored)."""
    x, y, z = p
    return (x, OPPOSING_GAP - y, z) if arch.upper else (x, y, z)


def write_atomically(path, data):
    folder = os.path.dirname(path) or "."
    os.makedirs(folder, exist_ok=True)
    fd, temporary = tempfile.mkstemp(prefix="." + os.path.basename(path) + ".", dir=folder)
    try:
        with os.fdopen(fd, "wb") as f:
            f.write(data)
            f.flush()
            os.fsync(f.fileno())
        os.chmod(temporary, 0o644)
        os.replace(temporary, path)
    except BaseException:
        if os.path.exists(temporary):
            os.unlink(temporary)
        raise


def stl_bytes(vertices, triangles, name):
    inches = [(x / INCH, y / INCH, z / INCH) for x, y, z in vertices]
    out = bytearray(name.encode("ascii")[:80].ljust(80, b" "))
    out += struct.pack("<I", len(triangles))
    pack = struct.Struct("<12fH").pack
    for a, b, c in triangles:
        p, q, r = inches[a], inches[b], inches[c]
        ux, uy, uz = q[0] - p[0], q[1] - p[1], q[2] - p[2]
        vx, vy, vz = r[0] - p[0], r[1] - p[1], r[2] - p[2]
        nx, ny, nz = uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx
        length = math.sqrt(nx * nx + ny * ny + nz * nz) or 1.0
        out += pack(nx / length, ny / length, nz / length, *p, *q, *r, 0)
    return bytes(out)


def vtk_bytes(vertices, triangles, title):
    """Legacy binary VTK poly data: big-endian float points in millimetres, the same triangles."""
    out = bytearray(f"# vtk DataFile Version 3.0\n{title}\nBINARY\nDATASET POLYDATA\n".encode("ascii"))
    out += f"POINTS {len(vertices)} float\n".encode("ascii")
    out += struct.pack(f">{3 * len(vertices)}f", *(c for v in vertices for c in v))
    out += f"\nPOLYGONS {len(triangles)} {4 * len(triangles)}\n".encode("ascii")
    out += struct.pack(f">{4 * len(triangles)}i", *(i for t in triangles for i in (3, *t)))
    out += b"\n"
    return bytes(out)


def order_xml(number):
    return (f'<ostrel><case id="{number}" co="{number}">'
            f'<cast type="UPPER" datafile="1" filetype="VTK"/>'
            f'<cast type="LOWER" datafile="2" filetype="VTK"/></case></ostrel>\n').encode("ascii")


I18N_XML = b'<?xml version="1.0"?>\n<ostrel><translation/></ostrel>\n'


def arrow_mesh():
    """An arrow along +z, 10 mm long: a shaft and a head of eight sides, closed and outward."""
    sides, shaft, head, length, tip = 8, 0.5, 1.2, 7.0, 10.0
    ring = lambda r, z: [(r * math.cos(2 * math.pi * k / sides), r * math.sin(2 * math.pi * k / sides), z)
                         for k in range(sides)]
    vertices = ring(shaft, 0.0) + ring(shaft, length) + ring(head, length) + [(0.0, 0.0, 0.0), (0.0, 0.0, tip)]
    bottom, top = 3 * sides, 3 * sides + 1
    triangles = []
    for k in range(sides):
        n = (k + 1) % sides
        triangles += [(bottom, n, k), (k, n, sides + n), (k, sides + n, sides + k),
                      (sides + k, sides + n, 2 * sides + n), (sides + k, 2 * sides + n, 2 * sides + k),
                      (2 * sides + k, 2 * sides + n, top)]
    return vertices, triangles


# ----- the description -----

def parse_vector(text, what):
    try:
        values = [float(v) for v in text.split()]
    except ValueError:
        raise DescriptionError(f"{what}: \"{text}\" is not three numbers")
    if len(values) != 3 or not all(math.isfinite(v) for v in values):
        raise DescriptionError(f"{what}: \"{text}\" is not three numbers")
    return tuple(values)


def parse_int(text, what, lo, hi):
    try:
        value = int(text)
    except (TypeError, ValueError):
        raise DescriptionError(f"{what}: \"{text}\" is not a whole number")
    if not lo <= value <= hi:
        raise DescriptionError(f"{what}: {value} lies outside {lo}-{hi}")
    return value


def read_description(path):
    try:
        root = ET.parse(path).getroot()
    except (ET.ParseError, OSError) as e:
        raise DescriptionError(f"{path}: {e}")
    if root.tag != "case":
        raise DescriptionError(f"{path}: the document element is <{root.tag}>, not <case>")
    if root.get("numbering", "universal") != "universal":
        raise DescriptionError(f"{path}: only the universal numbering is read")
    number = parse_int(root.get("number"), "case number", 1, 2 ** 31 - 1)
    casts = root.find("casts")
    segments = parse_int(casts.get("segments") if casts is not None else "1001", "casts segments", 8, 100000)
    ring = parse_int(casts.get("ring") if casts is not None else "100", "casts ring", 8, 10000)
    seed = parse_int(casts.get("seed") if casts is not None else str(number), "casts seed", 0, 2 ** 31 - 1)
    heights = casts.get("heights", "varied") if casts is not None else "varied"
    if heights not in ("varied", "symmetric"):
        raise DescriptionError(f"{path}: casts heights \"{heights}\" is neither varied nor symmetric")
    teeth = {}
    for element in root.findall("tooth"):
        tooth = parse_int(element.get("number"), "tooth number", 1, 32)
        if tooth in teeth:
            raise DescriptionError(f"{path}: tooth {tooth} is described twice")
        kind = element.get("kind")
        if kind not in ("implant", "pontic"):
            raise DescriptionError(f"{path}: tooth {tooth}: kind \"{kind}\" is neither implant nor pontic")
        placement = None
        p = element.find("placement")
        if kind == "implant" and p is None:
            raise DescriptionError(f"{path}: implant tooth {tooth} has no placement")
        if p is not None:
            placement = tuple(parse_vector(p.get(k, ""), f"tooth {tooth} placement {k}")
                              for k in ("origin", "axis", "facial"))
        teeth[tooth] = (kind, placement)
    if not teeth:
        raise DescriptionError(f"{path}: no tooth")
    return number, segments, ring, seed, heights == "symmetric", teeth


# ----- features -----

def fmt(v):
    text = f"{v:.6f}"
    return "0.000000" if text == "-0.000000" else text


def number(v):
    """A coordinate as the cast-feature file's own writer gives it: six significant digits."""
    text = f"{v:.6g}"
    return "0" if text == "-0" else text


def points_text(points):
    return "".join(f"{number(x)} {number(y)} {number(z)}\n" for x, y, z in points)


def point_feature(name, points, attributes=""):
    return f"<feature name=\"{name}\"{attributes}>\n{points_text(points)}</feature>\n"


def grid_feature(name, grid, color):
    rows, cols = len(grid), len(grid[0])
    flat = [p for row in grid for p in row]
    return (f"<feature name=\"{name}\" rows=\"{rows}\" cols=\"{cols}\" color=\"{color}\" size=\"1\">\n"
            f"{points_text(flat)}</feature>\n")


def box_grid_feature(name, grid):
    rows, cols = len(grid), len(grid[0])
    flat = [p for row in grid for p in row]
    return f"<feature name=\"{name}\" rows=\"{rows}\" cols=\"{cols}\">\n{points_text(flat)}</feature>\n"


GRID_STEP = 0.3       # mm between the samples of the surface grids
RIM_COLUMNS = 60      # samples around an adjacent tooth
# Where the rings of an adjacent tooth's grid lie, from its outline on the gum (1) in to its top:
# close rings at the outline hold the walls.
RINGS = [1.0, 0.985, 0.97, 0.95, 0.92, 0.88, 0.83, 0.77, 0.7, 0.62, 0.53, 0.43, 0.33, 0.23, 0.13, 0.05]


def arch_point(arch, s, x, y):
    """The point (cast frame, mm) at arc length s, x mm across (facial > 0), lower-frame height y."""
    (cx, cz), _, (nx, nz) = arch.frame(s)
    return to_cast_frame(arch, (cx + nx * x, y, cz + nz * x))


def cast_point(arch, s, x):
    """A point of the cast's top (cast frame, mm) at arc length s, x mm across."""
    return arch_point(arch, s, x, cast_height(arch, s, x))


def spaced(lo, hi, step):
    n = max(1, int(math.ceil((hi - lo) / step - 1e-9)))
    return [lo + (hi - lo) * k / n for k in range(n + 1)]


def occlusal_direction(arch):
    """Unit vector from the cast's ridge towards its occlusal surface, cast frame."""
    return (0.0, -1.0, 0.0) if arch.upper else (0.0, 1.0, 0.0)


def plane_corners(arch):
    """Four corners of the arch's occlusal plane (cast frame): the right first molar, the left one, the
    left canine and the right canine, on the plane through the molars' occlusal level and the canines'
    mean one."""
    def level(tooth):
        (x, z), _, _ = arch.frame(arch.centre(tooth))
        return (x, arch.occlusal_level(arch.centre(tooth)), z)

    right, left = (3, 14) if arch.upper else (30, 19)
    right_canine, left_canine = (6, 11) if arch.upper else (27, 22)
    a, b = level(right), level(left)
    c = tuple((p + q) / 2 for p, q in zip(level(right_canine), level(left_canine)))
    u = [q - p for p, q in zip(a, b)]
    v = [q - p for p, q in zip(a, c)]
    n = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
    corners = []
    for tooth in (right, left, left_canine, right_canine):
        x, _, z = level(tooth)
        y = a[1] - (n[0] * (x - a[0]) + n[2] * (z - a[2])) / n[1]
        corners.append(to_cast_frame(arch, (x, y, z)))
    return corners


def arch_points(arch, count=100):
    """The arch curve at the occlusal level from the first tooth's centre to the last's."""
    first, last = arch.centre(arch.teeth[0]), arch.centre(arch.teeth[-1])
    points = []
    for k in range(count):
        s = first + (last - first) * k / (count - 1)
        points.append(arch_point(arch, s, 0.0, arch.occlusal_level(s)))
    return points


def gap_runs(arch):
    """Runs of consecutive missing teeth in arch order, with the present teeth beside them."""
    runs, current = [], []
    for tooth in arch.teeth + [None]:
        if tooth is not None and tooth in arch.missing:
            current.append(tooth)
        elif current:
            runs.append(current)
            current = []
    result = []
    for run in runs:
        first, last = arch.teeth.index(run[0]), arch.teeth.index(run[-1])
        before = arch.teeth[first - 1] if first > 0 else 0
        after = arch.teeth[last + 1] if last + 1 < len(arch.teeth) else 0
        result.append((run, before, after))
    return result


def gap_box(arch, run, lo, hi):
    """Eight corners around the gap: 0-3 mesial-distal end at hi, 4-7 at lo; 0, 1, 6, 7 on
    the bottom (the implant platforms), 2-5 at the occlusal level of the gap's middle."""
    (x, z), _, _ = arch.frame((lo + hi) / 2)
    (x0, z0), _, _ = arch.frame(lo)
    (x1, z1), _, _ = arch.frame(hi)
    mx, mz = x1 - x0, z1 - z0
    norm = math.hypot(mx, mz)
    mx, mz = mx / norm, mz / norm
    fx, fz = mz, -mx
    _, _, (nx, nz) = arch.frame((lo + hi) / 2)
    if fx * nx + fz * nz < 0:
        fx, fz = -fx, -fz
    half = (hi - lo) / 2
    # The bottom follows the chord's middle through the platforms of the gap's end teeth; the arch bends
    # the implants off it by little.
    first, last = run[0], run[-1]
    s0, s1 = arch.centre(first), arch.centre(last)
    h0, h1 = arch.crest(s0) - IMPLANT_DEPTH, arch.crest(s1) - IMPLANT_DEPTH

    def bottom(s):
        return h0 if s1 == s0 else h0 + (h1 - h0) * (s - s0) / (s1 - s0)

    top = arch.occlusal_level((lo + hi) / 2)
    corners = []
    for md, fl, y in ((half, 1, bottom(hi)), (half, -1, bottom(hi)), (half, -1, top), (half, 1, top),
                      (-half, 1, top), (-half, -1, top), (-half, -1, bottom(lo)), (-half, 1, bottom(lo))):
        px = x + mx * md + fx * fl * HALF_WIDTH
        pz = z + mz * md + fz * fl * HALF_WIDTH
        corners.append(to_cast_frame(arch, (px, y, pz)))
    return corners


class Gap:
    """A run of missing teeth with its neighbours in ascending tooth order: pair holds the neighbour on
    the lower-numbered side (A) and the one on the higher-numbered side (B), 0 where none stands; each
    neighbour has the arc length of the gap's end beside it and the direction into the gap."""

    def __init__(self, arch, run, before, after):
        self.arch = arch
        self.teeth = sorted(run)
        self.lo, self.hi = arch.spans[run[0]][0], arch.spans[run[-1]][1]
        self.before, self.after = before, after
        # The upper arch's numbers rise with the arc length, the lower's fall.
        self.pair = (before, after) if arch.upper else (after, before)
        self.neighbours = [t for t in self.pair if t]
        self.sides = {t: side for t, side in ((before, (self.lo, 1)), (after, (self.hi, -1))) if t}

    def end_towards(self, tooth):
        """The gap's end beside a neighbour and the direction into the gap from it."""
        return self.sides[tooth]

    def from_a_to_b(self, values):
        """Values listed from lo to hi in arc length, in the order from neighbour A to B."""
        return values if self.arch.upper else values[::-1]


def gap_side_fraction(gap, tooth, share):
    """The fraction along a neighbour's span (0 at its lower arc length) a share of its width in from
    its side facing the gap."""
    end, into = gap.end_towards(tooth)
    return 1.0 - share if into > 0 else share


def neighbour_point(arch, tooth, f, x):
    lo, hi = arch.spans[tooth]
    return cast_point(arch, lo + (hi - lo) * f, x)


def cusp_tips(gap, tooth):
    """The facial and the lingual cusp tip of a neighbour on the half of it facing the gap (cast frame):
    the highest points of its top on each side; an incisor's incisal edge at its facial and lingual
    line angles a quarter of its width in from the gap."""
    arch = gap.arch
    kind = arch.kinds[tooth]
    half = arch.lingual_buccal[tooth] / 2
    if kind == "incisor":
        f = gap_side_fraction(gap, tooth, 0.25)
        edge = 0.9 * PLATEAU[kind] * half
        return neighbour_point(arch, tooth, f, edge), neighbour_point(arch, tooth, f, -edge)
    lo, hi = arch.spans[tooth]
    _, into = gap.end_towards(tooth)
    fractions = [0.5 + 0.48 * k / 24 for k in range(25)]
    if into < 0:
        fractions = [1.0 - f for f in fractions]
    tips = []
    for sign in (1, -1):
        best = None
        for f in fractions:
            s = lo + (hi - lo) * f
            for k in range(33):
                x = sign * half * (0.15 + 0.65 * k / 32)
                h = cast_height(arch, s, x)
                if best is None or h > best[0] + 1e-9:
                    best = (h, s, x)
        tips.append(arch_point(arch, best[1], best[2], best[0]))
    return tips[0], tips[1]


def side_point(gap, tooth, sign):
    """A neighbour's facial (sign 1) or lingual (-1) surface in its cervical third, a quarter of its
    width in from the gap (cast frame)."""
    arch = gap.arch
    half = arch.lingual_buccal[tooth] / 2
    plateau = PLATEAU[arch.kinds[tooth]] * half
    return neighbour_point(arch, tooth, gap_side_fraction(gap, tooth, 0.25),
                           sign * (plateau + 0.75 * (half - plateau)))


def contact_point(gap, tooth):
    """Where a neighbour's side facing the gap meets its contact height, on the arch (cast frame)."""
    end, _ = gap.end_towards(tooth)
    return cast_point(gap.arch, end, 0.0)


def contact_plane(gap, tooth):
    """Three points of the plane of a neighbour's side facing the gap: its contact point, 1 mm towards
    the occlusal plane and 1 mm facially from it, so that the plane's normal (p1 - p0) x (p2 - p0)
    points towards the lower-numbered neighbour in either arch."""
    arch = gap.arch
    end, _ = gap.end_towards(tooth)
    p0 = contact_point(gap, tooth)
    up = occlusal_direction(arch)
    _, _, (nx, nz) = arch.frame(end)
    return [p0, tuple(a + b for a, b in zip(p0, up)), (p0[0] + nx, p0[1], p0[2] + nz)]


def soft_tissue_grid(gap):
    """The gap's gingiva from the foot of one neighbour's wall to the other's, rows from A to B."""
    arch = gap.arch
    lo = gap.lo + (FALL if gap.before else 0.0)
    hi = gap.hi - (FALL if gap.after else 0.0)
    across = spaced(-HALF_WIDTH + 0.5, HALF_WIDTH - 0.5, GRID_STEP)
    rows = [[cast_point(arch, s, x) for x in across] for s in spaced(lo, hi, GRID_STEP)]
    return gap.from_a_to_b(rows)


def adjacent_tooth_grid(arch, tooth):
    """The neighbour's surface as rings around it: the first its outline where it meets the gum, the
    last near its top; columns run once round it, the first repeated at the end."""
    lo, hi = arch.spans[tooth]
    k = arch.teeth.index(tooth)
    centre = (lo + hi) / 2
    forward = (hi - lo) / 2 + (FALL if k + 1 < len(arch.teeth) and not arch.present(arch.teeth[k + 1]) else 0)
    backward = (hi - lo) / 2 + (FALL if k > 0 and not arch.present(arch.teeth[k - 1]) else 0)
    half = arch.lingual_buccal[tooth] / 2
    grid = []
    for rho in RINGS:
        row = []
        for c in range(RIM_COLUMNS + 1):
            theta = 2 * math.pi * (c % RIM_COLUMNS) / RIM_COLUMNS
            u, v = math.cos(theta), math.sin(theta)
            a = forward if u >= 0 else backward
            r = 1.0 / ((abs(u) / a) ** 4 + (abs(v) / half) ** 4) ** 0.25
            row.append(cast_point(arch, centre + rho * r * u, rho * r * v))
        grid.append(row)
    return grid


def contact_surfaces(gap):
    """The facial, lingual and occlusal surfaces of the teeth the gap misses, as they would stand
    between their neighbours on the crest line (without the healed ridge's sag), columns from A to B:
    the facial and the lingual one the band of the teeth's outline from the cervical line up to the
    top's rim at the occlusal curve, the occlusal one across the top from the facial rim to the
    lingual one, with its relief inside."""
    arch = gap.arch
    solid = set(gap.teeth)
    columns = gap.from_a_to_b(spaced(gap.lo, gap.hi, GRID_STEP))

    def tooth_at(s):
        for tooth in gap.teeth:
            lo, hi = arch.spans[tooth]
            if lo - 1e-9 <= s <= hi + 1e-9:
                return tooth
        return gap.teeth[0]

    def extents(s):
        tooth = tooth_at(s)
        half = arch.lingual_buccal[tooth] / 2
        return tooth, half, PLATEAU[arch.kinds[tooth]] * half

    def ridge(s, x):
        return arch.crest(s) - RIDGE_DROP * (x / HALF_WIDTH) ** 2

    def band(s, x, rim=False):
        # The tooth's outline without its occlusal relief and its marginal ridges' fall to the contacts;
        # its rim reaches 0.2 mm over the occlusal curve, over the top of the tooth however tall.
        tooth, half, plateau = extents(s)
        across = 1.0 - smoothstep((abs(x) - plateau) / (half - plateau))
        base = ridge(s, x)
        height = base + across * (arch.crest(s) - base + arch.heights[tooth])
        if rim:
            height = max(height, arch.occlusal_level(s) + 0.2)
        return arch_point(arch, s, x, height)

    def top(s, x):
        return arch_point(arch, s, x, arch.tooth(s, x, ridge(s, x), solid))

    side_rows, top_rows = 12, 9
    facial, lingual, occlusal = [], [], []
    for r in range(side_rows):
        facial.append([])
        lingual.append([])
        for s in columns:
            _, half, plateau = extents(s)
            x = half - (half - plateau) * r / (side_rows - 1)
            facial[-1].append(band(s, x, r == side_rows - 1))
            lingual[-1].append(band(s, -x, r == side_rows - 1))
    for r in range(top_rows):
        occlusal.append([])
        for s in columns:
            _, _, plateau = extents(s)
            x = plateau * (1 - 2 * r / (top_rows - 1))
            occlusal[-1].append(band(s, x, True) if r in (0, top_rows - 1) else top(s, x))
    return facial, lingual, occlusal


def opposing_grid(arch, opposing, gap):
    """The other cast's top over the gap's stretch of the arch and 2 mm beyond, rows from A to B."""
    olo, ohi = opposing_span(arch, opposing, gap.lo, gap.hi)
    across = spaced(-HALF_WIDTH + 0.5, HALF_WIDTH - 0.5, GRID_STEP)
    rows = [[cast_point(opposing, s, x) for x in across]
            for s in spaced(max(olo - 2.0, 0.0), min(ohi + 2.0, opposing.length), GRID_STEP)]
    # Both arches run from the patient's right to the left.
    return gap.from_a_to_b(rows)


def gap_features(arch, opposing, run, before, after):
    gap = Gap(arch, run, before, after)
    a, b = gap.pair
    text = []
    tips = {t: cusp_tips(gap, t) for t in gap.neighbours}
    # The facial cusps, then the lingual ones, each of A and then of B.
    cusps = [tips[t][0] for t in gap.neighbours] + [tips[t][1] for t in gap.neighbours]
    text.append(point_feature("contact points", [contact_point(gap, t) for t in gap.neighbours]))
    text.append(point_feature("cusp points", cusps))
    text.append(point_feature("facial points", [side_point(gap, t, 1) for t in gap.neighbours]))
    text.append(point_feature("lingual points", [side_point(gap, t, -1) for t in gap.neighbours]))
    text.append(point_feature("box", gap_box(arch, run, gap.lo, gap.hi)))
    # The left plane is the side of the neighbour after the gap's last tooth, the right one that of the
    # neighbour before its first tooth.
    if b:
        text.append(point_feature("left contact plane", contact_plane(gap, b)))
    if a:
        text.append(point_feature("right contact plane", contact_plane(gap, a)))
    facial, lingual, occlusal = contact_surfaces(gap)
    text.append(box_grid_feature("facial contact surface", facial))
    text.append(box_grid_feature("lingual contact surface", lingual))
    text.append(box_grid_feature("occlusal contact surface", occlusal))
    text.append(grid_feature("soft tissue", soft_tissue_grid(gap), "#FFA0A0"))
    # One adjacent tooth for each side, A's first; an empty one where the side has none.
    for neighbour in gap.pair:
        if neighbour:
            text.append(grid_feature("adjacent tooth", adjacent_tooth_grid(arch, neighbour), "#FFFFC0"))
        else:
            text.append("<feature name=\"adjacent tooth\" rows=\"0\" cols=\"0\" color=\"#FFFFC0\" size=\"1\">\n"
                        "</feature>\n")
    text.append(grid_feature("opposing teeth", opposing_grid(arch, opposing, gap), "#C0C0FF"))
    teeth = "".join(f"{t} " for t in gap.teeth)
    return f"<gap teeth=\"{teeth}\" neighbors=\"{gap.pair[0]} {gap.pair[1]}\">\n" + "".join(text) + "</gap>\n"


def opposing_span(arch, opposing, lo, hi):
    """The other arch's arc lengths nearest the ends of [lo, hi]."""
    def nearest(s):
        (x, z), _, _ = arch.frame(s)
        best, best_d = 0.0, float("inf")
        for k in range(401):
            t = opposing.length * k / 400
            (ox, oz), _, _ = opposing.frame(t)
            d = (ox - x) ** 2 + (oz - z) ** 2
            if d < best_d:
                best, best_d = t, d
        return best
    a, b = nearest(lo), nearest(hi)
    return (a, b) if a <= b else (b, a)


def features_xml(number, upper, lower):
    out = [f"<?xml version=\"1.0\" ?>\n<dfd2 case=\"{number}\" version=\"2.10\">\n"]
    for arch, opposing in ((upper, lower), (lower, upper)):
        # Gaps in ascending tooth order.
        runs = sorted(gap_runs(arch), key=lambda r: min(r[0]))
        out.append(f"<cast type=\"{'upper' if arch.upper else 'lower'}\" gaps=\"{len(runs)}\">\n")
        out.append(point_feature("plane", plane_corners(arch), " halfCast=\"false\" status=\"GOOD\""))
        out.append(point_feature("occlusal plane", plane_corners(arch), " useRestoration=\"true\""))
        out.append(point_feature("opposing occlusal plane", plane_corners(opposing), " useRestoration=\"false\""))
        out.append(point_feature("arch", arch_points(arch)))
        for run, before, after in runs:
            out.append(gap_features(arch, opposing, run, before, after))
        out.append("</cast>\n")
    out.append("<extra>\n</extra>\n</dfd2>\n")
    return "".join(out).encode("ascii")


def placement_of(arch, tooth, kind):
    """Origin, axis towards the crown and facial direction of a unit (mm): an implant's origin is
    the centre of its platform, IMPLANT_DEPTH below the crest; a pontic's lies where a platform
    would, so that its crown stands as high as an implant's."""
    s = arch.centre(tooth)
    (x, z), _, (nx, nz) = arch.frame(s)
    height = arch.crest(s) - IMPLANT_DEPTH
    origin = to_cast_frame(arch, (x, height, z))
    axis = (0.0, -1.0, 0.0) if arch.upper else (0.0, 1.0, 0.0)
    return origin, axis, (nx, 0.0, nz)


def check_placements(teeth, upper, lower):
    for tooth, (kind, placement) in sorted(teeth.items()):
        if placement is None:
            continue
        arch = upper if tooth <= 16 else lower
        expected = placement_of(arch, tooth, kind)
        for name, given, wanted in zip(("origin", "axis", "facial"), placement, expected):
            if any(abs(g - w) > PLACEMENT_TOLERANCE for g, w in zip(given, wanted)):
                raise DescriptionError(
                    f"tooth {tooth}: placement {name} \"{' '.join(fmt(v) for v in given)}\" disagrees with "
                    f"the casts, which put it at \"{' '.join(fmt(v) for v in wanted)}\"")


# ----- margin templates and one-implant descriptions -----

# The margin contour is a periodic cubic curve over the eight points of the margin's box: its four
# side points and its four corners, each corner pulled in by its weight (face left, face right,
# lingual left, lingual right). The default and the initial template of a tooth are the tooth's own
# default base shape, which the margin restores on "default_base_shape": 0.5 facially and 0.35
# lingually on the anterior teeth and the premolars, 0.65 on the molars, the upper first molars
# rhomboid. At the corner weight sqrt(2)/4 the contour lies within 0.6 % of the ellipse through its
# side points, the roundest it makes (lighter corners flatten it towards the diamond of weight 0):
# the round template. The square one pulls each corner halfway from that ellipse to the box's corner
# ((1 + sqrt(2))/2), beyond every tooth's default (the upper first molars' 0.75 reach 32 % of the
# way). Every face bias 0: the facial and lingual halves alike.
ROUND_WEIGHT = 0.3536
SQUARE_WEIGHT = 1.2071


def default_base_shape(tooth):
    """The contour weights face left, face right, lingual left, lingual right of a tooth's default
    base shape."""
    if tooth == 3:
        return (0.75, 0.55, 0.55, 0.75)
    if tooth == 14:
        return (0.55, 0.75, 0.75, 0.55)
    if 4 <= tooth <= 13 or 20 <= tooth <= 29:
        return (0.5, 0.5, 0.35, 0.35)
    return (0.65, 0.65, 0.65, 0.65)


# The set-up reads the initial template of the tooth's margin width option.
MARGIN_WIDTH_OPTIONS = ("full_anatomical_dimensions", "contour_soft_tissue", "support_tissue",
                        "no_tissue_displacement", "anatomical_support_tissue")


def margin_templates_table(tooth):
    """The description's margin templates of a tooth: default, round and square, and an initial one
    per margin width option."""
    def record(name, weights, option=None):
        rows = [f"      <parameter name=\"Uf_type\">{name}_{tooth}</parameter>\n"]
        if option:
            rows.append(f"      <parameter name=\"Uf_MarginWidthOption\">{option}</parameter>\n")
        rows.append("      <parameter name=\"Uf_contour_face_bias\">0</parameter>\n")
        for side, weight in zip(("face_left", "face_right", "ling_left", "ling_right"), weights):
            rows.append(f"      <parameter name=\"Uf_contour_{side}_weight\">{weight:g}</parameter>\n")
        return "    <record>\n" + "".join(rows) + "    </record>\n"
    shape = default_base_shape(tooth)
    records = [record("default", shape), record("round", (ROUND_WEIGHT,) * 4),
               record("square", (SQUARE_WEIGHT,) * 4)]
    records += [record("init", shape, option) for option in MARGIN_WIDTH_OPTIONS]
    return (f"  <table file=\"margintemplates\" kind=\"case\" tooth=\"{tooth}\" "
            f"record=\"ozt_margin_templates\">\n" + "".join(records) + "  </table>\n")


def is_anterior(tooth):
    return 6 <= tooth <= 11 or 22 <= tooth <= 27


def preference_element(tooth):
    """The sample's design preference of an implant tooth: the margin 0.5 mm under the gingiva, an
    anterior tooth's 1 mm facially."""
    values = (("Uf_MarginHeightOption", "use_subgingival_depth"),
              ("Uf_MarginWidthOption", "full_anatomical_dimensions"),
              ("Uf_FacialDepth", "1.0" if is_anterior(tooth) else "0.5"), ("Uf_LingualDepth", "0.5"),
              ("Uf_MesialDepth", "0.5"), ("Uf_DistalDepth", "0.5"))
    return ("    <preference>\n" +
            "".join(f"      <parameter name=\"{n}\">{v}</parameter>\n" for n, v in values) +
            "    </preference>\n")


def narrow_implant(tooth):
    """The implant and interface ids of the sample's catalogue for a tooth: the narrow platform (3.5 mm,
    its counterbore 2.4) where the tooth is too narrow for a regular one, the upper lateral and the
    lower incisors; the regular platform (4.1 mm, counterbore 3.0) elsewhere."""
    return ("13", "5") if tooth in (7, 10, 23, 24, 25, 26) else ("12", "4")


def one_implant_description(tooth, kind, sample):
    """A case of one titanium abutment at the tooth, alone ("abutment") or under a cemented
    full-contour crown ("crown"), placed on the generator's casts, with the sample's design preference
    and its natural neighbours marked; the catalogue tables of the sample description, its tooth data
    and margin templates for the tooth."""
    if kind not in ("abutment", "crown"):
        raise DescriptionError(f"kind \"{kind}\" is neither abutment nor crown")
    number = (5100 if kind == "abutment" else 5200) + tooth
    # The casts of a tooth's case and its mirror's are mirror images: one seed for both, the crown
    # heights alike on both sides.
    seed = (5100 if kind == "abutment" else 5200) + min(tooth, mirror_tooth(tooth))
    try:
        root = ET.parse(sample).getroot()
    except (ET.ParseError, OSError) as e:
        raise DescriptionError(f"{sample}: {e}")
    upper = tooth <= 16
    arch = Arch(upper, [tooth], [tooth], random.Random(number))
    origin, axis, facial = placement_of(arch, tooth, "implant")
    implant, interface = narrow_implant(tooth)
    options = [("IMPLANT", implant), ("INTERFACE", interface)]
    if kind == "crown":
        options += [("FullContourCrown", "1"), ("HardCementedCrown", "1")]
    text = [f"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n",
            f"<!-- One implant at tooth {tooth}: a titanium custom abutment"
            f"{' under a cemented full-contour crown' if kind == 'crown' else ' alone'}"
            f", written by make_sample_case.py. -->\n",
            f"<case number=\"{number}\" numbering=\"universal\">\n",
            f"  <casts segments=\"1001\" ring=\"100\" seed=\"{seed}\" heights=\"symmetric\"/>\n",
            f"  <tooth number=\"{tooth}\" kind=\"implant\">\n",
            f"    <implant id=\"{implant}\" interface=\"{interface}\"/>\n"]
    text += [f"    <option side=\"business\" code=\"{c}\" value=\"{v}\"/>\n" for c, v in options]
    text.append(preference_element(tooth))
    text.append(f"    <placement origin=\"{' '.join(fmt(v) for v in origin)}\" axis=\"{' '.join('%g' % v for v in axis)}\" "
                f"facial=\"{' '.join(fmt(v) for v in facial)}\"/>\n  </tooth>\n")
    # The natural teeth beside the gap, in the tooth's own arch.
    for neighbour in (tooth - 1, tooth + 1):
        if 1 <= neighbour <= 32 and (neighbour <= 16) == upper:
            text.append(f"  <neighbour tooth=\"{neighbour}\" kind=\"1\"/>\n")
    for table in root.findall("table"):
        if table.get("file") in ("toothdata", "margintemplates"):
            continue
        ET.indent(table, space="  ", level=1)
        text.append("  " + ET.tostring(table, encoding="unicode").rstrip() + "\n")
    text.append(f"  <table file=\"toothdata\" kind=\"case\" tooth=\"{tooth}\" record=\"ozt_tooth_data\">\n"
                f"    <record>\n      <parameter name=\"Uf_tooth_data_id\">{tooth}</parameter>\n"
                f"      <parameter name=\"Uf_occ_clearance\">1.5</parameter>\n"
                f"      <parameter name=\"Uf_min_occ_clearance\">1</parameter>\n"
                f"      <parameter name=\"Uf_max_occ_clearance\">2</parameter>\n    </record>\n  </table>\n")
    text.append(margin_templates_table(tooth))
    text.append("</case>\n")
    return "".join(text).encode("ascii")


def main(argv):
    if len(argv) == 6 and argv[1] == "--one-implant":
        try:
            tooth = parse_int(argv[2], "tooth", 1, 32)
            write_atomically(argv[5], one_implant_description(tooth, argv[3], argv[4]))
        except DescriptionError as e:
            print(f"make_sample_case.py: {e}", file=sys.stderr)
            return 1
        return 0
    resolution = None
    if len(argv) == 6 and argv[1] == "--resolution":
        resolution = argv[2:4]
        argv = argv[:1] + argv[4:]
    if len(argv) != 3:
        print("usage: make_sample_case.py [--resolution SEGMENTS RING] CASE_XML FOLDER\n"
              "       make_sample_case.py --one-implant TOOTH abutment|crown SAMPLE_XML CASE_XML",
              file=sys.stderr)
        return 2
    try:
        number, segments, ring, seed, symmetric, teeth = read_description(argv[1])
        if resolution:
            segments = parse_int(resolution[0], "segments", 8, 100000)
            ring = parse_int(resolution[1], "ring", 8, 10000)
        rng = random.Random(seed)
        implants = [t for t, (kind, _) in teeth.items() if kind == "implant"]
        upper = Arch(True, [t for t in teeth if t <= 16], [t for t in implants if t <= 16], rng, symmetric)
        lower = Arch(False, [t for t in teeth if t > 16], [t for t in implants if t > 16], rng, symmetric)
        check_placements(teeth, upper, lower)
    except DescriptionError as e:
        print(f"make_sample_case.py: {e}", file=sys.stderr)
        return 1
    folder = argv[2]
    casts = os.path.join(folder, str(number))
    for name, arch, cut in (("upper", upper, False), ("lower", lower, False), ("lower-cut", lower, True)):
        vertices, triangles = build_cast(arch, segments, ring, cut)
        write_atomically(os.path.join(casts, f"{number}-{name}.stl"),
                         stl_bytes(vertices, triangles, f"case {number} {name} cast, inches"))
        if name != "lower-cut":
            write_atomically(os.path.join(folder, "frontend", f"{number}-{name}.vtk"),
                             vtk_bytes(vertices, triangles, f"case {number} {name} cast, millimetres"))
    write_atomically(os.path.join(folder, f"{number}-dfd2.xml"), features_xml(number, upper, lower))
    write_atomically(os.path.join(folder, "frontend", f"{number}-order.xml"), order_xml(number))
    write_atomically(os.path.join(folder, "frontend", "i18n.xml"), I18N_XML)
    write_atomically(os.path.join(folder, "frontend", "templates", "arrow.vtk"),
                     vtk_bytes(*arrow_mesh(), "view arrow, millimetres"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
