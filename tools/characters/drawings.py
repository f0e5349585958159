"""Merlin, Genie and Peedy. Each function returns (svg text, anatomy) where anatomy gives the
pivots and positions the animations need, in frame coordinates.

Each character is sketched at full size and drawn a little smaller about a point near its feet
(art.Fit), which leaves room in the frame for jumps, raised arms and props.

Besides the visible parts, each has two that draw nothing and only carry movement: "figure"
(the whole character without its effects, for appearing and vanishing) and "face" (the features
on the head, which shift together when the head turns up or down).
"""
from art import (INK, Fit, star, group, empty, sparkles, props_common, svg, eyes_set, mouth_set, brows_set,
                 outlined, puffs, feather)
from limbs import mirrored, turned, along, hand, bent_arm, trumpet, magnifier, feather_tips

SKIN = "#f7d3b5"
SKIN_INK = "#8a5a3c"


def merlin():
    fit = Fit(0.88, 64, 122)
    defs = ('<linearGradient id="robe" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#4c6ef5"/><stop offset="1" stop-color="#2c3fb0"/></linearGradient>'
            '<linearGradient id="sleeve" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#4c6ef5"/><stop offset="1" stop-color="#364fc7"/></linearGradient>'
            '<linearGradient id="hat" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#5c7cfa"/><stop offset="1" stop-color="#2f44b5"/></linearGradient>'
            '<radialGradient id="face" cx="0.45" cy="0.4" r="0.7"><stop offset="0" stop-color="#fde2cc"/><stop offset="1" stop-color="#efc09e"/></radialGradient>')
    p = [empty("figure")]
    p.append(group("shadow", '<ellipse cx="64" cy="122" rx="25" ry="2.8" fill="#000000" fill-opacity="0.18"/>'))
    # The feet step on their own when he walks; the robe's hem hides their backs.
    for side, x in (("left", 55), ("right", 73)):
        p.append(group("foot_" + side, f'<ellipse cx="{x}" cy="121" rx="6.5" ry="3" fill="#6b3e26" stroke="{INK}" stroke-width="0.9"/>'
                                       f'<path d="M{x - 3.5},119.6 Q{x},118.6 {x + 3.5},119.6" fill="none" stroke="#8d5a3b" stroke-width="0.8" stroke-linecap="round"/>'))
    robe = ('<path d="M51,61 Q44,63 42,76 L35,116 Q64,125 93,116 L86,76 Q84,63 77,61 Z" fill="url(#robe)" stroke="' + INK + '" stroke-width="1.2"/>'
            '<path d="M36,111 Q64,120 92,111 L93,116 Q64,125 35,116 Z" fill="#fcc419" stroke="' + INK + '" stroke-width="0.9"/>'
            '<path d="M42.5,80 Q64,84 85.5,80" fill="none" stroke="#fcc419" stroke-width="2.2"/>'
            f'<path d="{star(49, 100, 3.2)}" fill="#ffe066"/><path d="{star(80, 96, 2.6)}" fill="#ffe066"/>'
            f'<path d="{star(60, 108, 2.2)}" fill="#fff3bf"/><path d="{star(74, 107, 2.4)}" fill="#ffe066"/>'
            '<path d="M84,88 A4,4 0 1 1 80,83 A3,3 0 1 0 84,88 Z" fill="#fff3bf"/>')
    p.append(group("body", robe))
    # The sleeve hangs from the shoulder and widens to a gold cuff; the hand shows below it.
    sleeve = ('<path d="M77,61.5 Q82.5,71 84.5,84 L87,91.5 Q81,94 74.5,91 L74.5,84 Q74,72 73.5,63 Z" fill="url(#sleeve)" stroke="' + INK + '" stroke-width="1.1" stroke-linejoin="round"/>'
              '<path d="M87,89 Q81,92 74.5,88.5 L74.5,91 Q81,94 87,91.5 Z" fill="#fcc419" stroke="' + INK + '" stroke-width="0.6"/>')
    hanging = sleeve + '<circle cx="80.7" cy="93.5" r="3.8" fill="url(#face)" stroke="' + SKIN_INK + '" stroke-width="0.8"/>'
    # The arm that reaches behind the head (to scratch it) is drawn before the head.
    p.append(group("arm_back", hanging))
    head = ('<ellipse cx="51.2" cy="48" rx="2.6" ry="3.6" fill="url(#face)" stroke="' + SKIN_INK + '" stroke-width="0.8"/>'
            '<ellipse cx="76.8" cy="48" rx="2.6" ry="3.6" fill="url(#face)" stroke="' + SKIN_INK + '" stroke-width="0.8"/>'
            '<circle cx="64" cy="47" r="12.6" fill="url(#face)" stroke="' + SKIN_INK + '" stroke-width="0.9"/>')
    p.append(group("head", head))
    p.append(empty("face"))
    p.append(group("cheeks", '<ellipse cx="56.5" cy="51.5" rx="2.6" ry="1.6" fill="#ff8787" fill-opacity="0.45"/>'
                             '<ellipse cx="71.5" cy="51.5" rx="2.6" ry="1.6" fill="#ff8787" fill-opacity="0.45"/>'))
    eyes, pupils = eyes_set(59, 69, 45, lid=SKIN)
    for k, v in eyes.items():
        p.append(group(k, v))
    p.append(group("pupils", pupils))
    for k, v in brows_set(58.6, 69.4, 40.2, "#f1f3f5", 2.6, 3.6).items():
        # White brows with a grey edge: the grey stroke underneath, a little wider.
        p.append(group(k, v.replace('stroke="#f1f3f5" stroke-width="2.6"', 'stroke="#868e96" stroke-width="3.6"') + v))
    p.append(group("nose", '<ellipse cx="64" cy="50.2" rx="2.7" ry="2.4" fill="#f2b08f" stroke="' + SKIN_INK + '" stroke-width="0.8"/>'))
    beard = ('<path d="M51.5,47 Q50,60 55,71 Q59,83 64,95 Q69,83 73,71 Q78,60 76.5,47 Q74,57 67,59.6 Q64,60.4 61,59.6 Q54,57 51.5,47 Z" fill="#f8f9fa" stroke="#868e96" stroke-width="0.9"/>'
             '<path d="M57,66 Q60,76 63,86 M71,66 Q68,76 65,86 M64,63 L64,90 M54,57 Q56,64 59,70 M74,57 Q72,64 69,70" fill="none" stroke="#ced4da" stroke-width="0.8"/>')
    p.append(group("beard", beard))
    for k, v in mouth_set(64, 57.6).items():
        p.append(group(k, v))
    p.append(group("mustache", '<path d="M64,53.2 Q58.5,51.5 55,55.8 Q58,57.8 64,55.6 Q70,57.8 73,55.8 Q69.5,51.5 64,53.2 Z" fill="#ffffff" stroke="#868e96" stroke-width="0.8"/>'))
    band = ('<path d="M51.5,33.5 Q64,37 76.5,33.5 L77.5,36 Q64,39.5 50.5,36 Z" fill="#fcc419" stroke="' + INK + '" stroke-width="0.7"/>')
    hat = ('<path d="M49.5,36.5 Q55,24 59.5,13 Q62,5.5 71,3 Q66.5,9.5 68,19 Q70,29 78.5,36.5 Z" fill="url(#hat)" stroke="' + INK + '" stroke-width="1.1" stroke-linejoin="round"/>'
           + band + '<ellipse cx="64" cy="37" rx="17.5" ry="3.4" fill="#3b5bdb" stroke="' + INK + '" stroke-width="1"/>'
           f'<path d="{star(63.5, 25, 3)}" fill="#ffe066"/><path d="{star(67.5, 14.5, 1.8)}" fill="#fff3bf"/>'
           '<path d="M57,30 A2.4,2.4 0 1 1 59.4,27.6 A1.8,1.8 0 1 0 57,30 Z" fill="#fff3bf"/>')
    # Sad: the tip flops over and the brim hangs down at the sides.
    hat_droop = ('<path d="M49.5,36.5 Q54,27 58.5,20 Q63,13.5 70,14.5 Q78,16.5 82.5,26 Q83.5,29.5 81,30.5 Q78,24.5 72.5,23.5 Q68,23.5 68.5,29 Q70,33.5 78.5,36.5 Z" fill="url(#hat)" stroke="' + INK + '" stroke-width="1.1" stroke-linejoin="round"/>'
                 + band + '<path d="M46,37 Q64,32.5 82,37 Q84.5,41 81.5,42.5 Q64,37.5 46.5,42.5 Q43.5,41 46,37 Z" fill="#3b5bdb" stroke="' + INK + '" stroke-width="1" stroke-linejoin="round"/>'
                 f'<path d="{star(61, 27, 2.8)}" fill="#ffe066"/><path d="{star(80.5, 27.5, 1.6)}" fill="#fff3bf"/>')
    p.append(group("hat", hat))
    p.append(group("hat_droop", hat_droop))
    look = ("#3f5bd6", INK, "#fcc419", "#f5c9a6", SKIN_INK)
    mouthpiece = (65.5, 57)
    horn, horn_middle = trumpet(*mouthpiece, 18, 40)
    arms(p, hanging, {
        # Think: the hand strokes the beard under the chin; Decline: a palm held up that says no.
        "chin": bent_arm((76, 65), (89, 80), (73, 65.5), (69.2, 62.2), look),
        "palm": bent_arm((76, 65), (91, 79), (92, 64), (92.4, 59.5), look, "palm"),
        "open": bent_arm((76, 65), (86, 86), (96, 80), (99.5, 78.2), look, "open"),
        # Pointing: the hanging arm with its index finger out, along the arm.
        "point": sleeve + turned(hand("point", "#f5c9a6", SKIN_INK), 80.7, 94, along((77, 63), (80.7, 94))),
        # Reading: elbows out, the hands at the book's edges (the book is drawn under them).
        "hold": bent_arm((76, 65), (87.5, 83), (84, 82), (82, 81.5), look, "hold", angle=0),
        # Announcing: the hand holds the trumpet at its middle.
        "trumpet": bent_arm((76, 65), (91, 73), (horn_middle[0] + 1, horn_middle[1] + 7.5), (horn_middle[0], horn_middle[1] + 3.2), look, "grip", angle=180),
        # Searching: the magnifying glass held up to the eye.
        "peer": bent_arm((76, 65), (90, 77), (82, 61), (80.3, 58.6), look, "grip", angle=150),
    })
    # The wand in the right hand, pointing along the arm.
    p.append(group("wand", '<path d="M80.7,92 L83.8,113" stroke="#5c3b1e" stroke-width="2.4" stroke-linecap="round"/>'
                           '<path d="M83.2,109 L83.9,113.5" stroke="#ffffff" stroke-width="2.4" stroke-linecap="round"/>'
                           f'<path d="{star(84.2, 115.5, 3.6)}" fill="#ffe066" stroke="#f59f00" stroke-width="0.6"/>'))
    p.append(group("magnifier", magnifier(69.5, 45, 6.6, (79.3, 57.2))))
    p.append(group("trumpet", horn))
    puff_at = [(64, 44, 25), (46, 84, 23), (82, 86, 23)]
    spark_at = [(86, 112, 6), (96, 100, 4.5), (74, 104, 3.8), (92, 118, 3.5), (102, 108, 4.5), (80, 96, 3),
                (30, 70, 5), (100, 70, 5.5), (64, 20, 4)]
    p.append(effects(props_common((95, 20), (96, 30), (80, 30), (64, 78), (30, 8, 98, 40), (98, 40)), puff_at, spark_at))
    anatomy = dict(root=(64, 124), figure=(64, 80), shadow=(64, 122), body=(64, 110), head=(64, 58), face=(64, 50),
                   shoulder_l=(51, 64), shoulder_r=(77, 64), hat=(64, 37), beard=(64, 52), back=None, eye_y=45,
                   crest=None, lamp=None, anchor=(64, 8), mark=(96, 30), puffs=puff_at, sparks=spark_at,
                   foot_left=(55, 121), foot_right=(73, 121))
    return svg(defs, p, fit), placed(anatomy, fit)


