"""Hands, arms and wings in their poses, and the props a hand holds (trumpet, magnifier).

Poses are drawn for the arm on the viewer's right; the left arm's are their mirror images.
A hand is drawn about its palm's centre with the fingers pointing down (+y) and is then turned
to lie along its forearm.
"""
import math

from art import INK, outlined


def mirrored(body):
    """The mirror image about the frame's upright middle line."""
    return f'<g transform="matrix(-1 0 0 1 128 0)">{body}</g>'


def turned(body, x, y, angle):
    return f'<g transform="translate({x:.2f} {y:.2f}) rotate({angle:.1f})">{body}</g>'


def along(frm, to):
    """The turn that makes a hand's fingers (drawn pointing down) point from frm towards to."""
    return math.degrees(math.atan2(-(to[0] - frm[0]), to[1] - frm[1]))


def hand(kind, skin, ink):
    """A hand about (0, 0), fingers down (+y), the thumb on the body's side (-x):
    fist (hanging), point (the index finger out), grip (closed round a handle, knuckles showing),
    palm (open, facing the viewer: "no"), open (held out, palm up) and hold (fingers behind a
    book's cover, the thumb over its page)."""
    if kind == "point":
        finger = outlined("M0.9,1.5 L1.1,10.2", skin, ink, 2.4, 0.75)
        return (f'<ellipse cx="0" cy="0" rx="3.7" ry="3.5" fill="{skin}" stroke="{ink}" stroke-width="0.8"/>' + finger
                + f'<path d="M-2.6,1.2 Q-1.4,2.6 0,2.2" fill="none" stroke="{ink}" stroke-width="0.6"/>'
                f'<ellipse cx="-1.9" cy="-0.6" rx="1.2" ry="2.1" fill="{skin}" stroke="{ink}" stroke-width="0.65" transform="rotate(-30 -1.9 -0.6)"/>')
    if kind == "grip":
        return (f'<ellipse cx="0" cy="0.4" rx="4.1" ry="3.8" fill="{skin}" stroke="{ink}" stroke-width="0.8"/>'
                f'<path d="M-3,-0.6 Q-0.2,0.4 2.8,-0.4 M-2.9,1.5 Q-0.2,2.5 2.7,1.7" fill="none" stroke="{ink}" stroke-opacity="0.7" stroke-width="0.55"/>'
                f'<ellipse cx="-2.2" cy="-2.2" rx="2.4" ry="1.25" fill="{skin}" stroke="{ink}" stroke-width="0.65" transform="rotate(-20 -2.2 -2.2)"/>')
    if kind == "palm":
        fingers = "".join(outlined(f"M{dx:.2f},{-2.2:.2f} L{dx * 1.45:.2f},{-2.2 - ln:.2f}", skin, ink, 2.5, 0.75)
                          for dx, ln in ((-3.0, 5.8), (-1.0, 7.0), (1.1, 6.8), (3.1, 5.6)))
        thumb = outlined("M-3.1,0.6 L-7,-3.2", skin, ink, 2.6, 0.75)
        return (fingers + thumb + f'<ellipse cx="0" cy="0" rx="4.4" ry="4.6" fill="{skin}" stroke="{ink}" stroke-width="0.8"/>'
                f'<path d="M-2,1.2 Q0,2.4 2.2,0.6" fill="none" stroke="{ink}" stroke-opacity="0.5" stroke-width="0.6"/>')
    if kind == "open":
        fingers = "".join(outlined(f"M{dx:.2f},2 L{dx - 0.8:.2f},7.2", skin, ink, 2.3, 0.7) for dx in (1.6, -0.2, -2.0))
        thumb = outlined("M2,-0.5 L6,1.5", skin, ink, 2.5, 0.75)
        return fingers + thumb + f'<ellipse cx="0" cy="0" rx="3.6" ry="4.4" fill="{skin}" stroke="{ink}" stroke-width="0.8"/>'
    if kind == "hold":
        return (f'<ellipse cx="0" cy="0" rx="3.6" ry="4.0" fill="{skin}" stroke="{ink}" stroke-width="0.8"/>'
                + outlined("M-1.6,-1.4 L-4.6,-3.6", skin, ink, 2.3, 0.7))
    return (f'<ellipse cx="0" cy="0" rx="3.9" ry="3.7" fill="{skin}" stroke="{ink}" stroke-width="0.8"/>'
            f'<ellipse cx="-1.6" cy="-2.4" rx="1.3" ry="2.1" fill="{skin}" stroke="{ink}" stroke-width="0.7"/>')


def bent_arm(shoulder, elbow, wrist, palm, look, kind="fist", width=10.0, angle=None):
    """An arm bent at the elbow: one outlined sleeve, a cuff and a hand. look gives the colours:
    sleeve, ink, cuff, skin, skin_ink."""
    sleeve, ink, cuff, skin, skin_ink = look
    (sx, sy), (ex, ey), (wx, wy) = shoulder, elbow, wrist
    out = outlined(f"M{sx},{sy} L{ex},{ey} L{wx},{wy}", sleeve, ink, width)
    # The cuff: the last stretch of the forearm, in the cuff's colour.
    cx, cy = wx + (ex - wx) * 0.15, wy + (ey - wy) * 0.15
    out += outlined(f"M{cx:.2f},{cy:.2f} L{wx},{wy}", cuff, INK, width, 0.7, cap="butt")
    return out + turned(hand(kind, skin, skin_ink), palm[0], palm[1], along(elbow, wrist) if angle is None else angle)


