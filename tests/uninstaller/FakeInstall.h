#pragma once
// A fake installation for running the uninstaller on: a program folder with its log, its menu
// group and the uninstaller's own program file, in temporary folders, and the program run on it
// as the system would start it.
#include "TestEnv.h"
#include "platform/CommandInterpreter.h"
#include "runtime/AnsiText.h"
#include "runtime/Dialogs.h"
#include "runtime/Form.h"
#include "uninstaller/Containment.h"
#include "uninstaller/Form1.h"
#include "uninstaller/Uninstall.h"
#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace CI = platform::CommandInterpreter;
using vornuns::Form1;

inline const QString kHeader = QStringLiteral("Program Manager group:Glimmerword.grp");
inline const QString kPrefix = QStringLiteral("File copied ");  // 12 characters before each path
inline const QString kQuestion = QStringLiteral("This program will remove Glimmerword from your system. Continue?");
inline const QString kComplete = QStringLiteral("Uninstall is complete.");
inline const QString kInvalid = QStringLiteral("Invalid command line parameter.");
inline const QString kMoved =
    QStringLiteral("The installation log file has been moved or deleted. Uninstall not possible.");

// Records each batch file started and the folders handed down with it (those held open).
class RecordingStarter : public CI::Starter {
public:
    RecordingStarter(QStringList* started, QStringList* held) : started_(started), held_(held) {}
    bool StartDetached(const QString& batchPath, const platform::FileIdentity&, const QList<CI::HeldFolder>& held) override {
        started_->append(batchPath);
        for (const CI::HeldFolder& folder : held)
            if (folder.folder && folder.folder->IsOpen()) held_->append(folder.path);
        return true;
    }

private:
    QStringList* started_;
    QStringList* held_;
};

inline void Write(const QString& path, const QByteArray& bytes = "data", const QDateTime& modified = QDateTime()) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.flush();
    if (modified.isValid()) QVERIFY(f.setFileTime(modified, QFileDevice::FileModificationTime));
}

// An installation in folder F with its log and program group, and the uninstaller's own program
// file in A (the test's program folder).
struct FakeInstall {
    TestEnv env;
    QTemporaryDir root;
    QString a = env.Folder();
    QString f0 = root.path() + QStringLiteral("/Glimmerword");
    QString f = f0 + QLatin1Char('/');
    QString log = f + QStringLiteral("install1.log");
    QString batch = a + QStringLiteral("/zerirore.bat");
    QString apps = root.path() + QStringLiteral("/xdg/applications");
    QStringList installed = {"marrowin.exe", "words.spl", "readme.txt", "numopt.dat", "vb40032.dll", "olepro32.dll"};
    QStringList started;
    QStringList held;  // the folders handed down with the batch file
    FakeClock* clock = nullptr;

    FakeInstall() {
        vornuns::ResetState();
        qputenv("XDG_DATA_HOME", QFile::encodeName(root.path() + QStringLiteral("/xdg")));
        // No user of this machine has a home here; a row that needs one names it.
        vornuns::SetUserDatabase(QByteArray());
        clock = &env.UseFakeClock();
        clock->stepMs = 500;
        CI::SetStarter(std::make_unique<RecordingStarter>(&started, &held));
        // Written in one minute, so the two libraries belong to the installation.
        const QDateTime t = QDateTime::currentDateTime().addSecs(-600);
        Write(a + "/zerirore.exe", "program", t);
        for (const QString& name : installed) Write(f + name, "data", t);
        Write(f + "numopt.dat", "\"1\",\"2\",\"\"\r\n", t);
        Write(apps + "/Glimmerword/glimmerword.desktop", "[Desktop Entry]\nType=Application\nExec=" + f.toUtf8() + "marrowin.exe\n");
        WriteLog({"Created Directory " + f0});
    }
    ~FakeInstall() {
        CI::SetStarter(nullptr);
        vornuns::SetUserDatabase(std::nullopt);
        vornuns::SetBeforeProgramFolderLookup(nullptr);
        qunsetenv("XDG_DATA_HOME");
    }

    // The log with CR LF line ends, or with the given line ends taken in turn.
    void WriteLog(const QStringList& extra, const QString& header = kHeader, const QList<QByteArray>& ends = {}) {
        QStringList lines{header};
        lines += extra;
        for (const QString& name : installed) lines << kPrefix + f + name;
        if (ends.isEmpty()) return Write(log, rt::JoinLines(lines));
        QByteArray bytes;
        for (int i = 0; i < lines.size(); ++i) bytes += rt::ToAnsi(lines[i]) + ends[i % ends.size()];
        Write(log, bytes);
    }

    // Runs the program as the system would start it; the form's one-second timer fires as soon
    // as the first activation arms it.
    void Run(const QString& commandLine) {
        vornuns::SetCommandLine(commandLine);
        QTimer soon;
        soon.setInterval(5);
        QObject::connect(&soon, &QTimer::timeout, [] {
            if (!Form1::Exists() || !Form1::Instance().IsLoaded()) return;
            rt::VbTimer* timer = Form1::Instance().Timer1();
            if (timer && timer->Enabled() && !timer->InHandler()) timer->Fire();
        });
        soon.start();
        rt::Form::Run([] { vornuns::Main(); });
    }
    void Run() { Run(log); }

    // Every file and folder under the installation's root and the uninstaller's folder: what an
    // ordinary file holds, where a link points, and what kind anything else is.
    QMap<QString, QByteArray> Snapshot() const {
        QMap<QString, QByteArray> out;
        for (const QString& top : {root.path(), a}) {
            QDirIterator it(top, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString p = it.next();
                const QFileInfo info(p);
                QFile file(p);
                if (info.isSymLink()) out.insert(p, "<link to " + QFile::encodeName(info.symLinkTarget()) + ">");
                else if (info.isDir()) out.insert(p, "<folder>");
                else if (!info.isFile()) out.insert(p, "<other>");
                else out.insert(p, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
            }
        }
        return out;
    }

    QString BatchText() const {
        QFile file(batch);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    QStringList Prompts() { return env.dialogs().Prompts(); }
    const ScriptedDialogs::Box& LastBox() { return env.dialogs().boxes.last(); }
};

inline QString Substitute(QString text, const FakeInstall& install) {
    return text.replace(QStringLiteral("{F}"), install.f)
        .replace(QStringLiteral("{F0}"), install.f0)
        .replace(QStringLiteral("{apps}"), install.apps)
        .replace(QStringLiteral("{log}"), install.log)
        .replace(QStringLiteral("{root}"), install.root.path())
        .replace(QStringLiteral("{A}"), install.a);
}
