#!/usr/bin/env python3
"""Writes Merlin, Genie and Peedy into data/: each drawing (NAME.svg) and character file
(NAME.acs, our JSON format), with every animation the program plays.

Run it after changing the art or the choreography and commit what it writes; then look at the
contact sheets (the charactersheet tool) to check every pose reads well.
"""
import json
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


class Anim:
    def __init__(self, name, duration, fps=15, loop=False, rest=None):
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


def animations(who, an):
    merlin, genie, peedy = who == "Merlin", who == "Genie", who == "Peedy"
    hand_sparks = ["spark1", "spark2", "spark3", "spark4"]
    big_sparks = ["spark5", "spark6", "spark7", "spark8", "spark9"]
    back = "smoke" if genie else "tail" if peedy else None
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
        a.t("root", "y", (0, 3), (1800, 4), (3600, 3))
    A.append(a)

    a = Anim("Speaking", 2000, fps=5, loop=True)
    a.t("head", "rotate", (0, 0), (500, 2.5), (1000, 0), (1500, -2.5), (2000, 0))
    a.armL((0, 0), (1000, 7), (2000, 0))
    a.armR((0, 0), (700, 5), (1400, 0), (2000, 0))
    if genie:
        a.t("root", "y", (0, 0), (1000, -2), (2000, 0))
    A.append(a)

    def moving(name, lean):
        a = Anim(name, 600, fps=15, loop=True)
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
    a = Anim("Show", 1100)
    if merlin:
        # A whirl up out of the ground in a shower of sparkles.
        a.t("root", "scale", (0, 0.05), (650, 1.08), (850, 0.97), (1100, 1))
        a.t("root", "sx", (0, -1), (325, 0.05), (650, 1), ease="linear")
        a.t("root", "opacity", (0, 0), (300, 1), ease="linear")
        sparkle_burst(a, big_sparks, 0, 900)
    elif genie:
        a.t("root", "sy", (0, 0.05), (700, 1.06), (900, 0.98), (1100, 1))
        a.t("root", "sx", (0, 0.5), (700, 1), (1100, 1))
        a.t("root", "opacity", (0, 0), (250, 1), ease="linear")
        a.t("smoke", "scale", (0, 1.6), (800, 1))
        sparkle_burst(a, big_sparks, 300, 1000)
    else:
        a.t("root", "y", (0, -130), (700, 0), (850, -5), (1100, 0))
        flap(a, 0, 800, 20, 110, 200)
    expression(a, 600, 1100, eyes="happy")
    A.append(a)

    a = Anim("Hide", 1000)
    if merlin:
        a.t("root", "scale", (0, 1), (200, 1.06), (900, 0.02))
        a.t("root", "sx", (200, 1), (430, 0.05), (660, -1), (900, 0.05), ease="linear")
        a.t("root", "opacity", (650, 1), (950, 0), ease="linear")
        sparkle_burst(a, big_sparks, 300, 1000)
    elif genie:
        a.t("root", "sy", (0, 1), (200, 1.05), (950, 0.04))
        a.t("root", "sx", (200, 1), (950, 0.4))
        a.t("root", "opacity", (650, 1), (980, 0), ease="linear")
        a.t("smoke", "scale", (0, 1), (900, 1.6))
    else:
        a.t("root", "y", (0, 0), (200, 4), (1000, -140))
        flap(a, 150, 1000, 20, 110, 180)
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

    a = Anim("Confused", 2200)
    a.show("question", 250, 1800)
    a.t("question", "rotate", (250, -10), (700, 10), (1200, -10), (1800, 5))
    a.t("head", "rotate", *hold(300, 1800, 10))
    a.armR((0, 0), (350, -172), (550, -164), (750, -172), (950, -164), (1150, -172), (1800, -172), (2100, 0))
    expression(a, 250, 1900, mouth="frown", brows="puzzled")
    a.t("pupils", "x", *hold(300, 1800, 1.2))
    a.t("pupils", "y", *hold(300, 1800, -1.2))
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
    a.t("confetti", "y", (100, -14), (2350, 34), ease="linear")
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

    a = Anim("Decline", 1700)
    a.t("head", "rotate", (0, 0), (200, -9), (400, 9), (600, -9), (800, 9), (1000, 0))
    a.armR((0, 0), (300, 75), (450, 60), (600, 80), (750, 60), (900, 80), (1250, 75), (1550, 0))
    expression(a, 100, 1400, mouth="frown", brows="frown")
    A.append(a)

    a = Anim("DoMagic1", 2200)
    a.armR(*hold(500, 1700, 160, 0, 450))
    if merlin:
        a.show("wand", 150, 1900, fade=150)
        twinkle(a, hand_sparks, 500, 1700, 320)
    else:
        a.armL(*hold(500, 1700, 160, 0, 450))
        twinkle(a, hand_sparks, 500, 1700, 320)
        if peedy:
            a.t("crest", "sy", *hold(500, 1700, 1.2, 1))
    a.t("head", "rotate", *hold(500, 1700, -4))
    a.t("pupils", "y", *hold(500, 1700, -1.5))
    a.s("eyes", (0, "open"), (450, "wide"), (1200, "happy"), (1900, "open"))
    expression(a, 450, 1900, mouth="o", brows="raised")
    A.append(a)

    a = Anim("DoMagic2", 2400)
    a.armR((0, 0), (450, 160), (650, 160), (850, 85), (1700, 85), (2200, 0))
    if merlin:
        a.show("wand", 100, 2000, fade=150)
        a.show("spark1", 800, 1000, fade=80)
    else:
        a.armL((0, 0), (450, 160), (650, 160), (850, 85), (1700, 85), (2200, 0))
    a.t("root", "rotate", (0, 0), (450, -4), (850, 5), (1700, 5), (2100, 0))
    sparkle_burst(a, big_sparks, 800, 1900, rise=-8)
    a.s("eyes", (0, "open"), (400, "wide"), (900, "happy"), (2000, "open"))
    expression(a, 400, 2000, mouth="wide", brows="raised")
    if genie:
        a.t("smoke", "rotate", (0, 0), (850, 12), (1700, 12), (2200, 0))
    A.append(a)

    a = Anim("Explain", 1900)
    a.armL(*hold(400, 1450, 55))
    a.armR(*hold(400, 1450, 55))
    a.armL((400, 55), (700, 62), (1000, 52), (1300, 60), (1450, 55))
    a.t("head", "rotate", *hold(400, 1450, 4))
    expression(a, 300, 1600, mouth="open", brows="raised")
    a.s("mouth", (0, "smile"), (350, "open"), (700, "smile"), (1000, "open"), (1300, "smile"))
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
    A.append(gesture("GestureUp", 168, 0, 0.3, -1.8, hy=-2))
    A.append(gesture("GestureDown", 32, 0, 0.4, 1.8, hy=3))

    a = Anim("GetAttention", 1900)
    a.t("root", "y", (0, 0), (200, -9), (400, 0), (600, -9), (800, 0), (1000, -5), (1200, 0))
    if peedy:
        flap(a, 0, 1400, 30, 150, 200)
    else:
        up = [(0, 0), (200, 150), (400, 115), (600, 155), (800, 115), (1000, 150), (1500, 0)]
        a.armL(*up)
        a.armR(*up)
    expression(a, 100, 1500, eyes="wide", mouth="wide", brows="raised")
    A.append(a)

    def look(name, px, py, rot, hx=0, hy=0, brows=None):
        a = Anim(name, 1500)
        a.t("pupils", "x", *hold(300, 1150, px))
        a.t("pupils", "y", *hold(300, 1150, py))
        a.t("head", "rotate", *hold(300, 1150, rot))
        if hx:
            a.t("head", "x", *hold(300, 1150, hx))
        if hy:
            a.t("head", "y", *hold(300, 1150, hy))
        if brows:
            a.s("brows", (0, "normal"), (250, brows), (1200, "normal"))
        return a

    A.append(look("LookLeft", -2.2, 0, -9, hx=-3))
    A.append(look("LookRight", 2.2, 0, 9, hx=3))
    A.append(look("LookUp", 0, -2.2, 0, hy=-3.5, brows="raised"))
    A.append(look("LookDown", 0, 2.2, 0, hy=4))

    a = Anim("Pleased", 1700)
    a.t("root", "y", (0, 0), (250, -6), (500, 0), (750, -3.5), (1000, 0))
    a.t("body", "sy", (480, 1), (560, 0.95), (700, 1))
    a.armL(*hold(200, 1200, 25))
    a.armR(*hold(200, 1200, 25))
    expression(a, 100, 1500, eyes="happy", mouth="wide", brows="raised")
    if peedy:
        a.t("tail", "rotate", (0, 0), (300, 8), (600, -8), (900, 6), (1200, 0))
    A.append(a)

    a = Anim("Process", 2800)
    spin = [(0, 1)]
    for i in range(2):
        b = 300 + i * 1000
        spin += [(b, 1), (b + 250, 0.05), (b + 500, -1), (b + 750, 0.05), (b + 1000, 1)]
    a.t("root", "sx", *spin, ease="linear")
    a.t("root", "y", *hold(250, 2400, -4))
    twinkle(a, big_sparks, 300, 2300, 300)
    a.armL(*hold(250, 2300, 70))
    a.armR(*hold(250, 2300, 70))
    if merlin:
        a.show("wand", 250, 2300)
    expression(a, 250, 2500, eyes="closed", mouth="smile", brows="raised")
    A.append(a)

    a = Anim("Read", 2600)
    a.show("book", 300, 2200)
    a.armL(*hold(300, 2200, -22))
    a.armR(*hold(300, 2200, -22))
    a.t("head", "y", *hold(300, 2200, 2.5))
    a.t("pupils", "y", *hold(300, 2200, 1.6))
    a.t("pupils", "x", (300, -1.3), (900, 1.3), (1000, -1.3), (1600, 1.3), (1700, -1.3), (2200, 0.5), (2450, 0))
    a.s("eyes", (0, "open"), (350, "half"), (2150, "open"))
    a.s("brows", (0, "normal"), (350, "raised"), (2150, "normal"))
    A.append(a)

    a = Anim("Sad", 2200)
    a.t("head", "y", *hold(300, 1800, 3.5))
    a.t("head", "rotate", *hold(300, 1800, 5))
    a.t("body", "sy", *hold(300, 1800, 0.965, 1))
    a.armL(*hold(300, 1800, -6))
    a.armR(*hold(300, 1800, -6))
    expression(a, 250, 1900, eyes="half", mouth="frown", brows="sad")
    if genie:
        a.t("root", "y", *hold(300, 1800, 3))
    if peedy:
        a.t("crest", "rotate", *hold(300, 1800, 10))
        a.t("tail", "rotate", *hold(300, 1800, 6))
    A.append(a)

    a = Anim("Search", 2800)
    a.show("magnifier", 250, 2300)
    a.armR((0, 0), (350, 70), (800, 35), (1300, 95), (1800, 45), (2300, 70), (2650, 0))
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

    a = Anim("Surprised", 1500)
    a.t("root", "y", (0, 0), (160, -13), (450, 0), (530, 2), (650, 0))
    a.t("body", "sy", (440, 1), (520, 0.93), (650, 1))
    if peedy:
        flap(a, 0, 700, 40, 140, 160)
        a.t("crest", "sy", *hold(150, 1100, 1.35, 1, 120))
    else:
        a.armL(*hold(150, 1000, 65, 0, 150))
        a.armR(*hold(150, 1000, 65, 0, 150))
    if genie:
        a.t("smoke", "scale", *hold(150, 900, 1.25, 1, 150))
    a.show("exclaim", 150, 1000, fade=80)
    a.t("exclaim", "y", (150, 4), (350, 0))
    expression(a, 100, 1250, eyes="wide", mouth="o", brows="raised")
    A.append(a)

    a = Anim("Think", 2800)
    a.armR(*hold(400, 2300, -110))
    a.t("head", "rotate", *hold(400, 2300, -5))
    a.t("head", "y", *hold(400, 2300, -1))
    a.t("pupils", "x", *hold(400, 2300, -1.3))
    a.t("pupils", "y", *hold(400, 2300, -1.6))
    a.t("root", "rotate", (400, 0), (1000, 1.5), (1600, -1.5), (2300, 0))
    expression(a, 350, 2400, mouth="closed", brows="puzzled")
    A.append(a)

    a = Anim("Uncertain", 1900)
    a.armL(*hold(250, 1400, 42))
    a.armR(*hold(250, 1400, 42))
    a.t("arm_left", "y", *hold(250, 1400, -2.5))
    a.t("arm_right", "y", *hold(250, 1400, -2.5))
    a.t("head", "rotate", *hold(250, 1400, -9))
    a.t("head", "y", *hold(250, 1400, 1.5))
    expression(a, 200, 1500, mouth="closed", brows="sad")
    a.t("pupils", "x", *hold(250, 1400, 1.4))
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
        a.t("root", "y", (1300, 0), (2600, 3))
    A.append(a)
    return A


