/*
 * Builds a CharacterDef from a JSON character description and the SVG drawing beside it, and
 * answers lookups on its parts, variants and animations. ParseCharacter checks the format,
 * version, size and drawing name, reads the drawing bytes, then reads parts, animations, and
 * voice, speech and blink settings, and last checks that every named SVG element exists. The order
 * matters: parts come first because tracks, slots, mouth and blink all refer to them by index.
 * Each check throws a Failure that ParseCharacter alone catches, turning it into a null result and
 * an error message.
 */
#include "platform/agent/engine/CharacterFile.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSvgRenderer>
#include <algorithm>
#include <functional>

namespace agent::engine {

// Case-insensitive; the first match wins and -1 means none.
int Part::FindVariant(const QString& name) const {
    for (size_t i = 0; i < variants.size(); ++i)
        if (variants[i].name.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

int Animation::FrameCount() const {
    const int ms = FrameMs();
    // Frames rounded up to cover the whole duration, at least one: 1000 ms at 66 ms per frame
    // gives (1000 + 65) / 66 = 16.
    return std::max(1, (duration + ms - 1) / ms);
}

int Animation::MovingFrame(double covered, qint64 elapsedMs) const {
    // With a stride the animation follows distance, not time: covered / stride is the share of one
    // cycle, scaled to the duration. With stride 40, covered 60 and duration 800 this gives 1200
    // ms; at 50 ms per frame and 16 frames that is frame 24 % 16 = 8.
    const qint64 ms = stride > 0 ? qint64(covered / stride * duration) : elapsedMs;
    return int(std::max<qint64>(0, ms) / FrameMs()) % FrameCount();
}

// Part ids match exactly, unlike variant and animation names.
int CharacterDef::FindPart(const QString& id) const {
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].id == id) return static_cast<int>(i);
    return -1;
}

// Case-insensitive; the first match wins and -1 means none.
int CharacterDef::FindAnimation(const QString& name) const {
    for (size_t i = 0; i < animations.size(); ++i)
        if (animations[i].name.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

QStringList CharacterDef::AnimationNames() const {
    QStringList names;
    for (const auto& a : animations) names << a.name;
    return names;
}

namespace {

// The reason a description is rejected; thrown by Fail and caught only in ParseCharacter.
struct Failure {
    QString why;
};

[[noreturn]] void Fail(const QString& why) { throw Failure{why}; }

QPointF PointOf(const QJsonValue& v, const QString& what) {
    const QJsonArray a = v.toArray();
    // A missing or non-array value becomes an empty array and fails the size check.
    if (a.size() != 2 || !a[0].isDouble() || !a[1].isDouble()) Fail(QStringLiteral("%1 must be a pair of numbers").arg(what));
    return QPointF(a[0].toDouble(), a[1].toDouble());
}

Channel ChannelOf(const QString& name) {
    static const std::pair<const char*, Channel> table[] = {
        {"rotate", Channel::Rotate}, {"x", Channel::X},       {"y", Channel::Y},         {"scale", Channel::Scale},
        {"sx", Channel::ScaleX},     {"sy", Channel::ScaleY}, {"opacity", Channel::Opacity},
    };
    // Channel names match exactly and in lower case.
    for (const auto& [n, c] : table)
        if (name == QLatin1String(n)) return c;
    Fail(QStringLiteral("unknown channel \"%1\"").arg(name));
}

Ease EaseOf(const QString& name) {
    // A track without an ease is smooth.
    if (name.isEmpty() || name == QLatin1String("smooth")) return Ease::Smooth;
    if (name == QLatin1String("linear")) return Ease::Linear;
    if (name == QLatin1String("step")) return Ease::Step;
    Fail(QStringLiteral("unknown ease \"%1\"").arg(name));
}

int PartIndex(const CharacterDef& def, const QString& id, const QString& where) {
    // "root" always means the implicit part 0.
    if (id == QLatin1String("root")) return 0;
    const int i = def.FindPart(id);
    if (i < 0) Fail(QStringLiteral("%1 names an unknown part \"%2\"").arg(where, id));
    return i;
}

void ReadParts(CharacterDef& def, const QJsonObject& root) {
    // Part 0 is an implicit root whose pivot defaults to the bottom centre of the character: (64,
    // 128) for 128x128.
    Part r;
    r.id = QStringLiteral("root");
    r.pivot = root.contains(QLatin1String("root")) ? PointOf(root[QLatin1String("root")].toObject()[QLatin1String("pivot")], QStringLiteral("root pivot"))
                                                   : QPointF(def.size.width() / 2.0, def.size.height());
    def.parts.push_back(r);
    const QJsonArray parts = root[QLatin1String("parts")].toArray();
    if (parts.isEmpty()) Fail(QStringLiteral("the character has no parts"));
    for (const QJsonValue& pv : parts) {
        const QJsonObject o = pv.toObject();
        Part p;
        p.id = o[QLatin1String("id")].toString();
        // A part's index in def.parts is its position in the JSON array plus one, since the root
        // holds index 0; the pivot step relies on this.
        if (p.id.isEmpty() || p.id == QLatin1String("root")) Fail(QStringLiteral("a part has no usable id"));
        if (def.FindPart(p.id) >= 0) Fail(QStringLiteral("the part \"%1\" is listed twice").arg(p.id));
        p.opacity = o[QLatin1String("opacity")].toDouble(1.0);
        def.parts.push_back(p);
    }
    // Parents second: a part may be drawn before its parent (a crest behind the head).
    for (const QJsonValue& pv : parts) {
        const QJsonObject o = pv.toObject();
        const int self = def.FindPart(o[QLatin1String("id")].toString());
        const QString parent = o[QLatin1String("parent")].toString();
        // A part without a parent hangs from the root.
        const int parentIndex = parent.isEmpty() ? 0 : PartIndex(def, parent, QStringLiteral("the part \"%1\"").arg(def.parts[size_t(self)].id));
        // A direct self-parent is caught here; longer loops are caught by the ordering below.
        if (parentIndex == self) Fail(QStringLiteral("the part \"%1\" is its own parent").arg(def.parts[size_t(self)].id));
        def.parts[size_t(self)].parent = parentIndex;
    }
    // Transforms are worked out parents first; a loop of parents has no such order.
    std::vector<int> state(def.parts.size(), 0);
    def.transformOrder.push_back(0);
    state[0] = 2;
    std::function<void(int)> visit = [&](int i) {
        if (state[size_t(i)] == 2) return;
        if (state[size_t(i)] == 1) Fail(QStringLiteral("the parts' parents form a loop at \"%1\"").arg(def.parts[size_t(i)].id));
        state[size_t(i)] = 1;
        visit(def.parts[size_t(i)].parent);
        state[size_t(i)] = 2;
        def.transformOrder.push_back(i);
    };
    // Each part's parent is pushed before the part: if a's parent is b and b's is the root,
    // visiting a visits b, which finds the root done, so b is pushed, then a.
    for (size_t i = 1; i < def.parts.size(); ++i) visit(int(i));
    // A part without a pivot of its own turns about its parent's.
    for (size_t k = 1; k < def.transformOrder.size(); ++k) {
        // Walking transformOrder means a parent's pivot, itself possibly inherited, is already set
        // when a child copies it.
        Part& p = def.parts[size_t(def.transformOrder[k])];
        const QJsonObject o = parts[def.transformOrder[k] - 1].toObject();
        p.pivot = o.contains(QLatin1String("pivot")) ? PointOf(o[QLatin1String("pivot")], p.id + QStringLiteral(" pivot"))
                                                      : def.parts[size_t(p.parent)].pivot;
    }
    // Variants second, because "hides" may name any part.
    for (const QJsonValue& pv : parts) {
        const QJsonObject o = pv.toObject();
        Part& p = def.parts[static_cast<size_t>(def.FindPart(o[QLatin1String("id")].toString()))];
        const QJsonObject variants = o[QLatin1String("variants")].toObject();
        for (auto it = variants.begin(); it != variants.end(); ++it) {
            Variant v;
            v.name = it.key();
            // A string value is just the element name; an object gives the element and the parts
            // it hides.
            if (it.value().isString()) {
                v.element = it.value().toString();
            } else {
                const QJsonObject vo = it.value().toObject();
                v.element = vo[QLatin1String("element")].toString();
                for (const QJsonValue& h : vo[QLatin1String("hides")].toArray())
                    v.hides.push_back(PartIndex(def, h.toString(), QStringLiteral("the variant \"%1\"").arg(v.name)));
            }
            if (v.element.isEmpty()) Fail(QStringLiteral("the variant \"%1\" of \"%2\" names no element").arg(v.name, p.id));
            p.variants.push_back(v);
        }
        if (!p.variants.empty()) {
            const QString def_ = o[QLatin1String("default")].toString();
            // Without a default the variant first in the object's iteration order is used; a named
            // default that does not exist fails.
            p.defaultVariant = def_.isEmpty() ? 0 : p.FindVariant(def_);
            if (p.defaultVariant < 0) Fail(QStringLiteral("the part \"%1\" has no variant \"%2\"").arg(p.id, def_));
        }
    }
}

int VariantIndex(const CharacterDef& def, int part, const QString& name, const QString& where) {
    const int v = def.parts[static_cast<size_t>(part)].FindVariant(name);
    if (v < 0) Fail(QStringLiteral("%1: the part \"%2\" has no variant \"%3\"").arg(where, def.parts[static_cast<size_t>(part)].id, name));
    return v;
}

void ReadAnimations(CharacterDef& def, const QJsonObject& root) {
    for (const QJsonValue& av : root[QLatin1String("animations")].toArray()) {
        const QJsonObject o = av.toObject();
        Animation a;
        a.name = o[QLatin1String("name")].toString();
        if (a.name.isEmpty()) Fail(QStringLiteral("an animation has no name"));
        if (def.FindAnimation(a.name) >= 0) Fail(QStringLiteral("the animation \"%1\" is listed twice").arg(a.name));
        a.duration = o[QLatin1String("duration")].toInt();
        if (a.duration <= 0) Fail(QStringLiteral("the animation \"%1\" has no duration").arg(a.name));
        // Frame rate defaults to 15 and is held to 1..60; a negative stride becomes 0, which makes
        // MovingFrame follow time.
        a.fps = std::clamp(o[QLatin1String("fps")].toInt(15), 1, 60);
        a.loop = o[QLatin1String("loop")].toBool(false);
        a.rest = o[QLatin1String("rest")].toString();
        a.stride = std::max(0.0, o[QLatin1String("stride")].toDouble(0));
        const QString where = QStringLiteral("the animation \"%1\"").arg(a.name);
        for (const QJsonValue& tv : o[QLatin1String("tracks")].toArray()) {
            const QJsonObject t = tv.toObject();
            Track tr;
            tr.part = PartIndex(def, t[QLatin1String("part")].toString(), where);
            tr.channel = ChannelOf(t[QLatin1String("channel")].toString());
            tr.ease = EaseOf(t[QLatin1String("ease")].toString());
            for (const QJsonValue& kv : t[QLatin1String("keys")].toArray()) {
                const QJsonArray k = kv.toArray();
                // A key is [time, value]; the time is read as an integer.
                if (k.size() != 2 || !k[0].isDouble() || !k[1].isDouble()) Fail(where + QStringLiteral(" has a malformed key"));
                tr.keys.push_back(Key{k[0].toInt(), k[1].toDouble()});
            }
            if (tr.keys.empty()) Fail(where + QStringLiteral(" has a track without keys"));
            // A stable sort keeps keys with equal times in file order.
            std::stable_sort(tr.keys.begin(), tr.keys.end(), [](const Key& x, const Key& y) { return x.t < y.t; });
            a.tracks.push_back(std::move(tr));
        }
        for (const QJsonValue& sv : o[QLatin1String("slots")].toArray()) {
            const QJsonObject s = sv.toObject();
            SlotTrack st;
            st.part = PartIndex(def, s[QLatin1String("part")].toString(), where);
            // Slot tracks switch variants, so the part must have some.
            if (def.parts[static_cast<size_t>(st.part)].variants.empty())
                Fail(where + QStringLiteral(" switches the part \"%1\", which has no variants").arg(def.parts[static_cast<size_t>(st.part)].id));
            for (const QJsonValue& kv : s[QLatin1String("keys")].toArray()) {
                const QJsonArray k = kv.toArray();
                if (k.size() != 2 || !k[0].isDouble() || !k[1].isString()) Fail(where + QStringLiteral(" has a malformed slot key"));
                // A slot key is [time, variant name], stored as the variant's index.
                st.keys.push_back(SlotKey{k[0].toInt(), VariantIndex(def, st.part, k[1].toString(), where)});
            }
            if (st.keys.empty()) Fail(where + QStringLiteral(" has a slot track without keys"));
            std::stable_sort(st.keys.begin(), st.keys.end(), [](const SlotKey& x, const SlotKey& y) { return x.t < y.t; });
            a.switches.push_back(std::move(st));
        }
        def.animations.push_back(std::move(a));
    }
    // Rest animations are checked only after all are read, so one may name an animation listed
    // later.
    for (const Animation& a : def.animations)
        if (!a.rest.isEmpty() && def.FindAnimation(a.rest) < 0)
            Fail(QStringLiteral("the animation \"%1\" rests in the unknown animation \"%2\"").arg(a.name, a.rest));
}

void ReadSpeechAndBlink(CharacterDef& def, const QJsonObject& root) {
    const QJsonObject voice = root[QLatin1String("voice")].toObject();
    // Voice defaults: name "en", rate 160 held to 80..450, pitch and range 50 held to 0..100.
    def.voice.name = voice[QLatin1String("name")].toString(QStringLiteral("en"));
    def.voice.rate = std::clamp(voice[QLatin1String("rate")].toInt(160), 80, 450);
    def.voice.pitch = std::clamp(voice[QLatin1String("pitch")].toInt(50), 0, 100);
    def.voice.range = std::clamp(voice[QLatin1String("range")].toInt(50), 0, 100);

    const QJsonObject speech = root[QLatin1String("speech")].toObject();
    // The mouth is optional; when given it needs at least two levels, each a variant of the mouth
    // part.
    if (speech.contains(QLatin1String("mouth"))) {
        def.mouthPart = PartIndex(def, speech[QLatin1String("mouth")].toString(), QStringLiteral("speech"));
        for (const QJsonValue& l : speech[QLatin1String("levels")].toArray())
            def.mouthLevels.push_back(VariantIndex(def, def.mouthPart, l.toString(), QStringLiteral("speech")));
        if (def.mouthLevels.size() < 2) Fail(QStringLiteral("speech needs at least two mouth levels"));
    }
    const QJsonObject blink = root[QLatin1String("blink")].toObject();
    if (blink.contains(QLatin1String("part"))) {
        def.blink.part = PartIndex(def, blink[QLatin1String("part")].toString(), QStringLiteral("blink"));
        def.blink.variant = VariantIndex(def, def.blink.part, blink[QLatin1String("variant")].toString(), QStringLiteral("blink"));
        const QJsonArray every = blink[QLatin1String("every")].toArray();
        // Blink intervals change only when a pair is given: the shortest is at least 200 ms and
        // the longest not below the shortest.
        if (every.size() == 2) {
            def.blink.minEvery = std::max(200, every[0].toInt());
            def.blink.maxEvery = std::max(def.blink.minEvery, every[1].toInt());
        }
        // Blink length defaults to 150 ms and is held to 30..1000.
        def.blink.duration = std::clamp(blink[QLatin1String("duration")].toInt(150), 30, 1000);
    }
}

void CheckDrawing(const CharacterDef& def) {
    QSvgRenderer svg(def.drawing);
    if (!svg.isValid()) Fail(QStringLiteral("the drawing %1 cannot be read").arg(QFileInfo(def.drawingPath).fileName()));
    // The root is skipped; a part without variants is drawn by the element named by its id, a part
    // with variants by each variant's element.
    for (size_t i = 1; i < def.parts.size(); ++i) {
        const Part& p = def.parts[i];
        if (p.variants.empty()) {
            if (!svg.elementExists(p.id)) Fail(QStringLiteral("the drawing has no element \"%1\"").arg(p.id));
        } else {
            for (const Variant& v : p.variants)
                if (!svg.elementExists(v.element)) Fail(QStringLiteral("the drawing has no element \"%1\"").arg(v.element));
        }
    }
}

}  // namespace

// On any rejection returns null and, when error is not null, stores the reason there.
CharacterDefPtr ParseCharacter(const QByteArray& json, const QString& baseFolder, QString* error) {
    try {
        QJsonParseError pe;
        const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
        if (doc.isNull()) Fail(QStringLiteral("it is not a character description (%1)").arg(pe.errorString()));
        const QJsonObject root = doc.object();
        if (root[QLatin1String("format")].toString() != QLatin1String("Glimmerword character"))
            Fail(QStringLiteral("it is not a Glimmerword character file"));
        if (root[QLatin1String("version")].toInt() != 1) Fail(QStringLiteral("its version is not supported"));
        auto def = std::make_shared<CharacterDef>();
        def->name = root[QLatin1String("name")].toString();
        // Size defaults to 128x128 and must lie within 1..4096 on each side.
        def->size = QSize(root[QLatin1String("width")].toInt(128), root[QLatin1String("height")].toInt(128));
        if (def->size.width() <= 0 || def->size.height() <= 0 || def->size.width() > 4096 || def->size.height() > 4096)
            Fail(QStringLiteral("its size is not usable"));
        const QString drawing = root[QLatin1String("drawing")].toString();
        // The drawing must be a plain file name inside the base folder: no path separators and no
        // leading dot.
        if (drawing.isEmpty() || drawing.contains(QLatin1Char('/')) || drawing.contains(QLatin1Char('\\')) || drawing.startsWith(QLatin1Char('.')))
            Fail(QStringLiteral("it names no usable drawing"));
        // The drawing sits beside the file; its name matches without regard to case.
        QString drawingPath = QDir(baseFolder).filePath(drawing);
        if (!QFileInfo::exists(drawingPath)) {
            const QStringList entries = QDir(baseFolder).entryList(QDir::Files);
            // If several entries match without regard to case, the last one listed wins.
            for (const QString& e : entries)
                if (e.compare(drawing, Qt::CaseInsensitive) == 0) drawingPath = QDir(baseFolder).filePath(e);
        }
        QFile f(drawingPath);
        if (!f.open(QIODevice::ReadOnly)) Fail(QStringLiteral("its drawing %1 cannot be opened").arg(drawing));
        def->drawingPath = drawingPath;
        def->drawing = f.readAll();
        const QJsonArray anchor = root[QLatin1String("balloonAnchor")].toArray();
        // The anchor defaults to the top centre of the character.
        def->balloonAnchor = anchor.size() == 2 ? QPointF(anchor[0].toDouble(), anchor[1].toDouble())
                                                : QPointF(def->size.width() / 2.0, 0);
        const QJsonArray home = root[QLatin1String("home")].toArray();
        // Each home coordinate is held to 0..1; without a pair the default stays.
        if (home.size() == 2) def->home = QPointF(std::clamp(home[0].toDouble(), 0.0, 1.0), std::clamp(home[1].toDouble(), 0.0, 1.0));
        ReadParts(*def, root);
        ReadAnimations(*def, root);
        ReadSpeechAndBlink(*def, root);
        CheckDrawing(*def);
        return def;
    } catch (const Failure& f) {
        if (error) *error = f.why;
        return nullptr;
    }
}

// The drawing is looked for in the file's own folder.
CharacterDefPtr LoadCharacterFile(const QString& path, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("the file cannot be opened");
        return nullptr;
    }
    const QByteArray bytes = f.readAll();
    return ParseCharacter(bytes, QFileInfo(path).absolutePath(), error);
}

}  // namespace agent::engine
