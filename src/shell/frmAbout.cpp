/*
 * Builds and runs the about window: labels for the title, version and description, a clickable
 * link label, and OK and Sys Info buttons. CreateWindow lays the controls out at fixed pixel
 * positions and wires the buttons. Form_Load fills in the title and version text, and the event
 * filter turns a left-button release on the link into Label1_Click. Sys Info looks in two registry
 * places through GetKeyValue, and any runtime error on that path ends in the same unavailable
 * message.
 */
#include "shell/frmAbout.h"
#include "platform/Platform.h"
#include "GlimmerwordConfig.h"
#include "platform/Registry.h"
#include "runtime/Dialogs.h"
#include "runtime/Paths.h"
#include "runtime/RuntimeError.h"
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {

const QString kSysInfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString kSysInfoLocationKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
const QString kSysInfoProgram = QStringLiteral("MSINFO32.EXE");
const QString kUnavailable = QStringLiteral("System Information Is Unavailable At This Time");

constexpr int kWidth = 520;
constexpr int kHeight = 300;

QLabel* MakeLabel(QWidget* parent, const QString& name, const QRect& geometry, const QFont& font) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setFont(font);
    // Plain text format keeps any markup-like characters in the title or version from being read
    // as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

void MakeLine(QWidget* parent, int y) {
    auto* line = new QFrame(parent);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // Each rule starts 20 pixels in from both sides of the 520-pixel window, so it is 480 wide.
    line->setGeometry(20, y, kWidth - 40, 4);
}

}  // namespace

frmAbout::frmAbout() : FormOf(QStringLiteral("frmAbout"), WindowStyle::Normal, true) {}

QWidget* frmAbout::CreateWindow() {
    auto* w = new QWidget;
    w->setFixedSize(kWidth, kHeight);
    platform::MarkAsMessageWindow(w);

    QFont titleFont(QStringLiteral("Comic Sans MS"), 24);
    titleFont.setBold(true);
    auto* title = MakeLabel(w, QStringLiteral("lblTitle"), QRect(30, 18, kWidth - 60, 56), titleFont);
    title->setStyleSheet(QStringLiteral("color: rgb(106, 43, 176);"));
    QFont text(QStringLiteral("MS Sans Serif"), 11);
    MakeLabel(w, QStringLiteral("lblVersion"), QRect(30, 78, kWidth - 60, 26), text);
    auto* description = MakeLabel(w, QStringLiteral("lblDescription"), QRect(30, 106, kWidth - 60, 26), text);
    description->setText(QStringLiteral("Educational Software for children of all ages."));

    MakeLine(w, 144);
    // The maker's web address, shown as a link that opens it.
    auto* link = MakeLabel(w, QStringLiteral("Label1"), QRect(30, 158, kWidth - 60, 26), text);
    link->setText(QStringLiteral(GW_MAKER_URL));
    link->setStyleSheet(QStringLiteral("color: rgb(0, 0, 220); text-decoration: underline;"));
    link->setCursor(Qt::PointingHandCursor);
    // The form itself filters the label's events; eventFilter recognises the label by its object
    // name Label1.
    link->installEventFilter(this);
    MakeLine(w, 198);

    auto* ok = new QPushButton(QStringLiteral("&OK"), w);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(kWidth - 150, 214, 120, 32);
    ok->setDefault(true);
    auto* sysInfo = new QPushButton(QStringLiteral("&Sys Info"), w);
    sysInfo->setObjectName(QStringLiteral("Command1"));
    sysInfo->setGeometry(kWidth - 150, 254, 120, 32);
    for (QPushButton* b : {ok, sysInfo}) b->setFont(text);
    OnClick(ok, [this] { cmdOK_Click(); });
    OnClick(sysInfo, [this] { Command1_Click(); });
    return w;
}

