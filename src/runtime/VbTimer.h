#pragma once
#include <QObject>
#include <QTimer>
#include <functional>

namespace rt {

// A timer control: it ticks every Interval milliseconds while Enabled and Interval > 0;
// setting the interval to 0 stops it. A tick that arrives while the previous tick's handler
// is still running (inside one of its waits) is dropped, so a handler never runs twice at once.
class VbTimer : public QObject {
    Q_OBJECT
public:
    explicit VbTimer(QObject* parent, const QString& name = QString());

    int Interval() const { return interval_; }
    void SetInterval(int ms);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool Running() const { return timer_.isActive(); }
    bool InHandler() const { return inHandler_; }

    void OnTimer(std::function<void()> handler) { handler_ = std::move(handler); }
    // Runs the handler as a tick would (tests use it to fire the timer at once).
    void Fire();

private:
    void Update();

    QTimer timer_;
    int interval_ = 0;
    bool enabled_ = true;
    bool inHandler_ = false;
    std::function<void()> handler_;
};

}  // namespace rt
