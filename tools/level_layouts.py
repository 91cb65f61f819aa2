"""Where a level's props stand and what is painted on its ground: set pieces a
designer picks per row of the design table.

Each arrangement builds recognisable places out of the band's props (a car
park, a market street, a picnic, a harbour, a village...) with roads and
paths painted under them, then the filler spreads the band's mix over the rest
of the board. Placements are (kind, x, z, yaw, layer): layer 0 stands on the
ground, layer 1 sits on the layer below. Paint is (material, outline): flat
shapes on the ground with no collider, drawn under the props.
"""
import math

from level_catalogue import PROPS, footprint_radius

# Where props may stand: the whole board the hole can reach, except a clear
# circle round the hole's start so it always begins on open ground.
OPEN_AREA = {"x": (-2.9, 2.9), "z": (-5.3, 5.6)}
OPEN_START_CLEAR = ((0.0, -3.6), 0.75)
# Boundary levels: a square arena inside the death boundary (its inner edge is 3.2 out).
BOUNDARY_AREA = {"x": (-2.4, 2.4), "z": (-2.4, 2.4)}
BOUNDARY_START_CLEAR = ((0.0, -1.9), 0.95)  # the hole's start and a clear circle round it
GAP = 0.05
BOMB_ROOM = 0.6  # open ground round a bomb: wider than the starting hole's opening (0.525)
LINE_WIDTH = 0.05


class Placer:
    """Keeps props from overlapping (a coarse grid of the discs already placed) and collects the paint."""

    CELL = 0.5

    def __init__(self, area, keep_clear=None, calm=False):
        self.area = area
        self.keep_clear = keep_clear
        # In an arena with a death boundary nothing may roll, topple or slide off a pile towards the edge.
        self.calm = calm
        self.cells = {}
        self.placements = []
        self.paint = []
        self.reserved = []  # (x0, z0, x1, z1, water): what the filler leaves alone; only water keeps bombs off

    def _key(self, x, z):
        return int(math.floor(x / self.CELL)), int(math.floor(z / self.CELL))

    def fits(self, x, z, r, filler=False, bomb=False):
        (x0, x1), (z0, z1) = self.area["x"], self.area["z"]
        if not (x0 + r <= x <= x1 - r and z0 + r <= z <= z1 - r):
            return False
        if self.keep_clear:
            (cx, cz), cr = self.keep_clear
            if math.hypot(x - cx, z - cz) < cr + r:
                return False
        if filler:
            for rx0, rz0, rx1, rz1, water in self.reserved:
                if (water or not bomb) and rx0 - r < x < rx1 + r and rz0 - r < z < rz1 + r:
                    return False
        kx, kz = self._key(x, z)
        reach = int(math.ceil((r + 0.8) / self.CELL))
        for i in range(kx - reach, kx + reach + 1):
            for j in range(kz - reach, kz + reach + 1):
                for px, pz, pr in self.cells.get((i, j), ()):
                    if math.hypot(x - px, z - pz) < r + pr + GAP:
                        return False
        return True

    def place(self, kind, x, z, yaw, radius=None, filler=False):
        if not self.allows(kind):
            return False
        r = footprint_radius(kind) if radius is None else radius
        if not self.fits(x, z, r, filler, bomb=PROPS[kind]["points"] < 0):
            return False
        self.cells.setdefault(self._key(x, z), []).append((x, z, r))
        self.placements.append((kind, x, z, yaw, 0))
        return True

    def allows(self, kind):
        return kind in PROPS and not (self.calm and (PROPS[kind]["shape"] == "sphere" or PROPS[kind].get("tall")))

    def pile(self, kind, x, z, yaw, room):
        """A readable pile: four side by side and one on top across them, or a single one where it is calm
        or `room` (props still wanted) is short. Returns how many were placed."""
        side = PROPS[kind]["size"][0] if PROPS[kind]["shape"] == "box" else 2 * PROPS[kind]["radius"]
        if self.calm or room < 5 or not stackable(kind):
            return 1 if self.place(kind, x, z, yaw) else 0
        if not self.fits(x, z, side + GAP * 2):
            return 0
        c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
        half = side / 2 + 0.004
        for du, dv in ((-half, -half), (half, -half), (-half, half), (half, half)):
            px, pz = x + du * c + dv * s, z - du * s + dv * c
            self.cells.setdefault(self._key(px, pz), []).append((px, pz, side * 0.72))
            self.placements.append((kind, px, pz, yaw, 0))
        self.placements.append((kind, x, z, yaw + 45, 1))
        return 5

    def paint_rect(self, material, x0, z0, x1, z1, reserve=True, water=False):
        x0, x1 = sorted((x0, x1))
        z0, z1 = sorted((z0, z1))
        self.paint.append((material, [(x0, z0), (x1, z0), (x1, z1), (x0, z1)]))
        if reserve:
            self.reserved.append((x0, z0, x1, z1, water))

    def paint_poly(self, material, points):
        self.paint.append((material, points))

    def scatter(self, kind, rng, tries=80, radius=None):
        (x0, x1), (z0, z1) = self.area["x"], self.area["z"]
        for _ in range(tries):
            if self.place(kind, rng.uniform(x0, x1), rng.uniform(z0, z1), rng.uniform(0, 360), radius, filler=True):
                return True
        return False

    def count(self):
        """Props that score: bombs and people come on top of a level's count."""
        return sum(1 for p in self.placements if p[0] in PROPS and PROPS[p[0]]["points"] > 0)


