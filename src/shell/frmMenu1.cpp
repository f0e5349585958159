/*
 * Runs the full-screen main menu: the painted background, the title sign, seven buttons and a
 * one-shot timer that plays an introduction scene. The first activation reads Set into the shared
 * Common state, hands over the Agent control and loads the characters, then picks an introduction
 * and arms the timer; later activations only pick again. The play, list and settings buttons
 * silence the characters before moving to another form, and the list is guarded by the stored
 * password. Unload stops the timer and any running scene, and termination releases the Agent and
 * clears the pending requests.
 */
#include "shell/frmMenu1.h"
#include "authoring/frmList.h"
#include "game/frmNumPlayers1.h"
#include "platform/ReSize.h"
#include "runtime/Dialogs.h"
#include "runtime/Events.h"
#include "runtime/Numeric.h"
#include "runtime/Paths.h"
#include "runtime/Random.h"
#include "runtime/VbTimer.h"
#include "shell/Artwork.h"
#include "shell/ButtonArt.h"
#include "shell/Common.h"
#include "shell/Conventions.h"
#include "shell/SettingsFiles.h"
#include "shell/frmAbout.h"
#include "shell/frmSettings.h"
#include <QFileInfo>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {

constexpr int32_t errInvalidPicture = 481;

// The menu's window: a bright sky over green hills, drawn to whatever size the window has.
class MenuWindow : public QWidget {
public:
    MenuWindow() : QWidget(nullptr) {}

protected:
    // Every shape uses fractions of the current width and height, so the picture scales with the
    // window: at 1200 by 800, the first cloud centres at (564, 440) with a radius of 36.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double w = width(), h = height();
        QLinearGradient sky(0, 0, 0, h);
        sky.setColorAt(0.0, QColor(120, 190, 255));
        sky.setColorAt(0.55, QColor(185, 222, 255));
        sky.setColorAt(1.0, QColor(235, 246, 255));
        p.fillRect(rect(), sky);

        // Soft clouds.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 170));
        const QPointF clouds[] = {{0.47, 0.55}, {0.83, 0.49}, {0.64, 0.66}};
        for (const QPointF& c : clouds) {
            const QPointF centre(c.x() * w, c.y() * h);
            const double r = h * 0.045;
            // Each cloud is three overlapping ellipses around its centre, all in the same
            // translucent white.
            p.drawEllipse(centre, r * 2.2, r);
            p.drawEllipse(centre + QPointF(-r * 1.1, -r * 0.5), r * 1.1, r * 0.9);
            p.drawEllipse(centre + QPointF(r * 0.7, -r * 0.7), r * 1.3, r * 1.0);
        }

        // Twinkling stars.
        p.setBrush(QColor(255, 250, 200));
        const QPointF stars[] = {{0.42, 0.06}, {0.9, 0.05}, {0.97, 0.47}, {0.58, 0.47}, {0.97, 0.62}, {0.41, 0.68}};
        // Both star sizes follow the height only, at 0.018 and 0.008 of it, so the stars do not
        // stretch in a wide window.
        for (const QPointF& s : stars)
            p.drawPath(Artwork::StarPath(QPointF(s.x() * w, s.y() * h), h * 0.018, h * 0.008));

        // Rolling hills along the bottom, the nearer one darker.
        const auto hill = [&](double left, double c1, double c2, double right, const QColor& colour) {
            QPainterPath path;
            path.moveTo(0, h * left);
            path.cubicTo(w * 0.3, h * c1, w * 0.65, h * c2, w, h * right);
            path.lineTo(w, h);
            path.lineTo(0, h);
            path.closeSubpath();
            p.setBrush(colour);
            // Each hill is a cubic curve across the full width, closed down to the bottom corners
            // and filled.
            p.drawPath(path);
        };
        hill(0.84, 0.74, 0.9, 0.78, QColor(140, 210, 120));
        // Drawn second, the darker hill covers the lower part of the first.
        hill(0.93, 0.84, 0.98, 0.9, QColor(95, 180, 90));
    }
};

