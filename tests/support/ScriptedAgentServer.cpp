/*
 * ScriptedCharacter keeps its own position, size and visibility, and forwards every call to the
 * server. The server appends a Call to its log and, for calls that return a request, also keeps an
 * Open entry. Status changes go through Finish and are scheduled with zero-delay timers on
 * context_. They therefore land on a later event-loop turn, and are dropped if the server is gone.
 */
#include "ScriptedAgentServer.h"
#include <QPointer>
#include <QTimer>

namespace {

class ScriptedCharacter : public agent::CharacterInstance {
public:
    // The size starts at the server's natural size at creation. A later SetNaturalSize does not
    // change characters that already exist.
    ScriptedCharacter(ScriptedAgentServer* server, QString id, int w, int h)
        : server_(server), id_(std::move(id)), width_(w), height_(h), naturalW_(w), naturalH_(h) {}

    QString Id() const override { return id_; }
    // Visibility changes at once, not when the request completes; Hide does the same.
    agent::RequestPtr Show(bool fast) override {
        visible_ = true;
        return server_->Record(id_, QStringLiteral("Show"), fast ? QStringLiteral("fast") : QString(), agent::RequestKind::Show);
    }
    agent::RequestPtr Hide(bool fast) override {
        visible_ = false;
        return server_->Record(id_, QStringLiteral("Hide"), fast ? QStringLiteral("fast") : QString(), agent::RequestKind::Hide);
    }
    agent::RequestPtr Play(const QString& a) override {
        return server_->Record(id_, QStringLiteral("Play"), a, agent::RequestKind::Play);
    }
    agent::RequestPtr Speak(const QString& t) override {
        return server_->Record(id_, QStringLiteral("Speak"), t, agent::RequestKind::Speak);
    }
    // The position is taken immediately. The speed is logged only when it is not negative:
    // (10,20,-1) logs "10,20" and (10,20,5) logs "10,20,5".
    agent::RequestPtr MoveTo(int x, int y, int speed) override {
        left_ = x;
        top_ = y;
        QString arg = QStringLiteral("%1,%2").arg(x).arg(y);
        if (speed >= 0) arg += QStringLiteral(",%1").arg(speed);
        return server_->Record(id_, QStringLiteral("MoveTo"), arg, agent::RequestKind::Move);
    }
    agent::RequestPtr GestureAt(int x, int y) override {
        return server_->Record(id_, QStringLiteral("GestureAt"), QStringLiteral("%1,%2").arg(x).arg(y), agent::RequestKind::Gesture);
    }
    // A null request stops every open request of this character. The log argument is the request's
    // Detail, or "" for null.
    void Stop(const agent::RequestPtr& request) override {
        server_->RecordPlain(id_, QStringLiteral("Stop"), request ? request->Detail() : QString());
        server_->StopWhere(id_, [&](const agent::RequestPtr& r) { return !request || r == request; });
    }
    void StopAll(const QString& types) override {
        server_->RecordPlain(id_, QStringLiteral("StopAll"), types);
        server_->StopWhere(id_, [&](const agent::RequestPtr& r) { return agent::StopAllCovers(types, r->Kind()); });
    }
    int Left() const override { return left_; }
    int Top() const override { return top_; }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    QSize NaturalSize() const override { return QSize(naturalW_, naturalH_); }
    void SetWidth(int w) override {
        width_ = w;
        server_->RecordPlain(id_, QStringLiteral("SetWidth"), QString::number(w));
    }
    void SetHeight(int h) override {
        height_ = h;
        server_->RecordPlain(id_, QStringLiteral("SetHeight"), QString::number(h));
    }
    bool Visible() const override { return visible_; }
    bool BalloonVisible() const override { return balloon_; }
    // The balloon starts visible and is logged as True or False.
    void SetBalloonVisible(bool v) override {
        balloon_ = v;
        server_->RecordPlain(id_, QStringLiteral("Balloon.Visible"), v ? QStringLiteral("True") : QStringLiteral("False"));
    }

private:
    ScriptedAgentServer* server_;
    QString id_;
    int width_, height_;
    int naturalW_, naturalH_;
    int left_ = 0, top_ = 0;
    bool visible_ = false;
    bool balloon_ = true;
};

}  // namespace

// For example "Tester.Play(Wave)".
QString ScriptedAgentServer::Call::Text() const {
    return character + QLatin1Char('.') + action + QLatin1Char('(') + argument + QLatin1Char(')');
}

ScriptedAgentServer::ScriptedAgentServer() = default;

QStringList ScriptedAgentServer::Log() const {
    QStringList out;
    for (const Call& c : calls) out << c.Text();
    return out;
}

