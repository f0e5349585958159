#pragma once
// The still parts of the picture: the night sky with its stars and moon, and the hill with the
// castle and the little town in front of the fireworks.
#include "Film.h"
#include <QImage>
#include <QVector3D>
#include <QVector>

namespace fireworks {

QImage Sky(Rng& rng, QVector<QVector3D>& stars);
QImage Foreground(Rng& rng);

}  // namespace fireworks