// Shape1: the sign behind the title.
class TitleSign : public QWidget {
public:
    explicit TitleSign(QWidget* parent) : QWidget(parent) { setProperty("vbType", QStringLiteral("Shape")); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The rectangle is inset by 3 on every side so the 5-pixel pen is not clipped at the
        // widget's edge; the corners round by 30 percent of the inner height.
        const QRectF r = QRectF(rect()).adjusted(3, 3, -3, -3);
        const double radius = r.height() * 0.3;
        QLinearGradient fill(0, 0, 0, height());
        fill.setColorAt(0, QColor(255, 246, 170));
        fill.setColorAt(1, QColor(255, 205, 90));
        p.setPen(QPen(QColor(235, 120, 40), 5));
        p.setBrush(fill);
        p.drawRoundedRect(r, radius, radius);
    }
};

struct ButtonDesign {
    const char* name;
    const char* caption;
    QRect geometry;
    ButtonArt::Picture picture;
    int iconSize;
    int pointSize;
    QColor colour;
};

QPushButton* MakeButton(QWidget* parent, const ButtonDesign& d) {
    auto* b = new QPushButton(QString::fromLatin1(d.caption), parent);
    b->setObjectName(QString::fromLatin1(d.name));
    b->setGeometry(d.geometry);
    // The picture is drawn at twice the icon size and shown at the icon size, so it is scaled
    // down.
    b->setIcon(QIcon(ButtonArt::Draw(d.picture, d.iconSize * 2)));
    b->setIconSize(QSize(d.iconSize, d.iconSize));
    QFont f(QStringLiteral("Comic Sans MS"), d.pointSize);
    f.setBold(true);
    b->setFont(f);
    b->setCursor(Qt::PointingHandCursor);
    // Example: for the play button's colour (255, 170, 60), the top stop is that colour lightened
    // by 35 percent, and the edge is darkened to two thirds of its brightness.
    const QColor top = d.colour.lighter(135), bottom = d.colour, edge = d.colour.darker(150);
    // In the sheet, %1 is the top colour, %2 the base colour, %3 the border and %4 the hover top,
    // which lightens the top a further 12 percent; pressing drops the caption 2 pixels by adding
    // top padding.
    b->setStyleSheet(
        QStringLiteral("QPushButton { color: #1d2356; text-align: left; padding: 4px 12px;"
                       " border: 3px solid %3; border-radius: 16px;"
                       " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2); }"
                       "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %4, stop:1 %1); }"
                       "QPushButton:pressed { background: %2; padding-top: 6px; }"
                       "QPushButton:focus { border: 3px solid #ffffff; }")
            .arg(top.name(), bottom.name(), edge.name(), top.lighter(112).name()));
    return b;
}

void ReportWithNumber(const rt::RuntimeError& e) {
    // Number, a space and description; used where the menu reports an error itself instead of
    // through ProblemReport.
    rt::MsgBox(QString::number(e.Number()) + QStringLiteral(" ") + e.Description(), rt::vbOKOnly);
}

// The errors after which the list and settings buttons go on without the characters. Error 91
// counts with the two Agent errors: after a first activation that failed before the characters
// were loaded there are none to stop.
bool CharactersUnavailable(const rt::RuntimeError& e) {
    return e.Number() == rt::errAgentNotLoaded || e.Number() == rt::errAgentObjectGone ||
           e.Number() == rt::errObjectNotSet;
}

}  // namespace

frmMenu1::frmMenu1() : FormOf(QStringLiteral("frmMenu1"), WindowStyle::MaximizedFrameless, false) {}

rt::VbTimer* frmMenu1::Timer1() const { return Control<rt::VbTimer>(QStringLiteral("Timer1")); }

