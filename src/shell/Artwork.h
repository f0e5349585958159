#pragma once
#include <QPixmap>
#include <QSize>

// Pictures the screens draw for themselves.
namespace Artwork {

// A gold five-pointed star with a soft glow.
QPixmap Star(const QSize& size);
// An open book under a night sky with stars, for the start-up screen.
QPixmap SplashPicture(const QSize& size);

}  // namespace Artwork
