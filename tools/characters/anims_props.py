"""The animations with props: reading, searching, announcing, an idea, magic."""
from motion import Anim, hold, expression, twinkle, sparkle_burst


def animations(c):
    return [read(c), search(c), announce(c), suggest(c)] + magic(c)


def read(c):
    """The book held in both hands (the wing tips, for Peedy), the eyes going along the lines."""
    a = Anim("Read", 2600)
    # The book shows only while the hands hold it.
    a.show("book", 380, 2120, fade=80)
    a.pose("L", "hold", 300, 2200, lift=14)
    a.pose("R", "hold", 300, 2200, lift=14)
    a.t("face", "y", *hold(350, 2200, 1.8))
    a.t("pupils", "y", *hold(350, 2200, 1.4))
    expression(a, 350, 2150, eyes="half", brows="raised")
    if c.merlin:
        # Line by line, a slow nod at each new one.
        a.t("pupils", "x", (0, 0), (350, -1.3), (900, 1.3), (1000, -1.3), (1550, 1.3), (1650, -1.3), (2150, 0.5), (2400, 0))
        a.t("head", "y", (0, 0), (350, 2.5), (900, 2.5), (1000, 3.3), (1550, 2.5), (1650, 3.3), (2200, 2.5), (2450, 0))
        a.t("head", "rotate", *hold(350, 2200, 3))
        a.t("beard", "rotate", (900, 0), (1000, -2), (1550, 0), (1650, -2), (2200, 0))
    elif c.genie:
        # Floating, the book rising and sinking with him, his head swaying along the lines.
        a.t("pupils", "x", (0, 0), (350, -1.3), (1000, 1.3), (1100, -1.3), (1800, 1.3), (2200, 0))
        a.t("head", "rotate", (350, 0), (1000, 5), (1100, -4), (1800, 5), (2200, 0), (2400, 0))
        a.t("head", "y", *hold(350, 2200, 2))
        c.drift(a, 300, 2200, 2.5, 900)
        a.t("smoke", "rotate", (300, 0), (1200, 6), (2100, -4), (2400, 0))
    else:
        # The head snaps along each line and back, and he hops at the turn of the page.
        a.t("pupils", "x", (0, 0), (350, -1.3), (700, 1.3), (800, -1.3), (1150, 1.3), (1250, -1.3), (1600, 1.3), (2200, 0))
        c.tilts(a, "head", [(350, -6), (700, 6), (800, -6), (1150, 6), (1250, -6), (1600, 6), (2150, 0)], snap=80)
        a.t("head", "y", *hold(350, 2200, 2.5, 0, 150))
        c.hops(a, [1800], 3)
    return a


def search(c):
    """Peering through the magnifying glass, its lens before one eye, the other eye screwed
    shut: the head keeps still on the body, so the glass stays on the eye."""
    a = Anim("Search", 2800)
    a.show("magnifier", 380, 2270, fade=80)
    a.pose("R", "peer", 300, 2350, lift=16)
    expression(a, 300, 2350, eyes="closed", mouth="closed", brows="raised")
    if c.merlin:
        # He leans slowly one way and then the other, scanning.
        a.t("root", "rotate", (400, 0), (1000, -3), (1500, -3), (2100, 3), (2500, 0))
        a.t("root", "x", (400, 0), (1000, -2), (1500, -2), (2100, 2), (2500, 0))
        a.t("beard", "rotate", (400, 0), (1000, 3), (2100, -3), (2500, 0))
    elif c.genie:
        # He swoops from side to side, floating up and down with the glass.
        a.t("root", "x", (300, 0), (800, -6), (1300, 5), (1800, -4), (2300, 0))
        a.t("root", "rotate", (300, 0), (800, -5), (1300, 5), (1800, -4), (2300, 0))
        c.drift(a, 300, 2300, 4, 1000)
        a.t("smoke", "rotate", (300, 0), (800, 12), (1300, -12), (1800, 8), (2300, 0))
    else:
        # Hop by hop this way and that, crest up.
        c.hops(a, [600, 1200, 1800], 4)
        a.t("root", "x", (600, 0), (860, -4), (1200, -4), (1460, 3), (1800, 3), (2060, 0))
        a.t("crest", "sy", *hold(400, 2300, 1.2, 1))
        a.t("tail", "rotate", (600, 0), (700, 8), (850, 0), (1200, 0), (1300, -8), (1450, 0))
    return a


def announce(c):
    """A fanfare: the hand holds the trumpet at its middle, the mouthpiece at the lips (the
    beak). The head keeps still on the body, so the trumpet stays at the mouth."""
    a = Anim("Announce", 2600)
    a.show("trumpet", 380, 2170, fade=80)
    a.pose("R", "trumpet", 300, 2250, lift=16)
    a.show("notes", 600, 2200, fade=200)
    a.t("notes", "y", (600, 4), (2200, -10), ease="linear")
    a.t("notes", "x", (600, 0), (1000, 2), (1400, -1), (1800, 2), (2200, 0))
    if c.merlin:
        # Long, stately notes: he leans back into each one, cheeks puffed.
        expression(a, 350, 2250, eyes="closed", mouth="closed")
        a.t("root", "rotate", (500, 0), (900, -3), (1200, -1), (1600, -3), (1900, -1), (2300, 0))
        a.t("cheeks", "scale", *hold(500, 2100, 1.35, 1, 200))
        a.armL(*hold(400, 2200, 10))
    elif c.genie:
        # A great blast: he rises as he blows, leaning back, the other arm flung wide.
        expression(a, 350, 2250, eyes="happy", mouth="closed")
        a.t("root", "y", (400, 0), (800, -6), (1300, -3), (1800, -6), (2350, 0))
        a.t("root", "rotate", *hold(600, 2100, -5, 0, 300))
        a.armL(*hold(450, 2150, 70, 0, 300))
        a.t("cheeks", "scale", *hold(500, 2100, 1.3, 1, 200))
        a.t("smoke", "rotate", (400, 0), (900, 10), (1400, -6), (1900, 8), (2350, 0))
    else:
        # A hop on every note, tail flicking, crest up.
        expression(a, 350, 2250, eyes="closed", mouth="small")
        c.hops(a, [600, 1000, 1400, 1800], 3)
        a.t("crest", "sy", *hold(500, 2100, 1.2, 1))
        a.t("tail", "rotate", (600, 0), (700, 8), (800, 0), (1000, 0), (1100, 8), (1200, 0), (1400, 0), (1500, 8), (1600, 0))
        c.flick(a, "L", 1200, 30)
    return a


