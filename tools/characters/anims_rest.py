"""Idling, sleeping, speaking, moving, appearing and vanishing."""
import math

from motion import Anim, hold, puff_cover, star_burst, twinkle, expression


def sleep_pose(c):
    """Where the sleeping loop starts: a fall into sleep ends here."""
    return c.of(merlin={"head": (4, 3.5), "root_y": 0},
                genie={"head": (-12, 2), "root_y": 1},
                peedy={"head": (-16, 3.5), "root_y": 0})


def animations(c):
    A = []

    # --- idle loops ---
    a = Anim("Idle", 3000, fps=10, loop=True)
    if c.merlin:
        # He breathes slowly; the beard and the hat's tip follow.
        a.t("body", "sy", (0, 1), (1500, 1.018), (3000, 1))
        a.t("head", "y", (0, 0), (1500, -0.6), (3000, 0))
        a.t("beard", "rotate", (0, -1.5), (1500, 1.5), (3000, -1.5))
        a.t("hat", "rotate", (0, 0), (1500, 1.5), (3000, 0))
    elif c.genie:
        # He floats, his arms drifting with him and his smoke curling.
        c.drift(a, 0, 3000, 2.5, 3000)
        a.armL((0, 0), (1500, 4), (3000, 0))
        a.armR((0, 2), (1500, -1), (3000, 2))
        a.t("smoke", "rotate", (0, -4), (1500, 4), (3000, -4))
    else:
        # He looks about with little snaps of the head, and his tail twitches.
        c.tilts(a, "head", [(700, 4), (1500, -2), (2500, 0)], snap=100)
        a.t("body", "sy", (0, 1), (1500, 1.012), (3000, 1))
        a.t("tail", "rotate", (0, -2), (1200, 3), (1350, -1), (3000, -2))
    A.append(a)

    a = Anim("Sleep", 3600, fps=8, loop=True)
    a.s("eyes", (0, "closed"))
    a.s("mouth", (0, "small"))
    a.s("brows", (0, "sad"))
    a.t("zzz", "opacity", (0, 0), (500, 1), (2800, 1), (3600, 0), ease="linear")
    a.t("zzz", "y", (0, 3), (3600, -5), ease="linear")
    a.t("zzz", "x", (0, 0), (1800, 2), (3600, 0))
    sp = sleep_pose(c)
    rot, hy = sp["head"]
    if c.merlin:
        # Chin on his chest, snoring: the beard rises and falls.
        a.t("head", "rotate", (0, rot), (1800, rot + 1), (3600, rot))
        a.t("head", "y", (0, hy), (1800, hy + 0.8), (3600, hy))
        a.t("body", "sy", (0, 0.98), (1800, 1.015), (3600, 0.98))
        a.t("beard", "rotate", (0, 0), (1800, -3), (3600, 0))
        a.arms((0, -5))
    elif c.genie:
        # Drifting low, head lolling to one side, arms hanging loose.
        a.t("root", "y", (0, 1), (1800, 1.8), (3600, 1))
        a.t("head", "rotate", (0, rot), (1800, rot - 2), (3600, rot))
        a.t("head", "y", (0, hy), (3600, hy))
        a.arms((0, 8), (1800, 11), (3600, 8))
        a.t("smoke", "rotate", (0, 3), (1800, -3), (3600, 3))
    else:
        # The head tucked to one side, feathers fluffed up.
        a.t("head", "rotate", (0, rot), (1800, rot - 1.5), (3600, rot))
        a.t("head", "y", (0, hy), (3600, hy))
        a.t("body", "sx", (0, 1.04), (1800, 1.06), (3600, 1.04))
        a.t("tail", "rotate", (0, 4), (3600, 4))
        a.arms((0, -4))
    A.append(a)

    # The body moves while the mouth follows the voice (the mouth is the engine's).
    a = Anim("Speaking", 2000, fps=8, loop=True)
    if c.merlin:
        c.nods(a, (0, 1000), 1.2, 1000)
        a.t("head", "rotate", (0, 0), (1000, 1.5), (2000, 0))
        a.armR((0, 0), (800, 9), (1400, 6), (2000, 0))
        a.t("beard", "rotate", (0, 0), (500, -1.5), (1000, 0), (1500, -1.5), (2000, 0))
    elif c.genie:
        c.drift(a, 0, 2000, 2, 2000)
        a.t("head", "rotate", (0, -2.5), (1000, 2.5), (2000, -2.5))
        a.armL((0, 6), (1000, 16), (2000, 6))
        a.armR((0, 14), (1000, 5), (2000, 14))
        a.t("smoke", "rotate", (0, 3), (1000, -3), (2000, 3))
    else:
        c.tilts(a, "head", [(0, 3), (500, -3), (1000, 5), (1500, -2)], snap=90)
        a.t("tail", "rotate", (0, 0), (300, 5), (450, 0), (1300, 5), (1450, 0), (2000, 0))
        c.flick(a, "R", 1100, 14, 260)
    A.append(a)

    # Moving: the loop follows the ground covered (its stride), so the feet stay planted, the
    # smoke streams and the wings beat in step with the speed.
    def moving(name, lean):
        if c.merlin:
            # A brisk run: a foot on the ground for a third of the loop, moving back under him
            # exactly as far as he goes forward, then lifted and swung ahead.
            # Drawn for every tick of a move (40 a second), so the planted foot never lags.
            stride, period = 56, 600
            a = Anim(name, period, fps=40, loop=True, stride=stride)
            reach = stride * 0.35 / 2 if lean else 0   # how far a planted foot goes back each way
            for part, phase in (("foot_left", 0.175), ("foot_right", 0.675)):
                xs, ys = [], []
                for k in range(0, period + 1, 25):
                    p = (k / period + phase) % 1
                    if p < 0.35:
                        x, y = reach * (1 - 2 * p / 0.35), 0.0
                    else:
                        q = math.pi * (p - 0.35) / 0.65
                        x, y = reach * -math.cos(q), -4.5 * math.sin(q)
                    # Ahead is the way he goes.
                    xs.append((k, round(x * lean, 2)))
                    ys.append((k, round(y, 2)))
                a.t(part, "x", *xs, ease="linear")
                a.t(part, "y", *ys, ease="linear")
            a.t("root", "y", (0, 0), (150, -2.8), (300, 0), (450, -2.8), (600, 0))
            a.t("root", "rotate", (0, lean * 5))
            a.t("body", "rotate", (0, -1.5), (300, 1.5), (600, -1.5))
            a.armL((0, -10), (300, 16), (600, -10))
            a.armR((0, 16), (300, -10), (600, 16))
            a.t("beard", "rotate", (0, -lean * 6 - 1), (300, -lean * 6 + 1), (600, -lean * 6 - 1))
            a.t("hat", "rotate", (0, -lean * 4), (150, -lean * 5 - 1), (300, -lean * 4), (450, -lean * 5 - 1), (600, -lean * 4))
        elif c.genie:
            # He glides, leaning in, arms trailing, his smoke streaming behind in slow waves.
            a = Anim(name, 1200, loop=True, stride=150)
            a.t("root", "rotate", (0, lean * 12))
            a.t("root", "y", (0, -3), (600, -5.5), (1200, -3))
            a.t("smoke", "rotate", (0, -lean * 22 - 6), (600, -lean * 22 + 6), (1200, -lean * 22 - 6))
            a.t("smoke", "sx", (0, 1), (300, 1.08), (900, 0.96), (1200, 1))
            a.armL((0, 22 + lean * 12), (600, 28 + lean * 12), (1200, 22 + lean * 12))
            a.armR((0, 22 - lean * 12), (600, 28 - lean * 12), (1200, 22 - lean * 12))
            a.t("head", "rotate", (0, -lean * 4))
        else:
            # He flies: two beats of the wings a loop, rising on each downstroke, tail streaming.
            a = Anim(name, 600, loop=True, stride=110)
            a.t("root", "y", (0, -10), (150, -13), (300, -10), (450, -13), (600, -10))
            a.t("root", "rotate", (0, lean * 10))
            a.arms((0, 15), (150, 110), (300, 15), (450, 110), (600, 15))
            a.t("tail", "rotate", (0, -lean * 15 - 4), (300, -lean * 15 + 4), (600, -lean * 15 - 4))
            a.t("head", "rotate", (0, lean * -3))
        a.s("mouth", (0, "smile"))
        return a

    for name, lean in (("Moving", 0), ("MovingLeft", -1), ("MovingRight", 1), ("MovingUp", 0), ("MovingDown", 0)):
        A.append(moving(name, lean))

    A += show_hide(c)
    A += idles(c)
    return A


