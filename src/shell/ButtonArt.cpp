/*
 * Draws the main menu's button pictures. Draw makes a transparent square pixmap and scales the
 * painter so a 100 x 100 canvas fills it. It then dispatches to one private drawing function per
 * Picture value. Each drawing function works in canvas units and sets its own pen, brush and font;
 * DrawAbout reuses Artwork's star instead of drawing one.
 */
#include "shell/ButtonArt.h"
#include "shell/Artwork.h"
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace ButtonArt {
namespace {

// Drawings are made on a 100 x 100 canvas and scaled to the size asked for.
constexpr double kCanvas = 100.0;

QFont BoldFont(double pixelSize) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    // The pixel size is truncated, so a 40-unit block asks for 40 x 0.62 = 24.8, which becomes 24.
    f.setPixelSize(static_cast<int>(pixelSize));
    return f;
}

// Draws a rounded block shaded from a lighter top-left corner to the given colour, with a darker
// outline and its letter in white bold, centred.
void Block(QPainter& p, const QRectF& r, const QColor& colour, const QString& letter) {
    p.setPen(QPen(colour.darker(160), 2));
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, colour.lighter(125));
    g.setColorAt(1, colour);
    p.setBrush(g);
    p.drawRoundedRect(r, 5, 5);
    p.setPen(Qt::white);
    p.setFont(BoldFont(r.height() * 0.62));
    p.drawText(r, Qt::AlignCenter, letter);
}

void DrawSpelling(QPainter& p) {
    // Two blocks sit side by side along the bottom, and the third is centred above them across x
    // 30 to 70.
    Block(p, QRectF(8, 52, 40, 40), QColor(230, 60, 60), QStringLiteral("A"));
    Block(p, QRectF(52, 52, 40, 40), QColor(40, 120, 230), QStringLiteral("B"));
    Block(p, QRectF(30, 10, 40, 40), QColor(40, 170, 80), QStringLiteral("C"));
}

void DrawQuiz(QPainter& p) {
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(6, 8, 88, 68), 22, 22);
    QPainterPath tail;
    tail.moveTo(26, 70);
    tail.lineTo(18, 94);
    tail.lineTo(46, 74);
    tail.closeSubpath();
    // Uniting the tail with the bubble makes one outline, so no seam is stroked where the tail
    // joins the body.
    bubble = bubble.united(tail);
    QLinearGradient g(0, 8, 0, 94);
    g.setColorAt(0, QColor(175, 110, 240));
    g.setColorAt(1, QColor(120, 60, 200));
    p.setPen(QPen(QColor(80, 30, 150), 2.5));
    p.setBrush(g);
    p.drawPath(bubble);
    p.setPen(QColor(255, 225, 60));
    p.setFont(BoldFont(60));
    p.drawText(QRectF(6, 6, 88, 70), Qt::AlignCenter, QStringLiteral("?"));
}

void DrawLists(QPainter& p) {
    p.setPen(QPen(QColor(120, 120, 140), 2));
    p.setBrush(QColor(255, 255, 250));
    p.drawRoundedRect(QRectF(14, 8, 62, 84), 4, 4);
    p.setPen(QPen(QColor(120, 170, 235), 2));
    // The ruled lines fall at y = 26, 37, 48, 59, 70 and 81; the next step, 92, passes the limit
    // of 82.
    for (int y = 26; y <= 82; y += 11) p.drawLine(QPointF(18, y), QPointF(72, y));
    p.setPen(QPen(QColor(235, 90, 90), 2));
    p.drawLine(QPointF(28, 10), QPointF(28, 90));
    // A pencil across the page.
    p.save();
    p.translate(64, 58);
    p.rotate(-50);
    p.setPen(QPen(QColor(120, 80, 20), 1.5));
    p.setBrush(QColor(255, 200, 40));
    // In the rotated frame the pencil lies along the x axis: the body runs from -34 to 18, the
    // eraser from -44 to -34, and the tip from 18 to 34, with the lead dot at 31.
    p.drawRect(QRectF(-34, -7, 52, 14));
    p.setBrush(QColor(240, 140, 160));
    p.drawRect(QRectF(-44, -7, 10, 14));
    QPainterPath tip;
    tip.moveTo(18, -7);
    tip.lineTo(34, 0);
    tip.lineTo(18, 7);
    tip.closeSubpath();
    p.setBrush(QColor(245, 215, 170));
    p.drawPath(tip);
    p.setBrush(QColor(60, 60, 60));
    p.drawEllipse(QPointF(31, 0), 2.5, 2.5);
    p.restore();
}