// Ids are compared in lower case, so FailLoad is case-insensitive. The throw comes before the
// count, so CreatedInstances counts only successful loads.
std::shared_ptr<agent::CharacterInstance> ScriptedAgentServer::Create(const QString& id, const QString& file) {
    if (failLoads_.contains(id.toLower()))
        throw rt::RuntimeError(agent::errAgentLoadFailed, QStringLiteral("The character file %1 could not be loaded").arg(file));
    ++created_;
    return std::make_shared<ScriptedCharacter>(this, id, naturalW_, naturalH_);
}

// A pattern must equal "Character.Action" or "*.Action", ignoring case. For example, "*.speak"
// matches Merlin.Speak. No other wildcard form is recognised.
bool ScriptedAgentServer::ShouldFail(const QString& character, const QString& action) const {
    for (const QString& p : failPatterns_)
        if (p.compare(character + QLatin1Char('.') + action, Qt::CaseInsensitive) == 0 ||
            p.compare(QStringLiteral("*.") + action, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// In AutoComplete mode every request gets a scheduled completion, or failure if it matches a
// pattern. In Manual mode only matching failures are scheduled, and the rest wait for the test.
// The timer holds only a weak reference, and uses context_ so it dies with the server.
agent::RequestPtr ScriptedAgentServer::Record(const QString& character, const QString& action, const QString& argument,
                                              agent::RequestKind kind) {
    auto r = std::make_shared<agent::Request>(kind, character, argument);
    calls.append(Call{character, action, argument, r});
    open_.append(Open{character, r});
    if (mode_ == Mode::AutoComplete) {
        const int status = ShouldFail(character, action) ? agent::StatusFailed : agent::StatusComplete;
        std::weak_ptr<agent::Request> weak = r;
        QTimer::singleShot(0, &context_, [this, weak, status] {
            if (auto req = weak.lock()) Finish(req, status);
        });
    } else if (ShouldFail(character, action)) {
        std::weak_ptr<agent::Request> weak = r;
        QTimer::singleShot(0, &context_, [this, weak] {
            if (auto req = weak.lock()) Finish(req, agent::StatusFailed);
        });
    }
    return r;
}

void ScriptedAgentServer::RecordPlain(const QString& character, const QString& action, const QString& argument) {
    calls.append(Call{character, action, argument, nullptr});
}

// Requests are collected first and finished later, one turn on. Only unfinished requests whose
// character matches exactly (case-sensitive) are taken. Finish ignores requests already final, so
// only the first of several scheduled changes counts.
void ScriptedAgentServer::StopWhere(const QString& character, const std::function<bool(const agent::RequestPtr&)>& pred) {
    QList<agent::RequestPtr> stopped;
    for (const Open& o : open_)
        if (o.character == character && !o.request->IsFinal() && pred(o.request)) stopped << o.request;
    for (const auto& r : stopped) {
        std::weak_ptr<agent::Request> weak = r;
        QTimer::singleShot(0, &context_, [this, weak] {
            if (auto req = weak.lock()) Finish(req, agent::StatusInterrupted);
        });
    }
}

// A null or already final request is left alone. Otherwise the status is set and its first Open
// entry is removed.
void ScriptedAgentServer::Finish(const agent::RequestPtr& r, int status) {
    if (!r || r->IsFinal()) return;
    r->SetStatus(status);
    for (int i = 0; i < open_.size(); ++i)
        if (open_[i].request == r) {
            open_.removeAt(i);
            break;
        }
}

// Iterates over a copy, because each Complete removes entries from open_.
void ScriptedAgentServer::CompleteAll() {
    const auto pending = PendingRequests();
    for (const auto& r : pending) Complete(r);
}

// Searches newest first and skips calls without a request. An empty character or action matches
// any, and comparisons ignore case.
agent::RequestPtr ScriptedAgentServer::LastRequest(const QString& character, const QString& action) const {
    for (int i = calls.size() - 1; i >= 0; --i) {
        const Call& c = calls[i];
        if (!c.request) continue;
        if (!character.isEmpty() && c.character.compare(character, Qt::CaseInsensitive) != 0) continue;
        if (!action.isEmpty() && c.action.compare(action, Qt::CaseInsensitive) != 0) continue;
        return c.request;
    }
    return nullptr;
}

// Leaves out entries whose request became final outside Finish.
QList<agent::RequestPtr> ScriptedAgentServer::PendingRequests() const {
    QList<agent::RequestPtr> out;
    for (const Open& o : open_)
        if (!o.request->IsFinal()) out << o.request;
    return out;
}
