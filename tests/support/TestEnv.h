#pragma once
#include "Fakes.h"
#include "ScriptedAgentServer.h"
#include "ScriptedDialogs.h"
#include <QString>
#include <QTemporaryDir>
#include <memory>

// One test's world: a fresh program folder made from the shipped data in a temporary
// directory, scripted boxes, a scripted character server, a recorded program end, the shared
// state of a fresh run and no screens yet. Everything is put back when it goes.
class TestEnv {
public:
    TestEnv();
    ~TestEnv();

    QString Folder() const;
    QString Path(const QString& relative) const;  // inside the program folder
    void WriteFile(const QString& relative, const QByteArray& bytes) const;
    QByteArray ReadFile(const QString& relative) const;

    ScriptedDialogs& dialogs() { return *dialogs_; }
    ScriptedAgentServer& agents() { return *agents_; }
    // Installs random draws and returns the source.
    SequenceRandom& UseRandom(QList<double> values = {});
    FakeClock& UseFakeClock();

    // The program was ended (End) since the environment was made.
    bool Ended() const { return ended_; }
    // The last visible screen unloaded.
    bool LastFormClosed() const { return lastFormClosed_; }

    // Processes events until the condition holds or the time is up; returns the condition.
    static bool Until(const std::function<bool()>& condition, int timeoutMs = 5000);
    // Processes pending events (and posted deletions) a few times.
    static void Settle();
    // The process runs: false once it has ended, also while it waits, a zombie, to be reaped.
    static bool ProcessAlive(qint64 pid);

private:
    QTemporaryDir dir_;
    ScriptedDialogs* dialogs_ = nullptr;
    ScriptedAgentServer* agents_ = nullptr;
    bool ended_ = false;
    bool lastFormClosed_ = false;
};
