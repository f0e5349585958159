#pragma once
// Our own character file format: a JSON description that names an SVG drawing with named parts
// and animates those parts with key-frame tracks.
//
// {
//   "format": "Glimmerword character", "version": 1,
//   "name": "Merlin", "width": 128, "height": 128, "drawing": "Merlin.svg",
//   "voice": {"name": "en+m1", "rate": 150, "pitch": 35, "range": 45},
//   "balloonAnchor": [64, 8], "home": [0.55, 0.3],
//   "root": {"pivot": [64, 124]},
//   "parts": [ {"id": "body", "pivot": [64, 110]},
//              {"id": "eyes", "parent": "head", "variants": {"open": "eyes_open",
//                                                            "closed": {"element": "eyes_closed", "hides": ["pupils"]}}},
//              {"id": "wand", "parent": "arm_right", "opacity": 0}, ... ],
//   "speech": {"mouth": "mouth", "levels": ["closed", "small", "open", "wide"]},
//   "blink": {"part": "eyes", "variant": "closed", "every": [2500, 6000], "duration": 150},
//   "animations": [
//     {"name": "Wave", "duration": 1800, "fps": 15, "loop": false, "rest": "Sleep",
//      "tracks": [{"part": "arm_right", "channel": "rotate", "ease": "smooth",
//                  "keys": [[0, 0], [300, -150], [1500, -150], [1800, 0]]}],
//      "slots": [{"part": "mouth", "keys": [[0, "smile"], [1700, "closed"]]}]}
//   ]
// }
//
// Parts are listed in drawing order (a part may draw behind its parent); "root" is the implicit
// parent of every part that names none. Channels:
// rotate (degrees, clockwise), x, y (offsets in natural pixels), scale, sx, sy, opacity.
// A moving loop may give its "stride": how far (in natural pixels) one loop carries the character.
// While it moves, the loop then follows the ground covered instead of the clock, so feet stay
// planted (and wings beat in step) at any speed.

#include <QByteArray>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace agent::engine {

enum class Channel { Rotate, X, Y, Scale, ScaleX, ScaleY, Opacity };
enum class Ease { Smooth, Linear, Step };

struct Key {
    int t = 0;
    double v = 0;
};

struct Track {
    int part = 0;
    Channel channel = Channel::Rotate;
    Ease ease = Ease::Smooth;
    std::vector<Key> keys;  // sorted by time
};

struct SlotKey {
    int t = 0;
    int variant = 0;
};

struct SlotTrack {
    int part = 0;
    std::vector<SlotKey> keys;  // sorted by time
};

struct Variant {
    QString name;
    QString element;        // id of the drawing's element
    std::vector<int> hides;  // parts not drawn while this variant shows
};

struct Part {
    QString id;
    int parent = -1;  // -1 only for the root (index 0)
    QPointF pivot;
    double opacity = 1.0;
    // The part draws one of its variants; a part without variants draws the element of its own id.
    std::vector<Variant> variants;
    int defaultVariant = 0;
    int FindVariant(const QString& name) const;  // -1 when unknown
};

struct Animation {
    QString name;
    int duration = 0;  // ms
    int fps = 15;
    bool loop = false;
    QString rest;  // the idle animation that follows it, until the next action ("" = the usual idle)
    double stride = 0;  // natural pixels one loop covers when it moves the character; 0: it follows the clock
    std::vector<Track> tracks;
    std::vector<SlotTrack> switches;  // variant changes (the file calls them "slots")
    int FrameCount() const;
    int FrameMs() const { return 1000 / (fps > 0 ? fps : 15); }
    // The frame of a moving loop once a move has covered 'covered' natural pixels in 'elapsedMs':
    // by the ground with a stride, by the clock without one.
    int MovingFrame(double covered, qint64 elapsedMs) const;
};

struct VoiceSpec {
    QString name = QStringLiteral("en");
    int rate = 160;   // words per minute
    int pitch = 50;   // 0..100
    int range = 50;   // 0..100
};

struct Blink {
    int part = -1;
    int variant = -1;
    int minEvery = 2500;
    int maxEvery = 6000;
    int duration = 150;
};

struct CharacterDef {
    QString name;
    QSize size;  // natural size in pixels
    QString drawingPath;
    QByteArray drawing;  // the SVG document
    VoiceSpec voice;
    QPointF balloonAnchor;
    QPointF home{0.5, 0.4};  // where it first stands, as fractions of the screen's free area
    std::vector<Part> parts;  // parts[0] is the root; drawing order
    std::vector<int> transformOrder;  // every part after its parent
    std::vector<Animation> animations;
    int mouthPart = -1;
    std::vector<int> mouthLevels;  // variants of the mouth part from silent to loudest
    Blink blink;

    int FindPart(const QString& id) const;
    // Animation names match without regard to case; -1 when unknown.
    int FindAnimation(const QString& name) const;
    QStringList AnimationNames() const;
};

using CharacterDefPtr = std::shared_ptr<const CharacterDef>;

// Reads and checks a character file and its drawing; on failure returns null and says why.
CharacterDefPtr LoadCharacterFile(const QString& path, QString* error);
// The same from bytes already read (the drawing is found relative to baseFolder).
CharacterDefPtr ParseCharacter(const QByteArray& json, const QString& baseFolder, QString* error);

}  // namespace agent::engine