def show_hide(c):
    an = c.an
    centre = (64, an["figure"][1] - 6)
    A = []
    a = Anim("Show", 1100)
    if c.genie:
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
        twinkle(a, c.big_sparks, 650, 1100, 260)
    else:
        # A puff of smoke and a burst of stars, and there he is.
        puff_cover(a, 0, 520, an["puffs"])
        a.t("figure", "opacity", (0, 0), (420, 0), (421, 1), ease="step")
        star_burst(a, c.big, 420, 1000, centre)
        if c.merlin:
            # ... with a small bow.
            a.t("figure", "scale", (420, 0.95), (650, 1.01), (800, 1))
            a.t("head", "y", (600, 0), (760, 3), (1000, 0))
            a.t("body", "sy", (600, 1), (760, 0.96), (1000, 1))
        else:
            # ... dropping in from above, wings beating, landing with a hop.
            a.t("figure", "y", (420, -12), (760, 0))
            c.flap(a, 420, 800, 20, 100, 130)
            c.hops(a, [700], 3)
    expression(a, 650, 1100, eyes="happy")
    A.append(a)

    a = Anim("Hide", 1000)
    if c.genie:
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
        star_burst(a, c.big, 120, 900, centre)
        if c.merlin:
            # He tips his hat and is gone.
            a.t("hat", "rotate", *hold(150, 450, -14, 0, 150))
            a.t("hat", "y", *hold(150, 450, -3, 0, 150))
            a.t("head", "y", *hold(150, 450, 2.5, 0, 150))
            a.t("body", "sy", *hold(150, 450, 0.96, 1, 150))
        else:
            # He springs up into the smoke.
            c.flap(a, 0, 420, 20, 100, 140)
            a.t("figure", "y", (100, 0), (480, -10))
    expression(a, 0, 1000, eyes="happy")
    A.append(a)
    return A


