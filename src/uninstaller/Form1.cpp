#include "uninstaller/Form1.h"
#include "platform/CommandInterpreter.h"
#include "platform/ProgramGroups.h"
#include "runtime/Dialogs.h"
#include "runtime/Events.h"
#include "runtime/VbTimer.h"
#include "uninstaller/LogChecks.h"
#include "uninstaller/Uninstall.h"
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace vornuns {
namespace {

// The form's background: 86 bands from bright blue at the top to black at the bottom, each
// 6 of the 512 units into which the height is divided.
class BandedWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const double unit = height() / 512.0;
        int y = 0;
        for (int c = 255; c >= 0; c -= 3) {
            // Each band is a box filled with its own colour, drawn with a two-pixel line, so it
            // reaches a pixel beyond its edges.
            const int top = static_cast<int>(y * unit) - 1;
            const int bottom = static_cast<int>((y + 6) * unit) + 1;
            p.fillRect(QRect(-1, top, width() + 2, bottom - top), QColor(0, 0, c));
            y += 6;
        }
    }
};

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, const QRect& design,
                  const QColor& colour, double points, bool italic) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(design);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(points);
    font.setBold(true);
    font.setItalic(italic);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    return label;
}

// Program Manager reads a group name up to the first bracket or quote, and a name that could
// reach outside the applications folder names no group.
bool GroupNameSendable(const QString& name) {
    for (QChar c : {QChar('('), QChar(')'), QChar('['), QChar(']'), QChar('"')})
        if (name.contains(c)) return false;
    return platform::ProgramGroups::IsGroupFolderName(name);
}

QString Capitals(const QString& text) {
    QString out = text;
    for (QChar& c : out) c = c.toUpper();
    return out;
}

}  // namespace

Form1::Form1() : FormOf(QStringLiteral("Form1"), WindowStyle::Maximized, false) {}

QWidget* Form1::CreateWindow() {
    // Laid out for a 640 x 480 screen; ScaleToScreen fits it to the real one.
    auto* w = new BandedWindow;
    w->setWindowTitle(rt::AppTitle());
    w->setGeometry(0, 0, 640, 480);
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 0x80));
    w->setPalette(pal);

    MakeLabel(w, "Label1", QStringLiteral("Uninstall"), QRect(16, 150, 608, 64), Qt::white, 15.75, false);
    QLabel* label2 = MakeLabel(w, "Label2", QStringLiteral("Deleting files .......  please be patient."),
                               QRect(16, 250, 608, 48), Qt::yellow, 12, true);
    label2->hide();

    // The DDE client of the conversation with Program Manager; never shown.
    auto* text2 = new QLineEdit(w);
    text2->setObjectName(QStringLiteral("Text2"));
    text2->setGeometry(8, 440, 100, 20);
    text2->hide();

    timer1_ = new rt::VbTimer(w, QStringLiteral("Timer1"));
    timer1_->SetEnabled(false);
    timer1_->SetInterval(1000);
    timer1_->OnTimer([this] { Timer1_Timer(); });
    return w;
}

void Form1::Form_Load() {
    ScaleToScreen(Window());
    BaseName = QStringLiteral("zerirore");
    LogPath = CommandLine();
    if (LogPath.isEmpty()) {
        rt::MsgBox(QStringLiteral("This program requires command line parameters."), rt::vbExclamation);
        rt::End();
    }
    // The program folder is looked up by its path this once: numopt.dat, the log and every file
    // the log names are looked for in that very folder, whatever takes its path meanwhile. Only a
    // log whose own name has 12 characters gives the folder it lies in (a shorter or longer one
    // would give a folder above it), and a path that is no text would name another folder once it
    // has become text: such a log is refused before the password.
    folders_ = RemovalFolders();
    if (CommandLineIsText() && LogNameHasTwelveCharacters(LogPath)) {
        BeforeProgramFolderLookup();
        folders_ = RemovalFolders(QFile::encodeName(*FolderOf(LogPath)), UninstallerFolderBytes());
    }
    // A missing or unreadable numopt.dat means that there is no uninstall password.
    const QStringList values = ReadSequentialValues(folders_.ReadFile("numopt.dat").value_or(QByteArray()), 3);
    if (values.size() > 0) NumOpt1 = values[0];
    if (values.size() > 1) NumOpt2 = values[1];
    if (values.size() > 2) StoredPassword = TrimBlanks(values[2]);
}

