"""The three drawings: Merlin, Genie and Peedy, 128 x 128, one top-level group per part.

Every part is a group of its own without a transform, so the engine can draw it onto its own
bounds and move it about its pivot. Parts that change (eyes, mouth, brows) have one group per
variant. Props (wand, book, trumpet, ...) are drawn where they sit when shown; the animations
fade them in and out.
"""
import math

INK = "#2a2140"


def star(cx, cy, r, inner=0.45, points=5, rot=-90):
    pts = []
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(rot + i * 180 / points)
        pts.append(f"{cx + rr * math.cos(a):.2f},{cy + rr * math.sin(a):.2f}")
    return "M" + " L".join(pts) + " Z"


def group(gid, body):
    return f'<g id="{gid}">{body}</g>\n'


def sparkles(positions, colours=("#fff3a3", "#ffd43b", "#ffffff", "#a5f3fc", "#ffc9f2", "#ffe066")):
    out = []
    for i, (x, y, r) in enumerate(positions):
        c = colours[i % len(colours)]
        out.append(group(f"spark{i + 1}",
                         f'<path d="{star(x, y, r, 0.38, 4, -90)}" fill="{c}" stroke="#f59f00" stroke-width="0.6"/>'
                         f'<circle cx="{x}" cy="{y}" r="{r * 0.22:.2f}" fill="#ffffff"/>'))
    return "".join(out)


