/*
 * Draws the game form's backdrop, star ribbon and button pictures with QPainter, from shapes and
 * gradients only. Every size is a fraction of the widget's width and height or of a picture's
 * side, so the same drawing fits any size. The square pictures share one maker that gives a
 * transparent, antialiased pixmap and a round badge for their background; ImageList just holds
 * pictures and hands them out by a number from 1.
 */
#include "game/GameWidgets.h"
#include "shell/Artwork.h"
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <cstdint>
#include <functional>

namespace game {
namespace {

// A puff of four overlapping white ellipses around cx, cy, all scaled by r, with a little
// transparency so the sky shows through.
void Cloud(QPainter& p, double cx, double cy, double r) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 225));
    p.drawEllipse(QPointF(cx, cy), r * 1.1, r * 0.75);
    p.drawEllipse(QPointF(cx - r * 1.0, cy + r * 0.2), r * 0.8, r * 0.55);
    p.drawEllipse(QPointF(cx + r * 1.05, cy + r * 0.15), r * 0.85, r * 0.6);
    p.drawEllipse(QPointF(cx + r * 0.3, cy - r * 0.45), r * 0.7, r * 0.6);
}

// The path starts at the bottom left, runs along a sine ridge of 49 points over the full width
// (1.3 waves, since 2.6π is swept), and closes back through the bottom right, so filling it covers
// everything below the ridge.
QPainterPath Hill(double w, double h, double top, double bump, double phase) {
    QPainterPath path;
    path.moveTo(0, h);
    path.lineTo(0, top);
    const int steps = 48;
    for (int i = 0; i <= steps; ++i) {
        const double x = w * i / steps;
        const double y = top - bump * std::sin(phase + 2.6 * M_PI * i / steps);
        path.lineTo(x, y);
    }
    path.lineTo(w, h);
    path.closeSubpath();
    return path;
}

// A square transparent picture painted by `paint` with the side length as its scale.
QPixmap Picture(int size, const std::function<void(QPainter&, double)>& paint) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p, size);
    return pm;
}

// The gradient's light centre sits up and to the left of the middle, as if lit from there. The
// outline is s/22 wide but never under 1, so a 44-pixel badge gets a 2-pixel rim; the circle is
// inset by 6% so the rim stays inside the picture.
void RoundBadge(QPainter& p, double s, const QColor& colour) {
    QRadialGradient g(QPointF(s * 0.38, s * 0.32), s * 0.62);
    g.setColorAt(0, colour.lighter(160));
    g.setColorAt(1, colour.darker(110));
    p.setBrush(g);
    p.setPen(QPen(colour.darker(170), std::max(1.0, s / 22)));
    p.drawEllipse(QRectF(s * 0.06, s * 0.06, s * 0.88, s * 0.88));
}

}  // namespace

Backdrop::Backdrop(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Picture1"));
    setProperty("vbType", QStringLiteral("PictureBox"));
    // The sky fill below covers the whole widget, so Qt need not clear it before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Backdrop::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const double h = height();
    QLinearGradient sky(0, 0, 0, h * 0.7);
    sky.setColorAt(0, QColor(70, 160, 240));
    sky.setColorAt(1, QColor(200, 236, 255));
    p.fillRect(rect(), sky);

    // A warm sun behind the clouds.
    QRadialGradient sun(QPointF(w * 0.50, h * 0.17), h * 0.11);
    sun.setColorAt(0, QColor(255, 245, 160));
    sun.setColorAt(0.6, QColor(255, 220, 90));
    sun.setColorAt(1, QColor(255, 220, 90, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sun);
    p.drawEllipse(QPointF(w * 0.50, h * 0.17), h * 0.11, h * 0.11);

    Cloud(p, w * 0.10, h * 0.20, h * 0.045);
    Cloud(p, w * 0.36, h * 0.27, h * 0.035);
    Cloud(p, w * 0.64, h * 0.13, h * 0.03);

    p.setBrush(QColor(140, 210, 110));
    p.drawPath(Hill(w, h, h * 0.50, h * 0.035, 0.4));
    p.setBrush(QColor(92, 180, 80));
    p.drawPath(Hill(w, h, h * 0.60, h * 0.03, 2.1));

    // Little flowers in the near grass.
    const QColor petals[] = {QColor(255, 120, 160), QColor(255, 230, 90), QColor(255, 255, 255), QColor(190, 140, 255)};
    // Scattered without a pattern the eye would catch, and the same on every paint.
    uint32_t seed = 20240611u;
    const auto next = [&seed] {
        // A linear congruential step; its top 24 bits divided by 2^24 give a number from 0 up to,
        // not including, 1.
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / 16777216.0;
    };
    for (int i = 0; i < 26; ++i) {
        const double x = w * next();
        // The flowers keep to the near grass, from 64% to 98% of the height.
        const double y = h * (0.64 + 0.34 * next());
        const double r = h * 0.006;
        p.setBrush(petals[i % 4]);
        // Five petals, 72 degrees apart, at a distance r from the centre, with a yellow heart
        // drawn over them.
        for (int k = 0; k < 5; ++k) {
            const double a = k * 2 * M_PI / 5;
            p.drawEllipse(QPointF(x + r * std::cos(a), y + r * std::sin(a)), r * 0.8, r * 0.8);
        }
        p.setBrush(QColor(255, 200, 40));
        p.drawEllipse(QPointF(x, y), r * 0.6, r * 0.6);
    }
}

StarRibbon::StarRibbon(QWidget* parent) : QWidget(parent) {
    setProperty("vbType", QStringLiteral("Shape"));
    // Only the panel and the stars are painted, so what lies behind shows around the rounded
    // corners.
    setAttribute(Qt::WA_TranslucentBackground);
}

void StarRibbon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The 2-pixel inset keeps the 3-pixel outline, which straddles the edge, from being cut off.
    const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
    p.setPen(QPen(QColor(255, 255, 255, 200), 3));
    p.setBrush(QColor(255, 255, 255, 90));
    p.drawRoundedRect(r, 16, 16);
    // Five twinkling stars, big and small in turn.
    const int n = 5;
    // Each star gets an equal slot across the width. With a panel 500 by 80: step 100, the even
    // stars are 76 pixels and sit 4 pixels above the middle, the odd ones 56 pixels and 8 pixels
    // below it.
    const double step = r.width() / n;
    for (int i = 0; i < n; ++i) {
        const int size = static_cast<int>(std::min(step, r.height()) * (i % 2 == 0 ? 0.95 : 0.7));
        const QPointF c(r.left() + step * (i + 0.5),
                        r.center().y() + (i % 2 == 0 ? -r.height() * 0.05 : r.height() * 0.1));
        p.drawPixmap(QPointF(c.x() - size / 2.0, c.y() - size / 2.0), Artwork::Star(QSize(size, size)));
    }
}