def weighted(rng, mix):
    kinds = sorted(mix)
    return rng.choices(kinds, weights=[mix[k] for k in kinds])[0]


def stackable(kind):
    prop = PROPS[kind]
    return prop["shape"] == "box" and prop["size"][1] <= 0.3 and not prop.get("tall")


class Board:
    """The arrangement's frame: positions in shares of the area (u across, v from the near edge),
    mirrored left-right by the level's draw so two levels of one arrangement differ."""

    def __init__(self, placer, rng):
        self.placer = placer
        (self.x0, self.x1), (self.z0, self.z1) = placer.area["x"], placer.area["z"]
        self.flip = rng.random() < 0.5

    def x(self, u):
        u = 1 - u if self.flip else u
        return self.x0 + u * (self.x1 - self.x0)

    def z(self, v):
        return self.z0 + v * (self.z1 - self.z0)

    def width(self):
        return self.x1 - self.x0

    def depth(self):
        return self.z1 - self.z0


# --- set pieces ---------------------------------------------------------------

def road(placer, material, line, x0, z0, x1, z1, dashes=True):
    """A road (or a path, without dashes) painted from corner to corner; the dashes run down its middle."""
    placer.paint_rect(material, x0, z0, x1, z1)
    if not dashes:
        return
    along_z = abs(z1 - z0) > abs(x1 - x0)
    if along_z:
        cx, start, end = (x0 + x1) / 2, min(z0, z1), max(z0, z1)
        z = start + 0.15
        while z + 0.3 < end:
            placer.paint_rect(line, cx - LINE_WIDTH / 2, z, cx + LINE_WIDTH / 2, z + 0.3, reserve=False)
            z += 0.55
    else:
        cz, start, end = (z0 + z1) / 2, min(x0, x1), max(x0, x1)
        x = start + 0.15
        while x + 0.3 < end:
            placer.paint_rect(line, x, cz - LINE_WIDTH / 2, x + 0.3, cz + LINE_WIDTH / 2, reserve=False)
            x += 0.55


def line_of(placer, kind, ax, az, bx, bz, spacing, yaw=None, room=10**9):
    """Props at even spacing along a segment (lamps along a road, trees along a path)."""
    if not kind or room <= 0:
        return 0
    length = math.hypot(bx - ax, bz - az)
    steps = max(1, int(length / spacing))
    heading = math.degrees(math.atan2(bx - ax, bz - az))
    placed = 0
    for k in range(steps + 1):
        if placed >= room:
            break
        t = k / steps
        placed += placer.place(kind, ax + (bx - ax) * t, az + (bz - az) * t, heading if yaw is None else yaw)
    return placed