QWidget* frmMenu1::CreateWindow() {
    auto* w = new MenuWindow;
    w->setWindowTitle(QStringLiteral("Menu"));
    w->resize(DesignWidth, DesignHeight);

    auto* shape = new TitleSign(w);
    shape->setObjectName(QStringLiteral("Shape1"));
    shape->setGeometry(316, 150, 468, 104);

    auto* title = new QLabel(QStringLiteral(" Glimmerword"), w);
    title->setObjectName(QStringLiteral("Label1"));
    title->setGeometry(324, 158, 452, 88);
    QFont titleFont(QStringLiteral("Comic Sans MS"), 48);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color: #6a2bb0; background: transparent;"));
    auto* glow = new QGraphicsDropShadowEffect(title);
    glow->setColor(QColor(255, 255, 255));
    glow->setBlurRadius(10);
    glow->setOffset(2, 2);
    title->setGraphicsEffect(glow);

    auto* image = new QLabel(w);
    image->setObjectName(QStringLiteral("Image1"));
    image->setProperty("vbType", QStringLiteral("Image"));
    image->setGeometry(493, 24, 114, 114);
    image->setScaledContents(true);

    const ButtonDesign buttons[] = {
        {"cmdPlay", "Play &Spelling", QRect(24, 20, 270, 104), ButtonArt::Picture::Spelling, 72, 20, QColor(255, 170, 60)},
        {"Command3", "Play a &Quiz", QRect(24, 134, 270, 104), ButtonArt::Picture::Quiz, 72, 20, QColor(255, 120, 175)},
        {"cmdCreate", "&Add or Edit List", QRect(24, 256, 270, 60), ButtonArt::Picture::Lists, 44, 15, QColor(130, 210, 100)},
        {"cmdSettings", "&Settings", QRect(24, 324, 270, 60), ButtonArt::Picture::Settings, 44, 15, QColor(90, 185, 240)},
        {"cmdHelp", "&Help !", QRect(24, 392, 270, 60), ButtonArt::Picture::Help, 44, 15, QColor(255, 215, 70)},
        {"cmdAbout", "About Glimmerword", QRect(24, 460, 270, 60), ButtonArt::Picture::About, 44, 15, QColor(190, 150, 250)},
        {"Command1", "Q&uit", QRect(24, 528, 270, 52), ButtonArt::Picture::Quit, 40, 15, QColor(245, 120, 100)},
    };
    // The buttons are found again by object name for wiring, so each name in the table must stay
    // unique and match the lookups below.
    for (const ButtonDesign& d : buttons) MakeButton(w, d);
    const auto button = [w](const char* name) { return w->findChild<QPushButton*>(QString::fromLatin1(name)); };
    OnClick(button("cmdPlay"), [this] { cmdPlay_Click(); });
    OnClick(button("Command3"), [this] { Command3_Click(); });
    OnClick(button("cmdCreate"), [this] { cmdCreate_Click(); });
    OnClick(button("cmdSettings"), [this] { cmdSettings_Click(); });
    OnClick(button("cmdHelp"), [this] { cmdHelp_Click(); });
    OnClick(button("cmdAbout"), [this] { cmdAbout_Click(); });
    OnClick(button("Command1"), [this] { Command1_Click(); });

    // A one-shot timer that the first activation arms; it does not tick until then.
    auto* timer = new rt::VbTimer(w, QStringLiteral("Timer1"));
    // Interval 0 keeps the timer idle; PickIntro sets 4000 on the first activation, and
    // Timer1_Timer sets 0 again after each tick.
    timer->SetInterval(0);
    timer->OnTimer([this] { Timer1_Timer(); });

    // The Agent control made here becomes the shared one only on the first activation, in
    // Form_Activate.
    agent1_ = Common::NewAgentControl();

    auto* resize = new platform::ReSize(w, QSize(DesignWidth, DesignHeight));
    resize->OnResizeControl(KeepControlSize);
    return w;
}

