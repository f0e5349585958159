/*
 * TestEnv gives each test a copy of the program data in a temporary folder, which becomes the
 * program folder. It installs scripted dialogs and a scripted agent server and hooks the end and
 * last-form-closed handlers. The destructor destroys all forms and runs pending events while those
 * services are still installed, then uninstalls them. Until and Settle drive the event loop, so
 * timers and deferred deletions run during a test.
 */
#include "TestEnv.h"
#include "GlimmerwordConfig.h"
#include "platform/MediaPlayer.h"
#include "platform/Platform.h"
#include "runtime/Events.h"
#include "runtime/Form.h"
#include "runtime/Paths.h"
#include "shell/Common.h"
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

// Copies every file, hidden ones included, recursively. Only a top-level CMakeLists.txt is
// skipped, since the relative path is compared exactly. Copies are made owner-writable and
// readable by all. The second pass recreates folders that hold no files.
void CopyTree(const QString& from, const QString& to) {
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString rel = QDir(from).relativeFilePath(src);
        if (rel == QLatin1String("CMakeLists.txt")) continue;
        const QString dst = to + QLatin1Char('/') + rel;
        QDir().mkpath(QFileInfo(dst).absolutePath());
        QFile::copy(src, dst);
        QFile(dst).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    // Folders that ship empty.
    QDirIterator dirs(from, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (dirs.hasNext()) QDir().mkpath(to + QLatin1Char('/') + QDir(from).relativeFilePath(dirs.next()));
}

}  // namespace

TestEnv::TestEnv() {
    platform::InstallFontSubstitutions();
    CopyTree(QStringLiteral(GW_SOURCE_DATA_DIR), dir_.path());
    const QString chm = QStringLiteral(GW_STAGE_DIR "/GlimmerwordHelp.chm");
    if (QFileInfo::exists(chm)) QFile::copy(chm, dir_.path() + QStringLiteral("/GlimmerwordHelp.chm"));
    rt::SetProgramFolder(dir_.path());
    // The film player is built beside the programs, not beside the tests.
    platform::MediaPlayer::SetPlayerProgram(QStringLiteral(GW_STAGE_DIR "/glimmerword-film"));

    // Raw pointers are kept so tests can reach the scripted objects after ownership moves into the
    // runtime.
    auto dialogs = std::make_unique<ScriptedDialogs>();
    dialogs_ = dialogs.get();
    rt::SetDialogs(std::move(dialogs));
    auto agents = std::make_unique<ScriptedAgentServer>();
    agents_ = agents.get();
    agent::AgentServer::Install(std::move(agents));

    // Clears any end request left by an earlier test before installing this test's handler.
    rt::ClearEndRequest();
    rt::SetEndHandler([this] { ended_ = true; });
    rt::Form::SetLastFormClosedHandler([this] { lastFormClosed_ = true; });
    Common::ResetState();
}

// Forms go first, and Settle lets their deferred deletions run before the services they may use
// are uninstalled.
TestEnv::~TestEnv() {
    rt::Form::DestroyAll();
    Settle();
    Common::ResetState();
    agent::AgentServer::Install(nullptr);
    rt::SetDialogs(nullptr);
    rt::SetRandom(nullptr);
    rt::SetClock(nullptr);
    rt::SetEndHandler(nullptr);
    rt::ClearEndRequest();
    rt::Form::SetLastFormClosedHandler(nullptr);
    platform::MediaPlayer::SetPlayerProgram(QString());
}

QString TestEnv::Folder() const { return dir_.path(); }

QString TestEnv::Path(const QString& relative) const { return dir_.path() + QLatin1Char('/') + relative; }

// Parent folders are created as needed. A failed open aborts the test run, but the write's result
// is not checked.
void TestEnv::WriteFile(const QString& relative, const QByteArray& bytes) const {
    const QString p = Path(relative);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(p));
    f.write(bytes);
}

// A missing or unreadable file gives an empty array.
QByteArray TestEnv::ReadFile(const QString& relative) const {
    QFile f(Path(relative));
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    return f.readAll();
}

SequenceRandom& TestEnv::UseRandom(QList<double> values) {
    auto r = std::make_unique<SequenceRandom>(std::move(values));
    SequenceRandom* raw = r.get();
    rt::SetRandom(std::move(r));
    return *raw;
}

FakeClock& TestEnv::UseFakeClock() {
    auto c = std::make_unique<FakeClock>();
    FakeClock* raw = c.get();
    rt::SetClock(std::move(c));
    return *raw;
}

// Reads /proc/<pid>/stat: the state letter sits two bytes after the last ')', which is searched
// from the end because the command name may contain ')'. Z and X count as not alive. A missing
// file means not alive; a line that cannot be parsed counts as alive.
bool TestEnv::ProcessAlive(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray s = stat.readAll();
    const qsizetype close = s.lastIndexOf(')');
    return close < 0 || close + 2 >= s.size() || (s[close + 2] != 'Z' && s[close + 2] != 'X');
}

// The condition is checked before any waiting, so true returns at once. Each round processes
// events for up to 20 ms, runs deferred deletions and waits 5 ms. The timeout can therefore be
// overrun by about one round.
bool TestEnv::Until(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(5);
    }
    return true;
}

// Five rounds, so events posted while handling earlier rounds also run.
void TestEnv::Settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