def parked(placer, kinds, line, x0, z0, x1, z1, rng, room):
    """Bays painted along a strip and vehicles in most of them, nose to the aisle. The bays run
    along the strip's longer side."""
    if not kinds or room <= 0:
        return 0
    long_side, short_side = PROPS[kinds[0]]["size"][0], PROPS[kinds[0]]["size"][2]
    pitch = short_side + 0.14
    x0, x1 = sorted((x0, x1))
    z0, z1 = sorted((z0, z1))
    along_x = x1 - x0 >= z1 - z0
    start, end = (x0, x1) if along_x else (z0, z1)

    def divider(t):
        if along_x:
            placer.paint_rect(line, t - LINE_WIDTH / 2, z0, t + LINE_WIDTH / 2, z1, reserve=False)
        else:
            placer.paint_rect(line, x0, t - LINE_WIDTH / 2, x1, t + LINE_WIDTH / 2, reserve=False)

    placed = 0
    t = start
    while t + pitch <= end + 1e-6:
        divider(t)
        if placed < room and rng.random() < 0.8:
            x, z = (t + pitch / 2, (z0 + z1) / 2) if along_x else ((x0 + x1) / 2, t + pitch / 2)
            placed += placer.place(rng.choice(kinds), x, z, (90 if along_x else 0) + rng.uniform(-4, 4),
                                   radius=max(long_side, short_side) / 2 * 0.98)
        t += pitch
    divider(t)
    return placed


def grove(placer, kind, cx, cz, radius, n, rng, room):
    placed = 0
    for _ in range(n * 6):
        if placed >= min(n, room):
            break
        a, d = rng.uniform(0, 2 * math.pi), radius * math.sqrt(rng.random())
        placed += placer.place(kind, cx + d * math.cos(a), cz + d * math.sin(a), rng.uniform(0, 360))
    return placed


def ring_of(placer, kind, cx, cz, radius, room, facing_in=True):
    if not kind or room <= 0:
        return 0
    r = footprint_radius(kind)
    around = max(5, int(2 * math.pi * radius / (2 * r + 0.12)))
    placed = 0
    for k in range(around):
        if placed >= room:
            break
        a = 2 * math.pi * k / around
        yaw = math.degrees(-a) + (90 if facing_in else 0)
        placed += placer.place(kind, cx + radius * math.cos(a), cz + radius * math.sin(a), yaw)
    return placed


def lots(placer, theme, big, spots, rng, only=None):
    """The big props (houses, towers, boats...) on the plots the arrangement set aside for them;
    with `only`, just that kind, on those plots alone. Returns how many were placed."""
    kinds = {k: w for k, w in theme["big"].items() if placer.allows(k) and (only is None or k == only)}
    placed = 0
    if only is not None:
        for x, z in spots[:big] if kinds else []:
            placed += placer.place(only, x, z, rng.choice([0, 180]))
        return placed
    for x, z in spots:
        if placed >= big or not kinds:
            break
        placed += placer.place(weighted(rng, kinds), x, z, rng.choice([0, 90, 180, 270]))
    for _ in range((big - placed) if kinds else 0):  # plots taken: anywhere that is free
        for _ in range(200):
            x = rng.uniform(*placer.area["x"])
            z = rng.uniform(*placer.area["z"])
            if placer.place(weighted(rng, kinds), x, z, rng.choice([0, 90]), filler=True):
                break
    return big if kinds else 0


def circle_points(cx, cz, radius, n=20):
    return [(cx + radius * math.cos(2 * math.pi * k / n), cz + radius * math.sin(2 * math.pi * k / n)) for k in range(n)]


# --- arrangements -------------------------------------------------------------
# Each takes the placer, the theme, the row's counts and `grow` (0 at a band's first level, 1 at its last):
# later levels get bigger set pieces as well as more props.

