#pragma once
// The character control: a process-wide server that holds one on-screen instance per character
// id, and Agent controls (one per form that has one) as its clients. A client's character object
// is a handle to the server's instance; the instance lives while any handle or control holds it.

#include "runtime/ObjRef.h"
#include "runtime/RuntimeError.h"
#include <QHash>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>

namespace agent {

// The character engine's own errors (besides the two the screens test for, in rt::ErrorNumber).
enum : int32_t {
    errAgentLoadFailed = static_cast<int32_t>(0x80042001u),     // the character file cannot be loaded
    errAgentAlreadyLoaded = static_cast<int32_t>(0x80042004u),  // this control already holds that id
};

enum RequestStatus : int {
    StatusComplete = 0,
    StatusFailed = 1,
    StatusPending = 2,
    StatusInterrupted = 3,
    StatusInProgress = 4,
};

// The kinds of request, as StopAll names them.
enum class RequestKind { Show, Hide, Play, Speak, Move, Gesture, Load, Other };

// One queued action. Its status moves from pending through in progress to complete, failed or
// interrupted, and changes only from the event loop (never inside the call that made it).
class Request : public QObject {
    Q_OBJECT
public:
    Request(RequestKind kind, QString character, QString detail);
    int Status() const { return status_; }
    RequestKind Kind() const { return kind_; }
    const QString& Character() const { return character_; }
    const QString& Detail() const { return detail_; }
    bool IsFinal() const { return status_ == StatusComplete || status_ == StatusFailed || status_ == StatusInterrupted; }
    // Engine side.
    void SetStatus(int status);

signals:
    void statusChanged(int status);

private:
    RequestKind kind_;
    QString character_;
    QString detail_;
    int status_ = StatusPending;
};

using RequestPtr = std::shared_ptr<Request>;
using RequestRef = rt::ObjRef<Request>;

// Whether a StopAll type list ("Move,Speak,Play,Get", any order and case; empty = all) covers a kind.
bool StopAllCovers(const QString& types, RequestKind kind);

// One on-screen character, implemented by an engine.
class CharacterInstance {
public:
    virtual ~CharacterInstance() = default;
    virtual QString Id() const = 0;

    virtual RequestPtr Show(bool fast) = 0;
    virtual RequestPtr Hide(bool fast) = 0;
    virtual RequestPtr Play(const QString& animation) = 0;
    virtual RequestPtr Speak(const QString& text) = 0;
    // speed < 0: the character's default speed.
    virtual RequestPtr MoveTo(int x, int y, int speed) = 0;
    virtual RequestPtr GestureAt(int x, int y) = 0;
    // Stops one request (queued or running), or every request of this character when null.
    virtual void Stop(const RequestPtr& request) = 0;
    virtual void StopAll(const QString& types) = 0;

    virtual int Left() const = 0;
    virtual int Top() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void SetWidth(int width) = 0;
    virtual void SetHeight(int height) = 0;
    // The size the character file gives it.
    virtual QSize NaturalSize() const = 0;
    virtual bool Visible() const = 0;
    virtual bool BalloonVisible() const = 0;
    virtual void SetBalloonVisible(bool visible) = 0;
};

// The process-wide server. An engine (the real one, or a scripted one in tests) is installed once.
class AgentServer {
public:
    virtual ~AgentServer() = default;

    static AgentServer& Instance();
    static bool Installed();
    // Installs the server; returns the previous one. Instances of the previous server stay
    // valid while handles hold them.
    static std::unique_ptr<AgentServer> Install(std::unique_ptr<AgentServer> server);

    // The instance for an id: the live one when some control already loaded it, else a new one
    // from the file. A file that cannot be loaded raises errAgentLoadFailed.
    // *shared tells whether the instance was already live.
    std::shared_ptr<CharacterInstance> Acquire(const QString& id, const QString& file, bool* shared = nullptr);

    virtual void SetPropertySheetVisible(bool visible) = 0;
    virtual bool PropertySheetVisible() const = 0;

protected:
    virtual std::shared_ptr<CharacterInstance> Create(const QString& id, const QString& file) = 0;

private:
    QHash<QString, std::weak_ptr<CharacterInstance>> live_;
};

class AgentControl;

// A client's character object. Using it after its control unloaded the character raises
// &H80010012 (the object is gone).
class AgentCharacter {
public:
    AgentCharacter(std::shared_ptr<CharacterInstance> instance, std::shared_ptr<bool> unloaded);

    RequestRef Show(bool fast = false);
    RequestRef Hide(bool fast = false);
    RequestRef Play(const QString& animation);
    RequestRef Speak(const QString& text);
    RequestRef MoveTo(int x, int y, int speed = -1);
    RequestRef GestureAt(int x, int y);
    void Stop(const RequestRef& request = RequestRef());
    void StopAll(const QString& types = QString());

    // Pixel sizes and positions are 16-bit values.
    int16_t Height() const;
    int16_t Width() const;
    void SetHeight(int16_t h);
    void SetWidth(int16_t w);
    int16_t Left() const;
    int16_t Top() const;
    bool Visible() const;
    QString Name() const;

    struct BalloonProxy {
        AgentCharacter* owner;
        bool Visible() const;
        void SetVisible(bool v);
    };
    BalloonProxy Balloon() { return BalloonProxy{this}; }

    const std::shared_ptr<CharacterInstance>& Instance() const { return instance_; }

private:
    CharacterInstance& Live() const;
    std::shared_ptr<CharacterInstance> instance_;
    std::shared_ptr<bool> unloaded_;
};

using CharacterRef = rt::ObjRef<AgentCharacter>;

// The characters collection of one control.
class AgentCharacters {
public:
    explicit AgentCharacters(AgentControl* control) : control_(control) {}
    // Loads a character into this control. Loading an id the control already holds fails.
    RequestRef Load(const QString& id, const QString& file);
    // The character of an id; an id this control has not loaded raises &H80042002.
    CharacterRef Item(const QString& id) const;
    CharacterRef operator()(const QString& id) const { return Item(id); }
    void Unload(const QString& id);
    QStringList Ids() const;

private:
    friend class AgentControl;
    struct Entry {
        std::shared_ptr<CharacterInstance> instance;
        std::shared_ptr<bool> unloaded;
    };
    AgentControl* control_;
    QHash<QString, Entry> entries_;
};

// The Agent control of a form (Agent1). Like any object it lives while something refers to it,
// and stays connected. After Dispose it reports not connected and its collection is empty, but
// handles taken from it keep their characters on screen.
class AgentControl {
public:
    explicit AgentControl(QString name = QStringLiteral("Agent1"));
    ~AgentControl();

    bool Connected() const { return connected_; }
    AgentCharacters& Characters();
    const QString& Name() const { return name_; }
    void Dispose();

    struct PropertySheetProxy {
        bool Visible() const;
        void SetVisible(bool v);
    };
    PropertySheetProxy PropertySheet() const { return PropertySheetProxy{}; }

private:
    QString name_;
    bool connected_ = true;
    AgentCharacters characters_{this};
};

using AgentControlRef = rt::ObjRef<AgentControl>;

// Speech text may carry \Map="spoken"="shown"\ (tag name in any case): the voice speaks the
// spoken part and the balloon shows the shown part. Other \...\ tags are dropped from both.
struct SpeechParts {
    QString spoken;
    QString shown;
};
SpeechParts ParseSpeech(const QString& text);

}  // namespace agent