void Form1::Form_Activate() {
    if (Activated == 1) return;
    const int generation = LoadGeneration();
    if (!CommandLineIsText()) RefuseLog();
    BeforeProgramFolderLookup();
    if (!FilePresent(LogPath)) LogMissing();
    // No program folder was found for a log whose name gives none, nor is a folder that holds far
    // more (the whole file system, a home folder) one.
    checkedFiles_.clear();
    if (!folders_.Usable()) RefuseLog();
    // The log is read from the folder held, and only as an ordinary file there: one that is not
    // there (its folder swapped since it was opened, a link put in its place) is missing.
    const QByteArray logName = QFile::encodeName(LogPath.right(12));
    if (!folders_.HoldsFile(logName)) LogMissing();
    // A log that cannot be read after all reads as empty.
    const QStringList lines = SplitLogLines(folders_.ReadFile(logName).value_or(QByteArray()));
    LineCount = 0;
    if (!lines.isEmpty()) HeaderLine = TrimBlanks(lines[0]);
    if (const auto name = GroupNameOf(HeaderLine)) {
        Control<QLabel>(QStringLiteral("Label1"))->setText(*name + QStringLiteral(" Uninstall"));
        GroupName = *name;
    }

    if (!StoredPassword.isEmpty()) {
        const QString answer = rt::InputBox(QStringLiteral("Please type in the uninstall password"),
                                            QStringLiteral("Uninstall Password?"), QString(), true);
        TypedPassword = TrimBlanks(Capitals(answer));
        ShiftPassword();
        if (TypedPassword != StoredPassword) {
            rt::MsgBox(QStringLiteral("Sorry, wrong password."), rt::vbExclamation);
            rt::End();
        }
    }
    Activated = 1;

    // A damaged or crafted log must not reach any file of the user's: every file the removal
    // would delete lies in the program folder or directly in the uninstaller's own folder.
    for (int i = 1; i < lines.size(); ++i) {
        ++LineCount;
        LogLines.append(TrimBlanks(lines[i]));
        const QString& line = LogLines.last();
        if (!LogLinePasses(line, BaseName)) RefuseLog();
        checkedFiles_.append(std::nullopt);
        if (!LineDeletesFile(line)) continue;
        checkedFiles_.last() = folders_.Check(LoggedPath(line));
        if (!checkedFiles_.last()) RefuseLog();
    }
    if (StillLoaded(generation)) timer1_->SetEnabled(true);
}

void Form1::LogMissing() {
    rt::MsgBox(QStringLiteral("The installation log file has been moved or deleted. Uninstall not possible."));
    rt::End();
}

void Form1::RefuseLog() {
    rt::MsgBox(QStringLiteral("Invalid command line parameter."), rt::vbExclamation);
    rt::End();
}

void Form1::removgroup() {
    const int generation = LoadGeneration();
    const QString name = GroupNameOf(HeaderLine).value_or(QString());
    if (rt::MsgBox(QStringLiteral("This program will remove ") + name + QStringLiteral(" from your system. Continue?"),
                   rt::vbOKCancel + rt::vbInformation, QStringLiteral("Uninstall?")) != rt::vbOK)
        rt::End();
    if (rt::MsgBox(QStringLiteral("Definitely uninstall?"), rt::vbYesNo + rt::vbQuestion,
                   QStringLiteral("Uninstall?")) != rt::vbYes)
        rt::End();

    if (StillLoaded(generation)) {
        QLabel* label2 = Control<QLabel>(QStringLiteral("Label2"));
        label2->show();
        Window()->setCursor(Qt::WaitCursor);
        label2->repaint();
    }
    // One execute command to Program Manager; a name it would misread is not sent, nor one that
    // names a group that is not the installation's.
    if (GroupNameSendable(GroupName) && GroupBelongs(GroupName, folders_.RealProgramFolder()))
        platform::ProgramGroups::Execute(QString::fromLatin1(platform::ProgramGroups::kLinkTopic),
                                         QStringLiteral("[deleteGroup(") + GroupName + QStringLiteral(")]"));
}

