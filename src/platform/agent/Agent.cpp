/*
 * Implements the client side of the character control: requests and their status rules, the
 * process-wide server slot, character handles, each control's collection, and speech-tag parsing.
 * A collection asks the installed server for an instance by lower-cased id, and the server reuses
 * a live one through a weak reference or has its engine create one. Each handle shares the
 * instance and an unloaded flag with its collection entry. Unload therefore makes every handle
 * taken earlier raise, while Dispose only drops the control's own references. Requests report
 * status changes through a signal, and the engine sets those statuses.
 */
#include "platform/agent/Agent.h"
#include "runtime/Numeric.h"
#include <QCoreApplication>

namespace agent {

Request::Request(RequestKind kind, QString character, QString detail)
    : kind_(kind), character_(std::move(character)), detail_(std::move(detail)) {}

// Repeating the current status emits nothing. Once a request is complete, failed or interrupted it
// ignores later changes, so a late stop cannot turn a completed request into an interrupted one.
void Request::SetStatus(int status) {
    if (status == status_) return;
    // A final status never changes again.
    if (IsFinal()) return;
    status_ = status;
    emit statusChanged(status);
}

// An empty or blank list covers every kind. Otherwise each comma-separated name is trimmed and
// lower-cased. "play" also covers show, hide and gesture, and "get" covers load. Example: " Speak
// , MOVE" covers Speak and Move but not Play, and a list of only commas and spaces covers nothing.
bool StopAllCovers(const QString& types, RequestKind kind) {
    const QString t = types.trimmed();
    if (t.isEmpty()) return true;
    const QStringList parts = t.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString p : parts) {
        p = p.trimmed().toLower();
        if (p == QLatin1String("move") && kind == RequestKind::Move) return true;
        if (p == QLatin1String("speak") && kind == RequestKind::Speak) return true;
        if (p == QLatin1String("play") &&
            (kind == RequestKind::Play || kind == RequestKind::Show || kind == RequestKind::Hide ||
             kind == RequestKind::Gesture))
            return true;
        if (p == QLatin1String("get") && kind == RequestKind::Load) return true;
    }
    return false;
}

// --- server ---

namespace {
// The slot is a function-local static, so it exists on first use; Install swaps into it.
std::unique_ptr<AgentServer>& ServerHolder() {
    static std::unique_ptr<AgentServer> server;
    return server;
}
}  // namespace

// Raises errObjectNotSet when no server is installed, so every path that reaches the engine fails
// the same way until one is.
AgentServer& AgentServer::Instance() {
    if (!ServerHolder()) rt::Raise(rt::errObjectNotSet, QStringLiteral("No character server is installed"));
    return *ServerHolder();
}

bool AgentServer::Installed() { return static_cast<bool>(ServerHolder()); }

// Swaps the new server in and hands back the old one, which is null on the first call; passing
// null uninstalls.
std::unique_ptr<AgentServer> AgentServer::Install(std::unique_ptr<AgentServer> server) {
    std::swap(ServerHolder(), server);
    return server;
}

// Ids match without regard to case. live_ holds only weak references, so an instance is reused
// while some handle or collection still owns it, and is created anew once the last owner lets go.
// *shared is reset first, so it is false on the create path.
std::shared_ptr<CharacterInstance> AgentServer::Acquire(const QString& id, const QString& file, bool* shared) {
    const QString key = id.toLower();
    if (shared) *shared = false;
    if (auto live = live_.value(key).lock()) {
        if (shared) *shared = true;
        return live;
    }
    auto created = Create(id, file);
    // A null result from the engine raises errAgentLoadFailed with the file name, and nothing is
    // recorded.
    if (!created) rt::Raise(errAgentLoadFailed, QStringLiteral("The character file %1 could not be loaded").arg(file));
    // Overwrites any expired entry left under this key.
    live_.insert(key, created);
    return created;
}

// --- character handle ---

AgentCharacter::AgentCharacter(std::shared_ptr<CharacterInstance> instance, std::shared_ptr<bool> unloaded)
    : instance_(std::move(instance)), unloaded_(std::move(unloaded)) {}

// Every handle call goes through here. It raises errAgentObjectGone when the handle is empty or
// its entry was unloaded, even though the instance may still be alive for other holders.
CharacterInstance& AgentCharacter::Live() const {
    if (!instance_ || (unloaded_ && *unloaded_)) rt::Raise(rt::errAgentObjectGone);
    return *instance_;
}

RequestRef AgentCharacter::Show(bool fast) { return Live().Show(fast); }
RequestRef AgentCharacter::Hide(bool fast) { return Live().Hide(fast); }
RequestRef AgentCharacter::Play(const QString& animation) { return Live().Play(animation); }
RequestRef AgentCharacter::Speak(const QString& text) { return Live().Speak(text); }
RequestRef AgentCharacter::MoveTo(int x, int y, int speed) { return Live().MoveTo(x, y, speed); }
RequestRef AgentCharacter::GestureAt(int x, int y) { return Live().GestureAt(x, y); }
void AgentCharacter::Stop(const RequestRef& request) { Live().Stop(request.shared()); }
void AgentCharacter::StopAll(const QString& types) { Live().StopAll(types); }
// The engine reports plain ints; rt::CheckedInt16 turns them into the 16-bit property values.
int16_t AgentCharacter::Height() const { return rt::CheckedInt16(Live().Height()); }
int16_t AgentCharacter::Width() const { return rt::CheckedInt16(Live().Width()); }
void AgentCharacter::SetHeight(int16_t h) { Live().SetHeight(h); }
void AgentCharacter::SetWidth(int16_t w) { Live().SetWidth(w); }
int16_t AgentCharacter::Left() const { return rt::CheckedInt16(Live().Left()); }
int16_t AgentCharacter::Top() const { return rt::CheckedInt16(Live().Top()); }
bool AgentCharacter::Visible() const { return Live().Visible(); }
QString AgentCharacter::Name() const { return Live().Id(); }
// owner is a raw pointer, so a proxy must not outlive the handle it came from.
bool AgentCharacter::BalloonProxy::Visible() const { return owner->Live().BalloonVisible(); }
void AgentCharacter::BalloonProxy::SetVisible(bool v) { owner->Live().SetBalloonVisible(v); }

