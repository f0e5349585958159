/*
 * Lets the user change three things: whether the introductions play, the password for the list
 * functions, and the character properties. CreateWindow builds every control in code on an 800 by
 * 600 layout and wires each way of editing to set SettingsChanged. Form_Activate fills the
 * controls from Common and then clears that flag. Save and Back both go through SaveSettings. It
 * writes the file first and changes Common only after the write succeeds, so the password in use
 * always matches what is on disk.
 */
#include "shell/frmSettings.h"
#include "game/frmSpell1.h"
#include "platform/ReSize.h"
#include "runtime/Dialogs.h"
#include "shell/ButtonArt.h"
#include "shell/Common.h"
#include "shell/Conventions.h"
#include "shell/PictureButtons.h"
#include "shell/SettingsFiles.h"
#include "shell/frmMenu1.h"
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using PictureButtons::Picture;

namespace {

// Shown by SaveSettings when the two password boxes differ; nothing is written and ok stays false.
const QString kMismatch = QStringLiteral("The 2 passwords are different. Please check your passwords and try again. ");

// The size is set with setPointSizeF, so callers may pass fractional point sizes.
QFont Comic(double points, bool bold) {
    QFont f(QStringLiteral("Comic Sans MS"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// A green badge with a white tick: keep what is shown.
QPixmap SavePicture(int size) {
    // Every coordinate and pen width is a fraction of size, so the badge scales. For size 64 the
    // ring is inset about 3.8 pixels and its outline is about 2.7 pixels wide. The transparent
    // fill leaves the corners outside the circle showing the button behind.
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    QLinearGradient g(0, 0, 0, s);
    g.setColorAt(0, QColor(110, 215, 120));
    g.setColorAt(1, QColor(30, 140, 50));
    p.setBrush(g);
    p.setPen(QPen(QColor(20, 100, 35), s / 24));
    p.drawEllipse(QRectF(s * 0.06, s * 0.06, s * 0.88, s * 0.88));
    p.setPen(QPen(Qt::white, s * 0.12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QPointF tick[] = {{s * 0.30, s * 0.52}, {s * 0.45, s * 0.67}, {s * 0.72, s * 0.36}};
    p.drawPolyline(tick, 3);
    return pm;
}

// The frame's own rules are scoped by object name, so they style this group box and not its
// children. moreRules is appended unscoped, which lets it reach the controls inside the frame.
QGroupBox* MakeFrame(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry,
                     const QString& moreRules = QString()) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    frame->setGeometry(geometry);
    frame->setFont(Comic(13, true));
    frame->setStyleSheet(
        QStringLiteral("QGroupBox#%1 { background: rgb(225, 225, 255); border: 3px solid rgb(60, 60, 160);"
                       " border-radius: 14px; margin-top: 12px; color: rgb(40, 40, 120); }"
                       "QGroupBox#%1::title { subcontrol-origin: margin; left: 16px; padding: 0 6px; }")
            .arg(name) +
        moreRules);
    return frame;
}

// Password echo hides the typed text; the character shown in its place comes from the enclosing
// frame's style sheet.
QLineEdit* MakePasswordBox(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setFont(Comic(16, true));
    box->setEchoMode(QLineEdit::Password);
    return box;
}

// Word wrap lets a long caption break within its fixed rectangle instead of being clipped at the
// right edge.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setFont(Comic(13, true));
    label->setWordWrap(true);
    return label;
}

}  // namespace

frmSettings::frmSettings() : FormOf(QStringLiteral("frmSettings"), WindowStyle::Maximized, true) {}

QWidget* frmSettings::CreateWindow() {
    auto* w = new QWidget;
    w->setWindowTitle(QStringLiteral("Settings"));
    w->resize(800, 600);
    PictureButtons::SetBackColor(w, PictureButtons::LightBlue());

    auto* head = new QLabel(QStringLiteral("Change Settings"), w);
    head->setObjectName(QStringLiteral("lblHead"));
    head->setGeometry(100, 12, 600, 56);
    head->setAlignment(Qt::AlignCenter);
    head->setFont(Comic(26, true));
    head->setStyleSheet(QStringLiteral("color: rgb(40, 40, 140);"));

    QGroupBox* frame1 =
        MakeFrame(w, QStringLiteral("Frame1"), QStringLiteral("Character Introductions"), QRect(50, 78, 700, 112));
    // Both radio buttons share frame1 as parent, so they are auto-exclusive: checking one unchecks
    // the other.
    auto* optIntro = new QRadioButton(QStringLiteral("Play introductions"), frame1);
    optIntro->setObjectName(QStringLiteral("optIntro"));
    optIntro->setGeometry(30, 46, 300, 44);
    auto* optNoIntro = new QRadioButton(QStringLiteral("Don't play introductions"), frame1);
    optNoIntro->setObjectName(QStringLiteral("optNoIntro"));
    optNoIntro->setGeometry(350, 46, 330, 44);
    for (QRadioButton* o : {optIntro, optNoIntro}) o->setFont(Comic(15, false));

    // Every character typed into a password box shows as an asterisk. The rule stands in the
    // frame's style, set once: a box's own style, or a style set twice, loses the character.
    QGroupBox* frame2 =
        MakeFrame(w, QStringLiteral("Frame2"), QString(), QRect(50, 202, 700, 204),
                  QStringLiteral("QLineEdit { lineedit-password-character: 42; background: white; }"));
    MakeLabel(frame2, QStringLiteral("Label1"),
              QStringLiteral("Password for accessing add / edit list functionality (optional)"),
              QRect(25, 22, 650, 32));
    QLineEdit* txtPassword = MakePasswordBox(frame2, QStringLiteral("txtPassword"), QRect(25, 58, 330, 40));
    MakeLabel(frame2, QStringLiteral("Label2"), QStringLiteral("Repeat password"), QRect(25, 110, 330, 32));
    QLineEdit* txtPassword2 = MakePasswordBox(frame2, QStringLiteral("txtpassword2"), QRect(25, 146, 330, 40));

    auto* properties = new QPushButton(QStringLiteral("&Change Character Properties"), w);
    properties->setObjectName(QStringLiteral("cmdProperties"));
    properties->setGeometry(200, 420, 400, 46);
    properties->setFont(Comic(14, true));
    properties->setIcon(QIcon(ButtonArt::Draw(ButtonArt::Picture::Settings, 64)));
    properties->setIconSize(QSize(30, 30));

    auto* save = PictureButtons::Make(w, QStringLiteral("cmdSave"), QStringLiteral("&Save"), Picture::Next,
                                      QRect(120, 480, 150, 104));
    // The badge is drawn at the button's icon width, so it replaces the Next arrow at the same
    // size.
    save->setIcon(QIcon(SavePicture(save->iconSize().width())));
    auto* back = PictureButtons::Make(w, QStringLiteral("cmdBack"), QStringLiteral("&Back"), Picture::Back,
                                      QRect(325, 480, 150, 104));
    auto* help = PictureButtons::Make(w, QStringLiteral("cmdHelp"), QStringLiteral("&Help !"), Picture::Help,
                                      QRect(530, 480, 150, 104));

    // Every way of changing a setting marks it, except choosing "Play introductions" with the
    // keyboard alone: only a mouse button pressed on it counts.
    optIntro->installEventFilter(this);
    // clicked catches mouse and space-bar clicks on this button. toggled(true) also catches it
    // being selected with the arrow keys. A toggle to off, which happens when optIntro is chosen,
    // does not count.
    connect(optNoIntro, &QRadioButton::clicked, this, [this] { SettingsChanged = true; });
    connect(optNoIntro, &QRadioButton::toggled, this, [this](bool on) {
        if (on) SettingsChanged = true;
    });
    // textChanged also fires on setText, so Form_Activate filling in the placeholders sets the
    // flag; that is why Form_Activate clears it last.
    for (QLineEdit* box : {txtPassword, txtPassword2})
        connect(box, &QLineEdit::textChanged, this, [this] { SettingsChanged = true; });

    OnClick(save, [this] { cmdSave_Click(); });
    OnClick(back, [this] { cmdBack_Click(); });
    OnClick(properties, [this] { cmdProperties_Click(); });
    OnClick(help, [this] { cmdHelp_Click(); });

    // Every control scales with the form.
    new platform::ReSize(w, QSize(800, 600));
    return w;
}

// A mouse press on optIntro counts as a change even when it was already checked. The event is then
// passed on, so the click still works normally.
bool frmSettings::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && watched->objectName() == QLatin1String("optIntro"))
        SettingsChanged = true;
    return Form::eventFilter(watched, event);
}

void frmSettings::Form_Activate() {
    // The choice the file holds: a save earlier in this run may have changed it, while the run
    // itself goes on with the choice it started with.
    Control<QRadioButton>(Common::IntroSaved ? QStringLiteral("optIntro") : QStringLiteral("optNoIntro"))
        ->setChecked(true);
    // The stored password itself is never shown; each box gets the placeholder instead, which
    // SaveSettings recognises.
    if (!Common::Password.isEmpty()) {
        Control<QLineEdit>(QStringLiteral("txtPassword"))->setText(QString::fromLatin1(Placeholder));
        Control<QLineEdit>(QStringLiteral("txtpassword2"))->setText(QString::fromLatin1(Placeholder));
    }
    // Last, so that what the activation itself set does not count as a change.
    SettingsChanged = false;
}

// On every failure path ok stays false and SettingsChanged keeps its value, so Back will ask
// again.
void frmSettings::SaveSettings(bool& ok) {
    ok = false;
    const QString typed = Control<QLineEdit>(QStringLiteral("txtPassword"))->text();
    // An empty pair of boxes and a placeholder pair both pass this check like any other matching
    // pair.
    if (typed != Control<QLineEdit>(QStringLiteral("txtpassword2"))->text()) {
        rt::MsgBox(kMismatch, rt::vbOKOnly);
        return;
    }
    try {
        const bool introOn = Control<QRadioButton>(QStringLiteral("optIntro"))->isChecked();
        // If both boxes still hold the placeholder, for example "****" twice after activation, the
        // stored value is reused unchanged. Anything else typed goes through StorePassword first.
        const QString stored =
            typed == QLatin1String(Placeholder) ? Common::Password : SettingsFiles::StorePassword(typed);
        // The file is replaced whole or not at all; the password in force changes only with it.
        SettingsFiles::WriteSet(introOn, stored);
        // Reached only if WriteSet returned without throwing, so Common never holds a value the
        // file lacks.
        Common::Password = stored;
        Common::IntroSaved = introOn;
    } catch (const rt::RuntimeError& e) {
        // The report replaces the success message; the user stays on the form with their edits.
        Common::ProblemReport(e);
        return;
    }
    SettingsChanged = false;
    ok = true;
    rt::MsgBox(QStringLiteral("Save successful"), rt::vbOKOnly);
}

// The result is not needed here: on either outcome the form stays open and SaveSettings has
// already shown its message.
void frmSettings::cmdSave_Click() {
    bool ok = false;
    SaveSettings(ok);
}

// With nothing changed since activation or the last save, Back leaves at once without asking.
void frmSettings::cmdBack_Click() {
    if (!SettingsChanged) {
        LeaveForMenu();
        return;
    }
    switch (rt::MsgBox(QStringLiteral("Save changes?"), rt::vbYesNoCancel)) {
    case rt::vbYes: {
        bool ok = false;
        SaveSettings(ok);
        // A failed save, such as mismatched passwords, keeps the form open so the user can correct
        // it.
        if (ok) LeaveForMenu();
        break;
    }
    case rt::vbNo: LeaveForMenu(); break;
    // Cancel, or closing the question box, stays on the form with the edits kept.
    default: break;
    }
}

void frmSettings::LeaveForMenu() { NavigateTo(frmMenu1::Instance(), *this); }

// A runtime error raised while loading the game form or opening the sheet is reported here and the
// settings form stays.
void frmSettings::cmdProperties_Click() {
    try {
        // The sheet is reached through the game form's own control, which loads that form
        // without showing it; it stays loaded and hidden until a game shows it.
        frmSpell1& game = frmSpell1::Instance();
        game.Load();
        game.Agent1()->PropertySheet().SetVisible(true);
    } catch (const rt::RuntimeError& e) {
        Common::ProblemReport(e);
    }
}

void frmSettings::cmdHelp_Click() { ShowHelpTopic(QStringLiteral("Settings1.htm")); }

// Help windows opened from this form close when it unloads.
void frmSettings::Form_Unload() { CloseAllHelp(this); }

void frmSettings::Form_Terminate() { Common::ReleaseAgent(); }