def carpark(placer, theme, count, big, grow, rng):
    """A car park: painted bays either side of an aisle, a road leading in. Either across the far end
    of the board, or down one side with the road in from the other."""
    b, roles, paint = Board(placer, rng), theme["roles"], theme["paint"]
    rows = 2 if grow < 0.5 else 3
    bay = 0.95
    room = count
    if rng.random() < 0.4:  # down one side
        bottom, top = b.z(rng.uniform(0.3, 0.4)), b.z(0.97)
        edge = b.x(0.03)
        inward = 1 if not b.flip else -1
        outer = edge + inward * min(rows, 2) * (bay + 0.5)
        placer.paint_rect(paint["road"], edge, bottom, outer, top)
        for r in range(min(rows, 2)):
            near = edge + inward * r * (bay + 0.5)
            room -= parked(placer, roles["vehicles"], paint["line"], near, bottom + 0.1, near + inward * bay, top - 0.1,
                           rng, room)
        cross = bottom + 0.25
        road(placer, paint["road"], paint["line"], outer, cross - 0.3, b.x(1.0) + 0.6 * inward, cross + 0.3)
        room -= line_of(placer, roles.get("post"), outer + inward * 0.3, cross + 0.55, b.x(0.95), cross + 0.55, 0.9,
                        room=room)
        room -= line_of(placer, roles.get("cone"), outer + inward * 0.25, bottom + 1.0, outer + inward * 0.25, top - 0.2,
                        0.45, room=room)
        lots(placer, theme, big, [(b.x(0.8), b.z(0.8)), (b.x(0.75), b.z(0.6)), (b.x(0.85), b.z(0.12))], rng)
        return room
    top = b.z(rng.choice([0.93, 0.8]))
    left, right = b.x(0.06), b.x(0.94)
    placer.paint_rect(paint["road"], left, top - rows * (bay + 0.5), right, top)
    for r in range(rows):
        z1 = top - r * (bay + 0.5)
        room -= parked(placer, roles["vehicles"], paint["line"], left + 0.1, z1 - bay, right - 0.1, z1, rng, room)
    aisle = top - rows * (bay + 0.5)
    lane = rng.uniform(0.55, 0.72)  # the road in, and the posts along it
    road(placer, paint["road"], paint["line"], b.x(lane), b.z(0.0), b.x(lane + 0.18), aisle)
    room -= line_of(placer, roles.get("post"), b.x(lane + 0.26), b.z(0.05), b.x(lane + 0.26), aisle - 0.3, 0.9,
                    room=room)
    room -= line_of(placer, roles.get("cone"), left + 0.2, aisle - 0.25, b.x(lane - 0.05), aisle - 0.25, 0.45, room=room)
    lots(placer, theme, big, [(b.x(0.2), b.z(0.3)), (b.x(0.3), b.z(0.52)), (b.x(0.12), b.z(0.12))], rng)
    return room


def street(placer, theme, count, big, grow, rng):
    """A market street up the board: a road with its dashes, stalls of piled goods along both pavements,
    posts between them, and buildings behind."""
    b, roles, paint = Board(placer, rng), theme["roles"], theme["paint"]
    half = 0.42
    cx = b.x(0.5 + rng.uniform(-0.16, 0.16))
    road(placer, paint["road"], paint["line"], cx - half, b.z(0.0), cx + half, b.z(1.0))
    # Later in a band a side street crosses it.
    cross = b.z(rng.uniform(0.45, 0.7)) if grow >= 0.4 else None
    if cross is not None:
        road(placer, paint["road"], paint["line"], b.x0 - 0.6, cross - half, b.x1 + 0.6, cross + half)
    placer.paint_rect(paint["path"], cx - half - 0.55, b.z(0.0), cx - half, b.z(1.0))
    placer.paint_rect(paint["path"], cx + half, b.z(0.0), cx + half + 0.55, b.z(1.0))
    room = count
    stall_count = 4 + round(3 * grow)
    zs = [b.z(0.25 + 0.7 * k / max(1, stall_count - 1)) for k in range(stall_count)]
    zs = [z for z in zs if cross is None or abs(z - cross) > half + 0.4]
    for side in (-1, 1):
        x = cx + side * (half + 0.3)
        for z in zs:
            if room <= 0:
                break
            room -= placer.pile(roles["pile"], x, z, 0, room)
        room -= line_of(placer, roles.get("post"), x + side * 0.05, b.z(0.12), x + side * 0.05, b.z(0.98), 1.3,
                        room=room)
    for k, z in enumerate(zs[::2]):
        room -= placer.place(rng.choice(roles["vehicles"]), cx + (0.2 if k % 2 else -0.2), z + 0.35, 0) if room else 0
    lots(placer, theme, big, [(b.x(0.12), b.z(0.7)), (b.x(0.88), b.z(0.45)), (b.x(0.12), b.z(0.35)),
                              (b.x(0.88), b.z(0.85))], rng)
    return room


