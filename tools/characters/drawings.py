"""Merlin, Genie and Peedy. Each function returns (svg text, anatomy) where anatomy gives the
pivots and positions the animations need."""
from art import INK, star, group, sparkles, props_common, svg, eyes_set, mouth_set, brows_set

SKIN = "#f7d3b5"
SKIN_INK = "#8a5a3c"


def merlin():
    defs = ('<linearGradient id="robe" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#4c6ef5"/><stop offset="1" stop-color="#2c3fb0"/></linearGradient>'
            '<linearGradient id="sleeve" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#4c6ef5"/><stop offset="1" stop-color="#364fc7"/></linearGradient>'
            '<linearGradient id="hat" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#5c7cfa"/><stop offset="1" stop-color="#2f44b5"/></linearGradient>'
            '<radialGradient id="face" cx="0.45" cy="0.4" r="0.7"><stop offset="0" stop-color="#fde2cc"/><stop offset="1" stop-color="#efc09e"/></radialGradient>')
    p = []
    p.append(group("shadow", '<ellipse cx="64" cy="123" rx="27" ry="3.6" fill="#000000" fill-opacity="0.18"/>'))
    # Robe with shoes, stars, moon and a golden hem.
    robe = ('<ellipse cx="55" cy="121" rx="6.5" ry="3" fill="#6b3e26" stroke="' + INK + '" stroke-width="0.9"/>'
            '<ellipse cx="73" cy="121" rx="6.5" ry="3" fill="#6b3e26" stroke="' + INK + '" stroke-width="0.9"/>'
            '<path d="M51,61 Q44,63 42,76 L35,116 Q64,125 93,116 L86,76 Q84,63 77,61 Z" fill="url(#robe)" stroke="' + INK + '" stroke-width="1.2"/>'
            '<path d="M36,111 Q64,120 92,111 L93,116 Q64,125 35,116 Z" fill="#fcc419" stroke="' + INK + '" stroke-width="0.9"/>'
            '<path d="M42.5,80 Q64,84 85.5,80" fill="none" stroke="#fcc419" stroke-width="2.2"/>'
            f'<path d="{star(49, 100, 3.2)}" fill="#ffe066"/><path d="{star(80, 96, 2.6)}" fill="#ffe066"/>'
            f'<path d="{star(60, 108, 2.2)}" fill="#fff3bf"/><path d="{star(74, 107, 2.4)}" fill="#ffe066"/>'
            '<path d="M84,88 A4,4 0 1 1 80,83 A3,3 0 1 0 84,88 Z" fill="#fff3bf"/>')
    p.append(group("body", robe))
    head = ('<ellipse cx="51.2" cy="48" rx="2.6" ry="3.6" fill="url(#face)" stroke="' + SKIN_INK + '" stroke-width="0.8"/>'
            '<ellipse cx="76.8" cy="48" rx="2.6" ry="3.6" fill="url(#face)" stroke="' + SKIN_INK + '" stroke-width="0.8"/>'
            '<circle cx="64" cy="47" r="12.6" fill="url(#face)" stroke="' + SKIN_INK + '" stroke-width="0.9"/>'
            '<ellipse cx="56.5" cy="51.5" rx="2.6" ry="1.6" fill="#ff8787" fill-opacity="0.45"/>'
            '<ellipse cx="71.5" cy="51.5" rx="2.6" ry="1.6" fill="#ff8787" fill-opacity="0.45"/>')
    p.append(group("head", head))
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
    hat = ('<path d="M49.5,36.5 Q55,24 59.5,13 Q62,5.5 71,3 Q66.5,9.5 68,19 Q70,29 78.5,36.5 Z" fill="url(#hat)" stroke="' + INK + '" stroke-width="1.1" stroke-linejoin="round"/>'
           '<path d="M51.5,33.5 Q64,37 76.5,33.5 L77.5,36 Q64,39.5 50.5,36 Z" fill="#fcc419" stroke="' + INK + '" stroke-width="0.7"/>'
           '<ellipse cx="64" cy="37" rx="17.5" ry="3.4" fill="#3b5bdb" stroke="' + INK + '" stroke-width="1"/>'
           f'<path d="{star(63.5, 25, 3)}" fill="#ffe066"/><path d="{star(67.5, 14.5, 1.8)}" fill="#fff3bf"/>'
           '<path d="M57,30 A2.4,2.4 0 1 1 59.4,27.6 A1.8,1.8 0 1 0 57,30 Z" fill="#fff3bf"/>')
    p.append(group("hat", hat))
    arm = ('<path d="M{a},61.5 Q{b},71 {c},84 L{d},91.5 Q{e},94 {f},91 L{g},84 Q{h},72 {i},63 Z" fill="url(#sleeve)" stroke="' + INK + '" stroke-width="1.1" stroke-linejoin="round"/>'
           '<path d="M{d},89 Q{e},92 {f},88.5 L{f},91 Q{e},94 {d},91.5 Z" fill="#fcc419" stroke="' + INK + '" stroke-width="0.6"/>'
           '<circle cx="{hx}" cy="93.5" r="3.8" fill="url(#face)" stroke="' + SKIN_INK + '" stroke-width="0.8"/>')
    p.append(group("arm_left", arm.format(a=51, b=45.5, c=43.5, d=41, e=47, f=53.5, g=53.5, h=54, i=54.5, hx=47.3)))
    p.append(group("arm_right", arm.format(a=77, b=82.5, c=84.5, d=87, e=81, f=74.5, g=74.5, h=74, i=73.5, hx=80.7)))
    # The wand in the right hand, pointing along the arm.
    p.append(group("wand", '<path d="M80.7,92 L83.8,113" stroke="#5c3b1e" stroke-width="2.4" stroke-linecap="round"/>'
                           '<path d="M83.2,109 L83.9,113.5" stroke="#ffffff" stroke-width="2.4" stroke-linecap="round"/>'
                           f'<path d="{star(84.2, 115.5, 3.6)}" fill="#ffe066" stroke="#f59f00" stroke-width="0.6"/>'))
    p.append(group("magnifier", '<path d="M80.7,93 L81.5,104" stroke="#5c3b1e" stroke-width="2.6" stroke-linecap="round"/>'
                                '<circle cx="82" cy="110" r="6" fill="#d0ebff" fill-opacity="0.7" stroke="#495057" stroke-width="2"/>'
                                '<path d="M79.5,107.5 Q80.5,106 82.5,106" stroke="#ffffff" stroke-width="1" fill="none"/>'))
    p.append(group("trumpet", '<path d="M66,57.5 L86,49 L88,53 L67,59.5 Z" fill="#fcc419" stroke="' + INK + '" stroke-width="0.8"/>'
                              '<path d="M85,46 Q92,45 96,40 L99,56 Q94,52 87,55 Z" fill="#ffd43b" stroke="' + INK + '" stroke-width="0.9"/>'
                              '<path d="M74,52 l0,-3 M78,50.5 l0,-3 M82,49 l0,-3" stroke="' + INK + '" stroke-width="1.4"/>'))
    p.append(props_common((95, 20), (96, 30), (80, 30), (64, 80), (26, 6, 102, 40), (100, 40)))
    p.append(sparkles([(86, 112, 6), (96, 100, 4.5), (74, 104, 3.8), (92, 120, 3.5), (104, 110, 4.5), (80, 96, 3),
                       (30, 70, 5), (100, 70, 5.5), (64, 20, 4)]))
    anatomy = dict(root=(64, 124), body=(64, 110), head=(64, 58), shoulder_l=(51, 64), shoulder_r=(77, 64),
                   hat=(64, 37), beard=(64, 52), back=None, eye_y=45, anchor=(64, 6), home=(0.55, 0.32),
                   sparks=9, hand_r=(80.7, 93.5))
    return svg(defs, p), anatomy


