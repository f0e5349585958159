#pragma once
// How the program and its film player talk. The film plays in a short-lived program of its own,
// so that the decoders it loads, their threads and their buffers all go when the film is over,
// and a decoder that crashes takes nothing else with it.
//
//   glimmerword-film FILM LEFT TOP WIDTH HEIGHT VOLUME
//
// plays FILM once in a frameless window at that place on the screen (screen pixels), at VOLUME
// hundredths of a decibel below full volume. It writes one line on its standard output at each
// step and reads the program's answers on its standard input:
//
//   ready WINDOW        the film is ready (its first picture decoded, its sound output open); the
//                       window that will show it exists but is not yet on the screen (its X
//                       window id, 0 when the film has no picture). The program places the
//                       window among its own and answers "play".
//   playing X Y W H     the window is on the screen with the first picture, at that place, and
//                       the film runs
//   ended N FIRST LAST PEAK
//                       the last picture has been shown and the last sound played: N pictures
//                       shown, the film times of the first and the last (microseconds), and the
//                       player's peak resident memory (kB). The window has gone; the player ends.
//
// A film that cannot be played ends the player with a non-zero code and no "ended". The end of
// its standard input (the program has gone) ends it at once.

#include <cmath>

namespace platform::film {

// The player program, which ships beside the main program.
inline constexpr char kProgramName[] = "glimmerword-film";

inline constexpr char kReady[] = "ready";
inline constexpr char kPlaying[] = "playing";
inline constexpr char kEnded[] = "ended";
inline constexpr char kPlay[] = "play";

// The linear gain of a volume in hundredths of a decibel (0 is full volume).
inline double Gain(int volume) { return std::pow(10.0, volume / 2000.0); }

}  // namespace platform::film
