#pragma once
// One character on screen: its action queue, its window and balloon, its voice.
//
// Every call queues an action and returns its request at once; the actions of one character run
// one after another from a timer of its own, so the characters act side by side. Status changes
// happen only from the event loop.

#include "platform/agent/Agent.h"
#include "platform/agent/engine/ActionQueue.h"
#include "platform/agent/engine/AudioOutput.h"
#include "platform/agent/engine/Balloon.h"
#include "platform/agent/engine/CharacterFile.h"
#include "platform/agent/engine/CharacterWindow.h"
#include "platform/agent/engine/EngineShared.h"
#include "platform/agent/engine/FrameRenderer.h"
#include "platform/agent/engine/SpeechSynth.h"
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

namespace agent::engine {

class EngineCharacter : public QObject, public CharacterInstance {
    Q_OBJECT
public:
    EngineCharacter(QString id, CharacterDefPtr def, std::shared_ptr<EngineShared> shared);
    ~EngineCharacter() override;

    // Ends every request (interrupted), hides the windows and deletes the character from the
    // event loop. The server's handles call this when the last one goes.
    void Retire();

    QString Id() const override { return id_; }
    RequestPtr Show(bool fast) override;
    RequestPtr Hide(bool fast) override;
    RequestPtr Play(const QString& animation) override;
    RequestPtr Speak(const QString& text) override;
    RequestPtr MoveTo(int x, int y, int speed) override;
    RequestPtr GestureAt(int x, int y) override;
    void Stop(const RequestPtr& request) override;
    void StopAll(const QString& types) override;

    int Left() const override;
    int Top() const override;
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    QSize NaturalSize() const override;
    void SetWidth(int width) override;
    void SetHeight(int height) override;
    bool Visible() const override { return visible_; }
    bool BalloonVisible() const override;
    void SetBalloonVisible(bool visible) override;

    // For tests and tools.
    CharacterWindow* Window() const { return window_.data(); }
    const FrameRenderer& Renderer() const { return renderer_; }
    Balloon* BalloonWindow() const { return balloon_.data(); }
    const CharacterDef& Definition() const { return *def_; }
    // The animation showing now ("" at rest).
    QString CurrentAnimation() const;
    int QueuedActions() const { return queue_.Size(); }

private:
    enum class Kind { Show, Hide, Play, Speak, Move, Gesture };
    struct Job : Action {
        Kind kind = Kind::Play;
        bool fast = false;
        QString name;      // animation asked for
        QPoint target;     // MoveTo and GestureAt
        int speed = -1;
        SpeechParts speech;
        std::shared_ptr<SpeechTicket> ticket;
        // While running:
        int animation = -1;
        qint64 start = 0;
        QPoint from;
        qint64 duration = 0;
        bool speaking = false;
        qint64 playedUs = 0;  // how far the voice has got
        std::shared_ptr<const Synthesis> synthesis;
        std::unique_ptr<AudioOutput> audio;
        SilentClock silent;
        std::vector<int> wordToken;  // per word event: the word of the spoken text it starts
        int spokenWords = 0;
        bool balloonShown = false;
    };

    RequestPtr Queue(std::unique_ptr<Job> job);
    void Tick();
    void Schedule(int ms);
    qint64 Now() const;
    // When an idle loop entered now starts: on a frame's edge of the shared clock.
    qint64 IdleStart(qint64 now) const;
    void Advance(qint64 now);
    void Begin(Job& job, qint64 now);
    bool Step(Job& job, qint64 now);  // true when the job is over
    double MoveCovered(const Job& job, qint64 now) const;
    void Finish(int status);
    void BeginSpeech(Job& job, qint64 now);
    bool StepSpeech(Job& job, qint64 now);
    int RevealCount(const Job& job, qint64 usecs, bool finished) const;
    void Abort(Job& job);
    void StopWhere(const std::function<bool(const Job&)>& pred);
    Job* Current() const { return static_cast<Job*>(queue_.Current()); }
    void Render(qint64 now);
    void ApplyVisibility();
    QPoint BalloonAnchor() const;
    void SetHead();
    void PlaceBalloon();
    void CloseBalloon();
    void ApplySettings();
    void OnDragStarted();
    void OnDragFinished();
    int AnimationOr(const QString& name, const QString& fallback) const;
    QString Direction(QPoint from, QPoint to) const;

    QString id_;
    CharacterDefPtr def_;
    std::shared_ptr<EngineShared> shared_;
    FrameRenderer renderer_;
    QPointer<CharacterWindow> window_;
    QPointer<Balloon> balloon_;
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 pausedMs_ = 0;      // time spent dragged, taken off the character's clock
    qint64 dragStartMs_ = -1;

    ActionQueue queue_;
    bool visible_ = false;
    bool shownOnScreen_ = false;
    int width_ = 0, height_ = 0;
    int idle_ = -1;            // the idle animation looping between actions
    int defaultIdle_ = -1;
    qint64 idleStart_ = 0;
    qint64 nextBlink_ = 0, blinkUntil_ = 0;
    qint64 balloonCloseAt_ = -1;
    bool balloonHiddenByCall_ = false;  // Balloon.Visible = False until the next speech
    bool compositor_ = false;
    bool retired_ = false;
};

}  // namespace agent::engine
