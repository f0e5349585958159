/*
 * Paints the two still layers of the fireworks film at its fixed size. Sky returns an opaque sky
 * with a moon and passes back star positions through the vector. Foreground returns a transparent
 * image of hills, a castle, houses and trees. Both draw from the caller's Rng: Sky takes 420
 * values and Foreground 28. Changing the order of the calls, or how many draws either makes,
 * therefore changes what both produce.
 */
#include "Scenery.h"
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace fireworks {

// The night: a deep sky, stars, a crescent moon.
QImage Sky(Rng& rng, QVector<QVector3D>& stars) {
    QImage sky(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&sky);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, kHeight);
    g.setColorAt(0.0, QColor(4, 6, 22));
    g.setColorAt(0.55, QColor(14, 16, 52));
    g.setColorAt(0.85, QColor(40, 28, 78));
    g.setColorAt(1.0, QColor(60, 36, 86));
    p.fillRect(sky.rect(), g);
    // Stars are only recorded, not painted: x and y are in pixels, y stays within the top 72% of
    // the height, and z holds a phase in [0, 2π).
    for (int i = 0; i < 140; ++i) {
        // The draws go twinkle, then y, then x for each star; reordering them moves every star.
        const double twinkle = rng.Range(0, 2 * kPi);
        const double y = rng.Range(0, kHeight * 0.72);
        const double x = rng.Range(0, kWidth);
        stars.append(QVector3D(static_cast<float>(x), static_cast<float>(y), static_cast<float>(twinkle)));
    }
    // The moon: a pale disc with the sky's colour biting out of it.
    const QPointF moon(566, 66);
    QRadialGradient glow(moon, 60);
    glow.setColorAt(0, QColor(255, 250, 200, 70));
    glow.setColorAt(1, QColor(255, 250, 200, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(moon, 60, 60);
    QPainterPath disc, bite;
    disc.addEllipse(moon, 22, 22);
    bite.addEllipse(moon + QPointF(10, -6), 20, 20);
    // Subtracting a 20 px disc set 10 right and 6 up from the 22 px disc leaves a crescent lit on
    // its lower left.
    p.fillPath(disc.subtracted(bite), QColor(255, 248, 205));
    return sky;
}

// The hill with a castle and a little town, black against the sky, with lit windows.
QImage Foreground(Rng& rng) {
    QImage img(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    // Left transparent so the sky shows through above the silhouettes.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor dark(6, 6, 18);
    const QColor far(16, 14, 40);
    QPainterPath back;
    back.moveTo(0, 420);
    back.cubicTo(120, 385, 220, 410, 330, 398);
    back.cubicTo(450, 384, 540, 395, 640, 380);
    back.lineTo(640, 480);
    back.lineTo(0, 480);
    // The far ridge is painted first, in a lighter tone, so the near hill covers its lower part.
    p.fillPath(back, far);
    QPainterPath hill;
    hill.moveTo(0, 455);
    hill.cubicTo(90, 430, 170, 425, 250, 440);
    hill.cubicTo(330, 455, 420, 420, 520, 418);
    hill.cubicTo(580, 417, 620, 430, 640, 436);
    hill.lineTo(640, 480);
    hill.lineTo(0, 480);
    p.fillPath(hill, dark);
    // The castle on the right-hand hill.
    p.setBrush(dark);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(470, 372, 92, 50));
    for (double x : {462.0, 548.0}) {
        p.drawRect(QRectF(x, 340, 22, 82));
        QPolygonF roof;
        roof << QPointF(x - 4, 342) << QPointF(x + 11, 308) << QPointF(x + 26, 342);
        p.drawPolygon(roof);
    }
    p.drawRect(QRectF(503, 350, 26, 30));
    QPolygonF keep;
    keep << QPointF(498, 352) << QPointF(516, 318) << QPointF(534, 352);
    p.drawPolygon(keep);
    // Six 8 px blocks rising above the wall's top at y 372.
    for (int i = 0; i < 6; ++i) p.drawRect(QRectF(472 + i * 15, 366, 8, 8));
    // A flag on the keep.
    p.setPen(QPen(dark, 1.5));
    p.drawLine(QPointF(516, 318), QPointF(516, 300));
    p.setPen(Qt::NoPen);
    QPolygonF flag;
    flag << QPointF(516, 300) << QPointF(530, 304) << QPointF(516, 308);
    p.drawPolygon(flag);
    // Houses on the left.
    for (int i = 0; i < 7; ++i) {
        const double x = 20 + i * 38 + rng.Range(-6, 6);
        const double w = rng.Range(24, 32);
        // The base falls along the hill: x = 20 gives 460.4, x = 248 gives about 442.
        const double base = 462 - 0.08 * x;
        const double h = rng.Range(18, 28);
        p.setBrush(dark);
        // The body reaches 30 px below the base so it sinks into the hill with no gap.
        p.drawRect(QRectF(x, base - h, w, h + 30));
        QPolygonF roof;
        roof << QPointF(x - 3, base - h) << QPointF(x + w / 2, base - h - 13) << QPointF(x + w + 3, base - h);
        p.drawPolygon(roof);
        // Unit is drawn for every house, lit or not, so the number of draws stays fixed; about 80%
        // get a window.
        if (rng.Unit() < 0.8) {
            p.setBrush(QColor(255, 200, 90));
            p.drawRect(QRectF(x + w * 0.3, base - h + 6, 5, 6));
        }
    }
    // Warm windows in the castle.
    p.setBrush(QColor(255, 196, 80));
    for (QRectF r : {QRectF(470, 356, 5, 8), QRectF(556, 358, 5, 8), QRectF(513, 362, 6, 9), QRectF(490, 392, 5, 7),
                     QRectF(540, 394, 5, 7)})
        p.drawRect(r);
    // A few trees.
    for (double x : {300.0, 318.0, 405.0, 612.0}) {
        // Trees left of x 400 stand on the lower slope, the rest higher up.
        const double base = x < 400 ? 446 : 428;
        QPolygonF tree;
        tree << QPointF(x - 9, base) << QPointF(x, base - 30) << QPointF(x + 9, base);
        p.setBrush(dark);
        p.drawPolygon(tree);
    }
    return img;
}

}  // namespace fireworks