void frmAbout::Form_Load() {
    Window()->setWindowTitle(QStringLiteral("About ") + rt::AppTitle());
    Control<QLabel>(QStringLiteral("lblVersion"))
        ->setText(
            QStringLiteral("Version %1.%2.%3").arg(GW_VERSION_MAJOR).arg(GW_VERSION_MINOR).arg(GW_VERSION_REVISION));
    Control<QLabel>(QStringLiteral("lblTitle"))->setText(rt::AppTitle());
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && watched->objectName() == QLatin1String("Label1") &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // The click handler is handed to Run, and returning true keeps the label itself from
        // seeing the release.
        Run([this] { Label1_Click(); });
        return true;
    }
    return Form::eventFilter(watched, event);
}

bool frmAbout::GetKeyValue(int32_t KeyRoot, const QString& KeyName, const QString& SubKeyRef, QString& KeyVal) {
    const platform::Registry& registry = platform::SystemRegistry();
    if (!registry.KeyExists(KeyRoot, KeyName)) {
        KeyVal.clear();
        return false;
    }
    const std::optional<platform::RegistryValue> value = registry.Value(KeyRoot, KeyName, SubKeyRef);
    // A value larger than ValueBufferSize, 1024 bytes, is treated like a missing one.
    if (!value || value->data.size() > ValueBufferSize) {
        KeyVal.clear();
        return false;
    }
    QByteArray data = value->data;
    // A value of no bytes has no last byte to look at.
    if (data.isEmpty()) rt::Raise(rt::errInvalidArgument);
    // Only one trailing NUL is dropped, and this happens before the type is looked at, so a
    // number's high zero byte goes too; the decoding below still works because it reads at most
    // four bytes, low byte first.
    if (data.endsWith('\0')) data.chop(1);
    switch (value->type) {
    case platform::REG_SZ: KeyVal = QString::fromUtf8(data); break;
    case platform::REG_DWORD: {
        uint32_t number = 0;
        // Bytes are read from the last towards the first, so the first byte lands lowest: 2C 01 00
        // 00, chopped to 2C 01 00, gives 0x12C, shown as 300.
        for (int i = std::min<int>(data.size(), 4) - 1; i >= 0; --i)
            number = (number << 8) | static_cast<uint8_t>(data.at(i));
        KeyVal = QString::number(number);
        break;
    }
    default: break;
    }
    return true;
}

void frmAbout::StartSysInfo() {
    try {
        // A program installed since the last look is found now.
        platform::SystemRegistry().LookAgainForSystemInformation();
        QString path;
        // The first key gives the program's full path directly; the second gives only a folder, in
        // which MSINFO32.EXE must exist as a file.
        if (GetKeyValue(platform::HKEY_LOCAL_MACHINE, kSysInfoKey, QStringLiteral("PATH"), path)) {
            if (!platform::StartProgram(path)) rt::Raise(rt::errFileNotFound, QString(), path);
            return;
        }
        if (GetKeyValue(platform::HKEY_LOCAL_MACHINE, kSysInfoLocationKey, QStringLiteral("MSINFO"), path)) {
            const QString program = rt::ResolveIn(path, kSysInfoProgram);
            if (QFileInfo(program).isFile()) {
                if (!platform::StartProgram(program)) rt::Raise(rt::errFileNotFound, QString(), program);
                return;
            }
        }
        // Reached when neither key gives a usable value or the folder holds no such file.
        rt::MsgBox(kUnavailable, rt::vbOKOnly);
    } catch (const rt::RuntimeError&) {
        rt::MsgBox(kUnavailable, rt::vbOKOnly);
    }
}

void frmAbout::Command1_Click() { StartSysInfo(); }

void frmAbout::Label1_Click() {
    try {
        // A new browser replaces any kept from an earlier click, so Browser holds only the latest.
        Browser = std::make_shared<platform::Browser>();
        Browser->SetVisible(true);
        Browser->Navigate(QStringLiteral(GW_MAKER_URL));
    } catch (const rt::RuntimeError& e) {
        // The error shows as its number, a space and its description, and the about box stays
        // open.
        rt::MsgBox(QString::number(e.Number()) + QStringLiteral(" ") + e.Description(), rt::vbOKOnly);
    }
}

void frmAbout::cmdOK_Click() { Unload(); }

// The browser window stays open on its own.
void frmAbout::Form_Unload() { Browser.reset(); }