// --- collection and control ---

RequestRef AgentCharacters::Load(const QString& id, const QString& file) {
    // Keys are lower-cased, so "Merlin" and "merlin" are the same id within one control.
    const QString key = id.toLower();
    if (entries_.contains(key))
        rt::Raise(errAgentAlreadyLoaded, QStringLiteral("The character %1 is already loaded").arg(id));
    bool shared = false;
    // May raise errObjectNotSet or errAgentLoadFailed; the collection is unchanged then.
    auto instance = AgentServer::Instance().Acquire(id, file, &shared);
    // A character loaded anew starts at the size its file gives, also when another control
    // already has it on screen; otherwise each new control's doubling would grow it again.
    if (shared) {
        const QSize natural = instance->NaturalSize();
        instance->SetWidth(natural.width());
        instance->SetHeight(natural.height());
    }
    // Each entry gets its own unloaded flag, shared with every handle that Item later makes for
    // it.
    entries_.insert(key, Entry{instance, std::make_shared<bool>(false)});
    // The load is done, but like every request it completes from the event loop, after the call.
    auto request = std::make_shared<Request>(RequestKind::Load, id, file);
    // The completion is queued on the application object, so the status turns complete only once
    // the event loop runs. By then the caller already holds the request and can connect to it.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [request] { request->SetStatus(StatusComplete); }, Qt::QueuedConnection);
    return request;
}

CharacterRef AgentCharacters::Item(const QString& id) const {
    auto it = entries_.find(id.toLower());
    if (it == entries_.end()) rt::Raise(rt::errAgentNotLoaded);
    // Each call makes a fresh handle, but all of them share the entry's instance and flag.
    return std::make_shared<AgentCharacter>(it->instance, it->unloaded);
}

void AgentCharacters::Unload(const QString& id) {
    auto it = entries_.find(id.toLower());
    if (it == entries_.end()) rt::Raise(rt::errAgentNotLoaded);
    *it->unloaded = true;
    entries_.erase(it);
}

QStringList AgentCharacters::Ids() const {
    QStringList ids;
    // Returns the lower-cased keys, in the hash's unspecified order.
    for (auto it = entries_.begin(); it != entries_.end(); ++it) ids << it.key();
    return ids;
}

AgentControl::AgentControl(QString name) : name_(std::move(name)) {}

AgentControl::~AgentControl() = default;

AgentCharacters& AgentControl::Characters() { return characters_; }

void AgentControl::Dispose() {
    // Unlike Unload, this leaves the entries' flags false, so handles already taken keep working;
    // only Item and Ids on this control see an empty collection.
    connected_ = false;
    // Handles taken from this control keep their instances; the control itself lets go.
    characters_.entries_.clear();
}

// Both go straight to the installed server, so every control shares one setting and both raise
// when no server is installed.
bool AgentControl::PropertySheetProxy::Visible() const { return AgentServer::Instance().PropertySheetVisible(); }
void AgentControl::PropertySheetProxy::SetVisible(bool v) { AgentServer::Instance().SetPropertySheetVisible(v); }

// --- speech text ---

SpeechParts ParseSpeech(const QString& text) {
    // Scans the text once: plain characters go to both parts, and a backslash opens a tag.
    // Example: Hi \map="one"="1"\! gives spoken "Hi one!" and shown "Hi 1!", and Hi \x\there gives
    // "Hi there" in both.
    SpeechParts out;
    int i = 0;
    const int n = text.size();
    while (i < n) {
        const QChar c = text[i];
        if (c != QLatin1Char('\\')) {
            out.spoken += c;
            out.shown += c;
            ++i;
            continue;
        }
        // A tag runs to the next backslash; a tag left open runs to the end of the text.
        int j = text.indexOf(QLatin1Char('\\'), i + 1);
        if (j < 0) j = n;
        const QString tag = text.mid(i + 1, j - i - 1);
        if (tag.startsWith(QLatin1String("map="), Qt::CaseInsensitive)) {
            // map="spoken"="shown": the two parts are split at the first "=" between quotes, so
            // a quote inside either part stays part of it.
            const QString body = tag.mid(4);
            // A map tag without an opening quote adds nothing to either part.
            const int open = body.indexOf(QLatin1Char('"'));
            const int sep = body.indexOf(QLatin1String("\"=\""), open + 1);
            if (open >= 0 && sep > open) {
                out.spoken += body.mid(open + 1, sep - open - 1);
                QString shown = body.mid(sep + 3);
                // Drops only a single closing quote; a shown part without one is kept as written.
                if (shown.endsWith(QLatin1Char('"'))) shown.chop(1);
                out.shown += shown;
            } else if (open >= 0) {
                // Only one part: it is both spoken and shown.
                QString only = body.mid(open + 1);
                if (only.endsWith(QLatin1Char('"'))) only.chop(1);
                out.spoken += only;
                out.shown += only;
            }
        }
        // Steps past the closing backslash. For an open tag j is n, so the loop ends.
        i = j + 1;
    }
    return out;
}

}  // namespace agent
