/*
 * Paints the screens' own pictures with QPainter. StarPath builds a star outline, and Star and
 * SplashPicture paint pixmaps that reuse it. Every shape is sized as a fraction of the requested
 * size, so each picture scales with the size asked for.
 */
#include "shell/Artwork.h"
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace Artwork {

QPainterPath StarPath(QPointF centre, double outer, double inner) {
    QPainterPath path;
    // Vertices alternate between outer and inner radius, pi/5 (36 degrees) apart, starting at -90
    // degrees so point 0 is straight up; for example i = 1 is an inner corner at -54 degrees, and
    // ten vertices give five points.
    for (int i = 0; i < 10; ++i) {
        const double r = (i % 2 == 0) ? outer : inner;
        const double a = -M_PI / 2 + i * M_PI / 5;
        const QPointF p(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
        if (i == 0) path.moveTo(p);
        else path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

QPixmap Star(const QSize& size) {
    QPixmap pm(size);
    // A transparent fill leaves only the glow and the star covering the pixmap.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(size.width() / 2.0, size.height() / 2.0);
    // The radius fits the shorter side, so a 200 x 100 size gives r = 50 and the glow stays round
    // inside the pixmap.
    const double r = std::min(size.width(), size.height()) / 2.0;
    // The glow fades from half-opaque at the centre to fully transparent at radius r, so it has no
    // hard edge.
    QRadialGradient glow(c, r);
    glow.setColorAt(0, QColor(255, 240, 150, 200));
    glow.setColorAt(1, QColor(255, 240, 150, 0));
    p.setBrush(glow);
    p.setPen(Qt::NoPen);
    p.drawEllipse(c, r, r);
    QLinearGradient gold(0, 0, 0, size.height());
    gold.setColorAt(0, QColor(255, 230, 80));
    gold.setColorAt(1, QColor(235, 160, 20));
    p.setBrush(gold);
    p.setPen(QPen(QColor(170, 100, 0), 2));
    // Points reach 0.85 r and inner corners 0.36 r, so the star sits inside the glow with a margin
    // for the 2-pixel outline.
    p.drawPath(StarPath(c, r * 0.85, r * 0.36));
    return pm;
}

QPixmap SplashPicture(const QSize& size) {
    // There is no transparent fill because the sky gradient covers the whole rectangle first.
    QPixmap pm(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(20, 30, 110));
    sky.setColorAt(1, QColor(90, 60, 170));
    p.fillRect(pm.rect(), sky);
    // Stars.
    const QPointF stars[] = {{0.15, 0.15}, {0.8, 0.12}, {0.55, 0.25}, {0.3, 0.4}, {0.88, 0.45}, {0.1, 0.55}};
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 245, 180));
    for (const QPointF& s : stars)
        p.drawPath(StarPath(QPointF(s.x() * size.width(), s.y() * size.height()), size.width() * 0.045, size.width() * 0.02));
    // An open book.
    const double w = size.width(), h = size.height();
    // The two pages mirror each other about x = 0.5 w and share the spine points at 0.72 h and
    // 0.95 h.
    QPainterPath left, right;
    left.moveTo(w * 0.5, h * 0.72);
    left.cubicTo(w * 0.38, h * 0.64, w * 0.22, h * 0.64, w * 0.1, h * 0.68);
    left.lineTo(w * 0.1, h * 0.92);
    left.cubicTo(w * 0.22, h * 0.88, w * 0.38, h * 0.88, w * 0.5, h * 0.95);
    left.closeSubpath();
    right.moveTo(w * 0.5, h * 0.72);
    right.cubicTo(w * 0.62, h * 0.64, w * 0.78, h * 0.64, w * 0.9, h * 0.68);
    right.lineTo(w * 0.9, h * 0.92);
    right.cubicTo(w * 0.78, h * 0.88, w * 0.62, h * 0.88, w * 0.5, h * 0.95);
    right.closeSubpath();
    p.setPen(QPen(QColor(120, 60, 20), 2));
    p.setBrush(QColor(255, 252, 240));
    p.drawPath(left);
    p.drawPath(right);
    p.setPen(QPen(QColor(180, 170, 150), 1));
    for (int i = 1; i <= 3; ++i) {
        // The text lines fall at 0.77, 0.82 and 0.87 of the height, each dropping 0.01 h toward
        // the spine.
        const double y = h * (0.72 + i * 0.05);
        p.drawLine(QPointF(w * 0.16, y), QPointF(w * 0.44, y + h * 0.01));
        p.drawLine(QPointF(w * 0.56, y + h * 0.01), QPointF(w * 0.84, y));
    }
    // A big star rising from the book.
    p.setPen(QPen(QColor(170, 100, 0), 1.5));
    p.setBrush(QColor(255, 215, 60));
    // The big star is centred at 0.42 h, above the spine, with radii taken from the width like the
    // small stars.
    p.drawPath(StarPath(QPointF(w * 0.5, h * 0.42), w * 0.17, w * 0.07));
    return pm;
}

}  // namespace Artwork