def picnic(placer, theme, count, big, grow, rng):
    """A winding path through a meadow, picnic blankets beside it with things laid out on them,
    seats by the blankets and clumps of trees."""
    b, roles, paint = Board(placer, rng), theme["roles"], theme["paint"]
    # The path zigzags up the board in three legs.
    legs = [(0.5, 0.0), (rng.uniform(0.2, 0.4), 0.35), (rng.uniform(0.6, 0.8), 0.7), (rng.uniform(0.35, 0.6), 1.0)]
    for (ua, va), (ub, vb) in zip(legs, legs[1:]):
        placer.paint_poly(paint["path"], ribbon(b.x(ua), b.z(va), b.x(ub), b.z(vb), 0.45))
    room = count
    blankets = 3 + round(2 * grow)
    spots = [(0.75, 0.25), (0.22, 0.62), (0.78, 0.5), (0.3, 0.88), (0.72, 0.9)][:blankets]
    for k, (u, v) in enumerate(spots):
        x, z, side = b.x(u + rng.uniform(-0.05, 0.05)), b.z(v + rng.uniform(-0.03, 0.03)), 0.5 + 0.15 * grow
        placer.paint_rect(paint["blanket"][k % len(paint["blanket"])], x - side, z - side, x + side, z + side)
        for du, dv in ((-0.22, -0.22), (0.22, 0.2), (-0.2, 0.22), (0.22, -0.2)):
            if room > 0:
                room -= placer.place(rng.choice(roles["picnic"]), x + du, z + dv, rng.uniform(0, 360))
        if room > 0 and roles.get("seat"):
            room -= placer.place(roles["seat"], x, z + side + 0.25, 0)
    for u, v in ((0.1, 0.45), (0.9, 0.7), (0.12, 0.15)):
        room -= grove(placer, roles["tree"], b.x(u), b.z(v), 0.6, 3 + round(2 * grow), rng, room)
    lots(placer, theme, big, [(b.x(0.85), b.z(0.08)), (b.x(0.12), b.z(0.95)), (b.x(0.6), b.z(0.55))], rng)
    return room


def harbour(placer, theme, count, big, grow, rng):
    """Water along the far edge, a quay with piled cargo on pallets, boats moored at it, a road behind."""
    b, roles, paint = Board(placer, rng), theme["roles"], theme["paint"]
    quay = b.z(rng.uniform(0.72, 0.8))
    placer.paint_rect(paint["water"], b.x0 - 0.6, quay + 0.3, b.x1 + 0.6, b.z1 + 0.4, water=True)
    placer.paint_rect(paint["quay"], b.x0 - 0.6, quay, b.x1 + 0.6, quay + 0.3, reserve=False)
    road(placer, paint["road"], paint["line"], b.x0 - 0.6, quay - 1.1, b.x1 + 0.6, quay - 0.45)
    room = count
    # Boats lie in the water off the quay, the prize once the hole has grown; other big props stand ashore.
    boats = [(b.x(u), quay + 0.75) for u in (0.2, 0.55, 0.85)] + [(b.x(0.35), b.z(0.97))]
    moored = lots(placer, theme, min(big, 3), boats, rng, only=roles.get("boat"))
    lots(placer, theme, big - moored, [(b.x(0.15), b.z(0.15)), (b.x(0.85), b.z(0.35)), (b.x(0.5), b.z(0.5))], rng)
    pallets = 3 + round(3 * grow)
    for k in range(pallets):
        if room > 0:
            room -= placer.pile(roles["pile"], b.x(0.1 + 0.8 * k / max(1, pallets - 1)), quay - 0.2, 0, room)
    room -= line_of(placer, roles.get("post"), b.x(0.05), quay - 1.3, b.x(0.95), quay - 1.3, 0.8, room=room)
    room -= line_of(placer, roles.get("critter"), b.x(0.1), b.z(0.55), b.x(0.9), b.z(0.5), 0.5, room=room)
    for u in (0.2, 0.8):
        room -= grove(placer, roles["tree"], b.x(u), b.z(0.25), 0.55, 2 + round(2 * grow), rng, room)
    return room