void DrawSettings(QPainter& p) {
    const QPointF c(50, 50);
    QPainterPath gear;
    const int teeth = 8;
    // Thirty-two vertices make four per tooth, 11.25 degrees apart. Phases 0 and 1 sit on radius
    // 44 (the tooth top), and phases 2 and 3 sit on radius 34 (the gap), giving eight teeth.
    for (int i = 0; i < teeth * 4; ++i) {
        const double a = i * M_PI * 2 / (teeth * 4);
        const double r = (i % 4 == 0 || i % 4 == 1) ? 44 : 34;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0) gear.moveTo(pt);
        else gear.lineTo(pt);
    }
    gear.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(c, 14, 14);
    // Subtracting the hole leaves the centre empty, so the gradient and outline go around an axle
    // hole.
    gear = gear.subtracted(hole);
    QRadialGradient g(c, 44);
    g.setColorAt(0, QColor(140, 210, 250));
    g.setColorAt(1, QColor(40, 130, 200));
    p.setPen(QPen(QColor(20, 80, 140), 2));
    p.setBrush(g);
    p.drawPath(gear);
}

void DrawHelp(QPainter& p) {
    // A life ring: red and white quarters.
    const QPointF c(50, 50);
    const QRectF outer(6, 6, 88, 88);
    for (int i = 0; i < 4; ++i) {
        QPainterPath seg;
        seg.moveTo(c);
        // Qt measures arc angles counter-clockwise from three o'clock, so the wedges start at 45,
        // 135, 225 and 315 degrees; even wedges are red and odd ones white.
        seg.arcTo(outer, 45 + i * 90, 90);
        seg.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(i % 2 == 0 ? QColor(235, 50, 50) : QColor(255, 255, 255));
        p.drawPath(seg);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(150, 30, 30), 2.5));
    p.drawEllipse(outer);
    p.setBrush(QColor(120, 200, 255));
    // The blue disc covers the wedges' shared centre, turning the four wedges into a ring.
    p.drawEllipse(c, 22, 22);
    p.setPen(QColor(20, 60, 150));
    p.setFont(BoldFont(30));
    p.drawText(QRectF(28, 28, 44, 44), Qt::AlignCenter, QStringLiteral("?"));
}

void DrawAbout(QPainter& p) {
    // The star is rendered at 192 px and drawn into a 96-unit rectangle. The painter's scale and
    // SmoothPixmapTransform then shrink it to the button's size.
    p.drawPixmap(QRectF(2, 2, 96, 96), Artwork::Star(QSize(192, 192)), QRectF(0, 0, 192, 192));
}

void DrawQuit(QPainter& p) {
    // An open door with a green arrow going out.
    p.setPen(QPen(QColor(90, 60, 30), 2));
    p.setBrush(QColor(60, 40, 30));
    p.drawRect(QRectF(20, 8, 46, 84));
    QPainterPath door;
    door.moveTo(20, 8);
    door.lineTo(46, 16);
    // The door's free edge reaches y = 98, below the frame's bottom at 92, so the door looks swung
    // open toward the viewer.
    door.lineTo(46, 98);
    door.lineTo(20, 92);
    door.closeSubpath();
    QLinearGradient g(20, 0, 46, 0);
    g.setColorAt(0, QColor(230, 150, 70));
    g.setColorAt(1, QColor(190, 110, 40));
    p.setBrush(g);
    p.drawPath(door);
    p.setBrush(QColor(255, 220, 80));
    p.drawEllipse(QPointF(40, 56), 3, 3);
    QPainterPath arrow;
    arrow.moveTo(50, 44);
    arrow.lineTo(74, 44);
    arrow.lineTo(74, 32);
    arrow.lineTo(96, 52);
    arrow.lineTo(74, 72);
    arrow.lineTo(74, 60);
    arrow.lineTo(50, 60);
    arrow.closeSubpath();
    p.setPen(QPen(QColor(20, 110, 40), 2));
    p.setBrush(QColor(70, 200, 90));
    p.drawPath(arrow);
}

}  // namespace

QPixmap Draw(Picture picture, int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The scale is size / 100; for example size 48 gives 0.48, so the canvas point 50 lands at 24
    // px.
    p.scale(size / kCanvas, size / kCanvas);
    switch (picture) {
    case Picture::Spelling: DrawSpelling(p); break;
    case Picture::Quiz: DrawQuiz(p); break;
    case Picture::Lists: DrawLists(p); break;
    case Picture::Settings: DrawSettings(p); break;
    case Picture::Help: DrawHelp(p); break;
    case Picture::About: DrawAbout(p); break;
    case Picture::Quit: DrawQuit(p); break;
    }
    return pm;
}

}  // namespace ButtonArt
