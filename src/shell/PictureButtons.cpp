/*
 * Draws the small button pictures with QPainter into transparent square pixmaps, working in
 * fractions of the side s so that one drawing serves any size. It also builds command buttons that
 * show such a picture above their caption. Draw picks the parts for each Picture: a shaded round
 * badge with an arrow, a question mark or a cross on it, or a house on its own. FromBgr and
 * SetBackColor give the windows their background colour.
 */
#include "shell/PictureButtons.h"
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QToolButton>
#include <QWidget>

namespace PictureButtons {
namespace {

// A round badge with a soft top light, the base of the arrow and help pictures.
void Badge(QPainter& p, double s, const QColor& colour) {
    QLinearGradient g(0, 0, 0, s);
    g.setColorAt(0, colour.lighter(150));
    g.setColorAt(1, colour.darker(115));
    p.setBrush(g);
    // The outline width grows with the size (s/24, so 2 pixels at 48). The circle is inset by 6%
    // on each side so that the outline stays inside the pixmap.
    p.setPen(QPen(colour.darker(160), s / 24));
    p.drawEllipse(QRectF(s * 0.06, s * 0.06, s * 0.88, s * 0.88));
}

// A fat arrow pointing right (or left, mirrored), white on the badge.
void Arrow(QPainter& p, double s, bool right) {
    QPainterPath path;
    path.moveTo(0.24, 0.42);
    path.lineTo(0.50, 0.42);
    path.lineTo(0.50, 0.27);
    path.lineTo(0.78, 0.50);
    path.lineTo(0.50, 0.73);
    path.lineTo(0.50, 0.58);
    path.lineTo(0.24, 0.58);
    path.closeSubpath();
    QTransform t;
    // Qt applies the last-added operation first: points are scaled by s, then mirrored and shifted
    // by s. So x becomes s - s*x, and the tip at 0.78 lands at 0.22 of the side.
    if (!right) t.translate(s, 0).scale(-1, 1);
    t.scale(s, s);
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(40, 40, 40, 120), s / 40));
    p.drawPath(t.map(path));
}

void House(QPainter& p, double s) {
    // Walls, roof, door and a window: home, the main menu.
    p.setPen(QPen(QColor(90, 50, 20), s / 30));
    p.setBrush(QColor(255, 225, 120));
    p.drawRect(QRectF(s * 0.22, s * 0.46, s * 0.56, s * 0.42));
    QPainterPath roof;
    roof.moveTo(s * 0.10, s * 0.50);
    roof.lineTo(s * 0.50, s * 0.12);
    roof.lineTo(s * 0.90, s * 0.50);
    roof.closeSubpath();
    p.setBrush(QColor(210, 50, 40));
    p.drawPath(roof);
    p.setBrush(QColor(130, 80, 40));
    p.drawRect(QRectF(s * 0.44, s * 0.64, s * 0.14, s * 0.24));
    p.setBrush(QColor(150, 210, 255));
    p.drawRect(QRectF(s * 0.28, s * 0.56, s * 0.11, s * 0.11));
}

void QuestionMark(QPainter& p, double s) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(static_cast<int>(s * 0.62));
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, s, s * 0.98), Qt::AlignCenter, QStringLiteral("?"));
}

// A white cross: take it away.
void Cross(QPainter& p, double s) {
    p.setPen(QPen(Qt::white, s * 0.13, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(s * 0.34, s * 0.34), QPointF(s * 0.66, s * 0.66));
    p.drawLine(QPointF(s * 0.66, s * 0.34), QPointF(s * 0.34, s * 0.66));
}

}  // namespace

QPixmap Draw(Picture picture, int size) {
    QPixmap pm(size, size);
    // A new QPixmap's contents are undefined, so it is cleared first; only the painted shapes end
    // up opaque.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    switch (picture) {
    case Picture::Next:
        Badge(p, s, QColor(40, 170, 60));
        Arrow(p, s, true);
        break;
    case Picture::Back:
        Badge(p, s, QColor(240, 140, 30));
        Arrow(p, s, false);
        break;
    case Picture::MainMenu: House(p, s); break;
    case Picture::Help:
        Badge(p, s, QColor(50, 110, 220));
        QuestionMark(p, s);
        break;
    case Picture::Delete:
        Badge(p, s, QColor(215, 50, 50));
        Cross(p, s);
        break;
    }
    return pm;
}

QToolButton* Make(QWidget* parent, const QString& name, const QString& caption, Picture picture, const QRect& geometry) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setGeometry(geometry);
    // The icon leaves 16 pixels of width and 34 of height for the margins and the caption under
    // it, and is never smaller than 16: a 100 by 90 button gets min(84, 56) = 56.
    const int iconSize = std::max(16, std::min(geometry.width() - 16, geometry.height() - 34));
    b->setIcon(QIcon(Draw(picture, iconSize)));
    b->setIconSize(QSize(iconSize, iconSize));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setFocusPolicy(Qt::StrongFocus);
    QFont f(QStringLiteral("MS Sans Serif"), 10);
    f.setBold(true);
    b->setFont(f);
    return b;
}

QColor FromBgr(unsigned int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

void SetBackColor(QWidget* window, const QColor& colour) {
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, colour);
    window->setPalette(pal);
    // Without auto-fill, a child widget does not paint its palette's Window colour, so the new
    // colour would not show.
    window->setAutoFillBackground(true);
}

}  // namespace PictureButtons
