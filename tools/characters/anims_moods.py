"""Greeting, waving and the feelings: pleased, sad, surprised, confused, unsure, cheering, no."""
from motion import Anim, hold, wave, expression, twinkle


def animations(c):
    return greetings(c) + feelings(c) + cheers(c)


def greetings(c):
    A = []
    a = Anim("Greet", 2400)
    a.s("eyes", (0, "open"), (350, "closed"), (1150, "happy"), (2200, "open"))
    a.s("mouth", (0, "smile"), (1300, "open"), (1700, "smile"))
    a.s("brows", (0, "normal"), (1300, "raised"), (2200, "normal"))
    if c.merlin:
        # A hand to the heart and a slow bow, then the other hand opens in welcome.
        a.armR(*hold(300, 1200, -55))
        a.t("head", "y", *hold(400, 1150, 5, 0, 350))
        a.t("body", "sy", *hold(400, 1150, 0.93, 1, 350))
        a.t("hat", "rotate", *hold(400, 1150, 6, 0, 350))
        a.armL(*hold(1450, 2100, 62, 0, 300))
        a.t("beard", "rotate", *hold(400, 1150, 3, 0, 350))
    elif c.genie:
        # Ta-da: he shoots up with both arms flung wide, then bows with a flourish.
        a.arms((0, 0), (300, 125), (700, 115), (1100, 60), (2000, 60), (2350, 0))
        a.t("root", "y", (0, 0), (300, -7), (700, -5), (1100, 0))
        a.t("figure", "scale", (0, 1), (300, 1.05), (800, 1))
        a.t("head", "y", *hold(1100, 1700, 4, 0, 300))
        a.t("root", "rotate", (1000, 0), (1300, 4), (1700, -2), (2100, 0))
        a.t("smoke", "rotate", (0, 0), (300, -12), (900, 8), (1500, 0))
    else:
        # A hop, a tilt of the head, and a wing flicked up three times.
        c.hops(a, [150, 1250], 6)
        c.tilts(a, "head", [(450, -10), (1100, 8), (1900, 0)], snap=90)
        a.armR((400, 0), (520, 120), (640, 90), (760, 125), (880, 90), (1000, 120), (1200, 0))
        a.t("crest", "rotate", (1300, 0), (1450, -10), (1650, 4), (1800, 0))
        a.t("tail", "rotate", (300, 0), (450, 10), (600, 0))
    A.append(a)

    a = Anim("Wave", 2200)
    expression(a, 300, 1800, eyes="happy", mouth="smile", brows="raised")
    if c.merlin:
        # A slow, stately wave from the wrist and elbow.
        a.armR(*wave(400, 1600, 700, 128, 148, ramp=400))
        a.t("head", "rotate", *hold(400, 1700, -4, 0, 350))
        a.t("beard", "rotate", (400, 0), (750, -2), (1100, 2), (1450, -2), (1800, 0))
    elif c.genie:
        # A big wave, the whole of him swaying with it.
        a.armR(*wave(250, 1700, 500, 112, 168, ramp=250))
        a.armL(*hold(300, 1700, 20))
        a.t("root", "rotate", (250, 0), (500, -4), (750, 4), (1000, -4), (1250, 4), (1500, -4), (1950, 0))
        c.drift(a, 0, 2200, 3, 1100)
        a.t("smoke", "rotate", (250, 0), (750, -8), (1250, 8), (1750, 0))
    else:
        # Quick flaps of one wing and a hop or two.
        a.armR(*wave(250, 1600, 260, 112, 152, ramp=200))
        c.hops(a, [300, 1100], 4)
        c.tilts(a, "head", [(250, -7), (1000, 6), (1700, 0)], snap=80)
        a.t("tail", "rotate", (0, 0), (500, 6), (900, -6), (1300, 6), (1700, 0))
    A.append(a)

    a = Anim("Acknowledge", 1300)
    expression(a, 100, 1100, eyes="happy", mouth="smile", brows="raised")
    if c.merlin:
        # One slow, deep nod.
        c.nods(a, [100], 4.2, 800)
        a.t("head", "rotate", (100, 0), (500, 2), (1100, 0))
        a.t("beard", "rotate", (100, 0), (500, 2.5), (900, 0))
    elif c.genie:
        # A floaty nod: he dips with it and an arm opens.
        a.t("head", "y", (0, 0), (300, 3), (700, 0))
        a.t("root", "y", (0, 0), (350, 1.5), (800, -2.5), (1200, 0))
        a.armR(*hold(200, 900, 28))
    else:
        # Two quick bobs of the head, crest flicking.
        a.t("head", "y", (0, 0), (120, 3), (240, 0), (360, 3), (480, 0))
        c.tilts(a, "head", [(0, 5), (700, 0)], snap=80)
        a.t("crest", "rotate", (0, 0), (150, -6), (300, 3), (450, 0))
    A.append(a)

    # Alert: suddenly wide awake.
    a = Anim("Alert", 1500)
    a.show("exclaim", 250, 1200, fade=100)
    a.t("exclaim", "scale", (150, 0.3), (350, 1.25), (500, 1))
    a.t("exclaim", "rotate", (250, -8), (500, 8), (750, -4), (1000, 0))
    expression(a, 150, 1300, eyes="wide", mouth="o", brows="raised")
    if c.merlin:
        # He draws himself up; the hat lifts.
        a.t("body", "sy", *hold(200, 1200, 1.04, 1, 200))
        a.t("head", "y", *hold(200, 1200, -2, 0, 200))
        a.t("hat", "y", *hold(200, 1200, -2.5, 0, 200))
        a.armL(*hold(250, 1150, 14, 0, 200))
    elif c.genie:
        # He shoots up, arms out, smoke whipping.
        a.t("root", "y", *hold(150, 1150, -7, 0, 150))
        a.arms(*hold(150, 1150, 42, 0, 150))
        a.t("smoke", "rotate", (0, 0), (150, -12), (350, 8), (600, -4), (900, 0))
    else:
        # The crest shoots up, the head snaps up, the wings flick out.
        a.t("crest", "sy", *hold(200, 1200, 1.3, 1, 120))
        c.tilts(a, "head", [(150, -6), (1150, 0)], snap=70)
        c.hops(a, [120], 4)
        a.arms(*hold(180, 1100, 22, 0, 100))
    A.append(a)
    return A