def props_common(bulb_at, mark_at, zzz_at, book_at, confetti_box, notes_at):
    bx, by = bulb_at
    mx, my = mark_at
    zx, zy = zzz_at
    kx, ky = book_at
    out = []
    out.append(group("bulb",
        f'<circle cx="{bx}" cy="{by}" r="9" fill="#fff3bf" opacity="0.55"/>'
        f'<path d="M{bx-5.5},{by+1} C{bx-7},{by-7} {bx+7},{by-7} {bx+5.5},{by+1} C{bx+4.5},{by+3} {bx+3},{by+4} {bx+3},{by+6} L{bx-3},{by+6} C{bx-3},{by+4} {bx-4.5},{by+3} {bx-5.5},{by+1} Z" fill="#ffe066" stroke="{INK}" stroke-width="1"/>'
        f'<rect x="{bx-3}" y="{by+6}" width="6" height="3.2" rx="1" fill="#adb5bd" stroke="{INK}" stroke-width="0.8"/>'
        f'<path d="M{bx-1.5},{by+1} L{bx},{by-2} L{bx+1.5},{by+1}" fill="none" stroke="#f08c00" stroke-width="0.8"/>'
        f'<path d="M{bx-10},{by-6} l-3,-2 M{bx+10},{by-6} l3,-2 M{bx},{by-11} l0,-3 M{bx-11},{by+1} l-3,0 M{bx+11},{by+1} l3,0" stroke="#fab005" stroke-width="1.4" stroke-linecap="round"/>'))
    out.append(group("question",
        f'<path d="M{mx-4},{my-5} C{mx-4},{my-11} {mx+5},{my-11} {mx+5},{my-5} C{mx+5},{my-1} {mx},{my-1} {mx},{my+3}" fill="none" stroke="#ffffff" stroke-width="4.4" stroke-linecap="round"/>'
        f'<path d="M{mx-4},{my-5} C{mx-4},{my-11} {mx+5},{my-11} {mx+5},{my-5} C{mx+5},{my-1} {mx},{my-1} {mx},{my+3}" fill="none" stroke="#7048e8" stroke-width="2.6" stroke-linecap="round"/>'
        f'<circle cx="{mx}" cy="{my+7.5}" r="1.9" fill="#7048e8" stroke="#ffffff" stroke-width="0.9"/>'))
    out.append(group("exclaim",
        f'<path d="M{mx},{my-10} L{mx},{my+2}" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>'
        f'<path d="M{mx},{my-10} L{mx},{my+2}" stroke="#e03131" stroke-width="3" stroke-linecap="round"/>'
        f'<circle cx="{mx}" cy="{my+7.5}" r="2" fill="#e03131" stroke="#ffffff" stroke-width="0.9"/>'))
    z = []
    for i, (dx, dy, s) in enumerate(((0, 0, 3.2), (6, -8, 4.2), (13, -17, 5.2))):
        x, y = zx + dx, zy + dy
        z.append(f'<path d="M{x-s},{y-s} L{x+s},{y-s} L{x-s},{y+s} L{x+s},{y+s}" fill="none" stroke="#ffffff" stroke-width="{2.8}" stroke-linejoin="round" stroke-linecap="round"/>'
                 f'<path d="M{x-s},{y-s} L{x+s},{y-s} L{x-s},{y+s} L{x+s},{y+s}" fill="none" stroke="#4263eb" stroke-width="1.5" stroke-linejoin="round" stroke-linecap="round"/>')
    out.append(group("zzz", "".join(z)))
    out.append(group("book",
        f'<path d="M{kx-17},{ky-9} L{kx},{ky-6} L{kx+17},{ky-9} L{kx+17},{ky+7} L{kx},{ky+10} L{kx-17},{ky+7} Z" fill="#a0522d" stroke="{INK}" stroke-width="1"/>'
        f'<path d="M{kx-15},{ky-10} Q{kx-7},{ky-11} {kx},{ky-7} L{kx},{ky+8} Q{kx-7},{ky+4} {kx-15},{ky+5} Z" fill="#fffdf3" stroke="{INK}" stroke-width="0.8"/>'
        f'<path d="M{kx+15},{ky-10} Q{kx+7},{ky-11} {kx},{ky-7} L{kx},{ky+8} Q{kx+7},{ky+4} {kx+15},{ky+5} Z" fill="#fffdf3" stroke="{INK}" stroke-width="0.8"/>'
        + "".join(f'<path d="M{kx-13},{ky-6+i*3} Q{kx-7},{ky-7+i*3} {kx-2},{ky-4+i*3}" stroke="#868e96" stroke-width="0.7" fill="none"/>'
                  f'<path d="M{kx+2},{ky-4+i*3} Q{kx+7},{ky-7+i*3} {kx+13},{ky-6+i*3}" stroke="#868e96" stroke-width="0.7" fill="none"/>' for i in range(4))))
    x0, y0, x1, y1 = confetti_box
    cols = ["#ff6b6b", "#ffd43b", "#51cf66", "#339af0", "#cc5de8", "#ff922b"]
    pieces = []
    for i in range(18):
        x = x0 + (x1 - x0) * ((i * 37) % 18) / 17.0
        y = y0 + (y1 - y0) * ((i * 11) % 9) / 8.0
        pieces.append(f'<rect x="{x:.1f}" y="{y:.1f}" width="2.6" height="4" rx="0.6" fill="{cols[i % len(cols)]}" transform="rotate({(i*47)%90-45} {x+1.3:.1f} {y+2:.1f})"/>')
    out.append(group("confetti", "".join(pieces)))
    nx, ny = notes_at
    out.append(group("notes",
        f'<path d="M{nx},{ny} l0,-9 l6,-2 l0,9" fill="none" stroke="{INK}" stroke-width="1.2"/>'
        f'<ellipse cx="{nx-1.6}" cy="{ny}" rx="2.2" ry="1.6" fill="{INK}"/><ellipse cx="{nx+4.4}" cy="{ny-2}" rx="2.2" ry="1.6" fill="{INK}"/>'
        f'<path d="M{nx+12},{ny-8} l0,-8 l3,2" fill="none" stroke="#7048e8" stroke-width="1.2"/><ellipse cx="{nx+10.4}" cy="{ny-8}" rx="2.2" ry="1.6" fill="#7048e8"/>'))
    return "".join(out)