def part_list(who, an):
    R = lambda *p: list(p)
    parts = [{"id": "shadow", "pivot": R(64, 123)}]
    if who == "Genie":
        parts.append({"id": "smoke", "pivot": R(*an["back"])})
    if who == "Peedy":
        parts.append({"id": "tail", "pivot": R(*an["back"])})
    parts.append({"id": "body", "pivot": R(*an["body"])})
    if who == "Peedy":
        parts.append({"id": "crest", "parent": "head", "pivot": R(64, 38)})
    parts.append({"id": "head", "parent": "body", "pivot": R(*an["head"])})
    ey = an["eye_y"]
    parts.append({"id": "eyes", "parent": "head", "default": "open", "variants": {
        "open": "eyes_open", "wide": "eyes_wide", "half": "eyes_half",
        "closed": {"element": "eyes_closed", "hides": ["pupils"]},
        "happy": {"element": "eyes_happy", "hides": ["pupils"]}}})
    parts.append({"id": "pupils", "parent": "head", "pivot": R(64, ey)})
    parts.append({"id": "brows", "parent": "head", "default": "normal",
                  "variants": {v: "brows_" + v for v in ("normal", "raised", "sad", "frown", "puzzled")}})
    if who != "Peedy":
        parts.append({"id": "nose", "parent": "head"})
    if who == "Merlin":
        parts.append({"id": "beard", "parent": "head", "pivot": R(*an["beard"])})
    parts.append({"id": "mouth", "parent": "head", "default": "smile",
                  "variants": {v: "mouth_" + v for v in ("closed", "smile", "frown", "small", "open", "wide", "o")}})
    if who == "Merlin":
        parts.append({"id": "mustache", "parent": "head"})
        parts.append({"id": "hat", "parent": "head", "pivot": R(*an["hat"])})
    if who == "Genie":
        parts.append({"id": "goatee", "parent": "head"})
        parts.append({"id": "hair", "parent": "head", "pivot": R(*an["hat"])})
    parts.append({"id": "arm_left", "parent": "body", "pivot": R(*an["shoulder_l"])})
    parts.append({"id": "arm_right", "parent": "body", "pivot": R(*an["shoulder_r"])})
    parts.append({"id": "book", "parent": "body", "opacity": 0})
    if who == "Merlin":
        parts.append({"id": "wand", "parent": "arm_right", "opacity": 0})
    parts.append({"id": "magnifier", "parent": "arm_right", "opacity": 0})
    parts.append({"id": "trumpet", "parent": "head", "opacity": 0})
    parts.append({"id": "bulb", "parent": "head", "opacity": 0})
    for prop in ("question", "exclaim", "zzz", "confetti", "notes"):
        parts.append({"id": prop, "opacity": 0})
    return parts


def spark_parts(who, svg_text):
    import re
    out = []
    for i in range(1, 10):
        m = re.search(r'<g id="spark%d"><path d="M([\d.]+),([\d.]+)' % i, svg_text)
        # The first point of a four-pointed star is straight above its centre.
        top_x, top_y = float(m.group(1)), float(m.group(2))
        c = re.search(r'<g id="spark%d">.*?<circle cx="([\d.]+)" cy="([\d.]+)"' % i, svg_text)
        cx, cy = float(c.group(1)), float(c.group(2))
        parent = None
        if i <= 4:
            parent = "arm_right" if who == "Merlin" or i % 2 == 0 else "arm_left"
        p = {"id": "spark%d" % i, "pivot": [cx, cy], "opacity": 0}
        if parent:
            p["parent"] = parent
        out.append(p)
    return out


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
    if who == "Merlin":
        pass
    parts = part_list(who, an) + spark_parts(who, text)
    doc = {
        "format": "Glimmerword character", "version": 1,
        "name": who, "width": 128, "height": 128, "drawing": who + ".svg",
        "voice": VOICES[who],
        "balloonAnchor": list(an["anchor"]), "home": list(an["home"]),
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
