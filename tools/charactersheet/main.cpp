// Contact sheet of a character: one row per animation, frames spread evenly over its length,
// each frame on a light checkerboard so transparent edges show.

#include "platform/agent/engine/CharacterFile.h"
#include "platform/agent/engine/FrameRenderer.h"
#include "platform/agent/engine/Pose.h"
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

using namespace agent::engine;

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
        }
    }
    p.end();
    if (!sheet.save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
