"""Pointing, looking about, explaining and thinking."""
import math

from motion import Anim, hold, expression, orbit


def animations(c):
    return gestures(c) + looks(c) + thoughts(c)


def gestures(c):
    """Pointing somewhere: Merlin and Genie with an index finger, Peedy with his long feathers
    spread at the wing's end."""
    def gesture(name, side, angle, head_rot, px, py, hy=0):
        a = Anim(name, 1500)
        part = "arm_left" if side == "L" else "arm_right"
        way = -1 if side == "L" else 1
        if angle < 60:
            way = 0
        a.t("pupils", "x", *hold(350, 1100, px))
        a.t("pupils", "y", *hold(350, 1100, py))
        expression(a, 300, 1250, mouth="smile", brows="raised")
        if c.merlin:
            # A measured point: the arm rises steadily, the head turns, he leans a little.
            a.s(part, (0, "down"), (200, "point"), (1300, "down"))
            a.arm(side, *hold(450, 1100, angle, 0, 400))
            a.t("head", "rotate", *hold(450, 1100, head_rot, 0, 350))
            if hy:
                a.t("head", "y", *hold(450, 1100, hy, 0, 350))
            a.t("root", "rotate", *hold(450, 1100, way * 2, 0, 400))
            a.t("beard", "rotate", *hold(450, 1100, -way * 3, 0, 400))
        elif c.genie:
            # A big sweep past the mark and back to it, his whole self drifting that way.
            a.s(part, (0, "down"), (150, "point"), (1300, "down"))
            a.arm(side, (0, 0), (300, angle + 18), (500, angle), (1100, angle), (1400, 0))
            a.t("head", "rotate", *hold(350, 1100, head_rot * 1.4))
            a.t("root", "x", *hold(400, 1100, way * 4, 0, 350))
            a.t("root", "rotate", *hold(400, 1100, way * 5, 0, 350))
            a.t("root", "y", *hold(300, 1100, -4 if hy >= 0 else -6, 0, 300))
            other = "R" if side == "L" else "L"
            a.arm(other, *hold(350, 1100, 25))
        else:
            # A hop to face the way, the wing snapped out, the head cocked.
            a.s(part, (0, "down"), (220, "point"), (1250, "down"))
            a.arm(side, (0, 0), (220, 0), (330, angle + 8), (420, angle), (1100, angle), (1250, 0))
            c.hops(a, [100], 4)
            c.tilts(a, "head", [(300, head_rot * 1.6), (1150, 0)], snap=80)
            if hy:
                a.t("head", "y", *hold(300, 1100, hy, 0, 150))
            a.t("tail", "rotate", (300, 0), (400, -way * 10), (550, 0))
        return a

    return [gesture("GestureLeft", "L", 96, -6, -1.8, 0),
            gesture("GestureRight", "R", 96, 6, 1.8, 0),
            gesture("GestureUp", "R", 162, 0, 0.3, -1.8, hy=-2),
            gesture("GestureDown", "R", 36, 0, 0.4, 1.8, hy=3)]


def looks(c):
    """Looking about turns the head: the features shift the way it looks, not only the eyes."""
    top = c.top

    def look(name, px, py, rot, fx=0, fy=0, hx=0, hy=0, tilt=0, brows=None, eyes=None):
        a = Anim(name, 1500)
        a.t("pupils", "x", *hold(300, 1150, px))
        a.t("pupils", "y", *hold(300, 1150, py))
        for part, ch, v in (("face", "x", fx), ("face", "y", fy)):
            if v:
                a.t(part, ch, *hold(300, 1150, v))
        if fy:
            a.t("face", "sy", *hold(300, 1150, 0.94, 1))
        expression(a, 250, 1200, eyes=eyes, brows=brows)
        if c.merlin:
            # A slow turn of the head; the hat and beard follow.
            a.t("head", "rotate", *hold(400, 1150, rot, 0, 350))
            for part, ch, v in (("head", "x", hx), ("head", "y", hy), ("beard", "rotate", -rot / 6)):
                if v:
                    a.t(part, ch, *hold(400, 1150, v, 0, 350))
            if fy:
                # The hat tips back as he looks up and forward as he looks down.
                a.t(top, "y", *hold(400, 1150, -2 if fy < 0 else 1.5, 0, 350))
        elif c.genie:
            # All of him turns and drifts that way.
            a.t("head", "rotate", *hold(300, 1150, rot * 0.7))
            a.t("root", "rotate", *hold(300, 1150, rot * 0.5))
            a.t("root", "x", *hold(300, 1150, hx * 1.2))
            a.t("root", "y", *hold(300, 1150, hy - 2.5))
            if fy:
                a.t(top, "y", *hold(300, 1150, -2 if fy < 0 else 1.5))
        else:
            # The head snaps round and cocks to look with one eye.
            c.tilts(a, "head", [(250, rot * 1.5 + tilt), (1150, 0)], snap=80)
            for part, ch, v in (("head", "x", hx), ("head", "y", hy), ("crest", "rotate", tilt)):
                if v:
                    a.t(part, ch, *hold(250, 1150, v, 0, 80))
            a.t("tail", "rotate", (250, 0), (350, -rot), (500, 0))
        return a

    return [look("LookLeft", -2.2, 0, -9, fx=-2, hx=-3),
            look("LookRight", 2.2, 0, 9, fx=2, hx=3),
            look("LookUp", 0, -1.8, 0, fy=-3.2, hy=-2, tilt=-5, brows="raised"),
            look("LookDown", 0, 1.8, 0, fy=3.6, hy=2.5, tilt=6, eyes="half")]


