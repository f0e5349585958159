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
from motion import Cast  # noqa: E402
import anims_rest, anims_moods, anims_gestures, anims_props  # noqa: E402

VOICES = {
    # Merlin: an older, lower voice in British English ("en"); Genie: a warm middle voice; Peedy:
    # quick and higher. Names and variants must be ones espeak-ng installs (1.51 has no "en-gb").
    "Merlin": {"name": "en+m1", "rate": 150, "pitch": 32, "range": 45},
    "Genie": {"name": "en-us+m3", "rate": 165, "pitch": 48, "range": 60},
    "Peedy": {"name": "en-us+m2", "rate": 185, "pitch": 78, "range": 75},
}


# Where each first stands, as fractions of the screen's free area.
HOMES = {"Merlin": [0.55, 0.32], "Genie": [0.75, 0.22], "Peedy": [0.38, 0.3]}


def animations(who, an):
    c = Cast(who, an)
    return anims_rest.animations(c) + anims_moods.animations(c) + anims_gestures.animations(c) + anims_props.animations(c)


# The arms' poses besides hanging down (the drawing has each for both arms).
ARM_POSES = ("chin", "palm", "open", "point", "hold", "trumpet", "peer")


def part_list(who, an):
    merlin, genie, peedy = who == "Merlin", who == "Genie", who == "Peedy"
    P = lambda name: list(an[name])
    parts = [{"id": "figure", "pivot": P("figure")},
             {"id": "shadow", "parent": "figure", "pivot": P("shadow")}]
    if genie:
        parts.append({"id": "smoke", "parent": "figure", "pivot": P("back")})
    if peedy:
        parts.append({"id": "tail", "parent": "figure", "pivot": P("back")})
    if merlin:
        # His feet step on their own when he walks, each about its heel.
        for side in ("left", "right"):
            parts.append({"id": "foot_" + side, "parent": "figure", "pivot": P("foot_" + side)})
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
    # The trumpet's mouthpiece goes under the lips (beak, moustache).
    parts.append({"id": "trumpet", "parent": "head", "opacity": 0})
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
    # The book goes under the hands that hold it.
    parts.append({"id": "book", "parent": "body", "opacity": 0})
    for side in ("left", "right"):
        arm = "arm_" + side
        parts.append({"id": arm, "parent": "body", "pivot": P("shoulder_" + side[0]), "default": "down",
                      "variants": dict([("down", arm)] + [(v, arm + "_" + v) for v in ARM_POSES])})
    if merlin:
        parts.append({"id": "wand", "parent": "arm_right", "opacity": 0})
    parts.append({"id": "magnifier", "parent": "arm_right", "opacity": 0})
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
