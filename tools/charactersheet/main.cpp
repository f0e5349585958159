// Contact sheet of a character: one row per animation, frames spread evenly over its length,
// each frame on a light checkerboard so transparent edges show.
//
// It also draws every frame of every animation at the character's natural size and checks that
// the drawing keeps clear of the frame's edge (a pose that reaches it is cut off on screen): it
// names each such frame with the edges it reaches (top, bottom, left, right) and ends with
// "frames touching the edge: N". Sheet frames that touch
// are marked with a red border.

#include "platform/agent/engine/CharacterFile.h"
#include "platform/agent/engine/FrameRenderer.h"
#include "platform/agent/engine/Pose.h"
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <cstdio>

using namespace agent::engine;

namespace {

constexpr int kEdgeMargin = 2;

// The edges (t, b, l, r) that drawn pixels come within the margin of; empty when none.
QString EdgesTouched(const QImage& image) {
    const int w = image.width();
    const int h = image.height();
    bool top = false, bottom = false, left = false, right = false;
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if (qAlpha(line[x]) == 0) continue;
            top |= y < kEdgeMargin;
            bottom |= y >= h - kEdgeMargin;
            left |= x < kEdgeMargin;
            right |= x >= w - kEdgeMargin;
        }
    }
    return QString::fromLatin1(top ? "t" : "") + (bottom ? "b" : "") + (left ? "l" : "") + (right ? "r" : "");
}

// Checks every frame of every animation; prints the ones that touch, with the edges.
int FramesTouchingEdge(const CharacterDef& def, FrameRenderer& renderer) {
    int touching = 0;
    for (const Animation& a : def.animations) {
        QStringList frames;
        for (int f = 0; f < a.FrameCount(); ++f) {
            Pose pose = RestPose(def);
            ApplyAnimation(def, a, f * a.FrameMs(), pose);
            const QString edges = EdgesTouched(renderer.Render(pose, def.size));
            if (edges.isEmpty()) continue;
            ++touching;
            frames << QStringLiteral("%1 (%2)").arg(f * a.FrameMs()).arg(edges);
        }
        if (!frames.isEmpty())
            std::printf("%s: %s touches the edge at %s ms\n", qPrintable(def.name), qPrintable(a.name), qPrintable(frames.join(QStringLiteral(", "))));
    }
    return touching;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: gw-charactersheet CHARACTER.acs OUT.png [frames per row] [frame size]\n");
        return 2;
    }
    QString why;
    CharacterDefPtr def = LoadCharacterFile(QString::fromLocal8Bit(argv[1]), &why);
    if (!def) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(why));
        return 1;
    }
    const int perRow = argc > 3 ? std::max(2, atoi(argv[3])) : 8;
    const int size = argc > 4 ? std::max(32, atoi(argv[4])) : 128;
    const int label = 150;
    const int gap = 4;
    const int rows = int(def->animations.size());
    QImage sheet(label + perRow * (size + gap), rows * (size + gap) + gap, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(250, 250, 252));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    p.setFont(font);
    FrameRenderer renderer(def);
    QImage checker(size, size, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter c(&checker);
        for (int y = 0; y < size; y += 8)
            for (int x = 0; x < size; x += 8) c.fillRect(x, y, 8, 8, ((x + y) / 8) % 2 ? QColor(232, 236, 240) : QColor(246, 248, 250));
    }
    for (int r = 0; r < rows; ++r) {
        const Animation& a = def->animations[size_t(r)];
        const int top = gap + r * (size + gap);
        p.setPen(QColor(40, 40, 60));
        p.drawText(QRect(6, top, label - 10, size), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap,
                   QStringLiteral("%1\n%2 ms%3").arg(a.name).arg(a.duration).arg(a.loop ? QStringLiteral(", loops") : QString()));
        for (int i = 0; i < perRow; ++i) {
            const int ms = perRow == 1 ? 0 : int(double(a.duration - 1) * i / (perRow - 1));
            Pose pose = RestPose(*def);
            ApplyAnimation(*def, a, ms, pose);
            const QPoint at(label + i * (size + gap), top);
            p.drawImage(at, checker);
            p.drawImage(at, renderer.Render(pose, QSize(size, size)));
            if (!EdgesTouched(renderer.Render(pose, def->size)).isEmpty()) {
                p.setPen(QPen(QColor(224, 49, 49), 2));
                p.setBrush(Qt::NoBrush);
                p.drawRect(QRect(at, QSize(size, size)).adjusted(1, 1, -1, -1));
            }
        }
    }
    p.end();
    if (!sheet.save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("frames touching the edge: %d\n", FramesTouchingEdge(*def, renderer));
    return 0;
}