void Form1::Timer1_Timer() {
    const int generation = LoadGeneration();
    timer1_->SetEnabled(false);
    removgroup();

    // The batch file runs unwatched after the program has ended and goes through no link: it
    // names the two folders by their real paths.
    const QString realF0 = folders_.RealProgramFolder();
    const CleanupPlaces places{folders_.RealOwnFolder(), BaseName, realF0 + QLatin1Char('/'), realF0};
    // The uninstaller's program file is in use while it runs: like the shared libraries, it is
    // left to the clean-up batch file, and its time still tells whether the libraries belong.
    const QString ownProgram = QFileInfo(places.A + QLatin1Char('/') + BaseName + QStringLiteral(".exe")).canonicalFilePath();

    int CreatedDir = 0;
    for (int Counter = 1; Counter <= LineCount; ++Counter) {
        const QString& line = LogLines[Counter - 1];
        if (line.startsWith(QLatin1String("Created Directory"))) {
            CreatedDir = 1;
        } else if (const std::optional<CheckedFile>& file = checkedFiles_[Counter - 1]) {
            if (ownProgram.isEmpty() || QFileInfo(LoggedPath(line)).canonicalFilePath() != ownProgram)
                folders_.Delete(*file);
        }
    }

    folders_.RemoveProgramFolderIfEmpty();
    folders_.Delete(CheckedFile{true, {}, QFile::encodeName(LogPath.right(12))});

    // The interpreter is handed the batch file by its real path, which it goes down without links.
    const QString batchName = BaseName + QStringLiteral(".bat");
    if (folders_.WriteNewFileInOwnFolder(
            batchName, platform::CommandInterpreter::BatchFileBytes(CleanupBatchLines(places, LibrariesBelong(places))),
            &BatchFile))
        BatchPath = places.A + QLatin1Char('/') + batchName;

    if (StillLoaded(generation)) {
        Window()->unsetCursor();
        Control<QLabel>(QStringLiteral("Label2"))->hide();
    }
    rt::DoEvents();

    // The batch file deletes the libraries and, where the uninstaller lives in the program folder,
    // its own two files: none of them is left for the user to clear away.
    QStringList ownFiles;
    if (places.F && QFileInfo(*places.F).canonicalFilePath() == QFileInfo(places.A).canonicalFilePath())
        ownFiles = QStringList{BaseName + QStringLiteral(".exe"), BaseName + QStringLiteral(".bat")};
    const QString FoundFile = places.F ? FirstFileLeft(*places.F, ownFiles) : QString();
    // Without its batch file the uninstaller cannot clear away its own files: the user must know.
    const QString notWritten =
        !BatchPath.isEmpty() ? QString()
                     : QStringLiteral(" The clean-up file ") + BaseName + QStringLiteral(".bat could not be written in ( ") +
                           UninstallerFolder() +
                           QStringLiteral(" ), so ") + BaseName +
                           QStringLiteral(".exe and the program directory will not be removed: you may wish to "
                                          "delete them yourself.");
    if (CreatedDir == 1 && !FoundFile.isEmpty()) {
        rt::MsgBox(QStringLiteral("Note that the program directory ( ") + FolderOf(LogPath).value_or(QString()) +
                       QStringLiteral(" ) is not empty. If it does not contain any important files, you may "
                                      "wish to delete it manually from Windows Explorer.") +
                       notWritten,
                   rt::vbInformation, QStringLiteral("Uninstall Complete"));
    } else {
        rt::MsgBox(QStringLiteral("Uninstall is complete.") + notWritten, rt::vbInformation);
    }
    Unload();
}

}  // namespace vornuns
