// Draws the main menu's picture: an open book of letters with a golden star rising out of it,
// under a rainbow in a bright sky. Writes <data folder>/GWicon4.bmp at 114 x 114 pixels and
// <help folder>/glimmerword.png at 64 x 64.
#include "shell/Artwork.h"
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>

namespace {

void DrawPicture(QPainter& p) {
    // Everything on a 114 x 114 canvas.
    QPainterPath tile;
    tile.addRoundedRect(QRectF(1, 1, 112, 112), 16, 16);
    QLinearGradient sky(0, 0, 0, 114);
    sky.setColorAt(0, QColor(90, 170, 255));
    sky.setColorAt(1, QColor(200, 170, 255));
    p.fillPath(tile, sky);
    p.setClipPath(tile);

    // Rainbow.
    const QColor bands[] = {QColor(240, 60, 60), QColor(255, 150, 40), QColor(255, 225, 60),
                            QColor(80, 200, 90), QColor(60, 140, 240), QColor(150, 90, 220)};
    double r = 62;
    for (const QColor& c : bands) {
        p.setPen(QPen(c, 5.2, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(57 - r, 92 - r, 2 * r, 2 * r), 0, 180 * 16);
        r -= 5;
    }

    // Sparkles.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 230));
    const QPointF sparkles[] = {{16, 18}, {98, 14}, {14, 60}, {102, 56}, {30, 38}, {86, 36}};
    for (const QPointF& s : sparkles) p.drawPath(Artwork::StarPath(s, 5, 2));

    // An open book.
    QPainterPath left, right;
    left.moveTo(57, 84);
    left.cubicTo(46, 76, 26, 74, 10, 78);
    left.lineTo(10, 104);
    left.cubicTo(26, 100, 46, 102, 57, 110);
    left.closeSubpath();
    right.moveTo(57, 84);
    right.cubicTo(68, 76, 88, 74, 104, 78);
    right.lineTo(104, 104);
    right.cubicTo(88, 100, 68, 102, 57, 110);
    right.closeSubpath();
    p.setPen(QPen(QColor(150, 40, 90), 2.5));
    p.setBrush(QColor(255, 253, 240));
    p.drawPath(left);
    p.drawPath(right);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(13);
    p.setFont(f);
    p.setPen(QColor(230, 60, 60));
    p.drawText(QRectF(16, 82, 18, 18), Qt::AlignCenter, QStringLiteral("A"));
    p.setPen(QColor(40, 120, 230));
    p.drawText(QRectF(33, 84, 18, 18), Qt::AlignCenter, QStringLiteral("B"));
    p.setPen(QColor(40, 160, 70));
    p.drawText(QRectF(63, 84, 18, 18), Qt::AlignCenter, QStringLiteral("C"));
    p.setPen(QColor(200, 110, 20));
    p.drawText(QRectF(80, 82, 18, 18), Qt::AlignCenter, QStringLiteral("?"));

    // A golden star rising from the book, with a glow.
    const QPointF c(57, 50);
    QRadialGradient glow(c, 36);
    glow.setColorAt(0, QColor(255, 250, 190, 230));
    glow.setColorAt(1, QColor(255, 250, 190, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(c, 36, 36);
    QLinearGradient gold(0, 26, 0, 74);
    gold.setColorAt(0, QColor(255, 238, 90));
    gold.setColorAt(1, QColor(245, 160, 20));
    p.setPen(QPen(QColor(180, 100, 0), 2));
    p.setBrush(gold);
    p.drawPath(Artwork::StarPath(c, 26, 11));
    // A friendly face on the star.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 50, 10));
    p.drawEllipse(QPointF(52, 48), 2.2, 2.8);
    p.drawEllipse(QPointF(62, 48), 2.2, 2.8);
    p.setPen(QPen(QColor(90, 50, 10), 1.8, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(51, 49, 12, 8), 200 * 16, 140 * 16);
    p.setClipping(false);
    p.setPen(QPen(QColor(60, 40, 140), 2));
    p.drawPath(tile);
}

// corners: the colours of the menu's sky behind the picture's top and bottom corners, or none.
QImage Render(int size, QImage::Format format, const QColor& top, const QColor& bottom) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    QLinearGradient corners(0, 0, 0, size);
    corners.setColorAt(0, top);
    corners.setColorAt(1, bottom);
    p.fillRect(image.rect(), corners);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(size / 114.0, size / 114.0);
    DrawPicture(p);
    p.end();
    return image.convertToFormat(format);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <data folder> <help folder>\n", argv[0]);
        return 2;
    }
    // The menu picture is a plain 24-bit bitmap; its corners take the colours of the menu's sky
    // where the picture stands.
    const QImage bmp = Render(114, QImage::Format_RGB888, QColor(124, 192, 255), QColor(148, 204, 255));
    const QImage png = Render(64, QImage::Format_ARGB32, Qt::transparent, Qt::transparent);
    const QString bmpPath = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/GWicon4.bmp");
    const QString pngPath = QString::fromLocal8Bit(argv[2]) + QStringLiteral("/glimmerword.png");
    if (!bmp.save(bmpPath, "BMP") || !png.save(pngPath, "PNG")) {
        std::fprintf(stderr, "could not write the pictures\n");
        return 1;
    }
    return 0;
}
