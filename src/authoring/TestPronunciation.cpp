#include "authoring/TestPronunciation.h"
#include "authoring/Authoring.h"
#include "runtime/Dialogs.h"
#include "runtime/Events.h"
#include "runtime/Form.h"
#include "runtime/Numeric.h"
#include "shell/Common.h"
#include "shell/frmMenu1.h"
#include <QLineEdit>
#include <QPoint>
#include <QPointer>
#include <functional>

namespace authoring {
namespace {

constexpr const char* kSpellingEmpty = "You have not entered the spelling for the word. ";
constexpr const char* kPronunciationEmpty = "You have not entered the pronunciation for the word. ";

const TestButton kRows[] = {
    // The create screen.
    {"cmdTestit", "txtNew", kSpellingEmpty, "txtNew", "txtNew", true, Placement::CreateScreen, Hint::None,
     Placement::CreateScreen},
    {"cmdTest", "txtPronounce", "You have not entered a pronunciation to test.", "txtPronounce", "txtNew", false,
     Placement::CreateScreen, Hint::None, Placement::CreateScreen},
    // The edit screen: "Add a Word", then "Edit a Word".
    {"cmdATest", "txtASpell", kSpellingEmpty, "txtASpell", "txtASpell", true, Placement::None, Hint::None,
     Placement::EditScreen},
    {"cmdATest2", "txtAPronounce", kPronunciationEmpty, "txtAPronounce", "txtASpell", true, Placement::None, Hint::None,
     Placement::EditScreen},
    {"cmdETest", "txtESpell", kSpellingEmpty, "txtESpell", "txtESpell", true, Placement::EditScreen, Hint::Long,
     Placement::EditScreen},
    {"cmdETest2", "txtEPronounce", kPronunciationEmpty, "txtEPronounce", "txtESpell", true, Placement::EditScreenLow,
     Hint::Short, Placement::EditScreen},
};

QWidget* Needed(const rt::Form& screen, const char* name) {
    QWidget* w = screen.Control<QWidget>(QString::fromLatin1(name));
    if (!w) rt::Raise(rt::errInvalidArgument, QStringLiteral("The screen has no control %1").arg(QLatin1String(name)));
    return w;
}

QString BoxText(const rt::Form& screen, const char* name) {
    auto* box = qobject_cast<QLineEdit*>(Needed(screen, name));
    if (!box) rt::Raise(rt::errTypeMismatch, QString(), QString::fromLatin1(name));
    return box->text();
}

void MoveMerlin(Placement placement, const rt::Form& screen) {
    if (placement == Placement::None) return;
    const QPoint p = PlacementOf(placement, screen);
    Common::Chars[0]->MoveTo(p.x(), p.y());
}

// The shared control is not connected: this screen's own control serves the characters.
void Arrive(const rt::Form& screen, const agent::AgentControlRef& own, const TestButton& row) {
    Common::AgentCtl = own;
    Common::LoadCharacters();
    Common::Chars[0]->Show();
    MoveMerlin(row.arrival, screen);
    if (row.arrivalHint != Hint::None)
        Common::Chars[0]->Speak(QString::fromLatin1(row.arrivalHint == Hint::Long ? LongHint : ShortHint));
}

// The shared references have gone (another screen's end released them): bind this screen's
// own control, bring Merlin in and tell how to move him out of the way.
void Repair(const rt::Form& screen, const agent::AgentControlRef& own, const TestButton& row) {
    Common::AgentCtl = own;
    Common::LoadCharacters();
    Common::BindCharacters();
    Common::Chars[0]->Show();
    MoveMerlin(row.repair, screen);
    Common::Chars[0]->Speak(QString::fromLatin1(LongHint));
}

// Waits until the speech is over. A second test started meanwhile replaces SpeechRequest, and
// the wait follows the newer request; when another screen's end lets go of SpeechRequest, the
// wait keeps following the request it last saw, so it still ends with the speech.
Common::WaitEnd WaitForSpeech() {
    agent::RequestRef followed = Common::SpeechRequest;
    Common::WaitEnd end = Common::WaitEnd::Complete;
    rt::WaitUntil([&] {
        if (!Common::SpeechRequest.IsNothing()) followed = Common::SpeechRequest;
        switch (followed->Status()) {
        case agent::StatusComplete: end = Common::WaitEnd::Complete; return true;
        case agent::StatusFailed: end = Common::WaitEnd::Failed; return true;
        case agent::StatusInterrupted: end = Common::WaitEnd::Interrupted; return true;
        default: return false;
        }
    });
    return end;
}

}  // namespace

const char* const LongHint =
    "If I'm in your way just click on me, hold the mouse button down and drag me out of the way.";
const char* const ShortHint = "If I'm in your way just click on me and drag me.";

const TestButton& TestButtonRow(const QString& button) {
    for (const TestButton& row : kRows)
        if (button == QLatin1String(row.button)) return row;
    rt::Raise(rt::errInvalidArgument, QStringLiteral("No Test Pronunciation button %1").arg(button));
}

QString TestSpeech(const QString& spoken, const QString& shown, bool fullStop) {
    return Common::MapTag(spoken, shown) + (fullStop ? QStringLiteral(".") : QString());
}

QPoint PlacementOf(Placement placement, const rt::Form& screen) {
    // The measures are taken in twips, as single-precision values, and each coordinate is
    // rounded to a whole pixel with halves going to the even neighbour.
    const float tx = TwipsPerPixelX();
    const float ty = TwipsPerPixelY();
    switch (placement) {
    case Placement::CreateScreen: {
        const QWidget* word = Needed(screen, "txtNew");
        const QWidget* frame = Needed(screen, "Frame1");
        const float right = static_cast<float>(word->x()) * tx + static_cast<float>(word->width()) * tx -
                            static_cast<float>(frame->x()) * tx;
        if (Common::SmallScreenWidth == 800) return QPoint(rt::CInt((right - 800.0f) / tx), 0);
        return QPoint(rt::CInt((right - 250.0f) / tx), rt::CInt(static_cast<float>(frame->y()) * ty / ty));
    }
    case Placement::EditScreen:
    case Placement::EditScreenLow: {
        const QWidget* list = Needed(screen, "List");
        const float lift = placement == Placement::EditScreen ? 2600.0f : 0.0f;
        // Merlin's height is in pixels and is taken from the twips as it is.
        const float bottom = static_cast<float>(list->y()) * ty + static_cast<float>(list->height()) * ty -
                             static_cast<float>(Common::Chars[0]->Height()) - lift;
        return QPoint(rt::CInt((static_cast<float>(list->x()) * tx + 500.0f) / tx), rt::CInt(bottom / ty));
    }
    case Placement::None: break;
    }
    return QPoint();
}

void TestPronunciation(rt::Form& screen, const agent::AgentControlRef& agent1, const QString& button) {
    // The screen may go while Merlin speaks: keep its control, and look at the screen again only
    // through a guarded pointer.
    const agent::AgentControlRef own = agent1;
    const QPointer<rt::Form> form(&screen);
    const int generation = screen.LoadGeneration();
    bool repaired = false;
    try {
        const TestButton& row = TestButtonRow(button);
        // Error 91 is repaired once per click; a second one goes to the problem report.
        const auto step = [&](const std::function<void()>& statement) {
            try {
                statement();
            } catch (const rt::RuntimeError& e) {
                if (e.Number() != rt::errObjectNotSet || repaired) throw;
                repaired = true;
                Repair(screen, own, row);
                statement();
            }
        };

        if (BoxText(screen, row.testBox).isEmpty()) {
            rt::MsgBox(QString::fromLatin1(row.emptyMessage), rt::vbOKOnly);
            return;
        }
        step([&] {
            if (!Common::AgentCtl->Connected()) Arrive(screen, own, row);
        });
        const QString shown = BoxText(screen, row.shownBox);
        const QString spoken = BoxText(screen, row.spokenBox);
        step([&] {
            Common::SpeechRequest =
                Common::AgentCtl->Characters().Item(QStringLiteral("Merlin"))->Speak(TestSpeech(spoken, shown, row.fullStop));
        });
        if (WaitForSpeech() != Common::WaitEnd::Failed) return;
        Common::SoundcardReport();
        // A screen the user has already left stays left; otherwise back to the main menu.
        if (form && form->StillLoaded(generation)) {
            frmMenu1::Instance().Show();
            form->Unload();
        }
    } catch (const rt::RuntimeError& e) {
        Common::ProblemReport(e);
    }
}

}  // namespace authoring