def beach(placer, theme, count, big, grow, rng):
    """A boardwalk across the sand; shades and deck chairs in neat rows facing the sea at the far edge."""
    b, roles, paint = Board(placer, rng), theme["roles"], theme["paint"]
    placer.paint_rect(paint["water"], b.x0 - 0.6, b.z(0.9), b.x1 + 0.6, b.z1 + 0.4, water=True)
    walk = b.z(rng.uniform(0.22, 0.38))
    placer.paint_rect(paint["quay"], b.x0 - 0.6, walk - 0.25, b.x1 + 0.6, walk + 0.25)
    room = count
    room -= line_of(placer, roles.get("tree"), b.x(0.05), walk - 0.6, b.x(0.95), walk - 0.6, 1.1, room=room)
    rows = 2 + round(2 * grow)
    for r in range(rows):
        z = walk + 0.8 + r * (b.z(0.88) - walk - 0.8) / max(1, rows)
        for k in range(5):
            x = b.x(0.1 + 0.8 * k / 4) + (0.2 if r % 2 else 0)
            if room <= 0:
                break
            room -= placer.place(roles["shade"], x, z, 0)
            room -= placer.place(roles["seat"], x + 0.3, z - 0.5, 0) if room else 0
    lots(placer, theme, big, [(b.x(0.15), b.z(0.1)), (b.x(0.85), b.z(0.12)), (b.x(0.5), b.z(0.97))], rng)
    return room


def village(placer, theme, count, big, grow, rng):
    """Houses round a village green: a loop of lanes, a house on each plot, gardens of trees
    and figures, piles by the doors."""
    b, roles, paint = Board(placer, rng), theme["roles"], theme["paint"]
    u0, u1 = rng.uniform(0.18, 0.3), rng.uniform(0.7, 0.82)
    v0, v1 = rng.uniform(0.28, 0.4), rng.uniform(0.62, 0.8)
    w = 0.35
    lane = rng.choice([0.5, u0, u1])
    for (ua, va, ub, vb) in ((u0, v0, u1, v0), (u0, v1, u1, v1), (u0, v0, u0, v1), (u1, v0, u1, v1)):
        placer.paint_rect(paint["path"], b.x(ua) - w / 2, b.z(va) - w / 2, b.x(ub) + w / 2, b.z(vb) + w / 2)
    road(placer, paint["path"], None, b.x(lane) - w / 2, b.z(0.0), b.x(lane) + w / 2, b.z(v0), dashes=False)
    placer.paint_poly(paint["green"], circle_points(b.x(0.5), b.z((v0 + v1) / 2), 0.8))
    room = count
    room -= placer.place(roles["centre"], b.x(0.5), b.z((v0 + v1) / 2), 0) if room else 0
    lots(placer, theme, big, [(b.x(u), b.z(v)) for u, v in ((0.1, 0.85), (0.9, 0.85), (0.1, 0.5), (0.9, 0.5),
                                                            (0.5, 0.92), (0.12, 0.15))], rng)
    for u, v in ((0.1, 0.85), (0.9, 0.85), (0.1, 0.5), (0.9, 0.5), (0.9, 0.15)):
        if room > 0:
            room -= placer.pile(roles["pile"], b.x(u) + 0.55, b.z(v) - 0.5, 0, room)
        room -= grove(placer, roles["tree"], b.x(u), b.z(v) + 0.4, 0.5, 1 + round(2 * grow), rng, room)
    room -= ring_of(placer, roles.get("figure"), b.x(0.5), b.z((v0 + v1) / 2), 1.1, min(room, 8))
    return room