class Fit:
    """Draws a character a little smaller about a point near its feet, so that every pose of every
    animation keeps clear of the frame's edge. Parts are drawn in the coordinates of the full-size
    sketch; their contents are wrapped in the transform, and pivots and anchors go through pt()."""

    def __init__(self, scale, ax, ay):
        self.s, self.ax, self.ay = scale, ax, ay

    def pt(self, p):
        return [round(self.ax + (p[0] - self.ax) * self.s, 2), round(self.ay + (p[1] - self.ay) * self.s, 2)]

    def wrap(self, line):
        """<g id="x">...</g>  ->  <g id="x"><g transform="...">...</g></g>"""
        head = line.index(">") + 1
        t = f'<g transform="matrix({self.s} 0 0 {self.s} {self.ax * (1 - self.s):.3f} {self.ay * (1 - self.s):.3f})">'
        return line[:head] + t + line[head:-len("</g>")] + "</g></g>"


def svg(defs, parts, fit):
    lines = [ln for ln in "".join(parts).split("\n") if ln]
    body = "".join(fit.wrap(ln) + "\n" for ln in lines)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" width="128" height="128" viewBox="0 0 128 128">\n'
            f'<defs>{defs}</defs>\n' + body + '</svg>\n')


def empty(gid):
    """A part that draws nothing: it only carries its children's movement."""
    return f'<g id="{gid}"></g>\n'


def outlined(d, fill, ink, width, outline=1.1, cap="round"):
    """A thick stroked path with an outline: a sleeve, a leg or a toe drawn as one line."""
    return (f'<path d="{d}" fill="none" stroke="{ink}" stroke-width="{width + 2 * outline:.2f}" stroke-linecap="{cap}" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="none" stroke="{fill}" stroke-width="{width:.2f}" stroke-linecap="{cap}" stroke-linejoin="round"/>')


def cloud(cx, cy, r, fill="#f4f1ff", ink="#9c92c9", shade="#ddd6fb"):
    """A round puff of smoke: overlapping balls with one outline around them all."""
    balls = [(0, 0, 0.62), (-0.52, 0.16, 0.46), (0.52, 0.12, 0.48), (-0.24, -0.44, 0.43), (0.3, -0.4, 0.45), (0.02, 0.38, 0.47)]
    c = [(cx + dx * r, cy + dy * r, rr * r) for dx, dy, rr in balls]
    out = "".join(f'<circle cx="{x:.2f}" cy="{y:.2f}" r="{rr:.2f}" fill="{fill}" stroke="{ink}" stroke-width="1.6"/>' for x, y, rr in c)
    out += "".join(f'<circle cx="{x:.2f}" cy="{y:.2f}" r="{rr - 0.8:.2f}" fill="{fill}"/>' for x, y, rr in c)
    out += (f'<path d="M{cx - 0.5 * r:.2f},{cy + 0.45 * r:.2f} Q{cx:.2f},{cy + 0.75 * r:.2f} {cx + 0.5 * r:.2f},{cy + 0.42 * r:.2f}" fill="none" stroke="{shade}" stroke-width="2.2" stroke-linecap="round"/>'
            f'<path d="M{cx - 0.42 * r:.2f},{cy - 0.52 * r:.2f} Q{cx - 0.3 * r:.2f},{cy - 0.72 * r:.2f} {cx - 0.08 * r:.2f},{cy - 0.7 * r:.2f}" fill="none" stroke="#ffffff" stroke-width="1.6" stroke-linecap="round"/>')
    return out


def puffs(centres):
    """Three puffs of smoke that hide a character while it appears or vanishes."""
    return "".join(group(f"puff{i + 1}", cloud(x, y, r)) for i, (x, y, r) in enumerate(centres))


