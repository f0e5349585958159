#!/usr/bin/env python3
"""Writes Merlin, Genie and Peedy into data/: each drawing (NAME.svg) and character file
(NAME.acs, our JSON format), with every animation the program plays.

Run it after changing the art or the choreography and commit what it writes; then look at the
contact sheets (the charactersheet tool) to check every pose reads well.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from drawings import merlin, genie, peedy  # noqa: E402

VOICES = {
    # Merlin: an older, lower voice in British English ("en"); Genie: a warm middle voice; Peedy:
    # quick and higher. Names and variants must be ones espeak-ng installs (1.51 has no "en-gb").
    "Merlin": {"name": "en+m1", "rate": 150, "pitch": 32, "range": 45},
    "Genie": {"name": "en-us+m3", "rate": 165, "pitch": 48, "range": 60},
    "Peedy": {"name": "en-us+m2", "rate": 185, "pitch": 78, "range": 75},
}


# Where each first stands, as fractions of the screen's free area.
HOMES = {"Merlin": [0.55, 0.32], "Genie": [0.75, 0.22], "Peedy": [0.38, 0.3]}


class Anim:
    def __init__(self, name, duration, fps=24, loop=False, rest=None):
        self.name, self.duration, self.fps, self.loop, self.rest = name, duration, fps, loop, rest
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

    def show(self, part, t_in, t_out, fade=180, level=1.0):
        """A prop or effect visible from t_in to t_out."""
        return self.t(part, "opacity", (max(0, t_in - fade), 0), (t_in, level), (t_out, level), (t_out + fade, 0), ease="linear")

    def swap(self, hide, show, t0, t1):
        """One part gives way to another from t0 to t1, at once (both in the same pose then)."""
        self.t(hide, "opacity", (0, 1), (t0, 1), (t0 + 1, 0), (t1, 0), (t1 + 1, 1), ease="step")
        return self.t(show, "opacity", (0, 0), (t0, 0), (t0 + 1, 1), (t1, 1), (t1 + 1, 0), ease="step")

    def json(self):
        out = {"name": self.name, "duration": self.duration, "fps": self.fps, "tracks": self.tracks}
        if self.loop:
            out["loop"] = True
        if self.rest:
            out["rest"] = self.rest
        if self.slots:
            out["slots"] = self.slots
        return out


def hold(t0, t1, v, rest=0, ramp=250):
    """Keys that ease to v at t0, hold it to t1, and return to rest."""
    return ((max(0, t0 - ramp), rest), (t0, v), (t1, v), (t1 + ramp, rest))


def expression(a, t0, t1, eyes=None, mouth=None, brows=None):
    if eyes:
        a.s("eyes", (0, "open"), (t0, eyes), (t1, "open"))
    if mouth:
        a.s("mouth", (0, "smile"), (t0, mouth), (t1, "smile"))
    if brows:
        a.s("brows", (0, "normal"), (t0, brows), (t1, "normal"))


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


def animations(who, an):
    merlin, genie, peedy = who == "Merlin", who == "Genie", who == "Peedy"
    hand_sparks = ["spark1", "spark2", "spark3", "spark4"]
    big_sparks = ["spark5", "spark6", "spark7", "spark8", "spark9"]
    big = [("spark%d" % (i + 5), an["sparks"][i + 4]) for i in range(5)]
    back = "smoke" if genie else "tail" if peedy else None
    top = "hat" if merlin else "hair" if genie else "crest"   # what sits on the head
    A = []

    def flap(a, t0, t1, lo=15, hi=100, period=220):
        """Peedy beats both wings."""
        keys, t = [(t0, 0)], t0
        while t + period <= t1:
            keys += [(t + period // 2, hi), (t + period, lo)]
            t += period
        keys.append((max(t1, t + 60), 0))
        a.armL(*keys)
        a.armR(*keys)

    def arm_variant(a, variant, t0, t1, lift=18, settle=250):
        """The right arm changes to a bent pose from t0 to t1: it swings in from a little lower
        and goes back the same way, so the change reads as one movement."""
        a.s("arm_right", (0, "down"), (t0, variant), (t1, "down"))
        a.t("arm_right", "rotate", (max(0, t0 - settle), 0), (t0 - 1, -lift), (t0, lift), (t0 + settle, 0),
            (t1 - settle, 0), (t1 - 1, lift), (t1, -lift), (t1 + settle, 0))

    # --- idle loops, speaking and moving ---
    a = Anim("Idle", 3000, fps=10, loop=True)
    a.t("body", "sy", (0, 1), (1500, 1.018), (3000, 1))
    a.t("head", "y", (0, 0), (1500, -0.6), (3000, 0))
    a.armL((0, 0), (1500, 2), (3000, 0))
    a.armR((0, 0), (1500, 2), (3000, 0))
    if genie:
        a.t("root", "y", (0, 0), (1500, -2.5), (3000, 0))
        a.t("smoke", "rotate", (0, -4), (1500, 4), (3000, -4))
    if peedy:
        a.t("tail", "rotate", (0, -2), (1500, 3), (3000, -2))
        a.t("head", "rotate", (0, 0), (1000, 3), (2000, -1), (3000, 0))
    if merlin:
        a.t("beard", "rotate", (0, -1.5), (1500, 1.5), (3000, -1.5))
        a.t("hat", "rotate", (0, 0), (1500, 1.5), (3000, 0))
    A.append(a)

    a = Anim("Sleep", 3600, fps=8, loop=True)
    a.s("eyes", (0, "closed"))
    a.s("mouth", (0, "small"))
    a.s("brows", (0, "sad"))
    a.t("head", "rotate", (0, 12), (1800, 13.5), (3600, 12))
    a.t("head", "y", (0, 2.5), (1800, 3.2), (3600, 2.5))
    a.t("body", "sy", (0, 0.98), (1800, 1.01), (3600, 0.98))
    a.armL((0, -6))
    a.armR((0, -6))
    a.t("zzz", "opacity", (0, 0), (500, 1), (2800, 1), (3600, 0), ease="linear")
    a.t("zzz", "y", (0, 3), (3600, -5), ease="linear")
    a.t("zzz", "x", (0, 0), (1800, 2), (3600, 0))
    if genie:
        a.t("root", "y", (0, 1), (1800, 1.8), (3600, 1))
    A.append(a)

    # The body sways gently while the mouth follows the voice (the mouth is the engine's).
    a = Anim("Speaking", 2000, fps=8, loop=True)
    a.t("head", "rotate", (0, 0), (500, 2.5), (1000, 0), (1500, -2.5), (2000, 0))
    a.armL((0, 0), (1000, 7), (2000, 0))
    a.armR((0, 0), (700, 5), (1400, 0), (2000, 0))
    if genie:
        a.t("root", "y", (0, 0), (1000, -2), (2000, 0))
    A.append(a)

    def moving(name, lean):
        a = Anim(name, 600, loop=True)
        if merlin:
            a.t("root", "y", (0, 0), (150, -2.5), (300, 0), (450, -2.5), (600, 0))
            a.t("body", "rotate", (0, -2), (300, 2), (600, -2))
            a.armL((0, -12), (300, 14), (600, -12))
            a.armR((0, 14), (300, -12), (600, 14))
            a.t("root", "rotate", (0, lean * 6))
            a.t("beard", "rotate", (0, -lean * 4 - 1), (300, -lean * 4 + 1), (600, -lean * 4 - 1))
        elif genie:
            a.t("root", "rotate", (0, lean * 12))
            a.t("root", "y", (0, -2), (300, -4), (600, -2))
            a.t("smoke", "rotate", (0, -lean * 20 - 5), (300, -lean * 20 + 5), (600, -lean * 20 - 5))
            a.armL((0, 20 + lean * 10))
            a.armR((0, 20 - lean * 10))
        else:
            a.t("root", "y", (0, -10), (300, -13), (600, -10))
            a.t("root", "rotate", (0, lean * 10))
            a.armL((0, 15), (150, 105), (300, 15), (450, 105), (600, 15))
            a.armR((0, 15), (150, 105), (300, 15), (450, 105), (600, 15))
            a.t("tail", "rotate", (0, -lean * 15 - 4), (300, -lean * 15 + 4), (600, -lean * 15 - 4))
        a.s("mouth", (0, "smile"))
        return a

    A.append(moving("Moving", 0))
    A.append(moving("MovingLeft", -1))
    A.append(moving("MovingRight", 1))
    A.append(moving("MovingUp", 0))
    A.append(moving("MovingDown", 0))

    # --- showing and hiding ---
    centre = (64, an["figure"][1] - 6)
    a = Anim("Show", 1100)
    if genie:
        # Out of his lamp: the lamp appears with a twinkle, a wisp of smoke rises from it and
        # Genie swirls up out of the opening; then the lamp is gone.
        a.show("lamp", 120, 850, fade=120)
        a.t("lamp", "scale", (0, 0.3), (260, 1.08), (380, 1), (850, 1), (1000, 0.2))
        a.t("lamp", "rotate", (380, 0), (450, -6), (530, 5), (610, 0))
        a.t("puff1", "opacity", (0, 0), (300, 0), (301, 1), (700, 1), (701, 0), ease="step")
        a.t("puff1", "scale", (300, 0.2), (450, 0.9), (700, 0.1))
        a.t("puff1", "y", (300, 10), (700, -14))
        a.t("figure", "opacity", (0, 0), (380, 0), (381, 1), ease="step")
        a.t("figure", "scale", (380, 0.06), (850, 1.06), (1000, 1))
        a.t("figure", "rotate", (380, 40), (850, 0))
        twinkle(a, big_sparks, 650, 1100, 260)
    else:
        # A puff of smoke and a burst of stars, and there he is.
        puff_cover(a, 0, 520, an["puffs"])
        a.t("figure", "opacity", (0, 0), (420, 0), (421, 1), ease="step")
        a.t("figure", "scale", (420, 0.93), (700, 1.02), (900, 1))
        star_burst(a, big, 420, 1000, centre)
        if peedy:
            flap(a, 450, 1000, 20, 90, 180)
    expression(a, 650, 1100, eyes="happy")
    A.append(a)

    a = Anim("Hide", 1000)
    if genie:
        # Into his lamp: he swirls down into it, a last wisp of smoke, and the lamp is gone.
        a.show("lamp", 100, 780, fade=100)
        a.t("lamp", "scale", (0, 0.3), (220, 1.08), (320, 1), (780, 1), (900, 0.2))
        a.t("lamp", "rotate", (680, 0), (730, 6), (780, -5), (830, 0))
        a.t("figure", "scale", (250, 1), (720, 0.05))
        a.t("figure", "rotate", (250, 0), (720, -40))
        a.t("figure", "opacity", (0, 1), (720, 1), (721, 0), ease="step")
        a.t("puff1", "opacity", (0, 0), (680, 0), (681, 1), (940, 1), (941, 0), ease="step")
        a.t("puff1", "scale", (680, 0.2), (800, 0.8), (940, 0.1))
        a.t("puff1", "y", (680, 10), (940, -12))
    else:
        puff_cover(a, 200, 560, an["puffs"])
        a.t("figure", "opacity", (0, 1), (480, 1), (481, 0), ease="step")
        star_burst(a, big, 120, 900, centre)
        if peedy:
            flap(a, 0, 420, 20, 90, 180)
        a.t("arm_right", "rotate", (0, 0), (150, -60), (350, -50), (480, -60))
    expression(a, 0, 1000, eyes="happy")
    A.append(a)

    # --- the program's animations ---
    a = Anim("Greet", 2400)
    a.armR(*hold(300, 1100, -55))  # hand to the heart
    a.t("head", "y", *hold(350, 1100, 5))
    a.t("body", "sy", *hold(350, 1100, 0.94, 1))
    a.armL(*hold(1400, 2100, 70))
    a.armR((1100, -55), (1400, 70), (2100, 70), (2350, 0))
    a.t("root", "y", (1300, 0), (1450, -4), (1600, 0))
    a.s("eyes", (0, "open"), (350, "closed"), (1150, "happy"), (2200, "open"))
    a.s("mouth", (0, "smile"), (1300, "open"), (1700, "smile"))
    a.s("brows", (0, "normal"), (1300, "raised"), (2200, "normal"))
    if peedy:
        a.t("crest", "rotate", (1300, 0), (1500, -8), (1800, 0))
    A.append(a)

    a = Anim("Wave", 2200)
    a.armR((0, 0), (300, 150), (500, 120), (700, 155), (900, 120), (1100, 155), (1300, 120), (1500, 155), (1700, 145), (2100, 0))
    a.t("head", "rotate", *hold(300, 1700, -5))
    a.t("root", "rotate", *hold(300, 1700, -2))
    expression(a, 300, 1800, eyes="happy", mouth="smile", brows="raised")
    if peedy:
        a.t("tail", "rotate", (0, 0), (500, 6), (900, -6), (1300, 6), (1700, 0))
    A.append(a)

    a = Anim("Acknowledge", 1300)
    a.t("head", "y", (0, 0), (200, 3.5), (400, 0), (600, 3.5), (800, 0))
    a.t("head", "rotate", (0, 0), (200, 2), (800, 2), (1100, 0))
    expression(a, 100, 1100, eyes="happy", mouth="smile", brows="raised")
    A.append(a)

    a = Anim("Alert", 1500)
    a.t("body", "sy", *hold(200, 1200, 1.05, 1, 150))
    a.t("head", "y", *hold(200, 1200, -2.5, 0, 150))
    a.armL(*hold(200, 1200, 22, 0, 150))
    a.armR(*hold(200, 1200, 22, 0, 150))
    a.show("exclaim", 250, 1200, fade=100)
    a.t("exclaim", "scale", (150, 0.3), (350, 1.25), (500, 1))
    a.t("exclaim", "rotate", (250, -8), (500, 8), (750, -4), (1000, 0))
    expression(a, 150, 1300, eyes="wide", mouth="o", brows="raised")
    if peedy:
        a.t("crest", "sy", *hold(200, 1200, 1.25, 1, 150))
    A.append(a)

    a = Anim("Announce", 2600)
    a.show("trumpet", 300, 2200)
    a.armR(*hold(300, 2200, 150))
    a.armL(*hold(300, 2200, 35))
    a.t("head", "rotate", *hold(300, 2200, -5))
    a.show("notes", 600, 2200, fade=200)
    a.t("notes", "y", (600, 4), (2200, -10), ease="linear")
    a.t("notes", "x", (600, 0), (1000, 2), (1400, -1), (1800, 2), (2200, 0))
    a.t("root", "y", (600, 0), (800, -2), (1000, 0), (1200, -2), (1400, 0), (1600, -2), (1800, 0))
    expression(a, 300, 2300, eyes="closed", mouth="o")
    A.append(a)

    # Scratching the back of the head: the hand goes up behind it, so the face stays clear.
    a = Anim("Confused", 2200)
    a.swap("arm_right", "arm_back", 250, 1950)
    scratch = [(250, 0), (600, -150)]
    for i in range(6):
        scratch += [(720 + 160 * i, -140 if i % 2 == 0 else -152)]
    scratch += [(1700, -150), (1950, 0)]
    a.t("arm_back", "rotate", *scratch)
    a.show("question", 400, 1800)
    a.t("question", "x", (0, 64 - an["mark"][0] - (26 if merlin else 22)))  # on the other side from the hand
    a.t("question", "rotate", (400, -10), (800, 10), (1200, -10), (1800, 5))
    a.t("head", "rotate", *hold(450, 1800, 9))
    a.t(top, "rotate", (700, 0), (860, -3), (1020, 0), (1180, -3), (1340, 0))
    expression(a, 350, 1900, mouth="frown", brows="puzzled")
    a.t("pupils", "x", *hold(450, 1800, -1.2))
    a.t("pupils", "y", *hold(450, 1800, -1.4))
    A.append(a)

    a = Anim("Congratulate", 2600)
    clap = [(0, 0), (250, -45)]
    for i in range(5):
        clap += [(400 + i * 300, 5), (550 + i * 300, -48)]
    clap += [(2300, 0)]
    if peedy:
        flap(a, 200, 2300, 10, 90, 260)
    else:
        a.armL(*clap)
        a.armR(*clap)
    a.show("confetti", 250, 2200, fade=150)
    a.t("confetti", "y", (100, -12), (2350, 30), ease="linear")
    a.t("confetti", "x", (100, 0), (700, 3), (1300, -3), (1900, 3), (2350, 0))
    a.t("root", "y", (300, 0), (500, -5), (700, 0), (1100, 0), (1300, -5), (1500, 0))
    expression(a, 200, 2400, eyes="happy", mouth="wide", brows="raised")
    A.append(a)

    a = Anim("Congratulate_2", 2600)
    a.armR(*hold(250, 1000, -60))
    a.armL(*hold(250, 1000, 60))
    a.t("head", "y", *hold(250, 1000, 6))
    a.t("body", "sy", *hold(250, 1000, 0.92, 1))
    a.armL((1000, 60), (1400, 150), (2200, 150), (2500, 0))
    a.armR((1000, -60), (1400, 150), (2200, 150), (2500, 0))
    a.t("root", "y", (1300, 0), (1500, -6), (1700, 0))
    twinkle(a, big_sparks, 1400, 2300, 360)
    a.s("eyes", (0, "open"), (250, "closed"), (1100, "happy"), (2400, "open"))
    a.s("mouth", (0, "smile"), (1300, "wide"), (2300, "smile"))
    a.s("brows", (0, "normal"), (1300, "raised"), (2300, "normal"))
    A.append(a)

    # No: a palm held up and a shake of the head.
    a = Anim("Decline", 1800)
    arm_variant(a, "palm", 200, 1450)
    a.t("arm_right", "rotate", (450, 0), (600, -6), (750, 5), (900, -6), (1050, 5), (1200, 0))
    a.t("head", "rotate", (0, 0), (300, -10), (500, 10), (700, -10), (900, 10), (1100, -6), (1300, 0))
    a.t("face", "x", (0, 0), (300, -1.2), (500, 1.2), (700, -1.2), (900, 1.2), (1100, -0.8), (1300, 0))
    a.s("eyes", (0, "open"), (250, "half"), (1400, "open"))
    expression(a, 200, 1500, mouth="frown", brows="frown")
    A.append(a)

    a = Anim("DoMagic1", 2200)
    a.armR(*hold(500, 1700, 150, 0, 450))
    if merlin:
        a.show("wand", 150, 1900, fade=150)
        twinkle(a, hand_sparks, 500, 1700, 320)
    else:
        a.armL(*hold(500, 1700, 150, 0, 450))
        twinkle(a, hand_sparks, 500, 1700, 320)
        if peedy:
            a.t("crest", "sy", *hold(500, 1700, 1.2, 1))
    a.t("head", "rotate", *hold(500, 1700, -4))
    a.t("pupils", "y", *hold(500, 1700, -1.5))
    a.s("eyes", (0, "open"), (450, "wide"), (1200, "happy"), (1900, "open"))
    expression(a, 450, 1900, mouth="o", brows="raised")
    A.append(a)

    a = Anim("DoMagic2", 2400)
    # The wand (or both hands) swings up, then points up and out where the magic goes.
    a.armR((0, 0), (450, 150), (650, 150), (850, 118), (1700, 118), (2200, 0))
    if merlin:
        a.show("wand", 100, 2000, fade=150)
        a.show("spark1", 800, 1000, fade=80)
    else:
        a.armL((0, 0), (450, 150), (650, 150), (850, 118), (1700, 118), (2200, 0))
    a.t("root", "rotate", (0, 0), (450, -3), (850, 3), (1700, 3), (2100, 0))
    sparkle_burst(a, big_sparks, 800, 1900, rise=-6)
    a.s("eyes", (0, "open"), (400, "wide"), (900, "happy"), (2000, "open"))
    expression(a, 400, 2000, mouth="wide", brows="raised")
    if genie:
        a.t("smoke", "rotate", (0, 0), (850, 12), (1700, 12), (2200, 0))
    A.append(a)

    # Explaining: one open hand out to the side, beating with the words, and nods.
    a = Anim("Explain", 1900)
    arm_variant(a, "open", 300, 1550)
    a.t("arm_right", "rotate", (550, 0), (700, -7), (850, 2), (1000, -7), (1150, 2), (1300, -5), (1450, 0))
    a.armL(*hold(350, 1500, 18))
    a.t("root", "rotate", *hold(400, 1500, 2.5))
    a.t("head", "rotate", *hold(350, 1500, -5))
    a.t("head", "y", (550, 0), (700, 1.6), (850, 0), (1050, 0), (1200, 1.6), (1350, 0))
    a.s("mouth", (0, "smile"), (350, "open"), (650, "smile"), (850, "open"), (1150, "smile"), (1300, "open"), (1600, "smile"))
    a.s("brows", (0, "normal"), (500, "raised"), (800, "normal"), (1000, "raised"), (1400, "normal"))
    A.append(a)

    def gesture(name, arm_angle, head_rot, px, py, hy=0, which="R"):
        a = Anim(name, 1500)
        (a.armR if which == "R" else a.armL)(*hold(350, 1100, arm_angle))
        a.t("head", "rotate", *hold(350, 1100, head_rot))
        if hy:
            a.t("head", "y", *hold(350, 1100, hy))
        a.t("pupils", "x", *hold(350, 1100, px))
        a.t("pupils", "y", *hold(350, 1100, py))
        a.t("root", "rotate", *hold(350, 1100, -head_rot / 3))
        expression(a, 300, 1250, mouth="smile", brows="raised")
        return a

    A.append(gesture("GestureLeft", 98, -6, -1.8, 0, which="L"))
    A.append(gesture("GestureRight", 98, 6, 1.8, 0))
    A.append(gesture("GestureUp", 160, 0, 0.3, -1.8, hy=-2))
    A.append(gesture("GestureDown", 32, 0, 0.4, 1.8, hy=3))

    a = Anim("GetAttention", 1900)
    a.t("root", "y", (0, 0), (200, -8), (400, 0), (600, -8), (800, 0), (1000, -5), (1200, 0))
    if peedy:
        flap(a, 0, 1400, 30, 150, 200)
    else:
        up = [(0, 0), (200, 150), (400, 115), (600, 155), (800, 115), (1000, 150), (1500, 0)]
        a.armL(*up)
        a.armR(*up)
    expression(a, 100, 1500, eyes="wide", mouth="wide", brows="raised")
    A.append(a)

    # Looking about turns the head: the features shift the way it looks, not only the eyes.
    def look(name, px, py, rot, fx=0, fy=0, hx=0, hy=0, tilt=0, brows=None, eyes=None):
        a = Anim(name, 1500)
        a.t("pupils", "x", *hold(300, 1150, px))
        a.t("pupils", "y", *hold(300, 1150, py))
        a.t("head", "rotate", *hold(300, 1150, rot))
        for part, ch, v in (("face", "x", fx), ("face", "y", fy), ("head", "x", hx), ("head", "y", hy), (top, "rotate", tilt)):
            if v:
                a.t(part, ch, *hold(300, 1150, v))
        if fy:
            a.t("face", "sy", *hold(300, 1150, 0.94, 1))
        if brows:
            a.s("brows", (0, "normal"), (250, brows), (1200, "normal"))
        if eyes:
            a.s("eyes", (0, "open"), (250, eyes), (1200, "open"))
        return a

    A.append(look("LookLeft", -2.2, 0, -9, fx=-2, hx=-3))
    A.append(look("LookRight", 2.2, 0, 9, fx=2, hx=3))
    A.append(look("LookUp", 0, -1.8, 0, fy=-3.2, hy=-2, tilt=-5 if peedy else 0, brows="raised"))
    A.append(look("LookDown", 0, 1.8, 0, fy=3.6, hy=2.5, tilt=6 if peedy else 0, eyes="half"))
    if not peedy:
        # The hat (hair) tips back as the head looks up and forward as it looks down.
        A[-2].t(top, "y", *hold(300, 1150, -2))
        A[-1].t(top, "y", *hold(300, 1150, 1.5))

    a = Anim("Pleased", 1700)
    a.t("root", "y", (0, 0), (250, -6), (500, 0), (750, -3.5), (1000, 0))
    a.t("body", "sy", (480, 1), (560, 0.95), (700, 1))
    a.armL(*hold(200, 1200, 25))
    a.armR(*hold(200, 1200, 25))
    expression(a, 100, 1500, eyes="happy", mouth="wide", brows="raised")
    if peedy:
        a.t("tail", "rotate", (0, 0), (300, 8), (600, -8), (900, 6), (1200, 0))
    A.append(a)

    # Thinking busily: eyes shut, hands circling, stars turning about the head, a bob.
    a = Anim("Process", 2800)
    period = 700
    for side, phase in (("L", 0), ("R", period // 2)):
        rot, lift = [(0, 0)], [(0, 0)]
        for k in range(300, 2300, 100):
            th = 2 * math.pi * (k - 300 + phase) / period
            rot.append((k, round(24 + 12 * math.sin(th), 1)))
            lift.append((k, round(-4 + 4 * math.cos(th), 2)))
        rot.append((2600, 0))
        lift.append((2600, 0))
        (a.armL if side == "L" else a.armR)(*rot)
        a.t("arm_left" if side == "L" else "arm_right", "y", *lift)
    head = an["head"]
    orbit(a, big, 300, 2400, (64, an["hat"][1] - (12 if merlin else 6)), 30, 7, 1.5)
    a.t("head", "y", (300, 0), (500, 1.4), (700, 0), (900, 1.4), (1100, 0), (1300, 1.4), (1500, 0), (1700, 1.4), (1900, 0), (2100, 1.4), (2300, 0))
    a.t("head", "rotate", (300, 0), (700, 3), (1100, -3), (1500, 3), (1900, -3), (2300, 0))
    expression(a, 250, 2500, eyes="closed", mouth="closed", brows="raised")
    if peedy:
        a.t("crest", "rotate", (300, 0), (600, -5), (900, 5), (1200, -5), (1500, 5), (1800, -5), (2100, 0))
    A.append(a)

    # Reading: the book held in both hands, the eyes going along the lines.
    a = Anim("Read", 2600)
    a.show("book", 300, 2200)
    a.armL(*hold(300, 2200, -10))
    a.armR(*hold(300, 2200, -10))
    a.t("arm_left", "y", *hold(300, 2200, -4))
    a.t("arm_right", "y", *hold(300, 2200, -4))
    a.t("head", "y", *hold(300, 2200, 2.5))
    a.t("face", "y", *hold(300, 2200, 1.8))
    a.t("pupils", "y", *hold(300, 2200, 1.4))
    a.t("pupils", "x", (300, -1.3), (900, 1.3), (1000, -1.3), (1600, 1.3), (1700, -1.3), (2200, 0.5), (2450, 0))
    a.s("eyes", (0, "open"), (350, "half"), (2150, "open"))
    a.s("brows", (0, "normal"), (350, "raised"), (2150, "normal"))
    A.append(a)

    # Sad: the head hangs, the shoulders slump, the hat (hair, crest) droops, a slow sigh.
    a = Anim("Sad", 2800)
    a.t("head", "rotate", *hold(400, 2350, 17, 0, 400))
    a.t("head", "y", (0, 0), (400, 4), (1100, 2.5), (1700, 5.5), (2350, 5), (2750, 0))
    a.t("face", "y", *hold(400, 2350, 2.2, 0, 400))
    a.t("face", "sy", *hold(400, 2350, 0.95, 1, 400))
    a.t("pupils", "y", *hold(400, 2350, 1.2, 0, 400))
    a.t("body", "sy", (0, 1), (400, 0.95), (1100, 0.99), (1700, 0.93), (2350, 0.94), (2750, 1))
    a.t("arm_left", "y", *hold(400, 2350, 3, 0, 400))
    a.t("arm_right", "y", *hold(400, 2350, 3, 0, 400))
    a.armL(*hold(400, 2350, -9, 0, 400))
    a.armR(*hold(400, 2350, -9, 0, 400))
    a.s(top, (0, "up"), (380, "droop"), (2450, "up"))
    a.s("eyes", (0, "open"), (300, "half"), (1150, "closed"), (1700, "half"), (2500, "open"))
    a.s("mouth", (0, "smile"), (300, "frown"), (1150, "o"), (1650, "frown"), (2550, "smile"))
    a.s("brows", (0, "normal"), (300, "sad"), (2550, "normal"))
    if genie:
        a.t("root", "y", *hold(400, 2350, 1.5, 0, 400))
    if peedy:
        a.t("tail", "rotate", *hold(400, 2350, 6, 0, 400))
    A.append(a)

    a = Anim("Search", 2800)
    a.show("magnifier", 250, 2300)
    a.armR((0, 0), (350, 60), (800, 32), (1300, 72), (1800, 40), (2300, 60), (2650, 0))
    a.t("head", "rotate", (0, 0), (350, 3), (800, -4), (1300, 7), (1800, -2), (2300, 3), (2600, 0))
    a.t("pupils", "x", (0, 0), (350, 1), (800, -1.5), (1300, 1.8), (1800, -1), (2300, 1), (2600, 0))
    expression(a, 250, 2400, eyes="wide", mouth="closed", brows="raised")
    A.append(a)

    a = Anim("Suggest", 2100)
    a.show("bulb", 350, 1700)
    a.t("bulb", "scale", (250, 0.2), (500, 1.2), (650, 1))
    a.t("bulb", "y", (350, 2), (650, 0))
    a.armR(*hold(300, 1600, 150))
    a.t("root", "y", (300, 0), (450, -3), (600, 0))
    expression(a, 300, 1800, eyes="wide", mouth="open", brows="raised")
    A.append(a)

    # A jolt: a jump, hands flung up and out beside the head, the hat (crest) popping up.
    a = Anim("Surprised", 1500)
    a.t("root", "y", (0, 0), (140, -8), (400, 0), (470, 1.5), (600, 0))
    a.t("body", "sy", (400, 1), (470, 0.94), (600, 1))
    if peedy:
        a.armL((0, 0), (130, 150), (260, 120), (1000, 120), (1250, 0))
        a.armR((0, 0), (130, 150), (260, 120), (1000, 120), (1250, 0))
        a.t("crest", "sy", *hold(150, 1100, 1.35, 1, 120))
        a.t("body", "sx", *hold(150, 1000, 1.05, 1, 120))
    else:
        a.t(top, "y", (60, 0), (180, -4), (420, 0))
        a.armL(*hold(140, 1000, 128, 0, 140))
        a.armR(*hold(140, 1000, 128, 0, 140))
    if genie:
        a.t("smoke", "rotate", (0, 0), (150, -10), (350, 8), (550, -4), (750, 0))
    a.t("head", "y", *hold(150, 1000, -1.5, 0, 150))
    a.show("exclaim", 150, 1000, fade=80)
    a.t("exclaim", "y", (150, 4), (350, 0))
    expression(a, 100, 1250, eyes="wide", mouth="o", brows="raised")
    A.append(a)

    # Thinking: a hand on the chin (Peedy: the wingtip to the beak), eyes up and aside.
    a = Anim("Think", 2800)
    arm_variant(a, "chin", 350, 2350)
    a.t("head", "rotate", *hold(400, 2300, -5))
    a.t("head", "y", *hold(400, 2300, -1))
    a.t("pupils", "x", *hold(400, 2300, -1.3))
    a.t("pupils", "y", *hold(400, 2300, -1.6))
    a.t("root", "rotate", (400, 0), (1000, 1.5), (1600, -1.5), (2300, 0))
    expression(a, 350, 2400, mouth="closed", brows="puzzled")
    A.append(a)

    # Unsure: a shrug, shoulders up and palms out low, the head tipped and sunk between them.
    a = Anim("Uncertain", 1900)
    a.armL(*hold(250, 1400, 30))
    a.armR(*hold(250, 1400, 30))
    for arm in ("arm_left", "arm_right"):
        a.t(arm, "y", (0, 0), (250, -4), (650, -4), (800, -1.5), (950, -4.5), (1400, -4), (1650, 0))
    a.t("body", "sy", *hold(250, 1400, 1.03, 1))
    a.t("head", "rotate", *hold(250, 1400, -12))
    a.t("head", "y", (0, 0), (250, 2.5), (650, 2.5), (800, 1), (950, 3), (1400, 2.5), (1650, 0))
    a.t("face", "x", *hold(250, 1400, 1.2))
    a.t("pupils", "x", *hold(250, 1400, 1.4))
    a.t("pupils", "y", *hold(250, 1400, -0.6))
    a.t("root", "rotate", (250, 0), (600, 1.5), (1000, -1.5), (1400, 0))
    expression(a, 200, 1500, mouth="closed", brows="puzzled")
    A.append(a)

    a = Anim("Idle2_1", 2800)
    a.t("pupils", "x", (0, 0), (300, -2), (1000, -2), (1300, 2), (2000, 2), (2300, 0))
    a.t("head", "rotate", (0, 0), (300, -5), (1000, -5), (1300, 5), (2000, 5), (2300, 0))
    a.s("eyes", (0, "open"), (1100, "closed"), (1250, "open"))
    a.t("root", "y", (2300, 0), (2450, -2), (2600, 0))
    if merlin:
        a.t("beard", "rotate", (0, 0), (300, -3), (1300, 3), (2300, 0))
    if genie:
        a.t("smoke", "rotate", (0, 0), (800, 10), (1800, -10), (2600, 0))
    if peedy:
        a.t("tail", "rotate", (0, 0), (800, 10), (1800, -10), (2600, 0))
    A.append(a)

    a = Anim("Idle3_2", 3000, rest="Sleep")
    a.armL((0, 0), (500, 140), (1300, 140), (1800, -6))
    a.armR((0, 0), (500, 140), (1300, 140), (1800, -6))
    a.t("body", "sy", (0, 1), (500, 1.05), (1300, 1.05), (1800, 0.98))
    a.s("mouth", (0, "smile"), (400, "wide"), (1400, "small"))
    a.s("eyes", (0, "open"), (400, "closed"), (1500, "half"), (2100, "closed"))
    a.s("brows", (0, "normal"), (400, "raised"), (1500, "sad"))
    a.t("head", "rotate", (0, 0), (500, -4), (1300, -4), (2600, 12))
    a.t("head", "y", (1300, 0), (2600, 2.5))
    a.t("zzz", "opacity", (2500, 0), (3000, 0))
    if genie:
        a.t("root", "y", (1300, 0), (2600, 1))
    A.append(a)
    return A


def part_list(who, an):
    merlin, genie, peedy = who == "Merlin", who == "Genie", who == "Peedy"
    P = lambda name: list(an[name])
    parts = [{"id": "figure", "pivot": P("figure")},
             {"id": "shadow", "parent": "figure", "pivot": P("shadow")}]
    if genie:
        parts.append({"id": "smoke", "parent": "figure", "pivot": P("back")})
    if peedy:
        parts.append({"id": "tail", "parent": "figure", "pivot": P("back")})
    parts.append({"id": "body", "parent": "figure", "pivot": P("body")})
    parts.append({"id": "arm_back", "parent": "body", "pivot": P("shoulder_r"), "opacity": 0})
    if peedy:
        parts.append({"id": "crest", "parent": "head", "pivot": P("crest"), "default": "up",
                      "variants": {"up": "crest", "droop": "crest_droop"}})
    parts.append({"id": "head", "parent": "body", "pivot": P("head")})
    parts.append({"id": "face", "parent": "head", "pivot": P("face")})
    parts.append({"id": "mask" if peedy else "cheeks", "parent": "face"})
    parts.append({"id": "eyes", "parent": "face", "default": "open", "variants": {
        "open": "eyes_open", "wide": "eyes_wide", "half": "eyes_half",
        "closed": {"element": "eyes_closed", "hides": ["pupils"]},
        "happy": {"element": "eyes_happy", "hides": ["pupils"]}}})
    parts.append({"id": "pupils", "parent": "face", "pivot": [64, an["eye_y"]]})
    parts.append({"id": "brows", "parent": "face", "default": "normal",
                  "variants": {v: "brows_" + v for v in ("normal", "raised", "sad", "frown", "puzzled")}})
    if not peedy:
        parts.append({"id": "nose", "parent": "face"})
    if merlin:
        parts.append({"id": "beard", "parent": "face", "pivot": P("beard")})
    parts.append({"id": "mouth", "parent": "face", "default": "smile",
                  "variants": {v: "mouth_" + v for v in ("closed", "smile", "frown", "small", "open", "wide", "o")}})
    if merlin:
        parts.append({"id": "mustache", "parent": "face"})
        parts.append({"id": "hat", "parent": "head", "pivot": P("hat"), "default": "up",
                      "variants": {"up": "hat", "droop": "hat_droop"}})
    if genie:
        parts.append({"id": "goatee", "parent": "face"})
        parts.append({"id": "hair", "parent": "head", "pivot": P("hat"), "default": "up",
                      "variants": {"up": "hair", "droop": "hair_droop"}})
    parts.append({"id": "arm_left", "parent": "body", "pivot": P("shoulder_l")})
    parts.append({"id": "arm_right", "parent": "body", "pivot": P("shoulder_r"), "default": "down",
                  "variants": {"down": "arm_right", "chin": "arm_right_chin", "palm": "arm_right_palm", "open": "arm_right_open"}})
    parts.append({"id": "book", "parent": "body", "opacity": 0})
    if merlin:
        parts.append({"id": "wand", "parent": "arm_right", "opacity": 0})
    parts.append({"id": "magnifier", "parent": "arm_right", "opacity": 0})
    parts.append({"id": "trumpet", "parent": "head", "opacity": 0})
    parts.append({"id": "bulb", "parent": "head", "opacity": 0})
    for prop in ("question", "exclaim"):
        parts.append({"id": prop, "pivot": P("mark"), "opacity": 0})
    for prop in ("zzz", "confetti", "notes"):
        parts.append({"id": prop, "opacity": 0})
    if genie:
        parts.append({"id": "lamp", "pivot": P("lamp"), "opacity": 0})
    for i, (x, y, _) in enumerate(an["puffs"]):
        parts.append({"id": "puff%d" % (i + 1), "pivot": [x, y], "opacity": 0})
    for i, (x, y, _) in enumerate(an["sparks"]):
        p = {"id": "spark%d" % (i + 1), "pivot": [x, y], "opacity": 0}
        if i < 4:
            # The first four sparkle at the hands.
            p["parent"] = "arm_right" if merlin or i % 2 == 1 else "arm_left"
        parts.append(p)
    return parts


def dumps(doc):
    """JSON laid out for reading: one line per part, track and variant switch."""
    c = lambda v: json.dumps(v, separators=(", ", ": "))
    lines = ["{"]
    keys = [k for k in doc if k not in ("parts", "animations")]
    for k in keys:
        lines.append(f' "{k}": {c(doc[k])},')
    lines.append(' "parts": [')
    lines.append(",\n".join("  " + c(p) for p in doc["parts"]))
    lines.append(" ],")
    lines.append(' "animations": [')
    anims = []
    for a in doc["animations"]:
        head = {k: v for k, v in a.items() if k not in ("tracks", "slots")}
        body = ["  {" + c(head)[1:-1] + ","]
        body.append('   "tracks": [')
        body.append(",\n".join("    " + c(t) for t in a["tracks"]))
        body.append("   ]" + ("," if "slots" in a else ""))
        if "slots" in a:
            body.append('   "slots": [')
            body.append(",\n".join("    " + c(t) for t in a["slots"]))
            body.append("   ]")
        body.append("  }")
        anims.append("\n".join(body))
    lines.append(",\n".join(anims))
    lines.append(" ]")
    lines.append("}")
    return "\n".join(lines) + "\n"


def build(who, fn, out_dir):
    text, an = fn()
    parts = part_list(who, an)
    doc = {
        "format": "Glimmerword character", "version": 1,
        "name": who, "width": 128, "height": 128, "drawing": who + ".svg",
        "voice": VOICES[who],
        "balloonAnchor": list(an["anchor"]), "home": HOMES[who],
        "root": {"pivot": list(an["root"])},
        "parts": parts,
        "speech": {"mouth": "mouth", "levels": ["closed", "small", "open", "wide"]},
        "blink": {"part": "eyes", "variant": "closed", "every": [2200, 5800], "duration": 140},
        "animations": [a.json() for a in animations(who, an)],
    }
    with open(os.path.join(out_dir, who + ".svg"), "w", encoding="utf-8") as f:
        f.write(text)
    with open(os.path.join(out_dir, who + ".acs"), "w", encoding="utf-8") as f:
        f.write(dumps(doc))


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "data")
    for who, fn in (("Merlin", merlin), ("Genie", genie), ("Peedy", peedy)):
        build(who, fn, out_dir)


if __name__ == "__main__":
    main()
