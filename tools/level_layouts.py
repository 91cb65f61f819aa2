"""Where a level's props stand: a few arrangements a designer picks per row.

Each layout returns placements (kind, x, z, yaw, layer): layer 0 stands on the
ground, layer n sits on top of the n layers below it at the same spot.
"""
import math

from level_catalogue import PROPS, footprint_radius

# Where props may stand. The hole starts near the bottom edge; that strip stays clear.
OPEN_AREA = {"x": (-2.9, 2.9), "z": (-2.4, 5.6)}
# Boundary levels: a square arena inside the death boundary (its inner edge is 3.2 out).
BOUNDARY_AREA = {"x": (-2.4, 2.4), "z": (-2.4, 2.4)}
BOUNDARY_START_CLEAR = ((0.0, -1.9), 0.95)  # the hole's start and a clear circle round it
GAP = 0.05


class Placer:
    """Keeps props from overlapping: a coarse grid of the discs already placed."""

    CELL = 0.5

    def __init__(self, area, keep_clear=None, calm=False):
        self.area = area
        self.keep_clear = keep_clear
        # In an arena with a death boundary nothing may roll, topple or slide off a pile towards the edge.
        self.calm = calm
        self.cells = {}
        self.placements = []

    def _key(self, x, z):
        return int(math.floor(x / self.CELL)), int(math.floor(z / self.CELL))

    def fits(self, x, z, r):
        (x0, x1), (z0, z1) = self.area["x"], self.area["z"]
        if not (x0 + r <= x <= x1 - r and z0 + r <= z <= z1 - r):
            return False
        if self.keep_clear:
            (cx, cz), cr = self.keep_clear
            if math.hypot(x - cx, z - cz) < cr + r:
                return False
        kx, kz = self._key(x, z)
        reach = int(math.ceil((r + 0.8) / self.CELL))
        for i in range(kx - reach, kx + reach + 1):
            for j in range(kz - reach, kz + reach + 1):
                for px, pz, pr in self.cells.get((i, j), ()):
                    if math.hypot(x - px, z - pz) < r + pr + GAP:
                        return False
        return True

    def place(self, kind, x, z, yaw, radius=None):
        r = footprint_radius(kind) if radius is None else radius
        if not self.fits(x, z, r):
            return False
        self.cells.setdefault(self._key(x, z), []).append((x, z, r))
        self.placements.append((kind, x, z, yaw, 0))
        return True

    def allows(self, kind):
        return not (self.calm and (PROPS[kind]["shape"] == "sphere" or PROPS[kind].get("tall")))

    def stack(self, kind, x, z, yaw, layer=1):
        # Each layer turned a little, so a pile reads as a pile and not as one tall block.
        if not self.calm:
            self.placements.append((kind, x, z, yaw + 25 * layer, layer))

    def height_at(self, x, z):
        """How many props stand at exactly this spot."""
        return sum(1 for p in self.placements if p[1] == x and p[2] == z)

    def scatter(self, kind, rng, tries=80, radius=None):
        (x0, x1), (z0, z1) = self.area["x"], self.area["z"]
        for _ in range(tries):
            if self.place(kind, rng.uniform(x0, x1), rng.uniform(z0, z1), rng.uniform(0, 360), radius):
                return True
        return False

    def count(self):
        return sum(1 for p in self.placements if p[0] in PROPS)


def weighted(rng, mix):
    kinds = sorted(mix)
    return rng.choices(kinds, weights=[mix[k] for k in kinds])[0]


def stackable(kind):
    prop = PROPS[kind]
    return prop["shape"] == "box" and prop["size"][1] <= 0.3 and not prop.get("tall")


def _spread_big(placer, theme, big, rng):
    """Big props first, spread over the area so every part of the level has a prize."""
    kinds = {kind: w for kind, w in theme["big"].items() if placer.allows(kind)}
    for _ in range(big if kinds else 0):
        placer.scatter(weighted(rng, kinds), rng, tries=200)


def _fill(placer, theme, target, medium_share, rng):
    misses = 0
    while placer.count() < target and misses < 200:
        mix = theme["medium"] if rng.random() < medium_share else theme["small"]
        kind = weighted(rng, mix)
        if not placer.allows(kind):
            continue
        if not placer.scatter(kind, rng, tries=30):
            misses += 1
    # A full level piles small boxes up instead of spreading further.
    piles = [p for p in placer.placements if p[4] == 0 and stackable(p[0])]
    rng.shuffle(piles)
    for layer in (1, 2):
        for kind, x, z, yaw, _ in piles:
            if placer.count() >= target:
                return
            if placer.height_at(x, z) == layer:
                placer.stack(kind, x, z, yaw, layer)


def scatter(placer, theme, count, big, medium_share, rng):
    _spread_big(placer, theme, big, rng)
    _fill(placer, theme, count, medium_share, rng)


