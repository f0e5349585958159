/*
 * Each setter re-runs Update, so the QTimer runs only while enabled with a positive interval, and
 * every timeout calls Fire.
 */
#include "runtime/VbTimer.h"
#include "runtime/Form.h"

namespace rt {

VbTimer::VbTimer(QObject* parent, const QString& name) : QObject(parent) {
    setObjectName(name);
    connect(&timer_, &QTimer::timeout, this, &VbTimer::Fire);
}

void VbTimer::SetInterval(int ms) {
    interval_ = ms < 0 ? 0 : ms;
    Update();
}

void VbTimer::SetEnabled(bool on) {
    enabled_ = on;
    Update();
}

void VbTimer::Update() {
    if (enabled_ && interval_ > 0)
        timer_.start(interval_);
    else
        timer_.stop();
}

void VbTimer::Fire() {
    if (inHandler_ || !handler_) return;
    inHandler_ = true;
    // If the handler destroys this timer, the guard keeps the flag reset off the dead object.
    QPointer<VbTimer> self(this);
    auto handler = handler_;
    Form::Run(handler);
    if (self) self->inHandler_ = false;
}

}  // namespace rt