void frmMenu1::Form_Activate() {
    try {
        auto* title = Control<QLabel>(QStringLiteral("Label1"));
        // AddInt16 raises if the sum leaves the 16-bit range; with the title at its design y of
        // 158, IntroY is 58.
        IntroY = rt::AddInt16(rt::CInt(title->y()), -100);

        const QString picturePath = rt::ProgramPath(QStringLiteral("GWicon4.bmp"));
        // A missing bitmap raises before any load is tried, with the path attached; a file that
        // does not load as a picture raises 481 instead.
        if (!QFileInfo(picturePath).isFile()) rt::Raise(rt::errFileNotFound, QString(), picturePath);
        QPixmap picture;
        if (!picture.load(picturePath)) rt::Raise(errInvalidPicture, QStringLiteral("Invalid picture"), picturePath);
        Control<QLabel>(QStringLiteral("Image1"))->setPixmap(picture);

        // Set is read only once per run; if anything below raises first, MenuInitialised stays
        // false and the next activation reads Set again.
        if (!Common::MenuInitialised) {
            const QStringList set = SettingsFiles::ReadSet();
            Common::IntroOn = SettingsFiles::IntroLineIsOn(SettingsFiles::SetLine(set, 0));
            Common::IntroSaved = Common::IntroOn;
            if (!Common::IntroOn) SkipIntro = true;
            Common::Password = SettingsFiles::SetLine(set, 1);
            Common::AgentCtl = agent1_;
            Common::LoadCharacters();
        }
        if (Common::IntroOn) PickIntro();
        // This is set after PickIntro, so on the first activation PickIntro still sees false and
        // arms the timer.
        Common::MenuInitialised = true;
    } catch (const rt::RuntimeError& e) {
        // Any runtime error above, including a bad Set or Lintro, goes to ProblemReport and the
        // menu stays.
        Common::ProblemReport(e);
    }
}

void frmMenu1::PickIntro() {
    // A draw that repeats the stored pick is drawn again, so the scenes take turns.
    do {
        // Each pass writes the new pick to Lintro when it differs, so the file holds the pick that
        // is kept; an error from reading Lintro leaves the loop and reaches Form_Activate's
        // handler.
        IntroPick = static_cast<int16_t>(rt::RandomIndex(2, true));
        IntroNumber = IntroPick;
        CheckLastIntro();
    } while (SameIntro);
    if (!Common::MenuInitialised) {
        // A pick of 1 means IntroOne; any other value means IntroTwo.
        IntroName = IntroPick == 1 ? QStringLiteral("IntroOne") : QStringLiteral("IntroTwo");
        // The scene starts four seconds after the first activation; later activations still draw
        // and record a pick but arm nothing.
        Timer1()->SetInterval(4000);
    }
}

void frmMenu1::CheckLastIntro() {
    const int16_t last = SettingsFiles::ReadLintro();
    // Example: if Lintro holds 1 and the draw is 1, SameIntro is set and the file is left alone; a
    // draw of 0 rewrites the file with 0.
    if (last != IntroNumber) {
        SameIntro = false;
        SettingsFiles::WriteLintro(IntroNumber);
    } else {
        SameIntro = true;
    }
}

void frmMenu1::Timer1_Timer() {
    // The scene runs inside this tick; ticks that fall due meanwhile are dropped by the timer.
    if (!SkipIntro) {
        if (IntroName == QLatin1String("IntroOne")) PlayIntroOne();
        else if (IntroName == QLatin1String("IntroTwo")) PlayIntroTwo();
    }
    // Clearing the name and the interval makes the timer fire once; a later tick without a new
    // pick plays nothing.
    IntroName.clear();
    if (rt::VbTimer* timer = Timer1()) timer->SetInterval(0);
}

void frmMenu1::cmdPlay_Click() { PlayButton(QStringLiteral("Spelling")); }

void frmMenu1::Command3_Click() { PlayButton(QStringLiteral("Quiz")); }

void frmMenu1::PlayButton(const QString& gameType) {
    try {
        // Set first, so a timer tick after leaving the menu does not start a scene.
        SkipIntro = true;
        Common::GameType = gameType;
        try {
            // Hiding happens only while the control is connected. An unset shared control raises
            // 91, which is swallowed here; any other error passes out to ProblemReport.
            if (Common::AgentCtl->Connected()) {
                Common::Chars[1]->Hide();
                Common::Chars[2]->Hide();
                Common::Chars[0]->Hide();
            }
        } catch (const rt::RuntimeError& e) {
            // No shared Agent control: the game goes on without touching the characters.
            if (e.Number() != rt::errObjectNotSet) throw;
        }
        ShowNumPlayers();
    } catch (const rt::RuntimeError& e) {
        Common::ProblemReport(e);
    }
}

