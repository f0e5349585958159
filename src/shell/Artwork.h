#pragma once
#include <QPainterPath>
#include <QPixmap>
#include <QPointF>
#include <QSize>

// Pictures the screens draw for themselves.
namespace Artwork {

// The outline of a five-pointed star, point up.
QPainterPath StarPath(QPointF centre, double outer, double inner);
// A gold five-pointed star with a soft glow.
QPixmap Star(const QSize& size);
// An open book under a night sky with stars, for the start-up screen.
QPixmap SplashPicture(const QSize& size);

}  // namespace Artwork