def feelings(c):
    A = []
    a = Anim("Pleased", 1700)
    expression(a, 100, 1500, eyes="happy", mouth="wide", brows="raised")
    if c.merlin:
        # Up on his toes twice, hands clasped before him, a contented tilt of the head.
        a.t("root", "y", (0, 0), (250, -3), (500, 0), (750, -3), (1000, 0))
        a.arms(*hold(250, 1250, -22))
        a.t("head", "rotate", *hold(300, 1300, 5))
        a.t("beard", "rotate", *hold(300, 1300, -3))
    elif c.genie:
        # He floats up and sways, arms open wide.
        a.t("root", "y", (0, 0), (400, -7), (900, -4), (1300, -6), (1650, 0))
        a.t("root", "rotate", (200, 0), (500, -5), (900, 5), (1300, 0))
        a.arms(*hold(250, 1300, 75))
        a.t("smoke", "rotate", (200, 0), (600, 10), (1000, -10), (1400, 0))
    else:
        # Hops for joy, wings flicking, tail wagging.
        c.hops(a, [0, 500], 6)
        c.flick(a, "L", 300, 45)
        c.flick(a, "R", 800, 45)
        a.t("tail", "rotate", (0, 0), (300, 8), (600, -8), (900, 6), (1200, 0))
        c.tilts(a, "head", [(250, 6), (1100, 0)], snap=80)
    A.append(a)

    # Sad: the head hangs, the hat (hair, crest) droops, a slow sigh.
    a = Anim("Sad", 2800)
    a.s(c.top, (0, "up"), (380, "droop"), (2450, "up"))
    a.s("eyes", (0, "open"), (300, "half"), (1150, "closed"), (1700, "half"), (2500, "open"))
    a.s("mouth", (0, "smile"), (300, "frown"), (1150, "o"), (1650, "frown"), (2550, "smile"))
    a.s("brows", (0, "normal"), (300, "sad"), (2550, "normal"))
    a.t("face", "y", *hold(400, 2350, 2.2, 0, 400))
    a.t("face", "sy", *hold(400, 2350, 0.95, 1, 400))
    a.t("pupils", "y", *hold(400, 2350, 1.2, 0, 400))
    if c.merlin:
        # Shoulders slump, the head hangs, a long sigh.
        a.t("head", "rotate", *hold(400, 2350, 15, 0, 400))
        a.t("head", "y", (0, 0), (400, 4), (1100, 2.5), (1700, 5.5), (2350, 5), (2750, 0))
        a.t("body", "sy", (0, 1), (400, 0.95), (1100, 0.99), (1700, 0.93), (2350, 0.94), (2750, 1))
        a.t("arm_left", "y", *hold(400, 2350, 3, 0, 400))
        a.t("arm_right", "y", *hold(400, 2350, 3, 0, 400))
        a.arms(*hold(400, 2350, -9, 0, 400))
    elif c.genie:
        # He sinks, arms drooping forward, his smoke hanging limp.
        a.t("root", "y", (0, 0), (500, 1.5), (1100, 0.5), (1700, 1.5), (2350, 1.2), (2750, 0))
        a.t("body", "sy", (0, 1), (500, 0.95), (1100, 0.98), (1700, 0.93), (2350, 0.94), (2750, 1))
        a.t("head", "rotate", *hold(500, 2350, -13, 0, 400))
        a.t("head", "y", *hold(500, 2350, 3, 0, 400))
        a.arms(*hold(500, 2350, -6, 0, 400))
        a.t("smoke", "rotate", *hold(500, 2350, 8, 0, 400))
        a.t("smoke", "sy", *hold(500, 2350, 0.9, 1, 400))
    else:
        # Head down, wings drooping away from his sides, tail low.
        a.t("head", "rotate", *hold(400, 2350, 9, 0, 300))
        a.t("head", "y", *hold(400, 2350, 4.5, 0, 300))
        a.arms(*hold(400, 2350, 14, 0, 400))
        a.t("tail", "rotate", *hold(400, 2350, 8, 0, 400))
        a.t("body", "sy", *hold(400, 2350, 0.96, 1, 400))
    A.append(a)

    # A jolt, hands flung up, the hat (crest) popping up.
    a = Anim("Surprised", 1500)
    a.show("exclaim", 150, 1000, fade=80)
    a.t("exclaim", "y", (150, 4), (350, 0))
    expression(a, 100, 1250, eyes="wide", mouth="o", brows="raised")
    a.t("head", "y", *hold(150, 1000, -1.5, 0, 150))
    if c.merlin:
        # He jumps back a step, hands up beside his head, hat flying up.
        a.t("root", "y", (0, 0), (140, -7), (400, 0), (470, 1.5), (600, 0))
        a.t("body", "sy", (400, 1), (470, 0.94), (600, 1))
        a.t("hat", "y", (60, 0), (180, -5), (420, 0))
        a.t("hat", "rotate", (60, 0), (200, -8), (420, 0))
        a.arms(*hold(140, 1000, 115, 0, 140))
    elif c.genie:
        # He shoots up tall, arms high, his smoke whipping.
        a.t("root", "y", (0, 0), (150, -11), (600, -8), (1000, -8), (1300, 0))
        a.t("figure", "sy", (0, 1), (150, 1.06), (400, 1))
        a.arms(*hold(120, 1000, 140, 0, 120))
        a.t("hair", "y", (60, 0), (180, -3), (420, 0))
        a.t("smoke", "rotate", (0, 0), (150, -10), (350, 8), (550, -4), (750, 0))
    else:
        # Feathers on end: crest up, wings flung out, a startled hop.
        c.hops(a, [0], 7)
        a.arms((0, 0), (130, 150), (260, 120), (1000, 120), (1250, 0))
        a.t("crest", "sy", *hold(150, 1100, 1.35, 1, 120))
        a.t("body", "sx", *hold(150, 1000, 1.05, 1, 120))
    A.append(a)

    # Confused: a question mark and a puzzled face.
    a = Anim("Confused", 2200)
    a.show("question", 400, 1800)
    a.t("question", "x", (0, 64 - c.an["mark"][0] - (26 if c.merlin else 22)))  # on the other side from the hand
    a.t("question", "rotate", (400, -10), (800, 10), (1200, -10), (1800, 5))
    expression(a, 350, 1900, mouth="frown", brows="puzzled")
    a.t("pupils", "x", *hold(450, 1800, -1.2))
    a.t("pupils", "y", *hold(450, 1800, -1.4))
    if c.merlin or c.genie:
        # Scratching the back of the head: the hand goes up behind it, so the face stays clear.
        a.swap("arm_right", "arm_back", 250, 1950)
        scratch = [(250, 0), (600, -150)]
        for i in range(6):
            scratch += [(720 + c.of(160, 120, 0) * i, -140 if i % 2 == 0 else -152)]
        scratch += [(1700, -150), (1950, 0)]
        a.t("arm_back", "rotate", *scratch)
        a.t(c.top, "rotate", (700, 0), (860, -3), (1020, 0), (1180, -3), (1340, 0))
    if c.merlin:
        a.t("head", "rotate", *hold(450, 1800, 9))
    elif c.genie:
        # ... bobbing and tipping as he floats.
        a.t("head", "rotate", *hold(450, 1800, 12))
        a.t("root", "rotate", *hold(450, 1800, -4))
        c.drift(a, 300, 1900, 3, 800)
    else:
        # The head tips from side to side, one eye then the other, and the crest twitches.
        c.tilts(a, "head", [(400, 14), (900, -12), (1400, 16), (1900, 0)], snap=90)
        a.t("crest", "rotate", (400, 0), (500, 6), (600, 0), (1400, 0), (1500, 6), (1600, 0))
        c.flick(a, "L", 1000, 20)
    A.append(a)

    # Unsure: a shrug.
    a = Anim("Uncertain", 1900)
    expression(a, 200, 1500, mouth="closed", brows="puzzled")
    a.t("pupils", "x", *hold(250, 1400, 1.4))
    a.t("pupils", "y", *hold(250, 1400, -0.6))
    if c.merlin:
        # A small, slow shrug, both hands a little out, the head tipped, the beard tugged.
        a.arms(*hold(300, 1400, 18, 0, 300))
        for arm in ("arm_left", "arm_right"):
            a.t(arm, "y", *hold(300, 1400, -3, 0, 300))
        a.t("beard", "rotate", *hold(300, 1400, 3, 0, 300))
        a.t("head", "rotate", *hold(250, 1400, -9))
        a.t("head", "y", *hold(250, 1400, 1.8))
        a.t("face", "x", *hold(250, 1400, 1.2))
    elif c.genie:
        # A big shrug: both arms out and up, the shoulders high, the head swivelling.
        a.arms(*hold(250, 1400, 48))
        for arm in ("arm_left", "arm_right"):
            a.t(arm, "y", (0, 0), (250, -5), (650, -5), (800, -2), (950, -5.5), (1400, -5), (1650, 0))
        a.t("head", "rotate", (250, 0), (500, -10), (900, 8), (1300, -6), (1600, 0))
        a.t("head", "y", *hold(250, 1400, 2.5))
        a.t("root", "y", *hold(250, 1400, -3))
    else:
        # Wings lifted a little from the sides, head snapping from one tilt to the other.
        a.arms(*hold(250, 1400, 30))
        c.tilts(a, "head", [(250, -12), (800, 10), (1350, -6), (1600, 0)], snap=90)
        a.t("tail", "rotate", (250, 0), (400, 6), (550, 0))
    A.append(a)

    # No: a palm held up and a shake of the head.
    a = Anim("Decline", 1800)
    a.s("eyes", (0, "open"), (250, "half"), (1400, "open"))
    expression(a, 200, 1500, mouth="frown", brows="frown")
    a.pose("R", "palm", 200, 1450)
    if c.merlin:
        # One palm up, a slow, firm shake of the head.
        a.t("head", "rotate", (0, 0), (350, -8), (700, 8), (1050, -8), (1300, 0))
        a.t("face", "x", (0, 0), (350, -1), (700, 1), (1050, -1), (1300, 0))
        a.t("beard", "rotate", (350, 0), (700, -3), (1050, 3), (1300, 0))
    elif c.genie:
        # Both palms up, drifting back, shaking his head hard.
        a.pose("L", "palm", 250, 1400)
        a.t("root", "x", *hold(300, 1400, 3))
        a.t("root", "rotate", *hold(300, 1400, 3))
        a.t("head", "rotate", (0, 0), (250, -12), (450, 12), (650, -12), (850, 12), (1050, -8), (1250, 0))
        a.t("face", "x", (0, 0), (250, -1.4), (450, 1.4), (650, -1.4), (850, 1.4), (1050, -0.8), (1250, 0))
    else:
        # A fan of feathers held up and quick little shakes of the head.
        a.t("head", "rotate", (0, 0), (200, -9), (300, 9), (400, -9), (500, 9), (600, 0),
            (900, 0), (1000, -9), (1100, 9), (1200, 0))
        a.t("tail", "rotate", (200, 0), (300, 8), (400, 0))
    A.append(a)
    return A