void frmMenu1::cmdCreate_Click() { LeaveForAuthoring([this] { PasswordGate(); }); }

void frmMenu1::cmdSettings_Click() { LeaveForAuthoring([this] { ShowSettings(); }); }

void frmMenu1::LeaveForAuthoring(const std::function<void()>& next) {
    try {
        StopAndHideCharacters();
        // next runs only after the characters have been dealt with; an error from either step is
        // shown as a number and description.
        next();
    } catch (const rt::RuntimeError& e) {
        ReportWithNumber(e);
    }
}

void frmMenu1::StopAndHideCharacters() {
    try {
        for (auto& c : Common::Chars) c->StopAll();
        SkipIntro = true;
        // Merlin's hide waits for his smile: one character's actions run in order.
        Common::Chars[0]->Play(QStringLiteral("Pleased"));
        Common::Chars[0]->Hide();
        Common::Chars[1]->Hide();
        Common::Chars[2]->Hide();
    } catch (const rt::RuntimeError& e) {
        // Any other error goes to the caller's handler for reporting, and the next step is not
        // run.
        if (!CharactersUnavailable(e)) throw;
        // The menu is left all the same, so no scene may start or go on behind it.
        SkipIntro = true;
    }
}

void frmMenu1::PasswordGate() {
    // An empty stored password opens the list with no prompt.
    if (Common::Password.isEmpty()) {
        ShowList();
        return;
    }
    const QString typed = rt::InputBox(QStringLiteral("Enter Password"), QString(), QString(), true);
    if (typed.isEmpty()) return;  // Cancel or nothing typed: the menu stays
    // Handles both a hashed line and a plain one from an earlier installation.
    if (SettingsFiles::PasswordMatches(typed, Common::Password))
        ShowList();
    else
        rt::MsgBox(QStringLiteral("Incorrect password"), rt::vbOKOnly);
}

void frmMenu1::cmdHelp_Click() { ShowHelpTopic(QStringLiteral("Introduction.htm")); }

void frmMenu1::cmdAbout_Click() { ShowAbout(); }

void frmMenu1::Command1_Click() {
    CloseAllHelp(this);
    rt::End();
}

void frmMenu1::ShowNumPlayers() { NavigateTo(frmNumPlayers1::Instance(), *this); }

void frmMenu1::ShowList() { NavigateTo(frmList::Instance(), *this); }

void frmMenu1::ShowSettings() { NavigateTo(frmSettings::Instance(), *this); }

// The about box shows over the menu, not modal; the menu stays.
void frmMenu1::ShowAbout() { frmAbout::Instance().Show(); }

void frmMenu1::Form_Unload() {
    // An armed timer dies with the menu: no scene starts once it has gone.
    if (rt::VbTimer* timer = Timer1()) timer->SetInterval(0);
    // Closed by the system in the middle of a scene (its close box, the close keystroke): no
    // button has cancelled the scene, so the menu does. The characters stop at once and leave,
    // the scene's waits end with their requests, and the program ends with its last window
    // instead of talking on to an empty screen.
    if (sceneRunning_ && !SkipIntro) {
        SkipIntro = true;
        try {
            for (auto& c : Common::Chars) c->StopAll();
            // All characters are stopped before any is hidden; one that cannot be reached ends
            // both loops at once.
            for (auto& c : Common::Chars) c->Hide();
        } catch (const rt::RuntimeError&) {
            // Characters that cannot be reached are silent already.
        }
    }
    CloseAllHelp(this);
}

void frmMenu1::Form_Terminate() {
    Common::ReleaseAgent();
    Common::SpeechRequest2.SetNothing();
    IntroRequest.SetNothing();
}