def arms(p, hanging, poses):
    """Both arms: hanging at rest and in each pose, the left one the mirror of the right."""
    for name, body in [("", hanging)] + [("_" + k, v) for k, v in poses.items()]:
        p.append(group("arm_right" + name, body))
        p.append(group("arm_left" + name, mirrored(body)))


def lamp(cx, cy):
    """Genie's golden oil lamp, its opening at (cx, cy)."""
    gold, dark = "url(#lampgold)", "#a8630a"
    return (f'<ellipse cx="{cx}" cy="{cy + 9}" rx="8" ry="1.8" fill="#e8a40c" stroke="{INK}" stroke-width="0.9"/>'
            f'<path d="M{cx + 18},{cy + 2.5} Q{cx + 25},{cy + 2.5} {cx + 29},{cy - 3.5} L{cx + 31},{cy - 2} Q{cx + 28},{cy + 6} {cx + 20},{cy + 7.5} Z" fill="{gold}" stroke="{INK}" stroke-width="0.9" stroke-linejoin="round"/>'
            f'<path d="M{cx - 19},{cy + 2} Q{cx - 28},{cy} {cx - 27},{cy + 6} Q{cx - 26},{cy + 9.5} {cx - 18},{cy + 7}" fill="none" stroke="{INK}" stroke-width="3.4" stroke-linecap="round"/>'
            f'<path d="M{cx - 19},{cy + 2} Q{cx - 28},{cy} {cx - 27},{cy + 6} Q{cx - 26},{cy + 9.5} {cx - 18},{cy + 7}" fill="none" stroke="#fcc419" stroke-width="1.8" stroke-linecap="round"/>'
            f'<path d="M{cx - 20},{cy + 3.5} Q{cx - 18},{cy - 1} {cx - 8},{cy - 1.5} L{cx + 8},{cy - 1.5} Q{cx + 18},{cy - 1} {cx + 20},{cy + 3.5} Q{cx + 16},{cy + 9.5} {cx},{cy + 10} Q{cx - 16},{cy + 9.5} {cx - 20},{cy + 3.5} Z" fill="{gold}" stroke="{INK}" stroke-width="1"/>'
            f'<path d="M{cx - 7},{cy - 1.5} Q{cx},{cy - 7} {cx + 7},{cy - 1.5} Z" fill="{gold}" stroke="{INK}" stroke-width="0.9"/>'
            f'<circle cx="{cx}" cy="{cy - 6.5}" r="1.7" fill="#fcc419" stroke="{INK}" stroke-width="0.8"/>'
            f'<path d="M{cx - 13},{cy + 2} Q{cx - 6},{cy + 0.5} {cx + 2},{cy + 1.5}" fill="none" stroke="#fff3bf" stroke-width="1.2" stroke-linecap="round"/>'
            f'<path d="M{cx - 15},{cy + 6} Q{cx},{cy + 8.5} {cx + 15},{cy + 6}" fill="none" stroke="{dark}" stroke-width="0.8"/>')