ImageList::ImageList(QObject* parent, const QString& name, QVector<QPixmap> images)
    : QObject(parent), images_(std::move(images)) {
    setObjectName(name);
}

// The numbers start at 1, so k indexes images_ at k-1; 0, a negative k or one past Count gives an
// empty pixmap.
QPixmap ImageList::ListImage(int k) const { return k >= 1 && k <= images_.size() ? images_[k - 1] : QPixmap(); }

QPixmap DigitPicture(int k, int size) {
    return Picture(size, [k](QPainter& p, double s) {
        const QColor colours[] = {QColor(229, 57, 53), QColor(30, 136, 229), QColor(67, 160, 71), QColor(251, 140, 0)};
        // The colours run red, blue, green, orange for 1 to 4 and start over from 5; adding 4
        // keeps k = 0 on orange rather than a negative index.
        RoundBadge(p, s, colours[(k - 1 + 4) % 4]);
        QFont f(QStringLiteral("DejaVu Sans"));
        // The digit is 58% of the side, but never under 6 pixels; a 48-pixel badge gets 27-pixel
        // digits.
        f.setPixelSize(std::max(6, static_cast<int>(s * 0.58)));
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, s, s * 0.98), Qt::AlignCenter, QString::number(k));
    });
}

QPixmap PlayAgainPicture(int size) {
    return Picture(size, [](QPainter& p, double s) {
        RoundBadge(p, s, QColor(46, 170, 80));
        // Most of a circle, ending in an arrow head: round once more.
        const QRectF ring(s * 0.27, s * 0.27, s * 0.46, s * 0.46);
        p.setPen(QPen(Qt::white, s * 0.09, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Qt's arc angles are in sixteenths of a degree, counter-clockwise from three o'clock: the
        // arc starts near the top at 100 degrees and sweeps 290, leaving a gap of 70 degrees on
        // the upper right.
        p.drawArc(ring, 100 * 16, 290 * 16);
        const double a = qDegreesToRadians(100.0);
        // The arrow head sits on the arc's start; the sine is subtracted because screen y grows
        // downwards.
        const QPointF tip(ring.center().x() + ring.width() / 2 * std::cos(a),
                          ring.center().y() - ring.height() / 2 * std::sin(a));
        QPainterPath head;
        head.moveTo(tip + QPointF(s * 0.13, 0));
        head.lineTo(tip + QPointF(-s * 0.05, -s * 0.12));
        head.lineTo(tip + QPointF(-s * 0.05, s * 0.12));
        head.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(head);
    });
}

QPixmap ExitPicture(int size) {
    return Picture(size, [](QPainter& p, double s) {
        // The door frame, the open door and the light beyond it.
        p.setPen(QPen(QColor(70, 40, 20), s / 28));
        p.setBrush(QColor(255, 236, 150));
        p.drawRect(QRectF(s * 0.18, s * 0.10, s * 0.46, s * 0.80));
        QPainterPath door;
        // The door hangs on the frame's left edge and swings out towards the viewer, so its outer
        // edge is taller and reaches below the frame.
        door.moveTo(s * 0.18, s * 0.10);
        door.lineTo(s * 0.40, s * 0.18);
        door.lineTo(s * 0.40, s * 0.98);
        door.lineTo(s * 0.18, s * 0.90);
        door.closeSubpath();
        QLinearGradient wood(0, 0, s * 0.4, 0);
        wood.setColorAt(0, QColor(150, 85, 40));
        wood.setColorAt(1, QColor(110, 60, 25));
        p.setBrush(wood);
        p.drawPath(door);
        p.setBrush(QColor(255, 210, 60));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(s * 0.35, s * 0.56), s * 0.03, s * 0.03);
        // The way out.
        QPainterPath arrow;
        // A block arrow pointing right, from the door's middle to near the picture's right edge,
        // with its tip at 94% of the side.
        arrow.moveTo(s * 0.50, s * 0.46);
        arrow.lineTo(s * 0.72, s * 0.46);
        arrow.lineTo(s * 0.72, s * 0.36);
        arrow.lineTo(s * 0.94, s * 0.54);
        arrow.lineTo(s * 0.72, s * 0.72);
        arrow.lineTo(s * 0.72, s * 0.62);
        arrow.lineTo(s * 0.50, s * 0.62);
        arrow.closeSubpath();
        p.setPen(QPen(QColor(20, 90, 30), s / 36));
        p.setBrush(QColor(60, 190, 80));
        p.drawPath(arrow);
    });
}

}  // namespace game
