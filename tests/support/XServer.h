#pragma once
// A private X server (Xvfb, no window manager until one is started) for the tests of how windows
// stack, which only a real X server shows. Make it before the application object and point Qt at
// it with Use().

#include <QByteArray>
#include <QString>
#include <sys/types.h>

class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool Running() const { return !display_.isEmpty(); }
    QString Problem() const { return problem_; }
    // Sets DISPLAY and the xcb platform for the application object made next.
    void Use() const;
    // Starts Openbox on the server (once) and waits until it manages windows; false, with the
    // reason in Problem(), when it cannot.
    bool StartOpenbox();
    // Ends Openbox, if it runs: no window manager again.
    void StopOpenbox();

private:
    void Stop();
    pid_t pid_ = -1;
    pid_t openbox_ = -1;
    QByteArray display_;
    QString problem_;
};

// Starts Openbox on the X server `display` and waits until it manages windows; its process id, or
// -1 when it did not come up within 5 seconds (then nothing of it is left running).
pid_t StartOpenboxOn(const QByteArray& display);