def trumpet(mx, my, angle, length=33.0, mute="#e8590c"):
    """A trumpet from its mouthpiece at (mx, my), pointing angle degrees above the horizontal, to
    the right. Returns the drawing and the middle of its tube (where a hand holds it)."""
    L, r = length, length * 0.21     # r: the bell's half height
    body = (f'<path d="M0,-1.2 L{L - 9:.1f},-1.9 L{L - 9:.1f},1.9 L0,1.2 Z" fill="#fcc419" stroke="{INK}" stroke-width="0.8"/>'
            # The loop of tubing under the valves, and the valves themselves.
            f'<path d="M{L * 0.3:.1f},1.2 Q{L * 0.3:.1f},5.6 {L * 0.45:.1f},5.6 L{L * 0.62:.1f},5.6 Q{L * 0.7:.1f},5.6 {L * 0.7:.1f},1.6" fill="none" stroke="{INK}" stroke-width="2.8"/>'
            f'<path d="M{L * 0.3:.1f},1.2 Q{L * 0.3:.1f},5.6 {L * 0.45:.1f},5.6 L{L * 0.62:.1f},5.6 Q{L * 0.7:.1f},5.6 {L * 0.7:.1f},1.6" fill="none" stroke="#fcc419" stroke-width="1.3"/>'
            + "".join(f'<rect x="{L * f - 1:.1f}" y="-5.2" width="2" height="4" rx="0.6" fill="#ffd43b" stroke="{INK}" stroke-width="0.6"/>' for f in (0.4, 0.48, 0.56))
            # The bell, flaring open, and its rim.
            + f'<path d="M{L - 10:.1f},-1.9 Q{L - 3:.1f},-2.4 {L:.1f},{-r:.1f} L{L:.1f},{r:.1f} Q{L - 3:.1f},2.4 {L - 10:.1f},1.9 Z" fill="#ffd43b" stroke="{INK}" stroke-width="0.9"/>'
            f'<ellipse cx="{L:.1f}" cy="0" rx="1.8" ry="{r:.1f}" fill="{mute}" stroke="{INK}" stroke-width="0.8"/>'
            f'<path d="M{L - 8:.1f},-1.2 Q{L - 3:.1f},-1.6 {L - 1:.1f},{-r * 0.7:.1f}" fill="none" stroke="#fff3bf" stroke-width="0.8" stroke-linecap="round"/>'
            # The mouthpiece: a small cup at the lips.
            '<path d="M-1.6,-2 L1.4,-1.2 L1.4,1.2 L-1.6,2 Z" fill="#e8a40c" stroke="' + INK + '" stroke-width="0.7"/>')
    a = math.radians(angle)
    middle = (mx + math.cos(a) * L * 0.5, my - math.sin(a) * L * 0.5)
    return f'<g transform="translate({mx} {my}) rotate({-angle})">{body}</g>', middle


def magnifier(ex, ey, r, handle_to, eye_ink="#1b1530", tint="#d0ebff"):
    """A magnifying glass held up to an eye at (ex, ey): the rim, the handle down to where the hand
    holds it, and behind the glass the eye, larger."""
    hx, hy = handle_to
    d = math.hypot(hx - ex, hy - ey)
    ux, uy = (hx - ex) / d, (hy - ey) / d
    sx, sy = ex + ux * r, ey + uy * r
    return (f'<path d="M{sx:.2f},{sy:.2f} L{hx:.2f},{hy:.2f}" stroke="{INK}" stroke-width="3.6" stroke-linecap="round"/>'
            f'<path d="M{sx:.2f},{sy:.2f} L{hx:.2f},{hy:.2f}" stroke="#8b5a2b" stroke-width="2.2" stroke-linecap="round"/>'
            f'<circle cx="{ex}" cy="{ey}" r="{r}" fill="#ffffff" stroke="none"/>'
            f'<ellipse cx="{ex}" cy="{ey + 0.3:.2f}" rx="{r * 0.62:.2f}" ry="{r * 0.72:.2f}" fill="#ffffff" stroke="{INK}" stroke-width="0.9"/>'
            f'<circle cx="{ex + r * 0.08:.2f}" cy="{ey + r * 0.12:.2f}" r="{r * 0.4:.2f}" fill="{eye_ink}"/>'
            f'<circle cx="{ex + r * 0.24:.2f}" cy="{ey - r * 0.08:.2f}" r="{r * 0.13:.2f}" fill="#ffffff"/>'
            f'<circle cx="{ex}" cy="{ey}" r="{r}" fill="{tint}" fill-opacity="0.35" stroke="#495057" stroke-width="2.2"/>'
            f'<path d="M{ex - r * 0.62:.2f},{ey - r * 0.3:.2f} Q{ex - r * 0.5:.2f},{ey - r * 0.62:.2f} {ex - r * 0.15:.2f},{ey - r * 0.68:.2f}" fill="none" stroke="#ffffff" stroke-width="1.1" stroke-linecap="round"/>')


def feather_tips(x, y, angles, length, fill, ink, width=3.2):
    """Long feathers fanned out from a wing's end (angles in degrees, 0 = down, positive towards +x)."""
    return "".join(outlined(f"M{x},{y} L{x + math.sin(math.radians(a)) * length:.2f},{y + math.cos(math.radians(a)) * length:.2f}",
                            fill, ink, width, 0.8) for a in angles)