def rings(placer, theme, count, big, grow, rng):
    """A round plaza: a centrepiece ringed by seats and posts, paths leading in from the edges."""
    b, roles, paint = Board(placer, rng), theme["roles"], theme["paint"]
    cx, cz = b.x(rng.uniform(0.42, 0.58)), b.z(rng.uniform(0.5, 0.68))
    radius = 1.3 + 0.3 * grow
    entries = [(b.x(0.5), b.z(0.0)), (b.x(0.0), b.z(rng.uniform(0.3, 0.9))), (b.x(1.0), b.z(rng.uniform(0.3, 0.9))),
               (b.x(0.5), b.z(1.0))]
    for ex, ez in entries[:1] + rng.sample(entries[1:], 2 if rng.random() < 0.4 else 3):
        placer.paint_poly(paint["path"], ribbon(ex, ez, cx, cz, 0.45))
    placer.paint_poly(paint["plaza"], circle_points(cx, cz, radius + 0.2, 28))
    placer.reserved.append((cx - radius, cz - radius, cx + radius, cz + radius, False))
    room = count
    room -= placer.place(roles["centre"], cx, cz, 0) if room else 0
    room -= ring_of(placer, roles.get("seat"), cx, cz, radius * 0.55, room)
    room -= ring_of(placer, roles.get("post") or roles.get("ball"), cx, cz, radius * 0.9, room)
    lots(placer, theme, big, [(b.x(0.15), b.z(0.25)), (b.x(0.85), b.z(0.25)), (b.x(0.15), b.z(0.97)),
                              (b.x(0.85), b.z(0.97))], rng)
    for u, v in ((0.12, 0.55), (0.88, 0.6), (0.5, 0.2)):
        room -= grove(placer, roles["tree"] or roles["shrub"], b.x(u), b.z(v), 0.5, 2 + round(2 * grow), rng, room)
    return room


def rink(placer, theme, count, big, grow, rng):
    """An ice rink with skaters' things on it, sleds parked round it and a forest behind."""
    b, roles, paint = Board(placer, rng), theme["roles"], theme["paint"]
    cx, cz = b.x(0.5), b.z(rng.uniform(0.38, 0.55))
    rx, rz = b.width() * rng.uniform(0.28, 0.36), 1.4 + 0.3 * grow
    placer.paint_poly(paint["ice"], [(cx + rx * math.cos(2 * math.pi * k / 28), cz + rz * math.sin(2 * math.pi * k / 28))
                                     for k in range(28)])
    room = count
    room -= ring_of(placer, roles.get("figure"), cx, cz, 0.7, min(room, 6), facing_in=False)
    room -= grove(placer, roles.get("ball"), cx, cz, 0.35, 4, rng, room)
    for k in range(8):
        a = 2 * math.pi * k / 8
        if room > 0:
            room -= placer.place(roles["seat"], cx + (rx + 0.45) * math.cos(a), cz + (rz + 0.4) * math.sin(a),
                                 math.degrees(-a))
    for u in (0.1, 0.35, 0.65, 0.9):
        room -= grove(placer, roles["tree"], b.x(u), b.z(0.9), 0.45, 2 + round(2 * grow), rng, room)
    lots(placer, theme, big, [(b.x(0.15), b.z(0.1)), (b.x(0.85), b.z(0.12)), (b.x(0.5), b.z(0.78))], rng)
    return room


