#include "shell/frmSplash.h"
#include "GlimmerwordConfig.h"
#include "platform/DisplayDevice.h"
#include "runtime/Clock.h"
#include "runtime/Dialogs.h"
#include "runtime/Events.h"
#include "runtime/Numeric.h"
#include "shell/Artwork.h"
#include "shell/Common.h"
#include "shell/frmMenu1.h"
#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <cmath>

namespace {

// How far into the wait the main menu's window is built: after the splash has been drawn, and
// long before the wait ends.
constexpr int kPrepareMenuAfterMs = 250;

QString RefusalText(const QString& first, const QString& last) {
    const QString crlf = QStringLiteral("\r\n");
    return first + crlf + QStringLiteral(" cannot be used by a graphical interface such as this program.") + crlf +
           QStringLiteral("SOLUTION") + crlf +
           QStringLiteral("Adjust display options in control panel to either of the following settings. ") + crlf +
           QStringLiteral("Optimum setting: 1024 by 768 True Color") + crlf + last;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QRect& geometry, const QString& text, int pointSize,
                  bool bold, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    QFont f(QStringLiteral("MS Sans Serif"), pointSize);
    f.setBold(bold);
    l->setFont(f);
    l->setAlignment(align);
    l->setWordWrap(true);
    return l;
}

}  // namespace

const char* const frmSplash::SmallScreenNote =
    "NOTE: Consider changing your display mode to 1024 X 768. The program will  perform better and certainly look better";

frmSplash::frmSplash() : FormOf(QStringLiteral("frmSplash"), WindowStyle::Normal, false) {}

ScreenInfo& frmSplash::DisplayInfo() {
    if (!displayInfo_) displayInfo_ = std::make_unique<ScreenInfo>();
    return *displayInfo_;
}

QWidget* frmSplash::CreateWindow() {
    auto* w = new QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint);
    w->setWindowTitle(QStringLiteral("Glimmerword"));
    w->setFixedSize(500, 320);
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, QColor(255, 250, 225));
    w->setPalette(pal);

    auto* frame = new QFrame(w);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(8, 8, 484, 304);
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(2);

    auto* image = new QLabel(frame);
    image->setObjectName(QStringLiteral("Image1"));
    image->setGeometry(16, 16, 140, 140);
    image->setPixmap(Artwork::SplashPicture(QSize(140, 140)));

    auto* logo = new QLabel(frame);
    logo->setObjectName(QStringLiteral("imgLogo"));
    logo->setGeometry(392, 16, 76, 76);
    logo->setPixmap(Artwork::Star(QSize(76, 76)));

    MakeLabel(frame, QStringLiteral("lblProductName"), QRect(170, 24, 220, 56), QString(), 26, true)
        ->setFont([] {
            QFont f(QStringLiteral("Comic Sans MS"), 26);
            f.setBold(true);
            return f;
        }());
    MakeLabel(frame, QStringLiteral("lblVersion"), QRect(170, 84, 220, 24), QString(), 11, false);
    MakeLabel(frame, QStringLiteral("lblPlatform"), QRect(170, 110, 220, 24), QStringLiteral("Win 9X 2000"), 10, false);
    MakeLabel(frame, QStringLiteral("Label1"), QRect(16, 176, 452, 110), QString(), 11, true,
              Qt::AlignHCenter | Qt::AlignTop);
    return w;
}

QString frmSplash::ProblemText(const rt::RuntimeError& error) {
    return QStringLiteral("Glimmerword has detected a problem. Please email support ") +
           QStringLiteral(GW_SUPPORT_EMAIL) + QStringLiteral(" and quote\r\n following information  ") +
           QString::number(error.Number()) + QStringLiteral(" ") + error.Description() +
           QStringLiteral(" We apologise for this inconvenience");
}

QString frmSplash::SizeRefusalText() {
    return RefusalText(QStringLiteral("Your current display settings "), QStringLiteral("Min Settings: 800 by 600 256 Color"));
}

QString frmSplash::ColourRefusalText() {
    return RefusalText(QStringLiteral("The number of colors in your display settings "),
                       QStringLiteral("Min Settings: 800 by 600 256 Colors"));
}

void frmSplash::Report(const rt::RuntimeError& error) { rt::MsgBox(ProblemText(error), rt::vbOKOnly); }

void frmSplash::Form_Load() {
    try {
        Control<QLabel>(QStringLiteral("lblVersion"))
            ->setText(QStringLiteral("Version %1.%2.%3").arg(GW_VERSION_MAJOR).arg(GW_VERSION_MINOR).arg(GW_VERSION_REVISION));
        Control<QLabel>(QStringLiteral("lblProductName"))->setText(QStringLiteral("Glimmerword"));
        CurrentMode = DisplayInfo().CurrentDisplayMode();
        CurrentModeText = DisplayInfo().DisplayModesText(CurrentMode);
        CheckDisplay(CurrentModeText);
    } catch (const rt::RuntimeError& e) {
        Report(e);
    }
    RefuseUndrawableDisplay();
}

void frmSplash::RefuseUndrawableDisplay() {
    // Whatever the check above made of the display: on one whose depth the windows cannot be drawn
    // at (an 8-bit X visual) every screen would stay blank and the program would soon fail, so it
    // is refused for its colours, as a 16-colour one is.
    if (platform::Display().CanDraw()) return;
    rt::MsgBox(ColourRefusalText(), rt::vbOKOnly);
    rt::MsgBox(QStringLiteral("The program must close now"), rt::vbOKOnly);
    rt::End();
}

void frmSplash::CheckDisplay(QString& text) {
    try {
        bool endProgram = false;
        // The mode text starts with the width and " by ", so its first four characters give it.
        const int16_t w = rt::CheckedInt16(static_cast<long long>(std::floor(rt::ValStrict(text.left(4)))));
        if (w < 800) {
            rt::MsgBox(SizeRefusalText(), rt::vbOKOnly);
            rt::MsgBox(QStringLiteral("The program must close now"), rt::vbOKOnly);
            endProgram = true;
        }
        if (w == 800 && DisplayInfo().BitsPerPixel() >= 8) {
            Common::SmallScreenWidth = 800;
            Control<QLabel>(QStringLiteral("Label1"))->setText(QString::fromLatin1(SmallScreenNote));
        }
        if (w == 800 && DisplayInfo().BitsPerPixel() < 8) {
            rt::MsgBox(ColourRefusalText(), rt::vbOKOnly);
            rt::MsgBox(QStringLiteral("The program must close now"), rt::vbOKOnly);
            endProgram = true;
        }
        if (endProgram) rt::End();
    } catch (const rt::RuntimeError& e) {
        Report(e);
    }
}

void frmSplash::Form_Activate() { FinishStartup(); }

void frmSplash::FinishStartup() {
    try {
        const int generation = LoadGeneration();
        // The menu's window is built while the splash waits, so the menu appears as soon as the
        // wait is over. Building it runs nothing of the menu: it loads and activates when shown.
        QTimer::singleShot(kPrepareMenuAfterMs, this, [this, generation] {
            if (StillLoaded(generation)) Run([] { frmMenu1::Instance().Prepare(); });
        });
        // About two seconds on the monotonic clock, so a start near midnight does not hang.
        rt::WaitMs(2000);
        if (!StillLoaded(generation)) return;
        frmMenu1::Instance().Show();
        rt::DoEvents();
        Unload();
    } catch (const rt::RuntimeError& e) {
        Report(e);
    }
}