def genie():
    BLUE = "#4dabf7"
    BLUE_INK = "#1864ab"
    defs = ('<radialGradient id="skin" cx="0.42" cy="0.38" r="0.75"><stop offset="0" stop-color="#74c0fc"/><stop offset="1" stop-color="#339af0"/></radialGradient>'
            '<linearGradient id="smoke" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#74c0fc"/><stop offset="0.5" stop-color="#a5d8ff"/><stop offset="1" stop-color="#e7f5ff"/></linearGradient>'
            '<linearGradient id="vest" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#9c36b5"/><stop offset="1" stop-color="#862e9c"/></linearGradient>')
    p = []
    p.append(group("shadow", '<ellipse cx="64" cy="123" rx="15" ry="2.6" fill="#000000" fill-opacity="0.12"/>'))
    p.append(group("smoke",
        '<path d="M54,84 Q50,96 58,104 Q66,110 60,116 Q56,120 62,123 Q72,124 75,117 Q78,110 70,104 Q63,98 68,92 Q72,88 74,84 Z" fill="url(#smoke)" stroke="#74c0fc" stroke-width="1"/>'
        '<path d="M60,96 Q64,100 66,104 M66,112 Q64,116 65,120" fill="none" stroke="#ffffff" stroke-width="1.1" stroke-linecap="round"/>'
        '<circle cx="52" cy="108" r="2.6" fill="#d0ebff" stroke="#74c0fc" stroke-width="0.6"/><circle cx="78" cy="98" r="2" fill="#d0ebff" stroke="#74c0fc" stroke-width="0.6"/>'))
    torso = ('<path d="M47,63 Q40,66 41,75 Q44,84 54,88 Q64,92 74,88 Q84,84 87,75 Q88,66 81,63 Q64,58 47,63 Z" fill="url(#skin)" stroke="' + BLUE_INK + '" stroke-width="1.1"/>'
             '<path d="M55,70 Q60,73 63,70 M65,70 Q68,73 73,70 M64,74 L64,84" fill="none" stroke="' + BLUE_INK + '" stroke-width="0.8" stroke-linecap="round"/>'
             '<path d="M47,63 Q44,72 47,84 L54,88 Q52,75 56,64 Z" fill="url(#vest)" stroke="' + INK + '" stroke-width="0.9"/>'
             '<path d="M81,63 Q84,72 81,84 L74,88 Q76,75 72,64 Z" fill="url(#vest)" stroke="' + INK + '" stroke-width="0.9"/>'
             '<path d="M52,84 Q64,90 76,84 L77,89 Q64,95 51,89 Z" fill="#fcc419" stroke="' + INK + '" stroke-width="0.9"/>'
             '<circle cx="64" cy="89.5" r="2.2" fill="#e03131" stroke="' + INK + '" stroke-width="0.6"/>')
    p.append(group("body", torso))
    head = ('<path d="M51.5,44 Q45,40 44,34 Q49,38 53,39 Z" fill="url(#skin)" stroke="' + BLUE_INK + '" stroke-width="0.9"/>'
            '<path d="M76.5,44 Q83,40 84,34 Q79,38 75,39 Z" fill="url(#skin)" stroke="' + BLUE_INK + '" stroke-width="0.9"/>'
            '<circle cx="49.6" cy="45.6" r="2" fill="none" stroke="#fcc419" stroke-width="1.2"/>'
            '<ellipse cx="64" cy="44.5" rx="12.6" ry="14" fill="url(#skin)" stroke="' + BLUE_INK + '" stroke-width="1"/>'
            '<ellipse cx="56.5" cy="50" rx="2.4" ry="1.4" fill="#e64980" fill-opacity="0.25"/>'
            '<ellipse cx="71.5" cy="50" rx="2.4" ry="1.4" fill="#e64980" fill-opacity="0.25"/>')
    p.append(group("head", head))
    p.append(group("hair", '<path d="M60.5,31.5 Q59,25 63,21 Q67,17 73,17 Q69,20 68.5,24 Q68,28 67.5,31.5 Z" fill="#212529" stroke="' + INK + '" stroke-width="0.8"/>'
                           '<rect x="60" y="29.5" width="8" height="3" rx="1.2" fill="#fcc419" stroke="' + INK + '" stroke-width="0.6"/>'))
    eyes, pupils = eyes_set(58.8, 69.2, 42.5, rxw=3.3, ryw=3.9, lid=BLUE)
    for k, v in eyes.items():
        p.append(group(k, v))
    p.append(group("pupils", pupils))
    for k, v in brows_set(58.4, 69.6, 37, "#212529", 2.0, 3.6).items():
        p.append(group(k, v))
    p.append(group("nose", '<path d="M64,45 Q61,50 62,51.5 Q64,52.5 66,51.5 Q67,50 64,45 Z" fill="#339af0" stroke="' + BLUE_INK + '" stroke-width="0.8"/>'))
    for k, v in mouth_set(64, 55.2, lip="#1c3d6e", inside="#5f1a37", scale=1.05).items():
        p.append(group(k, v))
    p.append(group("goatee", '<path d="M61,59.5 Q64,58.5 67,59.5 Q66,64 64,66 Q62,64 61,59.5 Z" fill="#212529"/>'))
    arm = ('<path d="M{a},62 Q{b},70 {c},80 Q{d},88 {e},90 L{f},88 Q{g},78 {h},64 Z" fill="url(#skin)" stroke="' + BLUE_INK + '" stroke-width="1.1" stroke-linejoin="round"/>'
           '<path d="M{r1},84 L{r2},85.5 L{r3},89 L{r4},88 Z" fill="#fcc419" stroke="' + INK + '" stroke-width="0.7"/>'
           '<circle cx="{hx}" cy="92" r="4" fill="url(#skin)" stroke="' + BLUE_INK + '" stroke-width="0.9"/>')
    p.append(group("arm_left", arm.format(a=47, b=41, c=40.5, d=41, e=44, f=51, g=50, h=53.5, r1=40.6, r2=50.4, r3=51, r4=40.8, hx=46)))
    p.append(group("arm_right", arm.format(a=81, b=87, c=87.5, d=87, e=84, f=77, g=78, h=74.5, r1=87.4, r2=77.6, r3=77, r4=87.2, hx=82)))
    p.append(group("magnifier", '<path d="M82,93 L82.6,104" stroke="#5c3b1e" stroke-width="2.6" stroke-linecap="round"/>'
                                '<circle cx="83" cy="110" r="6" fill="#fff3bf" fill-opacity="0.7" stroke="#495057" stroke-width="2"/>'
                                '<path d="M80.5,107.5 Q81.5,106 83.5,106" stroke="#ffffff" stroke-width="1" fill="none"/>'))
    p.append(group("trumpet", '<path d="M66,55 L86,47 L88,51 L67,57 Z" fill="#fcc419" stroke="' + INK + '" stroke-width="0.8"/>'
                              '<path d="M85,44 Q92,43 96,38 L99,54 Q94,50 87,53 Z" fill="#ffd43b" stroke="' + INK + '" stroke-width="0.9"/>'))
    p.append(props_common((92, 20), (94, 26), (80, 30), (64, 78), (26, 6, 102, 40), (100, 38)))
    p.append(sparkles([(46, 96, 5), (82, 96, 5), (36, 84, 4), (92, 84, 4), (64, 26, 4.5), (28, 60, 5),
                       (100, 62, 5.5), (46, 18, 4), (84, 14, 4)]))
    anatomy = dict(root=(64, 120), body=(64, 86), head=(64, 56), shoulder_l=(48, 65), shoulder_r=(80, 65),
                   hat=(64, 31), beard=(64, 58), back=(64, 86), eye_y=42.5, anchor=(64, 16), home=(0.75, 0.22),
                   sparks=9, hand_r=(82, 92))
    return svg(defs, p), anatomy