def genie():
    fit = Fit(0.9, 64, 112)
    BLUE_INK = "#1864ab"
    defs = ('<radialGradient id="skin" cx="0.42" cy="0.38" r="0.75"><stop offset="0" stop-color="#74c0fc"/><stop offset="1" stop-color="#339af0"/></radialGradient>'
            '<linearGradient id="smoke" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#74c0fc"/><stop offset="0.5" stop-color="#a5d8ff"/><stop offset="1" stop-color="#e7f5ff"/></linearGradient>'
            '<linearGradient id="vest" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#9c36b5"/><stop offset="1" stop-color="#862e9c"/></linearGradient>'
            '<linearGradient id="lampgold" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffe066"/><stop offset="1" stop-color="#f08c00"/></linearGradient>')
    p = [empty("figure")]
    p.append(group("shadow", '<ellipse cx="64" cy="123" rx="15" ry="2.4" fill="#000000" fill-opacity="0.12"/>'))
    p.append(group("smoke",
        '<path d="M54,84 Q50,96 58,104 Q66,110 60,116 Q56,120 62,123 Q72,124 75,117 Q78,110 70,104 Q63,98 68,92 Q72,88 74,84 Z" fill="url(#smoke)" stroke="#74c0fc" stroke-width="1"/>'
        '<path d="M60,96 Q64,100 66,104 M66,112 Q64,116 65,120" fill="none" stroke="#ffffff" stroke-width="1.1" stroke-linecap="round"/>'
        '<circle cx="52" cy="108" r="2.6" fill="#d0ebff" stroke="#74c0fc" stroke-width="0.6"/><circle cx="78" cy="98" r="2" fill="#d0ebff" stroke="#74c0fc" stroke-width="0.6"/>'))
    # A broad chest narrowing to the sash, the open vest inside its outline. The shoulders end
    # under the arms' round tops, which look the same at any angle, so the torso keeps its outline
    # whatever the arms do.
    torso = ('<path d="M59,52 L69,52 L70,63 L58,63 Z" fill="#4dabf7" stroke="' + BLUE_INK + '" stroke-width="1"/>'
             '<path d="M49,60.5 Q64,57.5 79,60.5 Q83,61.5 83,65.5 Q80,77 75,86 L53,86 Q48,77 45,65.5 Q45,61.5 49,60.5 Z" fill="url(#skin)" stroke="' + BLUE_INK + '" stroke-width="1.1"/>'
             '<path d="M57,70 Q60.5,72.5 63.2,70 M64.8,70 Q67.5,72.5 71,70 M64,74.5 L64,82" fill="none" stroke="' + BLUE_INK + '" stroke-width="0.8" stroke-linecap="round"/>'
             '<path d="M49,60.5 Q45,61.5 45,65.5 Q48,77 53,86 L56.4,86 Q55.4,73 57.6,60 Z" fill="url(#vest)" stroke="' + INK + '" stroke-width="0.9" stroke-linejoin="round"/>'
             '<path d="M79,60.5 Q83,61.5 83,65.5 Q80,77 75,86 L71.6,86 Q72.6,73 70.4,60 Z" fill="url(#vest)" stroke="' + INK + '" stroke-width="0.9" stroke-linejoin="round"/>'
             '<path d="M52,83 Q64,88 76,83 L77,88.5 Q64,94 51,88.5 Z" fill="#fcc419" stroke="' + INK + '" stroke-width="0.9"/>'
             '<circle cx="64" cy="89.5" r="2.2" fill="#e03131" stroke="' + INK + '" stroke-width="0.6"/>')
    p.append(group("body", torso))
    # Strong arms hanging clear of the chest: a round shoulder (the same at any angle), a gold
    # bracelet and a fist.
    look = ("#4dabf7", BLUE_INK, "#fcc419", "#5bb5f8", BLUE_INK)
    hanging = bent_arm((80.5, 66), (87.4, 78.6), (87.8, 88.6), (87.7, 92.3), look, width=8.6)
    p.append(group("arm_back", hanging))
    head = ('<path d="M51.5,44 Q45,40 44,34 Q49,38 53,39 Z" fill="url(#skin)" stroke="' + BLUE_INK + '" stroke-width="0.9"/>'
            '<path d="M76.5,44 Q83,40 84,34 Q79,38 75,39 Z" fill="url(#skin)" stroke="' + BLUE_INK + '" stroke-width="0.9"/>'
            # The earring: gold on a dark edge, thick enough to stay whole on screen.
            '<circle cx="49.3" cy="46.4" r="2.3" fill="none" stroke="' + INK + '" stroke-width="2.3"/>'
            '<circle cx="49.3" cy="46.4" r="2.3" fill="none" stroke="#fcc419" stroke-width="1.2"/>'
            '<ellipse cx="64" cy="44.5" rx="12.6" ry="14" fill="url(#skin)" stroke="' + BLUE_INK + '" stroke-width="1"/>')
    p.append(group("head", head))
    p.append(empty("face"))
    p.append(group("cheeks", '<ellipse cx="56.5" cy="50" rx="2.4" ry="1.4" fill="#e64980" fill-opacity="0.25"/>'
                             '<ellipse cx="71.5" cy="50" rx="2.4" ry="1.4" fill="#e64980" fill-opacity="0.25"/>'))
    eyes, pupils = eyes_set(58.8, 69.2, 42.5, rxw=3.3, ryw=3.9, lid="#4dabf7")
    for k, v in eyes.items():
        p.append(group(k, v))
    p.append(group("pupils", pupils))
    for k, v in brows_set(58.4, 69.6, 37, "#212529", 2.0, 3.6).items():
        p.append(group(k, v))
    p.append(group("nose", '<path d="M64,45 Q61,50 62,51.5 Q64,52.5 66,51.5 Q67,50 64,45 Z" fill="#339af0" stroke="' + BLUE_INK + '" stroke-width="0.8"/>'))
    for k, v in mouth_set(64, 55.2, lip="#1c3d6e", inside="#5f1a37", scale=1.05, grin=True).items():
        p.append(group(k, v))
    p.append(group("goatee", '<path d="M61,59.5 Q64,58.5 67,59.5 Q66,64 64,66 Q62,64 61,59.5 Z" fill="#212529"/>'))
    band = '<rect x="60" y="29.5" width="8" height="3" rx="1.2" fill="#fcc419" stroke="' + INK + '" stroke-width="0.6"/>'
    p.append(group("hair", '<path d="M60.5,31.5 Q59,25 63,21 Q67,17 73,17 Q69,20 68.5,24 Q68,28 67.5,31.5 Z" fill="#212529" stroke="' + INK + '" stroke-width="0.8"/>' + band))
    # Sad: the top-knot flops over.
    p.append(group("hair_droop", '<path d="M60.5,31.5 Q60,26 64.5,25 Q71,24.5 75,30 Q78,35 77.5,42 Q75.5,37 72.5,33.5 Q69.5,30.5 67.5,31.5 Z" fill="#212529" stroke="' + INK + '" stroke-width="0.8"/>' + band))
    horn, horn_middle = trumpet(65, 56, 20, 40)
    arms(p, hanging, {
        "chin": bent_arm((80, 66), (90, 81), (72.5, 65), (68.8, 62), look, width=9.0),
        "palm": bent_arm((80, 66), (93, 79), (94, 64), (94.4, 59.5), look, "palm", width=9.0),
        "open": bent_arm((80, 66), (89, 86), (98, 80), (101.5, 78.2), look, "open", width=9.0),
        "point": bent_arm((80.5, 66), (87.4, 78.6), (87.8, 88.6), (87.8, 92.7), look, "point", width=8.6),
        "hold": bent_arm((80, 66), (90, 83), (85, 82), (82.2, 81.5), look, "hold", width=9.0, angle=0),
        "trumpet": bent_arm((80, 66), (93, 71), (horn_middle[0] + 1, horn_middle[1] + 7.5), (horn_middle[0], horn_middle[1] + 3.2), look, "grip", width=9.0, angle=180),
        "peer": bent_arm((80, 66), (93, 74), (82, 58), (80.3, 55.3), look, "grip", width=9.0, angle=150),
    })
    p.append(group("magnifier", magnifier(69.4, 42.6, 6.8, (79.4, 54.2))))
    p.append(group("trumpet", horn))
    p.append(group("lamp", lamp(64, 113)))
    puff_at = [(64, 100, 13), (50, 88, 11), (78, 86, 11)]
    spark_at = [(40.3, 97, 5), (87.7, 97, 5), (34, 86, 4), (94, 86, 4), (64, 26, 4.5), (30, 60, 5),
                (98, 62, 5.5), (46, 20, 4), (84, 16, 4)]
    p.append(effects(props_common((92, 22), (94, 28), (80, 30), (64, 78), (30, 10, 98, 40), (98, 40)), puff_at, spark_at))
    anatomy = dict(root=(64, 120), figure=(64, 112), shadow=(64, 123), body=(64, 86), head=(64, 56), face=(64, 48),
                   shoulder_l=(48, 65), shoulder_r=(80, 65), hat=(64, 31), beard=(64, 58), back=(64, 86), eye_y=42.5,
                   crest=None, lamp=(64, 113), anchor=(64, 16), mark=(94, 28), puffs=puff_at, sparks=spark_at)
    return svg(defs, p, fit), placed(anatomy, fit)