def suggest(c):
    """An idea: a light comes on above the head."""
    a = Anim("Suggest", 2100)
    a.show("bulb", 350, 1700)
    a.t("bulb", "scale", (250, 0.2), (500, 1.2), (650, 1))
    a.t("bulb", "y", (350, 2), (650, 0))
    expression(a, 300, 1800, eyes="wide", mouth="open", brows="raised")
    if c.merlin:
        # One finger raised: "I have it!"
        a.s("arm_right", (0, "down"), (150, "point"), (1700, "down"))
        a.armR(*hold(400, 1550, 158, 0, 350))
        a.t("head", "rotate", *hold(350, 1550, -3))
        a.t("hat", "rotate", (350, 0), (500, -4), (700, 0))
    elif c.genie:
        # Both arms flung up, and a leap into the air.
        a.arms(*hold(300, 1500, 135, 0, 250))
        a.t("root", "y", (250, 0), (450, -7), (800, -4), (1500, -4), (1800, 0))
        a.t("smoke", "rotate", (250, 0), (450, -10), (800, 6), (1100, 0))
    else:
        # A hop, a wing raised with its feathers spread, crest up.
        a.s("arm_right", (0, "down"), (250, "point"), (1650, "down"))
        a.armR((250, 0), (380, 160), (470, 150), (1500, 150), (1700, 0))
        c.hops(a, [250], 6)
        a.t("crest", "sy", *hold(350, 1500, 1.3, 1, 100))
        c.tilts(a, "head", [(350, -8), (1500, 0)], snap=80)
    return a


def magic(c):
    A = []
    a = Anim("DoMagic1", 2200)
    a.t("pupils", "y", *hold(500, 1700, -1.5))
    a.s("eyes", (0, "open"), (450, "wide"), (1200, "happy"), (1900, "open"))
    expression(a, 450, 1900, mouth="o", brows="raised")
    twinkle(a, c.hand_sparks, 500, 1700, 320)
    if c.merlin:
        # The wand raised slowly and held high, sparkling.
        a.show("wand", 150, 1900, fade=150)
        a.armR(*hold(550, 1700, 150, 0, 500))
        a.t("head", "rotate", *hold(500, 1700, -4))
        a.t("hat", "rotate", *hold(500, 1700, -3))
    elif c.genie:
        # Both arms up, rising, his smoke swirling.
        a.arms(*hold(400, 1700, 150, 0, 350))
        a.t("root", "y", *hold(500, 1700, -7, 0, 450))
        a.t("root", "rotate", (500, 0), (900, 3), (1300, -3), (1700, 0))
        a.t("smoke", "rotate", (400, 0), (800, 12), (1200, -12), (1600, 8), (1900, 0))
    else:
        # Wings up and beating quickly, crest up, on tiptoe.
        c.flap(a, 400, 1700, 130, 160, 180)
        a.t("crest", "sy", *hold(500, 1700, 1.25, 1))
        a.t("root", "y", *hold(500, 1700, -4, 0, 300))
        c.tilts(a, "head", [(500, -6), (1700, 0)], snap=80)
    A.append(a)

    a = Anim("DoMagic2", 2400)
    a.s("eyes", (0, "open"), (400, "wide"), (900, "happy"), (2000, "open"))
    expression(a, 400, 2000, mouth="wide", brows="raised")
    sparkle_burst(a, c.big_sparks, 800, 1900, rise=-6)
    if c.merlin:
        # The wand swings up, then points up and out where the magic goes.
        a.armR((0, 0), (450, 150), (650, 150), (850, 118), (1700, 118), (2200, 0))
        a.show("wand", 100, 2000, fade=150)
        a.show("spark1", 800, 1000, fade=80)
        a.t("root", "rotate", (0, 0), (450, -2), (850, 2), (1700, 2), (2100, 0))
    elif c.genie:
        # A whirl: arms swing up and throw the magic out, his whole self spinning round.
        a.arms((0, 0), (400, 150), (600, 150), (850, 100), (1700, 100), (2200, 0))
        a.t("figure", "sx", (100, 1), (300, -1), (500, 1))
        a.t("root", "y", (0, 0), (450, -8), (850, -3), (1700, -3), (2100, 0))
        a.t("smoke", "rotate", (0, 0), (850, 14), (1700, 14), (2200, 0))
    else:
        # A flurry of wingbeats, a leap, the magic thrown out.
        c.flap(a, 100, 800, 40, 150, 140)
        c.hops(a, [750], 8)
        a.arms((850, 0), (1000, 110), (1700, 110), (2100, 0))
    A.append(a)
    return A