def peedy():
    GREEN_INK = "#1e5c2a"
    defs = ('<radialGradient id="feather" cx="0.4" cy="0.35" r="0.8"><stop offset="0" stop-color="#69db7c"/><stop offset="1" stop-color="#2f9e44"/></radialGradient>'
            '<linearGradient id="belly" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#d8f5a2"/><stop offset="1" stop-color="#a9e34b"/></linearGradient>'
            '<linearGradient id="wing" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#40c057"/><stop offset="0.7" stop-color="#2b8a3e"/><stop offset="1" stop-color="#1971c2"/></linearGradient>'
            '<linearGradient id="beak" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffe066"/><stop offset="1" stop-color="#fab005"/></linearGradient>')
    p = []
    p.append(group("shadow", '<ellipse cx="64" cy="123" rx="20" ry="3.2" fill="#000000" fill-opacity="0.18"/>'))
    # Long tail feathers fanning out behind, to the lower right.
    p.append(group("tail",
        '<path d="M61,102 Q68,116 77,127 Q83,127.5 82,122 Q75,110 68,100 Z" fill="#e03131" stroke="' + INK + '" stroke-width="0.9"/>'
        '<path d="M63,100 Q77,113 93,123 Q98,122.5 96,117 Q83,106 70,97 Z" fill="#1c7ed6" stroke="' + INK + '" stroke-width="0.9"/>'
        '<path d="M65,98 Q82,106 103,112 Q106,108.5 101.5,105 Q85,99 72,94 Z" fill="#37b24d" stroke="' + INK + '" stroke-width="0.9"/>'
        '<path d="M68,104 Q74,114 79,122 M70,101 Q80,110 92,118 M72,98 Q85,104 99,108" fill="none" stroke="#ffffff" stroke-opacity="0.55" stroke-width="0.7"/>'))
    body = ('<path d="M56,114 l-3,5 M56,114 l0,6 M56,114 l3,5 M72,114 l-3,5 M72,114 l0,6 M72,114 l3,5" stroke="#f08c00" stroke-width="2" stroke-linecap="round"/>'
            '<ellipse cx="64" cy="90" rx="18" ry="24" fill="url(#feather)" stroke="' + GREEN_INK + '" stroke-width="1.1"/>'
            '<ellipse cx="64" cy="95" rx="11" ry="17" fill="url(#belly)"/>'
            '<path d="M58,88 Q61,90 64,88 Q67,90 70,88 M57,96 Q60.5,98 64,96 Q67.5,98 71,96 M58,104 Q61,106 64,104 Q67,106 70,104" fill="none" stroke="#94d82d" stroke-width="0.9"/>')
    p.append(group("body", body))
    p.append(group("crest", '<path d="M58,37 Q52,24 57,19 Q60,28 62,34 Q61,20 67,14 Q67,26 66,34 Q71,23 78,22 Q72,30 69,37 Z" fill="#fab005" stroke="' + INK + '" stroke-width="0.9" stroke-linejoin="round"/>'
                            '<path d="M60,34 Q58,27 58,22 M64,33 Q64,24 66,17 M67,34 Q71,28 75,24" fill="none" stroke="#e67700" stroke-width="0.7"/>'))
    head = ('<circle cx="64" cy="50" r="16.5" fill="url(#feather)" stroke="' + GREEN_INK + '" stroke-width="1.1"/>'
            '<ellipse cx="56.5" cy="48" rx="6.4" ry="7" fill="#f8f9fa" stroke="#adb5bd" stroke-width="0.6"/>'
            '<ellipse cx="71.5" cy="48" rx="6.4" ry="7" fill="#f8f9fa" stroke="#adb5bd" stroke-width="0.6"/>'
            '<ellipse cx="52" cy="57" rx="3" ry="2" fill="#ff922b" fill-opacity="0.55"/>'
            '<ellipse cx="76" cy="57" rx="3" ry="2" fill="#ff922b" fill-opacity="0.55"/>')
    p.append(group("head", head))
    eyes, pupils = eyes_set(57, 71, 47.5, rxw=3.4, ryw=4.2, lid="#f8f9fa")
    for k, v in eyes.items():
        p.append(group(k, v))
    p.append(group("pupils", pupils))
    for k, v in brows_set(56.6, 71.4, 40.8, "#1e5c2a", 2.0, 3.4).items():
        p.append(group(k, v))
    # The beak is the mouth: the lower half opens with the voice.
    upper = ('<path d="M58,53 Q64,49.5 70,53 Q71,58 66,63 Q65,64.5 64.2,62 Q61,59 58,53 Z" fill="url(#beak)" stroke="' + INK + '" stroke-width="1"/>'
             '<path d="M60,54 Q64,52 68,54" fill="none" stroke="#e67700" stroke-width="0.7"/>')
    def lower(open_, smile=False, frown=False):
        y = 58 + open_
        inside = f'<path d="M60,57.5 Q64,{y+1.5:.1f} 68,57.5 Z" fill="#7a2232"/>' if open_ > 0.5 else ""
        curve = f'M60.5,57.5 Q64,{y+3.5:.1f} 67.5,57.5' if not frown else f'M60.5,58.5 Q64,{y+1.5:.1f} 67.5,58.5'
        lid = (f'<path d="{curve} Q64,{y+1:.1f} 60.5,57.5 Z" fill="#fab005" stroke="{INK}" stroke-width="0.9"/>')
        extra = ('<path d="M57,56.5 Q58,58.5 60,58" fill="none" stroke="' + INK + '" stroke-width="0.8" stroke-linecap="round"/>'
                 '<path d="M71,56.5 Q70,58.5 68,58" fill="none" stroke="' + INK + '" stroke-width="0.8" stroke-linecap="round"/>') if smile else ""
        return inside + lid + upper + extra
    mouths = {"mouth_closed": lower(0), "mouth_smile": lower(0, smile=True), "mouth_frown": lower(0, frown=True),
              "mouth_small": lower(2), "mouth_open": lower(4), "mouth_wide": lower(6.5), "mouth_o": lower(4.5)}
    for k, v in mouths.items():
        p.append(group(k, v))
    wing = ('<path d="M{a},70 Q{b},80 {c},96 Q{d},106 {e},110 Q{f},104 {g},96 Q{h},82 {i},72 Z" fill="url(#wing)" stroke="' + GREEN_INK + '" stroke-width="1.1" stroke-linejoin="round"/>'
            '<path d="M{j},92 Q{k},99 {e},108 M{l},90 Q{m},98 {n},104" fill="none" stroke="#ffd43b" stroke-width="1.1" stroke-linecap="round"/>')
    p.append(group("arm_left", wing.format(a=50, b=43, c=42, d=43, e=46, f=50, g=51, h=53, i=54, j=44, k=45, l=48, m=49, n=50)))
    p.append(group("arm_right", wing.format(a=78, b=85, c=86, d=85, e=82, f=78, g=77, h=75, i=74, j=84, k=83, l=80, m=79, n=78)))
    p.append(group("magnifier", '<path d="M82,107 L83,116" stroke="#5c3b1e" stroke-width="2.6" stroke-linecap="round"/>'
                                '<circle cx="84" cy="121" r="5.5" fill="#d0ebff" fill-opacity="0.7" stroke="#495057" stroke-width="2"/>'))
    p.append(group("trumpet", '<path d="M68,58 L86,52 L88,56 L69,60 Z" fill="#fcc419" stroke="' + INK + '" stroke-width="0.8"/>'
                              '<path d="M85,49 Q92,48 96,43 L99,59 Q94,55 87,58 Z" fill="#ffd43b" stroke="' + INK + '" stroke-width="0.9"/>'))
    p.append(props_common((94, 22), (96, 28), (82, 34), (64, 84), (26, 6, 102, 40), (100, 42)))
    p.append(sparkles([(44, 112, 5), (84, 112, 5), (34, 96, 4), (94, 96, 4), (64, 18, 4.5), (28, 70, 5),
                       (100, 70, 5.5), (44, 24, 4), (86, 14, 4)]))
    anatomy = dict(root=(64, 122), body=(64, 112), head=(64, 64), shoulder_l=(52, 72), shoulder_r=(76, 72),
                   hat=(64, 36), beard=(64, 56), back=(66, 99), eye_y=47.5, anchor=(64, 16), home=(0.38, 0.3),
                   sparks=9, hand_r=(82, 108))
    return svg(defs, p), anatomy
