"""What the choreography is written with: animations of key-frame tracks, the effects the three
share (puffs, stars, sparkles) and each character's own ways of moving.

Merlin moves like an old wizard: measured, one hand at a time, slow nods, a stroke of the beard.
Genie moves big and floaty: he drifts up and down, sways, swirls his smoke and throws both arms
wide. Peedy is a bird: he hops, snaps his head from one tilt to another and flicks his wings and
tail.
"""
import math


class Anim:
    def __init__(self, name, duration, fps=24, loop=False, rest=None, stride=None):
        self.name, self.duration, self.fps, self.loop, self.rest = name, duration, fps, loop, rest
        self.stride = stride
        self.tracks, self.slots = [], []

    def t(self, part, channel, *keys, ease="smooth"):
        keys = sorted([list(k) for k in keys], key=lambda k: k[0])
        for tr in self.tracks:
            if tr["part"] == part and tr["channel"] == channel:
                # A second track on the same channel takes over its own stretch of time.
                lo, hi = keys[0][0], keys[-1][0]
                tr["keys"] = sorted([k for k in tr["keys"] if k[0] < lo or k[0] > hi] + keys, key=lambda k: k[0])
                return self
        self.tracks.append({"part": part, "channel": channel, "ease": ease, "keys": keys})
        return self

    def s(self, part, *keys):
        self.slots.append({"part": part, "keys": [list(k) for k in keys]})
        return self

    # Arms take outward angles: positive lifts the arm away from the body on its own side.
    def armL(self, *keys, ease="smooth"):
        return self.t("arm_left", "rotate", *[(t, a) for t, a in keys], ease=ease)

    def armR(self, *keys, ease="smooth"):
        return self.t("arm_right", "rotate", *[(t, -a) for t, a in keys], ease=ease)

    def arms(self, *keys, ease="smooth"):
        """Both arms the same way, each on its own side."""
        self.armL(*keys, ease=ease)
        return self.armR(*keys, ease=ease)

    def arm(self, side, *keys, ease="smooth"):
        return (self.armL if side == "L" else self.armR)(*keys, ease=ease)

    def show(self, part, t_in, t_out, fade=180, level=1.0):
        """A prop or effect visible from t_in to t_out."""
        return self.t(part, "opacity", (max(0, t_in - fade), 0), (t_in, level), (t_out, level), (t_out + fade, 0), ease="linear")

    def swap(self, hide, show, t0, t1):
        """One part gives way to another from t0 to t1, at once (both in the same pose then)."""
        self.t(hide, "opacity", (0, 1), (t0, 1), (t0 + 1, 0), (t1, 0), (t1 + 1, 1), ease="step")
        return self.t(show, "opacity", (0, 0), (t0, 0), (t0 + 1, 1), (t1, 1), (t1 + 1, 0), ease="step")

    def pose(self, side, variant, t0, t1, lift=18, settle=250):
        """An arm changes to one of its poses from t0 to t1: it swings in from a little lower and
        goes back the same way, so the change reads as one movement."""
        part = "arm_left" if side == "L" else "arm_right"
        sign = 1 if side == "L" else -1
        self.s(part, (0, "down"), (t0, variant), (t1, "down"))
        self.t(part, "rotate", *[(t, sign * v) for t, v in (
            (max(0, t0 - settle), 0), (t0 - 1, -lift), (t0, lift), (t0 + settle, 0),
            (t1 - settle, 0), (t1 - 1, lift), (t1, -lift), (t1 + settle, 0))])
        return self

    def json(self):
        out = {"name": self.name, "duration": self.duration, "fps": self.fps, "tracks": self.tracks}
        if self.loop:
            out["loop"] = True
        if self.rest:
            out["rest"] = self.rest
        if self.stride:
            out["stride"] = self.stride
        if self.slots:
            out["slots"] = self.slots
        return out