def clusters(placer, theme, count, big, medium_share, rng):
    """Tight groups of one kind each, small box kinds piled two high."""
    _spread_big(placer, theme, big, rng)
    (x0, x1), (z0, z1) = placer.area["x"], placer.area["z"]
    misses = 0
    while placer.count() < count and misses < 60:
        kind = weighted(rng, theme["medium"] if rng.random() < medium_share * 0.7 else theme["small"])
        if not placer.allows(kind):
            continue
        r = footprint_radius(kind)
        step = 2 * r + GAP + 0.02
        cx, cz = rng.uniform(x0 + 0.6, x1 - 0.6), rng.uniform(z0 + 0.6, z1 - 0.6)
        side = rng.choice([2, 3, 3, 4])
        yaw = rng.choice([0, 15, 30, 45])
        placed = 0
        for i in range(side):
            for j in range(side):
                x = cx + (i - (side - 1) / 2) * step + (step / 2 if j % 2 else 0)
                z = cz + (j - (side - 1) / 2) * step * 0.9
                if placer.count() >= count:
                    break
                if placer.place(kind, x, z, yaw):
                    placed += 1
                    # Piles: every small box gets one on top, the middle ones a third.
                    if stackable(kind) and placer.count() < count:
                        placer.stack(kind, x, z, yaw)
                        if 0 < i < side - 1 and placer.count() < count:
                            placer.stack(kind, x, z, yaw, layer=2)
        misses += placed == 0
    _fill(placer, theme, count, medium_share, rng)


def rows(placer, theme, count, big, medium_share, rng):
    """Neat rows across the level, one kind per row, like a car park or a market."""
    _spread_big(placer, theme, big, rng)
    (x0, x1), (z0, z1) = placer.area["x"], placer.area["z"]
    # Rows spread over the whole area rather than crowding at the near end.
    per_row = 1.5 * (x1 - x0) / 0.45  # piles count double
    pitch = (z1 - z0 - 0.3) / max(1, math.ceil((count - placer.count()) / per_row))
    z = z0 + 0.3
    while z < z1 - 0.2 and placer.count() < count:
        kind = weighted(rng, theme["medium"] if rng.random() < medium_share else theme["small"])
        if not placer.allows(kind):
            continue
        prop = PROPS[kind]
        # Long props park side by side, turned across the row.
        across = prop["shape"] == "box" and prop["size"][0] > prop["size"][2] * 1.4
        width = (prop["size"][2] if across else prop["size"][0]) if prop["shape"] == "box" else 2 * prop["radius"]
        depth = (prop["size"][0] if across else prop["size"][2]) if prop["shape"] == "box" else 2 * prop["radius"]
        step = width + 0.12
        x = x0 + width / 2 + 0.05
        piled = stackable(kind) and rng.random() < 0.5
        while x < x1 - width / 2 and placer.count() < count:
            yaw = 90 if across else 0
            if placer.place(kind, x, z + depth / 2, yaw, radius=max(width, depth) / 2 * 0.98) and piled:
                placer.stack(kind, x, z + depth / 2, yaw)
            x += step
        z += max(depth + 0.35, pitch)
    _fill(placer, theme, count, medium_share, rng)


def rings(placer, theme, count, big, medium_share, rng):
    """Big props each in the middle of rings of small ones."""
    (x0, x1), (z0, z1) = placer.area["x"], placer.area["z"]
    centres = []
    for _ in range(max(big, 2)):
        for _ in range(200):
            cx, cz = rng.uniform(x0 + 1.0, x1 - 1.0), rng.uniform(z0 + 1.0, z1 - 1.0)
            if all(math.hypot(cx - a, cz - b) > 2.2 for a, b in centres):
                centres.append((cx, cz))
                break
    for n, (cx, cz) in enumerate(centres):
        inner = 0.3
        kind = weighted(rng, theme["big"])
        if n < big and placer.allows(kind):
            if placer.place(kind, cx, cz, rng.choice([0, 90, 180, 270])):
                inner = footprint_radius(kind) + 0.1
        for ring in range(2):
            kind = weighted(rng, theme["small"] if ring == 0 else theme["medium"] if rng.random() < medium_share
                            else theme["small"])
            if not placer.allows(kind):
                kind = "Crate"
            r = footprint_radius(kind)
            radius = inner + r + 0.05
            around = max(6, int(2 * math.pi * radius / (2 * r + 0.08)))
            for k in range(around):
                a = 2 * math.pi * k / around
                placer.place(kind, cx + radius * math.cos(a), cz + radius * math.sin(a), math.degrees(-a))
            inner = radius + r + 0.05
    _fill(placer, theme, count, medium_share, rng)


LAYOUTS = {"scatter": scatter, "clusters": clusters, "rows": rows, "rings": rings}