def peedy():
    fit = Fit(0.92, 64, 120)
    GREEN_INK = "#1e5c2a"
    defs = ('<radialGradient id="feather" cx="0.4" cy="0.35" r="0.8"><stop offset="0" stop-color="#69db7c"/><stop offset="1" stop-color="#2f9e44"/></radialGradient>'
            '<linearGradient id="belly" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#d8f5a2"/><stop offset="1" stop-color="#a9e34b"/></linearGradient>'
            '<linearGradient id="wing" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#40c057"/><stop offset="0.65" stop-color="#2b8a3e"/><stop offset="1" stop-color="#1971c2"/></linearGradient>'
            '<linearGradient id="beak" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffe8a3"/><stop offset="0.6" stop-color="#fab005"/><stop offset="1" stop-color="#d9480f"/></linearGradient>')
    p = [empty("figure")]
    p.append(group("shadow", '<ellipse cx="64" cy="121.5" rx="19" ry="2.6" fill="#000000" fill-opacity="0.18"/>'))
    # Layered tail feathers, longest at the back, tapering to points.
    tail = (feather(68, 99, 34, 27, 8, "#1c7ed6", INK) + feather(69, 98, 50, 28, 8, "#e03131", INK)
            + feather(70, 97, 66, 26, 7.5, "#37b24d", INK) + feather(71, 96, 82, 21, 6.5, "#fcc419", INK))
    p.append(group("tail", tail))
    # Feet that grip: two toes forward, two back (the back ones behind, darker).
    def foot(x):
        back = (outlined(f"M{x},114 Q{x - 3.5},114.5 {x - 5.5},116.8", "#8d6e6e", "#4a2f2f", 1.8, 0.6)
                + outlined(f"M{x},114 Q{x + 3.5},114.5 {x + 5.5},116.8", "#8d6e6e", "#4a2f2f", 1.8, 0.6))
        front = (outlined(f"M{x},113 Q{x - 2.8},115.5 {x - 2.6},118.6", "#b89292", "#4a2f2f", 2.2, 0.7)
                 + outlined(f"M{x},113 Q{x + 2.8},115.5 {x + 2.6},118.6", "#b89292", "#4a2f2f", 2.2, 0.7)
                 + f'<path d="M{x - 3.4},118.2 Q{x - 2.4},120.6 {x - 1.2},119.4 M{x + 3.4},118.2 Q{x + 2.4},120.6 {x + 1.2},119.4" fill="none" stroke="#2a2140" stroke-width="1" stroke-linecap="round"/>')
        leg = outlined(f"M{x},109 L{x},113.5", "#b89292", "#4a2f2f", 3.2, 0.7)
        return back + leg + front
    # A neck under the head, so the head never comes loose from the body.
    body = (foot(57) + foot(71)
            + '<path d="M53,72 Q52,60 57,54 L71,54 Q76,60 75,72 Z" fill="url(#feather)" stroke="' + GREEN_INK + '" stroke-width="1.1"/>'
            '<ellipse cx="64" cy="90" rx="18" ry="24" fill="url(#feather)" stroke="' + GREEN_INK + '" stroke-width="1.1"/>'
            '<ellipse cx="64" cy="95" rx="11" ry="17" fill="url(#belly)"/>'
            '<path d="M58,88 Q61,90 64,88 Q67,90 70,88 M57,96 Q60.5,98 64,96 Q67.5,98 71,96 M58,104 Q61,106 64,104 Q67,106 70,104" fill="none" stroke="#94d82d" stroke-width="0.9"/>')
    p.append(group("body", body))
    wing = ('<path d="M78,70 Q85,79 86,94 Q85.5,105 81.5,109.5 Q77,112.5 75.5,107 Q74.5,97 74.5,84 Q74,77 74,72 Z" fill="url(#wing)" stroke="' + GREEN_INK + '" stroke-width="1.1" stroke-linejoin="round"/>'
            '<path d="M83.5,92 Q82.5,99 80.5,106 M79.5,88 Q78.5,96 77.5,102" fill="none" stroke="#ffd43b" stroke-width="1.1" stroke-linecap="round"/>')
    p.append(group("arm_back", wing))
    p.append(group("crest", '<path d="M58,37 Q52,24 57,19 Q60,28 62,34 Q61,20 67,14 Q67,26 66,34 Q71,23 78,22 Q72,30 69,37 Z" fill="#fab005" stroke="' + INK + '" stroke-width="0.9" stroke-linejoin="round"/>'
                            '<path d="M60,34 Q58,27 58,22 M64,33 Q64,24 66,17 M67,34 Q71,28 75,24" fill="none" stroke="#e67700" stroke-width="0.7"/>'))
    # Sad: the crest lies down, its feathers hanging to the side.
    p.append(group("crest_droop", '<path d="M57,38 Q50,33 45,37 Q50,35.5 56,39.5 Q51,30 45.5,30 Q53,27.5 60,36 Q58,27 54,24 Q62,25 66,35 Q70,33 72,37 Z" fill="#fab005" stroke="' + INK + '" stroke-width="0.9" stroke-linejoin="round"/>'
                                  '<path d="M56,37.5 Q51,34 47.5,35.5 M58.5,35.5 Q54,30 49,30 M63,34 Q61,29 57.5,26.5" fill="none" stroke="#e67700" stroke-width="0.7"/>'))
    p.append(group("head", '<circle cx="64" cy="50" r="16.5" fill="url(#feather)" stroke="' + GREEN_INK + '" stroke-width="1.1"/>'))
    p.append(empty("face"))
    # White eye patches and warm cheeks, parts of the face so they move with the eyes.
    p.append(group("mask", '<ellipse cx="56.5" cy="48" rx="6.4" ry="7" fill="#f8f9fa" stroke="#adb5bd" stroke-width="0.6"/>'
                           '<ellipse cx="71.5" cy="48" rx="6.4" ry="7" fill="#f8f9fa" stroke="#adb5bd" stroke-width="0.6"/>'
                           '<ellipse cx="50.8" cy="57" rx="4" ry="2.9" fill="#ff8a5c" stroke="#e8590c" stroke-width="0.5"/>'
                           '<ellipse cx="77.2" cy="57" rx="4" ry="2.9" fill="#ff8a5c" stroke="#e8590c" stroke-width="0.5"/>'
                           '<ellipse cx="50" cy="56.2" rx="1.6" ry="0.9" fill="#ffc9a8"/><ellipse cx="76.4" cy="56.2" rx="1.6" ry="0.9" fill="#ffc9a8"/>'))
    eyes, pupils = eyes_set(57, 71, 47.5, rxw=3.4, ryw=4.2, lid="#f8f9fa")
    for k, v in eyes.items():
        p.append(group(k, v))
    p.append(group("pupils", pupils))
    for k, v in brows_set(56.6, 71.4, 40.8, "#1e5c2a", 2.0, 3.4).items():
        p.append(group(k, v))
    # The beak is the mouth: a hooked upper beak over a lower one that drops with the voice. Open,
    # the lower beak's edge hangs below the hook's tip, the upper beak lifts a little and the dark
    # inside shows between them.
    def beak(gape, smile=False, frown=False):
        lift = 0.18 * gape
        drop = 2.3 - lift + gape if gape else 0          # the lower beak's edge ends gape below the tip
        upper = (f'<g transform="translate(0 {-lift:.2f})">'
                 '<path d="M57.5,53 Q64,48.5 70.5,53 Q73,57.5 70.3,62 Q67.8,66 64.8,68.2 Q63.3,69 63.5,67.2 Q64,64.8 62.3,62.8 Q58.3,59.2 57.5,53 Z" fill="url(#beak)" stroke="' + INK + '" stroke-width="1"/>'
                 '<path d="M60,54 Q64,51.8 68,54" fill="none" stroke="#fff3bf" stroke-width="0.9" stroke-linecap="round"/>'
                 '<path d="M66.5,56 Q68.5,60 66.6,64" fill="none" stroke="#e8590c" stroke-width="0.7" stroke-linecap="round"/></g>')
        y = 59.6 + drop
        inside = (f'<path d="M58.2,{55.6 - lift:.2f} L70.6,{55.6 - lift:.2f} L69.4,{y:.2f} Q64,{y + 2.6:.2f} 58.9,{y:.2f} Z" fill="#5c1a2a" stroke="{INK}" stroke-width="0.8" stroke-linejoin="round"/>'
                  if gape else "")
        lower = (f'<path d="M59.2,{y:.2f} Q64,{y + 2.6:.2f} 69.2,{y:.2f} Q68,{y + 6:.2f} 64.4,{y + 7.2:.2f} Q60.6,{y + 6:.2f} 59.2,{y:.2f} Z" fill="#f59f00" stroke="{INK}" stroke-width="0.9"/>'
                 f'<path d="M60.6,{y + 1.6:.2f} Q64,{y + 4:.2f} 67.8,{y + 1.6:.2f}" fill="none" stroke="#ffd8a8" stroke-width="0.7" stroke-linecap="round"/>')
        tongue = f'<ellipse cx="64.2" cy="{y + 0.9:.2f}" rx="2.9" ry="1.4" fill="#e8747c"/>' if gape else ""
        extra = ""
        if smile:
            extra = ('<path d="M56.8,56 Q57.6,58.6 60,58.4 M71.2,56 Q70.4,58.6 68,58.4" fill="none" stroke="' + INK + '" stroke-width="0.8" stroke-linecap="round"/>')
        if frown:
            extra = ('<path d="M57,59.4 Q57.8,57.4 60,57.6 M71,59.4 Q70.2,57.4 68,57.6" fill="none" stroke="' + INK + '" stroke-width="0.8" stroke-linecap="round"/>')
        return inside + lower + tongue + upper + extra
    # Gapes in the sketch's units; drawn at this size they come to about 2, 4 and 6 on the frame.
    mouths = {"mouth_closed": beak(0), "mouth_smile": beak(0, smile=True), "mouth_frown": beak(0, frown=True),
              "mouth_small": beak(2.2), "mouth_open": beak(4.35), "mouth_wide": beak(6.5), "mouth_o": beak(5.2)}
    for k, v in mouths.items():
        p.append(group(k, v))

    def wing_stroke(d, tips=""):
        return outlined(d, "#37b24d", GREEN_INK, 8.5) + tips + f'<path d="{d}" fill="none" stroke="#ffd43b" stroke-opacity="0.55" stroke-width="1"/>'
    BLUE = "#1971c2"
    horn, horn_middle = trumpet(69, 61, 16, 36)
    hx, hy = horn_middle
    arms(p, wing, {
        # Think: the wingtip comes up to the beak; Decline: the wing raised, its feathers spread.
        "chin": wing_stroke("M76,75 Q90,81 86.5,89 Q82,93 72.5,63.5", outlined("M76.2,70 L72.6,63.6", BLUE, GREEN_INK, 8.5)),
        "palm": feather_tips(88.5, 55, (-150, -176, 159, 133), 10, BLUE, GREEN_INK, 3.4) + wing_stroke("M76,75 Q88,72 88.5,56"),
        "open": feather_tips(95, 80, (130, 105, 78, 52), 8.6, BLUE, GREEN_INK, 3.4) + wing_stroke("M76,75 Q84,88 95,80"),
        # Pointing: the wing held out, its long feathers spread like fingers.
        "point": feather_tips(79.6, 107, (-34, -12, 10, 32), 9.5, BLUE, GREEN_INK, 3.3) + wing,
        # Reading: the feather tips curl over the book's edge.
        "hold": wing_stroke("M76,75 Q93,81 83.5,90") + feather_tips(83.5, 90, (-62, -88, -114), 6.8, BLUE, GREEN_INK, 3.0),
        "trumpet": wing_stroke(f"M76,75 Q97,80 {hx + 1:.1f},{hy + 4:.1f}") + feather_tips(hx + 1, hy + 4, (160, 182, 204), 7.2, BLUE, GREEN_INK, 3.0),
        "peer": wing_stroke("M76,75 Q97,80 82.5,63") + feather_tips(82.5, 63, (150, 175, 200), 6.4, BLUE, GREEN_INK, 3.0),
    })
    p.append(group("magnifier", magnifier(71.4, 47.6, 7.2, (80.8, 60.4))))
    p.append(group("trumpet", horn))
    puff_at = [(64, 48, 24), (48, 88, 22), (80, 90, 22)]
    spark_at = [(44, 112, 5), (84, 112, 5), (34, 96, 4), (94, 96, 4), (64, 18, 4.5), (30, 70, 5),
                (98, 70, 5.5), (44, 24, 4), (86, 16, 4)]
    p.append(effects(props_common((94, 24), (96, 30), (82, 34), (64, 86), (30, 10, 98, 40), (98, 42)), puff_at, spark_at))
    anatomy = dict(root=(64, 122), figure=(64, 84), shadow=(64, 121.5), body=(64, 112), head=(64, 64), face=(64, 52),
                   shoulder_l=(52, 72), shoulder_r=(76, 72), hat=(64, 36), beard=(64, 56), back=(65, 100), eye_y=47.5,
                   crest=(64, 38), lamp=None, anchor=(64, 16), mark=(96, 30), puffs=puff_at, sparks=spark_at)
    return svg(defs, p, fit), placed(anatomy, fit)


def effects(props, puff_at, spark_at):
    """What every character shares besides itself: props, puffs of smoke and sparkles."""
    return props + puffs(puff_at) + sparkles(spark_at)


def placed(anatomy, fit):
    """The anatomy in frame coordinates: every point through the fit."""
    out = {}
    for k, v in anatomy.items():
        if k in ("puffs", "sparks"):
            out[k] = [fit.pt((x, y)) + [r * fit.s] for x, y, r in v]
        elif k == "eye_y":
            out[k] = fit.pt((64, v))[1]
        elif isinstance(v, tuple):
            out[k] = fit.pt(v)
        else:
            out[k] = v
    return out