def idles(c):
    A = []
    a = Anim("Idle2_1", 2800)
    a.s("eyes", (0, "open"), (1100, "closed"), (1250, "open"))
    if c.merlin:
        # A slow look to one side and the other, stroking the beard.
        a.t("pupils", "x", (0, 0), (400, -2), (1100, -2), (1500, 2), (2100, 2), (2500, 0))
        a.t("head", "rotate", (0, 0), (400, -4), (1100, -4), (1500, 4), (2100, 4), (2500, 0))
        a.t("beard", "rotate", (0, 0), (400, -3), (1500, 3), (2500, 0))
        a.pose("R", "chin", 1300, 2300)
    elif c.genie:
        # He drifts round to look about, the whole of him turning.
        c.drift(a, 0, 2800, 3, 1400)
        a.t("pupils", "x", (0, 0), (300, -2), (1000, -2), (1300, 2), (2000, 2), (2300, 0))
        a.t("root", "rotate", (0, 0), (300, -4), (1000, -4), (1300, 4), (2000, 4), (2300, 0))
        a.t("head", "rotate", (0, 0), (300, -3), (1300, 3), (2300, 0))
        a.t("smoke", "rotate", (0, 0), (800, 10), (1800, -10), (2600, 0))
        a.arms(*hold(300, 2000, 12))
    else:
        # Quick looks this way and that, and a hop.
        a.t("pupils", "x", (0, 0), (300, -2), (1000, -2), (1100, 2), (2000, 2), (2100, 0))
        c.tilts(a, "head", [(300, -9), (700, -14), (1000, 8), (1500, 12), (2000, 0)], snap=80)
        a.t("tail", "rotate", (0, 0), (800, 10), (1800, -10), (2600, 0))
        c.hops(a, [2250], 5)
    A.append(a)

    # Falling asleep: a stretch and a yawn, then the head sinks into the sleeping pose.
    sp = sleep_pose(c)
    rot, hy = sp["head"]
    a = Anim("Idle3_2", 3000, rest="Sleep")
    a.s("mouth", (0, "smile"), (400, "wide"), (1400, "small"))
    a.s("eyes", (0, "open"), (400, "closed"), (1500, "half"), (2100, "closed"))
    a.s("brows", (0, "normal"), (400, "raised"), (1500, "sad"))
    a.t("zzz", "opacity", (2500, 0), (3000, 0))
    a.t("head", "rotate", (0, 0), (500, -4), (1300, -4), (2600, rot))
    a.t("head", "y", (1300, 0), (2600, hy))
    if c.merlin:
        # One arm up in a stretch, the other hand to the mouth.
        a.armR((0, 0), (600, 150), (1300, 150), (1900, -5))
        a.armL((0, 0), (1300, 0), (1900, -5))
        a.t("body", "sy", (0, 1), (500, 1.04), (1300, 1.04), (1800, 0.98))
    elif c.genie:
        # Both arms up, growing tall, then sinking down.
        a.arms((0, 0), (500, 140), (1300, 140), (2000, 8))
        a.t("body", "sy", (0, 1), (500, 1.05), (1300, 1.05), (1800, 1))
        a.t("root", "y", (0, 0), (600, -4), (1300, -4), (2600, sp["root_y"]))
    else:
        # Wings spread wide, fluffing up, then tucking in.
        a.arms((0, 0), (400, 80), (600, 70), (800, 85), (1300, 80), (1800, -4))
        a.t("body", "sx", (0, 1), (500, 1.06), (1300, 1.06), (2000, 1.04))
        a.t("crest", "sy", *hold(400, 1300, 1.2, 1))
    A.append(a)
    return A
