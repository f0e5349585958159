#pragma once
#include "platform/agent/Agent.h"
#include <QObject>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>

// A character server for tests: every call is recorded as "Character.Action(argument)", and the
// test decides when each request completes, fails or is interrupted. In the automatic mode every
// request completes from the event loop, one event-loop turn after it was made.
class ScriptedAgentServer : public agent::AgentServer {
public:
    enum class Mode { AutoComplete, Manual };

    struct Call {
        QString character;
        QString action;  // Show, Hide, Play, Speak, MoveTo, GestureAt, Stop, StopAll, SetHeight, ...
        QString argument;
        agent::RequestPtr request;  // null for calls that return none
        QString Text() const;
    };

    ScriptedAgentServer();

    void SetMode(Mode mode) { mode_ = mode; }
    Mode GetMode() const { return mode_; }
    // Loading this id fails (the character file cannot be loaded).
    void FailLoad(const QString& id) { failLoads_.insert(id.toLower()); }
    // Requests whose "Character.Action" (or "*.Action") matches end failed instead of complete.
    void FailAutomatically(const QString& pattern) { failPatterns_ << pattern; }
    void SetNaturalSize(int width, int height) { naturalW_ = width; naturalH_ = height; }

    QList<Call> calls;
    QStringList Log() const;
    void ClearLog() { calls.clear(); }
    // The last recorded request, optionally of one character and action.
    agent::RequestPtr LastRequest(const QString& character = QString(), const QString& action = QString()) const;
    QList<agent::RequestPtr> PendingRequests() const;

    void Complete(const agent::RequestPtr& r) { Finish(r, agent::StatusComplete); }
    void Fail(const agent::RequestPtr& r) { Finish(r, agent::StatusFailed); }
    void Interrupt(const agent::RequestPtr& r) { Finish(r, agent::StatusInterrupted); }
    void CompleteAll();

    void SetPropertySheetVisible(bool visible) override { sheetVisible_ = visible; }
    bool PropertySheetVisible() const override { return sheetVisible_; }

    int CreatedInstances() const { return created_; }

    // Called by the scripted characters.
    agent::RequestPtr Record(const QString& character, const QString& action, const QString& argument,
                             agent::RequestKind kind);
    void RecordPlain(const QString& character, const QString& action, const QString& argument);
    void StopWhere(const QString& character, const std::function<bool(const agent::RequestPtr&)>& pred);

protected:
    std::shared_ptr<agent::CharacterInstance> Create(const QString& id, const QString& file) override;

private:
    void Finish(const agent::RequestPtr& r, int status);
    bool ShouldFail(const QString& character, const QString& action) const;

    Mode mode_ = Mode::AutoComplete;
    QSet<QString> failLoads_;
    QStringList failPatterns_;
    int naturalW_ = 128;
    int naturalH_ = 128;
    bool sheetVisible_ = false;
    int created_ = 0;
    struct Open {
        QString character;
        agent::RequestPtr request;
    };
    QList<Open> open_;
    QObject context_;  // scheduled status changes die with the server
};