def ribbon(ax, az, bx, bz, width):
    """A straight band of `width` from one point to another, as a four-cornered outline."""
    length = max(1e-6, math.hypot(bx - ax, bz - az))
    nx, nz = -(bz - az) / length * width / 2, (bx - ax) / length * width / 2
    return [(ax + nx, az + nz), (bx + nx, bz + nz), (bx - nx, bz - nz), (ax - nx, az - nz)]


def clump(placer, kind, x, z, n, rng):
    """Up to `n` of one kind packed round a point, turned alike: a flower bed, a stack of bins."""
    step = 2 * footprint_radius(kind) + GAP + 0.02
    yaw = rng.choice([0, 15, 30, 45])
    spots = [(0.0, 0.0)] + [(step * math.cos(math.pi / 3 * k), step * math.sin(math.pi / 3 * k)) for k in range(6)]
    placed = 0
    for dx, dz in spots:
        if placed >= n:
            break
        placed += placer.place(kind, x + dx, z + dz, yaw, filler=True)
    return placed


def fill(placer, theme, target, medium_share, rng):
    """The band's mix over whatever the set pieces left free, in small clumps of one kind;
    a full board takes neat piles."""
    (x0, x1), (z0, z1) = placer.area["x"], placer.area["z"]
    misses = 0
    while placer.count() < target and misses < 300:
        medium = rng.random() < medium_share
        kind = weighted(rng, theme["medium"] if medium else theme["small"])
        n = min(target - placer.count(), rng.choice([1, 2]) if medium else rng.choice([2, 3, 4, 5]))
        if not placer.allows(kind) or not clump(placer, kind, rng.uniform(x0, x1), rng.uniform(z0, z1), n, rng):
            misses += 1
    piles = [k for k in theme["small"] if stackable(k)]
    for _ in range(400 if piles else 0):
        room = target - placer.count()
        if room <= 0:
            break
        x, z = rng.uniform(x0, x1), rng.uniform(z0, z1)
        if any(rx0 < x < rx1 and rz0 < z < rz1 for rx0, rz0, rx1, rz1, _ in placer.reserved):
            continue
        placer.pile(rng.choice(piles), x, z, rng.choice([0, 15, 30]), room)


def place_bombs(placer, n, rng):
    """Bombs apart from each other, off the edges and away from the start, so there is always a way round;
    each with open ground round it where the board allows, so it reads as a bomb and a hole over it
    takes the bomb alone."""
    (x0, x1), (z0, z1) = placer.area["x"], placer.area["z"]
    (sx, sz), _ = placer.keep_clear or ((0.0, z0), 0.0)
    bombs = []
    for _ in range(n):
        for room in (BOMB_ROOM, 0.45, 0.3):  # a crowded board leaves less open ground
            if place_bomb(placer, bombs, room, x0, x1, z0, z1, sx, sz, rng):
                break
        else:
            raise ValueError(f"no room for bomb {len(bombs) + 1} of {n}")


def place_bomb(placer, bombs, room, x0, x1, z0, z1, sx, sz, rng):
    for _ in range(1000):
        x, z = rng.uniform(x0 + 0.5, x1 - 0.5), rng.uniform(z0 + 0.5, z1 - 0.5)
        if math.hypot(x - sx, z - sz) < 1.8 or any(math.hypot(x - bx, z - bz) < 1.3 for bx, bz in bombs):
            continue
        if placer.place("Bomb", x, z, rng.uniform(0, 360), radius=room, filler=True):
            bombs.append((x, z))
            return True
    return False


LAYOUTS = {"carpark": carpark, "street": street, "picnic": picnic, "harbour": harbour, "beach": beach,
           "village": village, "rings": rings, "rink": rink}


def arrange(placer, theme, layout, count, big, bombs, grow, medium_share, rng):
    """Builds the named arrangement, sets the bombs in it, then fills the board up to `count` props."""
    LAYOUTS[layout](placer, theme, count - placer.count(), big, grow, rng)
    place_bombs(placer, bombs, rng)
    fill(placer, theme, count, medium_share, rng)
