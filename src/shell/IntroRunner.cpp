#include "shell/IntroRunner.h"
#include "platform/DisplayDevice.h"
#include "runtime/Events.h"
#include "runtime/Numeric.h"
#include "shell/Common.h"
#include <QPoint>

namespace IntroRunner {

using namespace IntroScenes;

namespace {

bool Ended(int status) {
    return status == agent::StatusComplete || status == agent::StatusFailed || status == agent::StatusInterrupted;
}

class Runner {
public:
    explicit Runner(const Stage& stage) : stage_(stage) {}

    End Run(const Scene& scene) {
        try {
            for (size_t i = 0; i < scene.size(); ++i) {
                // A scene never gives the characters anything once its menu has gone.
                if (i > 0 && stage_.menuGone()) return End::MenuGone;
                const Step& step = scene[i];
                Call(step);
                switch (step.wait.kind) {
                case WaitKind::None: break;
                case WaitKind::First:
                    if (!FirstWait(HolderOf(step.wait.on))) return End::Soundcard;
                    break;
                case WaitKind::Plain: Common::WaitForRequest(HolderOf(step.wait.on)); break;
                case WaitKind::Cancellable:
                    if (!CancellableWait(step.wait)) return End::Skipped;
                    break;
                }
            }
            return End::Normal;
        } catch (const rt::RuntimeError&) {
            // Whatever went wrong, the scene just stops: no message, the holders as they are.
            return End::Silent;
        }
    }

private:
    agent::RequestRef& HolderOf(Holder h) const {
        agent::RequestRef* ref = nullptr;
        switch (h) {
        case Holder::IntroRequest: ref = stage_.introRequest; break;
        case Holder::IntroRequest2: ref = stage_.introRequest2; break;
        case Holder::SpeechRequest: ref = stage_.speechRequest; break;
        case Holder::SpeechRequest2: ref = stage_.speechRequest2; break;
        case Holder::None: break;
        }
        if (!ref) rt::Raise(rt::errObjectNotSet);
        return *ref;
    }

    QPoint Target(const Step& step) const {
        switch (step.place) {
        case Place::MenuLine: return QPoint(step.x, stage_.introY);
        case Place::CornerOnSmallScreen:
            if (Common::SmallScreenWidth == 800)
                return QPoint(rt::CInt(TwipsPerPixel(true)) / 2, rt::CInt(TwipsPerPixel(false)) / 2);
            return QPoint(step.x, step.y);
        case Place::Fixed:
        case Place::None: break;
        }
        return QPoint(step.x, step.y);
    }

    void Call(const Step& step) {
        const agent::CharacterRef& who = Common::Chars[static_cast<size_t>(step.who)];
        const QString text = QString::fromLatin1(step.text);
        agent::RequestRef request;
        switch (step.op) {
        case Op::Show: request = who->Show(); break;
        case Op::Hide: request = who->Hide(); break;
        case Op::Play: request = who->Play(text); break;
        case Op::Speak: request = who->Speak(text); break;
        case Op::MoveTo: {
            const QPoint to = Target(step);
            request = who->MoveTo(to.x(), to.y());
            break;
        }
        case Op::Stop: who->Stop(); break;
        case Op::StopAll: who->StopAll(text); break;
        }
        if (step.keep != Holder::None) HolderOf(step.keep) = request;
    }

    // False when the scene ends here.
    bool FirstWait(const agent::RequestRef& holder) {
        if (Common::WaitForRequest(holder) != Common::WaitEnd::Failed) return true;
        Common::SoundcardReport();
        // The menu closes with the scene, unless the players have already left it.
        if (!stage_.menuGone()) stage_.closeMenu();
        return false;
    }

    // False when SkipIntro ended the wait: the scene ends, after the cancel steps when the
    // scene still had a request waiting its turn.
    bool CancellableWait(const Wait& wait) {
        const agent::RequestRef& first = HolderOf(wait.on);
        const agent::RequestRef* second = wait.alsoOn == Holder::None ? nullptr : &HolderOf(wait.alsoOn);
        const auto status = [](const agent::RequestRef& r) { return r->Status(); };
        bool skipped = false;
        rt::WaitUntil([&] {
            const int a = status(first);
            const int b = second ? status(*second) : int(agent::StatusComplete);
            if (a == agent::StatusComplete && b == agent::StatusComplete) return true;
            if (stage_.skipIntro()) {
                skipped = true;
                return true;
            }
            return Ended(a) && Ended(b);
        });
        if (!skipped) return true;
        // A button that leaves the menu may have stopped the characters just now; its stops
        // reach the requests' status through the event loop.
        rt::DoEvents();
        if (status(first) == agent::StatusPending || (second && status(*second) == agent::StatusPending))
            for (const Step& step : CancelSteps()) Call(step);
        return false;
    }

    const Stage& stage_;
};

}  // namespace

End Play(const Scene& scene, const Stage& stage) { return Runner(stage).Run(scene); }

double TwipsPerPixel(bool horizontal) {
    const double twips = platform::TwipsPerPixel(horizontal);
    if (twips <= 0) rt::Raise(rt::errDeviceUnavailable);
    return twips;
}

}  // namespace IntroRunner
