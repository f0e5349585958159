#pragma once
#include <QString>
#include <QStringList>

// A short film made by ffmpeg (installed by scripts/setup) the way the fireworks film is encoded:
// MPEG-1 pictures at 25 a second (a test pattern, 160 x 120) and MPEG audio (a 660 Hz tone), for
// as many seconds as asked. Its path in the folder, or "" when it could not be made.
QString MakeTestFilm(const QString& folder, int seconds = 1);

// The libraries mapped into this process that decode films (GStreamer's and libav's), by name.
QStringList DecoderLibraries();