def feather(bx, by, angle, length, width, fill, ink, shaft="#ffffff"):
    """A long feather tapering to a point, from its base along an angle (degrees, 0 = down)."""
    a = math.radians(angle)
    dx, dy = math.sin(a), math.cos(a)          # along the feather
    nx, ny = dy, -dx                           # across it
    tip = (bx + dx * length, by + dy * length)
    def p(f, w):
        return (bx + dx * length * f + nx * w, by + dy * length * f + ny * w)
    l1, l2, r1, r2 = p(0.35, width * 0.55), p(0.75, width * 0.42), p(0.35, -width * 0.55), p(0.75, -width * 0.42)
    f = lambda q: f"{q[0]:.2f},{q[1]:.2f}"
    d = (f"M{f(p(0, width * 0.3))} Q{f(l1)} {f(p(0.55, width * 0.5))} Q{f(l2)} {f(tip)} "
         f"Q{f(r2)} {f(p(0.55, -width * 0.5))} Q{f(r1)} {f(p(0, -width * 0.3))} Z")
    s = f"M{f(p(0.02, 0))} Q{f(p(0.5, width * 0.06))} {f(p(0.9, 0))}"
    return (f'<path d="{d}" fill="{fill}" stroke="{ink}" stroke-width="0.9" stroke-linejoin="round"/>'
            f'<path d="{s}" fill="none" stroke="{shaft}" stroke-opacity="0.6" stroke-width="0.7" stroke-linecap="round"/>')


def eyes_set(lx, rx, y, white="#ffffff", rxw=3.1, ryw=3.6, lid="#f7d3b5", ink=INK):
    """open / wide / closed / happy / half, and pupils."""
    def pair(fn):
        return fn(lx) + fn(rx)
    v = {}
    v["eyes_open"] = pair(lambda x: f'<ellipse cx="{x}" cy="{y}" rx="{rxw}" ry="{ryw}" fill="{white}" stroke="{ink}" stroke-width="0.9"/>')
    v["eyes_wide"] = pair(lambda x: f'<ellipse cx="{x}" cy="{y-0.4}" rx="{rxw*1.22:.2f}" ry="{ryw*1.3:.2f}" fill="{white}" stroke="{ink}" stroke-width="0.9"/>')
    v["eyes_closed"] = pair(lambda x: f'<path d="M{x-rxw},{y} Q{x},{y+ryw*0.75:.2f} {x+rxw},{y}" fill="none" stroke="{ink}" stroke-width="1.3" stroke-linecap="round"/>')
    v["eyes_happy"] = pair(lambda x: f'<path d="M{x-rxw},{y+0.8} Q{x},{y-ryw*0.9:.2f} {x+rxw},{y+0.8}" fill="none" stroke="{ink}" stroke-width="1.4" stroke-linecap="round"/>')
    v["eyes_half"] = pair(lambda x: f'<ellipse cx="{x}" cy="{y}" rx="{rxw}" ry="{ryw}" fill="{white}" stroke="{ink}" stroke-width="0.9"/>'
                          f'<path d="M{x-rxw-0.4},{y+0.3} L{x-rxw-0.4},{y-ryw-0.5} L{x+rxw+0.4},{y-ryw-0.5} L{x+rxw+0.4},{y+0.3} Q{x},{y+0.9} {x-rxw-0.4},{y+0.3} Z" fill="{lid}" stroke="{ink}" stroke-width="0.9"/>')
    pupils = pair(lambda x: f'<circle cx="{x+0.3}" cy="{y+0.5}" r="{min(rxw,ryw)*0.56:.2f}" fill="#1b1530"/><circle cx="{x+0.9}" cy="{y-0.3}" r="0.6" fill="#ffffff"/>')
    return v, pupils