def hold(t0, t1, v, rest=0, ramp=250):
    """Keys that ease to v at t0, hold it to t1, and return to rest."""
    return ((max(0, t0 - ramp), rest), (t0, v), (t1, v), (t1 + ramp, rest))


def wave(t0, t1, period, lo, hi, rest=0, ramp=None):
    """Keys that swing between lo and hi from t0 to t1, easing in from rest and back to it."""
    ramp = period // 2 if ramp is None else ramp
    keys, t, up = [(max(0, t0 - ramp), rest)], t0, True
    while t <= t1:
        keys.append((t, hi if up else lo))
        up = not up
        t += period // 2
    keys.append((keys[-1][0] + ramp, rest))
    return keys


def expression(a, t0, t1, eyes=None, mouth=None, brows=None):
    if eyes:
        a.s("eyes", (0, "open"), (t0, eyes), (t1, "open"))
    if mouth:
        a.s("mouth", (0, "smile"), (t0, mouth), (t1, "smile"))
    if brows:
        a.s("brows", (0, "normal"), (t0, brows), (t1, "normal"))


class Cast:
    """One character as the choreography sees it: who it is, where its parts are, and its own
    ways of moving."""

    def __init__(self, who, an):
        self.who, self.an = who, an
        self.merlin, self.genie, self.peedy = who == "Merlin", who == "Genie", who == "Peedy"
        self.top = "hat" if self.merlin else "hair" if self.genie else "crest"   # what sits on the head
        self.hand_sparks = ["spark1", "spark2", "spark3", "spark4"]
        self.big_sparks = ["spark5", "spark6", "spark7", "spark8", "spark9"]
        self.big = [("spark%d" % (i + 5), an["sparks"][i + 4]) for i in range(5)]

    def of(self, merlin, genie, peedy):
        return merlin if self.merlin else genie if self.genie else peedy

    # --- Peedy's ways ---
    @staticmethod
    def hops(a, times, height=6, squash=0.92):
        """Quick hops: a crouch, a jump, a squash on landing."""
        ry, sy = [], []
        for t in times:
            ry += [(t, 0), (t + 130, -height), (t + 260, 0)]
            sy += [(max(0, t - 90), 1), (t, squash), (t + 100, 1.04), (t + 260, squash + 0.02), (t + 360, 1)]
        a.t("root", "y", *ry)
        a.t("body", "sy", *sy)

    @staticmethod
    def tilts(a, part, keys, snap=90, rest=0):
        """A bird's head: it snaps from one tilt to the next and holds each."""
        out, last = [(0, rest)], rest
        for t, v in keys:
            out += [(t, last), (t + snap, v)]
            last = v
        a.t(part, "rotate", *out)

    @staticmethod
    def flick(a, side, t, amount=35, length=220):
        """A wing flicked out and back."""
        a.arm(side, (t, 0), (t + length * 2 // 5, amount), (t + length, 0))

    @staticmethod
    def flap(a, t0, t1, lo=15, hi=100, period=220):
        """Both wings beating."""
        keys, t = [(t0, 0)], t0
        while t + period <= t1:
            keys += [(t + period // 2, hi), (t + period, lo)]
            t += period
        keys.append((max(t1, t + 60), 0))
        a.arms(*keys)

    # --- Genie's ways ---
    @staticmethod
    def drift(a, t0, t1, amount=3.0, period=1200, base=0.0):
        """Floating: the whole figure rises and sinks gently, back at base by t1 (or half a
        period after, when t1 falls on a rise)."""
        keys, t, up = [(t0, base)], t0 + period // 2, True
        while t <= t1:
            keys.append((t, base - amount if up else base))
            up = not up
            t += period // 2
        if not up:
            keys.append((keys[-1][0] + period // 2, base))
        a.t("root", "y", *keys)

    # --- Merlin's ways ---
    @staticmethod
    def nods(a, times, depth=2.4, length=500):
        """Slow, deliberate nods."""
        keys = []
        for t in times:
            keys += [(t, 0), (t + length // 2, depth), (t + length, 0)]
        a.t("head", "y", *keys)


def sparkle_burst(a, sparks, t0, t1, rise=-4):
    for i, sp in enumerate(sparks):
        d = (i * 90) % 360
        a.show(sp, t0 + d // 4, t1, fade=120)
        a.t(sp, "scale", (t0, 0.3), (t0 + 250 + d // 4, 1.25), (t1, 0.7))
        a.t(sp, "rotate", (t0, 0), (t1 + 120, 90 + d // 2), ease="linear")
        a.t(sp, "y", (t0, 0), (t1 + 120, rise), ease="linear")


def star_burst(a, sparks, t0, t1, centre):
    """Stars fly out from a point to their places, spinning, and fade."""
    for i, (sp, (hx, hy, _)) in enumerate(sparks):
        d = 40 * i
        a.show(sp, t0 + d, t1, fade=100)
        a.t(sp, "x", (t0 + d, centre[0] - hx), (t0 + d + 420, 0), ease="smooth")
        a.t(sp, "y", (t0 + d, centre[1] - hy), (t0 + d + 420, 0), (t1 + 100, -3), ease="smooth")
        a.t(sp, "scale", (t0 + d, 0.3), (t0 + d + 300, 1.3), (t1, 0.6))
        a.t(sp, "rotate", (t0, 0), (t1 + 100, 160 + 30 * i), ease="linear")


def orbit(a, sparks, t0, t1, centre, rx, ry, turns):
    """Stars circle a point (a halo of busy thoughts)."""
    n = len(sparks)
    for i, (sp, (hx, hy, _)) in enumerate(sparks):
        xs, ys = [], []
        for t in range(t0, t1 + 1, 60):
            th = 2 * math.pi * (i / n + turns * (t - t0) / (t1 - t0))
            xs.append((t, round(centre[0] + rx * math.cos(th) - hx, 2)))
            ys.append((t, round(centre[1] + ry * math.sin(th) - hy, 2)))
        a.t(sp, "x", *xs, ease="linear")
        a.t(sp, "y", *ys, ease="linear")
        a.show(sp, t0 + 60 * i, t1, fade=150)
        a.t(sp, "scale", (t0, 0.4), (t0 + 300, 0.9), (t1, 0.9))
        a.t(sp, "rotate", (t0, 0), (t1, 360), ease="linear")


def twinkle(a, sparks, t0, t1, period=400):
    for i, sp in enumerate(sparks):
        keys, t = [(t0, 0)], t0 + (i * period) // (len(sparks) + 1)
        while t + period <= t1:
            keys += [(t + period // 2, 1), (t + period, 0.15)]
            t += period
        keys.append((t1 + 100, 0))
        a.t(sp, "opacity", *keys, ease="linear")
        a.t(sp, "scale", (t0, 0.6), ((t0 + t1) // 2, 1.2), (t1, 0.7))
        a.t(sp, "rotate", (t0, 0), (t1, 120 + 40 * i), ease="linear")


def puff_cover(a, t_grow, t_clear, centres, drift=9):
    """The three puffs of smoke billow up at t_grow and clear away from t_clear."""
    for i, (x, y, _) in enumerate(centres):
        name = "puff%d" % (i + 1)
        g, c = t_grow + 60 * i, t_clear + 70 * i
        side = -1 if x < 60 else 1 if x > 68 else 0
        a.t(name, "opacity", (0, 0), (g, 0), (g + 1, 1), (c + 380, 1), (c + 381, 0), ease="step")
        a.t(name, "scale", (g, 0.15), (g + 260, 1.15), (c, 1.05), (c + 380, 0.1))
        a.t(name, "x", (c, 0), (c + 380, side * drift))
        a.t(name, "y", (c, 0), (c + 380, -drift * 0.7))
        a.t(name, "rotate", (g, -30 * (1 if i % 2 else -1)), (c + 380, 25 * (1 if i % 2 else -1)), ease="linear")