def cheers(c):
    A = []
    a = Anim("Congratulate", 2600)
    a.show("confetti", 250, 2200, fade=150)
    a.t("confetti", "y", (100, -12), (2350, 30), ease="linear")
    a.t("confetti", "x", (100, 0), (700, 3), (1300, -3), (1900, 3), (2350, 0))
    expression(a, 200, 2400, eyes="happy", mouth="wide", brows="raised")
    if c.merlin:
        # Steady, even claps and a nod.
        clap = [(0, 0), (300, -45)] + [k for i in range(4) for k in ((500 + i * 420, 4), (700 + i * 420, -48))] + [(2300, 0)]
        a.arms(*clap)
        c.nods(a, [500, 1400], 2, 600)
    elif c.genie:
        # Big, quick claps, arms flung wide between them, bouncing in the air.
        clap = [(0, 0), (250, 60)] + [k for i in range(6) for k in ((400 + i * 260, -46), (530 + i * 260, 58))] + [(2300, 0)]
        a.arms(*clap)
        a.t("root", "y", (300, 0), (500, -6), (700, 0), (1100, 0), (1300, -6), (1500, 0), (1700, -4), (1900, 0))
    else:
        c.flap(a, 200, 2300, 10, 90, 260)
        c.hops(a, [300, 1100, 1700], 5)
    A.append(a)

    a = Anim("Congratulate_2", 2600)
    twinkle(a, c.big_sparks, 1400, 2300, 360)
    a.s("eyes", (0, "open"), (250, "closed"), (1100, "happy"), (2400, "open"))
    expression(a, 1300, 2300, mouth="wide", brows="raised")
    if c.merlin:
        # A gracious bow, then both arms raised slowly.
        a.armR(*hold(250, 1000, -60))
        a.armL(*hold(250, 1000, 60))
        a.t("head", "y", *hold(250, 1000, 6))
        a.t("body", "sy", *hold(250, 1000, 0.92, 1))
        a.armL((1000, 60), (1500, 140), (2200, 140), (2500, 0))
        a.armR((1000, -60), (1500, 140), (2200, 140), (2500, 0))
    elif c.genie:
        # He twirls round in the air, then flings both arms up.
        a.t("figure", "sx", (200, 1), (450, -1), (700, 1), (950, -1), (1200, 1))
        c.drift(a, 200, 1200, 5, 1000)
        a.arms((0, 0), (300, 40), (1100, 40), (1400, 150), (2200, 150), (2500, 0))
        a.t("smoke", "rotate", (200, 0), (450, 12), (700, -12), (950, 12), (1200, 0))
    else:
        # Three hops round, then wings up high.
        c.hops(a, [200, 550, 900], 5)
        a.t("figure", "sx", (200, 1), (380, -1), (560, 1), (740, -1), (920, 1))
        a.arms((1000, 0), (1300, 150), (2200, 150), (2500, 0))
        a.t("crest", "sy", *hold(1300, 2200, 1.25, 1))
    A.append(a)

    a = Anim("GetAttention", 1900)
    expression(a, 100, 1500, eyes="wide", mouth="wide", brows="raised")
    if c.merlin:
        # "Ahem": a finger raised and wagged, up on his toes.
        a.s("arm_right", (0, "down"), (200, "point"), (1500, "down"))
        a.armR((0, 0), (350, 165), (550, 150), (750, 165), (950, 150), (1150, 165), (1600, 0))
        a.t("root", "y", (200, 0), (400, -3), (600, 0), (800, -3), (1000, 0))
        a.t("head", "rotate", *hold(300, 1300, -4))
    elif c.genie:
        # Both arms waving high, bobbing up and down in the air.
        up = [(0, 0), (200, 150), (400, 110), (600, 160), (800, 110), (1000, 150), (1500, 0)]
        a.armL(*up)
        a.armR(*[(t, v if v in (0, 150) else 270 - v) for t, v in up])
        a.t("root", "y", (0, 0), (200, -9), (400, -3), (600, -9), (800, -3), (1000, -7), (1300, 0))
    else:
        c.flap(a, 0, 1400, 30, 150, 200)
        c.hops(a, [0, 400, 800], 8)
    A.append(a)
    return A