def thoughts(c):
    an = c.an
    A = []
    # Explaining: an open hand (both, for Genie; spread feathers, for Peedy) beating with the words.
    a = Anim("Explain", 1900)
    a.s("mouth", (0, "smile"), (350, "open"), (650, "smile"), (850, "open"), (1150, "smile"), (1300, "open"), (1600, "smile"))
    a.s("brows", (0, "normal"), (500, "raised"), (800, "normal"), (1000, "raised"), (1400, "normal"))
    a.pose("R", "open", 300, 1550)
    if c.merlin:
        a.t("arm_right", "rotate", (550, 0), (750, -6), (950, 2), (1150, -6), (1350, 0))
        a.armL(*hold(350, 1500, 12))
        a.t("root", "rotate", *hold(400, 1500, 2))
        a.t("head", "rotate", *hold(350, 1500, -5))
        c.nods(a, [550, 1150], 1.6, 300)
    elif c.genie:
        a.pose("L", "open", 350, 1500)
        a.t("arm_right", "rotate", (550, 0), (700, -10), (850, 4), (1000, -10), (1150, 4), (1300, 0))
        a.t("arm_left", "rotate", (600, 0), (750, 10), (900, -4), (1050, 10), (1200, -4), (1350, 0))
        a.t("root", "rotate", (300, 0), (700, -3), (1100, 3), (1500, 0))
        c.drift(a, 300, 1500, 3, 800)
    else:
        a.t("arm_right", "rotate", (550, 0), (640, -12), (730, 0), (1000, 0), (1090, -12), (1180, 0))
        c.tilts(a, "head", [(350, -6), (850, 4), (1300, -4), (1550, 0)], snap=80)
        c.hops(a, [1200], 3)
    A.append(a)

    # Thinking: a hand on the chin (Peedy: the wingtip to the beak), eyes up and aside.
    a = Anim("Think", 2800)
    expression(a, 350, 2400, mouth="closed", brows="puzzled")
    a.t("pupils", "x", *hold(400, 2300, -1.3))
    a.t("pupils", "y", *hold(400, 2300, -1.6))
    a.pose("R", "chin", 350, 2350)
    if c.merlin:
        # He strokes his beard, slowly, head tipped.
        a.t("head", "rotate", *hold(400, 2300, -5))
        a.t("beard", "rotate", (600, 0), (900, 3), (1200, 0), (1500, 3), (1800, 0), (2100, 3), (2350, 0))
        a.t("arm_right", "y", (600, 0), (900, 1.5), (1200, 0), (1500, 1.5), (1800, 0), (2100, 1.5), (2350, 0))
    elif c.genie:
        # Floating and turning slowly, chin on his hand, the other arm folded under it.
        a.armL(*hold(400, 2300, -18))
        a.t("root", "rotate", (400, 0), (1000, 4), (1600, -4), (2300, 0))
        c.drift(a, 300, 2300, 4, 1000)
        a.t("head", "rotate", *hold(400, 2300, -8))
        a.t("smoke", "rotate", (400, 0), (1200, 10), (2000, -6), (2500, 0))
    else:
        # The wingtip to his beak, head cocked this way and that.
        c.tilts(a, "head", [(400, -8), (1200, 6), (1900, -5), (2350, 0)], snap=90)
        a.t("tail", "rotate", (1200, 0), (1300, 6), (1450, 0))
    A.append(a)

    # Thinking busily: eyes shut, stars turning about the head.
    a = Anim("Process", 2800)
    orbit(a, c.big, 300, 2400, (64, an["hat"][1] - (12 if c.merlin else 6)), 30, 7, 1.5)
    expression(a, 250, 2500, eyes="closed", mouth="closed", brows="raised")
    if c.merlin:
        # Hand on the chin, the head bobbing slowly in time with his thoughts.
        a.pose("R", "chin", 250, 2500)
        a.t("head", "y", (300, 0), (600, 1.4), (900, 0), (1200, 1.4), (1500, 0), (1800, 1.4), (2100, 0), (2400, 1.4), (2550, 0))
        a.t("beard", "rotate", (300, 0), (900, 2), (1500, -2), (2100, 2), (2500, 0))
    elif c.genie:
        # Both hands circling before him, bobbing as he floats.
        period = 700
        for side, phase in (("L", 0), ("R", period // 2)):
            rot, lift = [(0, 0)], [(0, 0)]
            for k in range(300, 2300, 100):
                th = 2 * math.pi * (k - 300 + phase) / period
                rot.append((k, round(26 + 14 * math.sin(th), 1)))
                lift.append((k, round(-4 + 4 * math.cos(th), 2)))
            rot.append((2600, 0))
            lift.append((2600, 0))
            a.arm(side, *rot)
            a.t("arm_left" if side == "L" else "arm_right", "y", *lift)
        c.drift(a, 300, 2300, 3, 1000)
        a.t("head", "rotate", (300, 0), (700, 3), (1100, -3), (1500, 3), (1900, -3), (2300, 0))
    else:
        # Quick bobs of the head, the crest twitching, wings flicking in turn.
        a.t("head", "y", *[(300 + 200 * i, 1.6 if i % 2 else 0) for i in range(11)])
        a.t("crest", "rotate", (300, 0), (600, -5), (900, 5), (1200, -5), (1500, 5), (1800, -5), (2100, 0))
        c.flick(a, "L", 600, 20)
        c.flick(a, "R", 1200, 20)
        c.flick(a, "L", 1800, 20)
    A.append(a)
    return A
