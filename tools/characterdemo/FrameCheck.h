#pragma once
// Watches the characters on the real display the way another program would see them: a second
// connection to the X server reads the screen under each character as fast as the server
// answers (the root window's picture, which is what the screen shows: where a compositor runs,
// the picture it composed), and every picture it saw is then matched against the frames the character can show.
// A picture that is none of them (a new shape over an old picture, half of two frames) is a
// ghost frame.

#include "platform/agent/engine/CharacterFile.h"
#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <atomic>
#include <thread>
#include <vector>

// The name of the window manager that runs ("" when none does), as it announces itself.
QString WindowManagerName();

class FrameWatch {
public:
    struct Seen {
        qint64 ms = 0;  // since the watch started
        QImage picture;
    };

    // Starts reading these screen rectangles, one after another, until Stop.
    bool Start(const std::vector<QRect>& areas);
    void Stop();
    ~FrameWatch() { Stop(); }

    // Every change seen in an area, in order (repeats of the same picture are left out).
    const std::vector<Seen>& Changes(size_t area) const { return changes_[area]; }
    int Reads() const { return reads_; }

private:
    void Run();

    std::vector<QRect> areas_;
    std::vector<std::vector<Seen>> changes_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    int reads_ = 0;
};

struct FrameCheckResult {
    int changes = 0;   // different pictures seen one after another
    int ghosts = 0;    // pictures that are no frame of the character
    double framesPerSecond = 0;  // pictures seen per second while it was moving
};

// Sorts what the watch saw of a character moving up or down a column of the screen over the
// backdrop: a picture whose drawing spans more rows than the character's window is a trail (the
// old place not yet painted over). Trails are saved as PNGs to saveFolder.
int CheckMove(const QString& name, int windowHeight, QColor backdrop, const std::vector<FrameWatch::Seen>& seen,
              const QString& saveFolder);

// Sorts what the watch saw of one character: each picture must be one of the frames of the
// named animations (and the idle loop), blinking or not, drawn as the window shows it over the
// backdrop, or the bare backdrop. Ghosts are saved as PNGs to saveFolder.
FrameCheckResult CheckFrames(const agent::engine::CharacterDef& def, QSize size, bool translucent, QColor backdrop,
                             const QStringList& animations, const std::vector<FrameWatch::Seen>& seen,
                             const QString& saveFolder);