def mouth_set(cx, cy, lip="#6b2f2f", inside="#7a2232", tongue="#e8747c", scale=1.0, ink=INK, grin=False):
    """closed / smile / frown / small / open / wide / o. With grin, "wide" is a D-shaped open grin
    (a straight top lip with teeth under it) instead of a round open mouth."""
    s = scale
    v = {}
    v["mouth_closed"] = f'<path d="M{cx-3*s},{cy} Q{cx},{cy+1.6*s} {cx+3*s},{cy}" fill="none" stroke="{lip}" stroke-width="1.2" stroke-linecap="round"/>'
    v["mouth_smile"] = (f'<path d="M{cx-4.6*s},{cy-0.8*s} Q{cx},{cy+4.6*s} {cx+4.6*s},{cy-0.8*s} Q{cx},{cy+1.6*s} {cx-4.6*s},{cy-0.8*s} Z" fill="{inside}" stroke="{lip}" stroke-width="1" stroke-linejoin="round"/>'
                        f'<path d="M{cx-3*s},{cy+0.6*s} Q{cx},{cy+1.6*s} {cx+3*s},{cy+0.6*s} L{cx+2.6*s},{cy+1.2*s} Q{cx},{cy+2*s} {cx-2.6*s},{cy+1.2*s} Z" fill="#ffffff"/>')
    v["mouth_frown"] = f'<path d="M{cx-3.6*s},{cy+1.6*s} Q{cx},{cy-1.8*s} {cx+3.6*s},{cy+1.6*s}" fill="none" stroke="{lip}" stroke-width="1.3" stroke-linecap="round"/>'
    def oval(rx, ry, tongue_on=True):
        t = f'<ellipse cx="{cx}" cy="{cy+ry*0.55:.2f}" rx="{rx*0.6:.2f}" ry="{ry*0.38:.2f}" fill="{tongue}"/>' if tongue_on else ""
        return f'<ellipse cx="{cx}" cy="{cy+ry*0.25:.2f}" rx="{rx:.2f}" ry="{ry:.2f}" fill="{inside}" stroke="{lip}" stroke-width="0.9"/>' + t
    v["mouth_small"] = oval(2.3 * s, 1.3 * s, False)
    v["mouth_open"] = oval(2.9 * s, 2.3 * s)
    v["mouth_wide"] = oval(3.5 * s, 3.3 * s)
    if grin:
        w, d = 5.0 * s, 5.4 * s
        top = cy - 0.9 * s
        v["mouth_wide"] = (f'<path d="M{cx - w:.2f},{top - 0.5 * s:.2f} Q{cx:.2f},{top + 0.7 * s:.2f} {cx + w:.2f},{top - 0.5 * s:.2f} Q{cx + w * 0.9:.2f},{top + d:.2f} {cx:.2f},{top + d:.2f} Q{cx - w * 0.9:.2f},{top + d:.2f} {cx - w:.2f},{top - 0.5 * s:.2f} Z" fill="{inside}" stroke="{lip}" stroke-width="1" stroke-linejoin="round"/>'
                           f'<path d="M{cx - w * 0.78:.2f},{top:.2f} Q{cx:.2f},{top + 1.1 * s:.2f} {cx + w * 0.78:.2f},{top:.2f} L{cx + w * 0.7:.2f},{top + 1.5 * s:.2f} Q{cx:.2f},{top + 2.5 * s:.2f} {cx - w * 0.7:.2f},{top + 1.5 * s:.2f} Z" fill="#ffffff"/>'
                           f'<ellipse cx="{cx:.2f}" cy="{top + d * 0.74:.2f}" rx="{w * 0.5:.2f}" ry="{d * 0.22:.2f}" fill="{tongue}"/>')
    v["mouth_o"] = oval(2.2 * s, 2.6 * s, False)
    return v


def brows_set(lx, rx, y, colour, width=2.2, spread=3.6):
    def b(x, inner_dy, outer_dy, side):
        # side -1: left brow (inner end on the right), +1: right brow.
        ix = x - side * spread * -1 if False else x + (spread if side < 0 else -spread)
        ox = x - (spread if side < 0 else -spread)
        return f'<path d="M{ox:.2f},{y+outer_dy:.2f} Q{x:.2f},{y-1.6+min(inner_dy,outer_dy):.2f} {ix:.2f},{y+inner_dy:.2f}" fill="none" stroke="{colour}" stroke-width="{width}" stroke-linecap="round"/>'
    v = {}
    v["brows_normal"] = b(lx, 0, 0.6, -1) + b(rx, 0, 0.6, 1)
    v["brows_raised"] = b(lx, -2.2, -1.6, -1) + b(rx, -2.2, -1.6, 1)
    v["brows_sad"] = b(lx, -1.8, 1.2, -1) + b(rx, -1.8, 1.2, 1)
    v["brows_frown"] = b(lx, 1.6, -0.8, -1) + b(rx, 1.6, -0.8, 1)
    v["brows_puzzled"] = b(lx, -2.4, -1.4, -1) + b(rx, 1.2, -0.2, 1)
    return v
