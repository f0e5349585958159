#include "platform/agent/engine/EngineCharacter.h"
#include "platform/agent/engine/Desktop.h"
#include "platform/agent/engine/Words.h"
#include <QCoreApplication>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace agent::engine {

namespace {

// Moves tick every 25 ms and speech every 40 ms of wall time, and a balloon stays 1200 ms after
// its speech ends.
constexpr int kMoveTickMs = 25;
constexpr int kSpeechTickMs = 40;
constexpr int kBalloonLingerMs = 1200;

// Cosine easing with f clamped to [0, 1], so a move starts and stops gently: f 0.25 gives 0.5 −
// 0.5·cos(π/4) ≈ 0.146, f 0.5 gives 0.5, and f 1 gives 1.
double EaseInOut(double f) { return 0.5 - 0.5 * std::cos(std::clamp(f, 0.0, 1.0) * M_PI); }

// The start of the frame of a loop of 'frameMs' frames that 'now' falls in: loops started on
// these moments change frames together with every other character's.
qint64 FrameStart(qint64 now, int frameMs) { return frameMs > 0 ? now - now % frameMs : now; }

}  // namespace

EngineCharacter::EngineCharacter(QString id, CharacterDefPtr def, std::shared_ptr<EngineShared> shared)
    : id_(std::move(id)), def_(std::move(def)), shared_(std::move(shared)), renderer_(def_) {
    window_ = new CharacterWindow(id_);
    balloon_ = new Balloon(id_);
    width_ = def_->size.width();
    height_ = def_->size.height();
    // Without a compositor the renderer draws only opaque pixels, since unblended half-covered
    // pixels show dark.
    compositor_ = window_->Translucent();
    renderer_.SetOpaqueOnly(!compositor_);
    if (DesktopWatch* watch = DesktopWatch::Instance())
        connect(watch, &DesktopWatch::compositorChanged, this, [this](bool active) {
            // Frames drawn for the other kind of window: half-covered pixels show dark unblended.
            compositor_ = active;
            renderer_.SetOpaqueOnly(!active);
            // Drops the frame kept for the other kind of window, so the next Render sends a new
            // one.
            window_->ForgetFrame();
            if (visible_) Render(Now());
        });
    // Sizes are set before SetHead, which derives the head from width_ and height_.
    renderer_.SetSize(QSize(width_, height_));
    window_->resize(width_, height_);
    SetHead();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect a = screen->availableGeometry();
        // The home point is a fraction of the free room on the work area. A 1920-wide area, a
        // 128-wide character and home.x 0.5 give left + 896. Where the character is larger than
        // the area, max(0, …) puts it at the left or top edge.
        window_->move(a.left() + int(def_->home.x() * std::max(0, a.width() - width_)),
                      a.top() + int(def_->home.y() * std::max(0, a.height() - height_)));
    }
    // Both start on the "Idle" animation, or on a negative index where the character has none.
    defaultIdle_ = idle_ = def_->FindAnimation(QStringLiteral("Idle"));
    timer_.setSingleShot(true);
    // Single-shot: Tick restarts the timer itself with the delay it computes.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &EngineCharacter::Tick);
    connect(window_.data(), &CharacterWindow::dragStarted, this, &EngineCharacter::OnDragStarted);
    connect(window_.data(), &CharacterWindow::dragged, this, &EngineCharacter::PlaceBalloon);
    connect(window_.data(), &CharacterWindow::dragFinished, this, &EngineCharacter::OnDragFinished);
    connect(shared_->settings.get(), &SettingsStore::changed, this, &EngineCharacter::ApplySettings);
    // The first character starts the shared clock and each character copies it, so all of them
    // measure from the same origin.
    if (!shared_->clock.isValid()) shared_->clock.start();
    clock_ = shared_->clock;
    // The first blink comes no sooner than minEvery after creation.
    nextBlink_ = Now() + def_->blink.minEvery;
    ApplySettings();
}

EngineCharacter::~EngineCharacter() {
    // Retire has already stopped the jobs when retired_ is set.
    if (!retired_) StopWhere([](const Job&) { return true; });
    // The windows are deleted only while an application object exists.
    if (QCoreApplication::instance()) {
        delete window_.data();
        delete balloon_.data();
    }
}

void EngineCharacter::Retire() {
    if (retired_) return;
    // Jobs are stopped before retired_ is set, because StopWhere calls Schedule only while the
    // character is not retired.
    StopWhere([](const Job&) { return true; });
    retired_ = true;
    timer_.stop();
    if (window_) window_->hide();
    if (balloon_) balloon_->hide();
    disconnect(shared_->settings.get(), nullptr, this, nullptr);
    // With an application the deletion waits for the event loop; without one it happens at once.
    // Either way the destructor sees retired_ and stops nothing twice.
    if (QCoreApplication::instance())
        deleteLater();
    else
        delete this;
}

// --- the calls ---

RequestPtr EngineCharacter::Queue(std::unique_ptr<Job> job) {
    // The request is taken before the job is moved into the queue.
    RequestPtr r = job->request;
    queue_.Push(std::move(job));
    // The timer is woken only when nothing runs; a running job's ticks reach the new job through
    // Advance. Schedule(0) also keeps any earlier pending timeout.
    if (queue_.Idle()) Schedule(0);
    return r;
}

RequestPtr EngineCharacter::Show(bool fast) {
    auto job = std::make_unique<Job>();
    job->kind = Kind::Show;
    job->fast = fast;
    job->request = std::make_shared<Request>(RequestKind::Show, id_, fast ? QStringLiteral("fast") : QString());
    return Queue(std::move(job));
}

RequestPtr EngineCharacter::Hide(bool fast) {
    auto job = std::make_unique<Job>();
    job->kind = Kind::Hide;
    job->fast = fast;
    job->request = std::make_shared<Request>(RequestKind::Hide, id_, fast ? QStringLiteral("fast") : QString());
    return Queue(std::move(job));
}

RequestPtr EngineCharacter::Play(const QString& animation) {
    auto job = std::make_unique<Job>();
    job->kind = Kind::Play;
    job->name = animation;
    job->request = std::make_shared<Request>(RequestKind::Play, id_, animation);
    return Queue(std::move(job));
}

RequestPtr EngineCharacter::Speak(const QString& text) {
    auto job = std::make_unique<Job>();
    job->kind = Kind::Speak;
    job->speech = ParseSpeech(text);
    job->request = std::make_shared<Request>(RequestKind::Speak, id_, text);
    // Synthesis starts only when something is to be spoken. Otherwise the job keeps no ticket, and
    // BeginSpeech only shows the balloon.
    if (!job->speech.spoken.trimmed().isEmpty()) {
        // Synthesis starts now, so the sound is ready when the speech's turn comes.
        VoiceSpec voice = def_->voice;
        // The voice rate is scaled by the speech-rate percentage and kept within 80..450: rate 175
        // at 150 % gives 175·150/100 = 262.
        voice.rate = std::clamp(voice.rate * shared_->settings->Get().speechRate / 100, 80, 450);
        // The guarded pointer makes a callback arriving after the character is deleted do nothing.
        // Otherwise the callback ticks at once, so StepSpeech sees the result without waiting for
        // its 50 ms poll.
        QPointer<EngineCharacter> self(this);
        job->ticket = SpeechSynth::Submit(job->speech.spoken, voice, [self] {
            if (self) self->Schedule(0);
        });
    }
    return Queue(std::move(job));
}

RequestPtr EngineCharacter::MoveTo(int x, int y, int speed) {
    auto job = std::make_unique<Job>();
    job->kind = Kind::Move;
    job->target = QPoint(x, y);
    // A positive speed is the move's duration in ms, 0 jumps, and any other value uses the default
    // pace (see Begin).
    job->speed = speed;
    job->request = std::make_shared<Request>(RequestKind::Move, id_, QStringLiteral("%1,%2").arg(x).arg(y));
    return Queue(std::move(job));
}

RequestPtr EngineCharacter::GestureAt(int x, int y) {
    auto job = std::make_unique<Job>();
    job->kind = Kind::Gesture;
    job->target = QPoint(x, y);
    job->request = std::make_shared<Request>(RequestKind::Gesture, id_, QStringLiteral("%1,%2").arg(x).arg(y));
    return Queue(std::move(job));
}

void EngineCharacter::Stop(const RequestPtr& request) {
    // A null request matches every job.
    StopWhere([&](const Job& j) { return !request || j.request == request; });
}

void EngineCharacter::StopAll(const QString& types) {
    StopWhere([&](const Job& j) { return StopAllCovers(types, j.request->Kind()); });
}

void EngineCharacter::StopWhere(const std::function<bool(const Job&)>& pred) {
    // The queue removes the matching jobs and hands each to Abort. The Schedule that follows
    // starts the next job or recomputes the tick.
    queue_.StopWhere([&](const Action& a) { return pred(static_cast<const Job&>(a)); },
                     [this](Action& a) { Abort(static_cast<Job&>(a)); });
    if (!retired_) Schedule(0);
}

void EngineCharacter::Abort(Job& job) {
    // Cancels pending synthesis and stops playing audio. The balloon is closed only for speech
    // that has begun speaking.
    if (job.ticket) job.ticket->Cancel();
    if (job.audio) job.audio->Stop();
    if (job.kind == Kind::Speak && job.speaking) CloseBalloon();
    // A Hide cut short leaves the character shown; a Show cut short has already shown it; a
    // move stops where it is.
}

// Reads 0 once the window is gone.
int EngineCharacter::Left() const { return window_ ? window_->x() : 0; }
int EngineCharacter::Top() const { return window_ ? window_->y() : 0; }

QSize EngineCharacter::NaturalSize() const { return def_->size; }

void EngineCharacter::SetWidth(int width) {
    width_ = width;
    // The renderer gets at least 1×1 whatever width is set. The frame is redrawn, and the head and
    // balloon follow the new size.
    renderer_.SetSize(QSize(std::max(1, width_), std::max(1, height_)));
    if (visible_) Render(Now());
    SetHead();
    PlaceBalloon();
}

void EngineCharacter::SetHeight(int height) {
    height_ = height;
    renderer_.SetSize(QSize(std::max(1, width_), std::max(1, height_)));
    if (visible_) Render(Now());
    SetHead();
    PlaceBalloon();
}

bool EngineCharacter::BalloonVisible() const { return balloon_ && balloon_->isVisible(); }

void EngineCharacter::SetBalloonVisible(bool visible) {
    if (!visible) {
        // Hidden now and for the rest of the speech that shows it; the next speech shows it again.
        balloonHiddenByCall_ = true;
        if (balloon_) balloon_->hide();
        return;
    }
    balloonHiddenByCall_ = false;
    // Shows the balloon again only during a speech that has opened it with text, with the balloon
    // setting on and the character visible.
    if (Current() && Current()->kind == Kind::Speak && Current()->balloonShown && balloon_ && !balloon_->Text().isEmpty() &&
        shared_->settings->Get().balloonOn && visible_)
        balloon_->show();
}

QString EngineCharacter::CurrentAnimation() const {
    if (Current() && Current()->animation >= 0) return def_->animations[size_t(Current()->animation)].name;
    if (Current() && Current()->kind == Kind::Speak && Current()->speaking) return QStringLiteral("Speaking");
    return idle_ >= 0 ? def_->animations[size_t(idle_)].name : QString();
}

// --- running the queue ---

qint64 EngineCharacter::Now() const {
    // While a drag lasts, time stands at the moment it began.
    if (dragStartMs_ >= 0) return dragStartMs_;
    // Scaled elapsed time minus the time spent dragging: 10000 ms elapsed at scale 2 with 500 ms
    // paused gives 19500.
    return qint64(double(clock_.nsecsElapsed()) / 1e6 * shared_->timeScale) - pausedMs_;
}

void EngineCharacter::Schedule(int ms) {
    if (retired_) return;
    if (ms < 0) {
        timer_.stop();
        return;
    }
    // An earlier pending timeout wins: with 10 ms left, asking for 50 changes nothing, and asking
    // for 5 restarts at 5.
    if (timer_.isActive() && timer_.remainingTime() <= ms) return;
    timer_.start(ms);
}

void EngineCharacter::Tick() {
    if (retired_) return;
    const qint64 now = Now();
    // Jobs do not advance during a drag, though the balloon may still close and the frame is
    // drawn.
    if (dragStartMs_ < 0) Advance(now);
    if (balloonCloseAt_ >= 0 && now >= balloonCloseAt_) CloseBalloon();
    Render(now);

    // The next tick comes when something will change.
    const double scale = shared_->timeScale > 0 ? shared_->timeScale : 1.0;
    // Converts a span of character time to wall milliseconds, clamped to 1..10000: 80 ms at scale
    // 2 becomes 40, and 0 becomes 1.
    auto wall = [scale](qint64 ms) { return int(std::clamp<qint64>(qint64(double(ms) / scale), 1, 10000)); };
    int next = -1;
    if (dragStartMs_ >= 0) {
        next = 100;
    } else if (Current()) {
        const Job& j = *Current();
        // Moves and speech tick on a grid of the shared clock, so characters moving or speaking
        // side by side tick together.
        const qint64 wallMs = clock_.elapsed();
        // With 1013 ms of wall time elapsed, the next move tick comes in 25 − 13 = 12 ms, on the
        // shared 25 ms grid.
        if (j.kind == Kind::Move) next = int(kMoveTickMs - wallMs % kMoveTickMs);
        else if (j.kind == Kind::Speak) next = j.speaking ? int(kSpeechTickMs - wallMs % kSpeechTickMs) : 50;
        else if (j.animation >= 0) {
            const int fm = def_->animations[size_t(j.animation)].FrameMs();
            // The next frame boundary: with 100 ms frames and 250 ms elapsed, the tick comes in 50
            // ms.
            next = wall(fm - (now - j.start) % fm);
        }
    } else if (!queue_.Empty()) {
        // Jobs are waiting but none runs, so the timer ticks again at once.
        next = 0;
    }
    // While nothing runs, a visible character ticks for its next idle frame or blink change, and
    // otherwise after a second.
    if (next < 0 && visible_) {
        qint64 until = 1000;
        if (idle_ >= 0) {
            const int fm = def_->animations[size_t(idle_)].FrameMs();
            until = fm - (now - idleStart_) % fm;
        }
        // During a blink the tick comes at its end; otherwise at the next blink, at least 1 ms
        // ahead.
        if (def_->blink.part > 0) until = std::min(until, now < blinkUntil_ ? blinkUntil_ - now : std::max<qint64>(1, nextBlink_ - now));
        next = wall(until);
    }
    // A pending balloon close caps the delay. A result still negative stops the timer: hidden,
    // idle and with no balloon to close.
    if (balloonCloseAt_ >= 0) next = next < 0 ? wall(balloonCloseAt_ - now) : std::min(next, wall(balloonCloseAt_ - now));
    Schedule(next);
}

void EngineCharacter::Advance(qint64 now) {
    // Runs as many jobs as finish at this moment. Begin may finish a job at once (a Show while
    // shown), and Step returns true when a job ends. Only a job still running stops the loop.
    for (;;) {
        if (queue_.Idle()) {
            if (queue_.Empty()) return;
            Job* next = static_cast<Job*>(queue_.StartNext());
            // Any action wakes a character from a resting idle (sleep).
            if (idle_ != defaultIdle_) {
                idle_ = defaultIdle_;
                // The default idle restarts on the shared frame grid.
                idleStart_ = IdleStart(now);
            }
            Begin(*next, now);
            if (queue_.Idle()) continue;
        }
        if (!Step(*Current(), now)) return;
    }
}

qint64 EngineCharacter::IdleStart(qint64 now) const {
    return idle_ >= 0 ? FrameStart(now, def_->animations[size_t(idle_)].FrameMs()) : now;
}

void EngineCharacter::Finish(int status) {
    // The queue hands back the finished job, and any audio it still plays is stopped.
    std::unique_ptr<Action> done = queue_.Finish(status);
    if (auto* job = static_cast<Job*>(done.get()); job && job->audio) job->audio->Stop();
}

QString EngineCharacter::Direction(QPoint from, QPoint to) const {
    const int dx = to.x() - from.x();
    const int dy = to.y() - from.y();
    // The horizontal direction wins ties: dx −30, dy 30 gives "Left", and no distance at all gives
    // "Right".
    if (std::abs(dx) >= std::abs(dy)) return dx < 0 ? QStringLiteral("Left") : QStringLiteral("Right");
    return dy < 0 ? QStringLiteral("Up") : QStringLiteral("Down");
}

int EngineCharacter::AnimationOr(const QString& name, const QString& fallback) const {
    const int a = def_->FindAnimation(name);
    return a >= 0 ? a : def_->FindAnimation(fallback);
}

void EngineCharacter::Begin(Job& job, qint64 now) {
    job.start = now;
    switch (job.kind) {
    case Kind::Show:
        // A Show while shown, and likewise a Hide while hidden, completes at once.
        if (visible_) {
            Finish(StatusComplete);
            return;
        }
        // visible_ is set first so that Render draws the Show animation. A fast Show, or one with
        // no such animation, completes at once.
        visible_ = true;
        job.animation = job.fast ? -1 : def_->FindAnimation(QStringLiteral("Show"));
        if (job.animation < 0) Finish(StatusComplete);
        return;
    case Kind::Hide:
        if (!visible_) {
            Finish(StatusComplete);
            return;
        }
        // During a Hide animation the character stays visible_; Step clears it when the animation
        // ends.
        CloseBalloon();
        job.animation = job.fast ? -1 : def_->FindAnimation(QStringLiteral("Hide"));
        if (job.animation < 0) {
            visible_ = false;
            ApplyVisibility();
            Finish(StatusComplete);
        }
        return;
    case Kind::Play:
        job.animation = def_->FindAnimation(job.name);
        // An unknown animation fails its own request; the queue goes on.
        if (job.animation < 0) Finish(StatusFailed);
        return;
    case Kind::Gesture: {
        // The gesture direction is taken from the window's centre, with the size counted as at
        // least 1.
        const QPoint centre(Left() + std::max(1, width_) / 2, Top() + std::max(1, height_) / 2);
        job.animation = def_->FindAnimation(QStringLiteral("Gesture") + Direction(centre, job.target));
        if (job.animation < 0) Finish(StatusFailed);
        return;
    }
    case Kind::Move: {
        job.from = QPoint(Left(), Top());
        const int dx = job.target.x() - job.from.x();
        const int dy = job.target.y() - job.from.y();
        // A hidden character, speed 0 or no distance means a jump, and the move completes at once.
        if (!visible_ || job.speed == 0 || (dx == 0 && dy == 0)) {
            window_->MoveTo(job.target);
            PlaceBalloon();
            Finish(StatusComplete);
            return;
        }
        CloseBalloon();
        // At the default speed a move takes 2 ms per pixel of its longer side.
        job.duration = job.speed > 0 ? job.speed : 2 * std::max(std::abs(dx), std::abs(dy));
        // Tries e.g. "MovingRight", then "Moving". With neither, Render shows the idle loop during
        // the move.
        job.animation = AnimationOr(QStringLiteral("Moving") + Direction(job.from, job.target), QStringLiteral("Moving"));
        return;
    }
    case Kind::Speak:
        BeginSpeech(job, now);
        return;
    }
}

bool EngineCharacter::Step(Job& job, qint64 now) {
    switch (job.kind) {
    case Kind::Show:
    case Kind::Hide:
    case Kind::Play:
    case Kind::Gesture: {
        // Begin has finished every job of these kinds whose animation index is negative, so the
        // index is valid here. The job runs until the animation's duration has passed.
        const Animation& a = def_->animations[size_t(job.animation)];
        if (now - job.start < a.duration) return false;
        if (job.kind == Kind::Hide) {
            visible_ = false;
            ApplyVisibility();
        }
        if (!a.rest.isEmpty()) {
            // A "rest" animation (such as sleep) becomes the idle until the next job starts.
            idle_ = def_->FindAnimation(a.rest);
            idleStart_ = IdleStart(now);
        }
        Finish(StatusComplete);
        return true;
    }
    case Kind::Move: {
        const double f = job.duration > 0 ? double(now - job.start) / double(job.duration) : 1.0;
        if (f >= 1.0) {
            window_->MoveTo(job.target);
            Finish(StatusComplete);
            return true;
        }
        const double e = EaseInOut(f);
        // From x 100 to 500 at f 0.25 (eased 0.146): 100 + 400·0.146 ≈ 158.5, rounded to 159.
        window_->MoveTo(QPoint(int(std::lround(job.from.x() + (job.target.x() - job.from.x()) * e)),
                               int(std::lround(job.from.y() + (job.target.y() - job.from.y()) * e))));
        return false;
    }
    case Kind::Speak:
        return StepSpeech(job, now);
    }
    return true;
}

// How much ground a move has covered by now, in the character's natural pixels.
double EngineCharacter::MoveCovered(const Job& job, qint64 now) const {
    const double f = job.duration > 0 ? EaseInOut(double(now - job.start) / double(job.duration)) : 1.0;
    const double screen = std::hypot(job.target.x() - job.from.x(), job.target.y() - job.from.y()) * f;
    // Converts screen distance to natural pixels: 200 px at a width of 256 for a natural width of
    // 128 gives 100.
    return screen * def_->size.width() / std::max(1, width_);
}

// --- speech ---

void EngineCharacter::BeginSpeech(Job& job, qint64 now) {
    // Each speech clears the previous speech's hiding call and pending close.
    balloonHiddenByCall_ = false;
    balloonCloseAt_ = -1;
    // Without a ticket nothing is spoken. The balloon shows all its words at once for the linger
    // time, and the job completes.
    if (!job.ticket) {
        // Nothing to say: the balloon still shows whatever there is to show.
        if (!job.speech.shown.trimmed().isEmpty() && shared_->settings->Get().balloonOn && visible_) {
            balloon_->Open(job.speech.shown, QRect(Left(), Top(), width_, height_), BalloonAnchor());
            balloon_->Reveal(balloon_->WordCount());
            balloonCloseAt_ = now + kBalloonLingerMs;
        }
        Finish(StatusComplete);
    }
}

bool EngineCharacter::StepSpeech(Job& job, qint64 now) {
    const AgentSettings& settings = shared_->settings->Get();
    if (!job.speaking) {
        if (!job.ticket->Done()) return false;
        job.synthesis = job.ticket->Result();
        const bool ok = job.synthesis && job.synthesis->ok;
        if (settings.spokenOutput) {
            // With spoken output on, failing synthesis or audio that will not start fails the
            // request.
            if (!ok) {
                Finish(StatusFailed);
                return true;
            }
            job.audio = shared_->audio();
            if (!job.audio || !job.audio->Start(job.synthesis->samples, job.synthesis->sampleRate)) {
                job.audio.reset();
                Finish(StatusFailed);
                return true;
            }
        } else {
            // Silent speech lasts as long as it would have sounded.
            const qint64 us = ok ? job.synthesis->DurationUSecs() : qint64(300 + 65 * job.speech.spoken.size()) * 1000;
            job.silent.Start(us, shared_->timeScale);
        }
        job.speaking = true;
        // start is reset to when speaking begins, and the Speaking loop's frames count from it.
        job.start = now;
        const auto spokenWords = WordSpans(job.speech.spoken);
        job.spokenWords = int(spokenWords.size());
        if (ok)
            for (const Synthesis::Word& w : job.synthesis->words) job.wordToken.push_back(WordAt(spokenWords, w.pos));
        if (settings.balloonOn && visible_ && !balloonHiddenByCall_ && !job.speech.shown.trimmed().isEmpty()) {
            balloon_->Open(job.speech.shown, QRect(Left(), Top(), width_, height_), BalloonAnchor());
            job.balloonShown = true;
        }
    }
    const qint64 us = job.audio ? job.audio->PlayedUSecs() : job.silent.ElapsedUSecs();
    const bool finished = job.audio ? job.audio->Finished() : job.silent.Finished();
    job.playedUs = us;
    // Words are revealed only in a balloon this speech opened and nobody has hidden.
    if (job.balloonShown && !balloonHiddenByCall_ && settings.balloonOn && visible_)
        balloon_->Reveal(RevealCount(job, us, finished));
    if (!finished) return false;
    if (job.balloonShown) balloonCloseAt_ = now + kBalloonLingerMs;
    Finish(StatusComplete);
    return true;
}

int EngineCharacter::RevealCount(const Job& job, qint64 usecs, bool finished) const {
    const int shown = balloon_->WordCount();
    // Shows all the words once speech is finished or when the balloon has none.
    if (finished || shown == 0) return shown;
    const bool haveWords = job.synthesis && job.synthesis->ok && !job.wordToken.empty() && job.spokenWords > 0;
    if (!haveWords) {
        const qint64 total = job.synthesis && job.synthesis->ok ? job.synthesis->DurationUSecs() : 1;
        // Without word timings the reveal follows the fraction played: 10 words after 1.2 s of 3 s
        // gives ceil(4) = 4, and at least 1.
        return std::max(1, int(std::ceil(double(usecs) / double(std::max<qint64>(1, total)) * shown)));
    }
    int reached = 0;  // spoken words begun
    const auto& words = job.synthesis->words;
    for (size_t i = 0; i < words.size(); ++i)
        if (qint64(words[i].ms) * 1000 <= usecs) reached = std::max(reached, job.wordToken[i] + 1);
    reached = std::max(reached, 1);
    // Where the balloon shows other words than the voice says, it keeps pace proportionally.
    return std::min(shown, int(std::ceil(double(reached) * shown / job.spokenWords)));
}

QPoint EngineCharacter::BalloonAnchor() const {
    // The anchor from the character file is scaled to the current size: an anchor x of 40 at twice
    // the natural width lands at Left() + 80.
    const double sx = double(std::max(1, width_)) / def_->size.width();
    const double sy = double(std::max(1, height_)) / def_->size.height();
    return QPoint(Left() + int(def_->balloonAnchor.x() * sx), Top() + int(def_->balloonAnchor.y() * sy));
}

void EngineCharacter::SetHead() {
    if (!window_) return;
    // The drawings stand in the middle of their frames, and the balloon's anchor (from the
    // character file) lies on top of the head, the hat's tip or the crest. Every head lies within
    // the middle third of the frame's width, between the anchor and three fifths of the frame's
    // height, so that is taken as the head. Kept on the work area, it keeps at least two thirds of
    // the frame's width and three fifths of its height there: more than a third of the frame.
    const int w = std::max(1, width_), h = std::max(1, height_);
    // Rounded thirds and fifths: at 128×128 the head spans x 42..85 and reaches down to y 76.
    const int right = (2 * w + 2) / 3 - 1, bottom = (3 * h + 4) / 5 - 1;
    // The top is the anchor's height in window coordinates, clamped to [0, bottom].
    const int top = std::clamp(BalloonAnchor().y() - Top(), 0, bottom);
    window_->SetHead(QRect(QPoint(w / 3, top), QPoint(right, bottom)));
}

void EngineCharacter::PlaceBalloon() {
    if (balloon_ && !balloon_->Text().isEmpty()) balloon_->Place(QRect(Left(), Top(), width_, height_), BalloonAnchor());
}

void EngineCharacter::CloseBalloon() {
    // Cancels any linger, and marks the current speech's balloon as closed so that neither
    // StepSpeech nor SetBalloonVisible brings it back.
    balloonCloseAt_ = -1;
    if (Current() && Current()->kind == Kind::Speak) Current()->balloonShown = false;
    if (balloon_) balloon_->Close();
}

void EngineCharacter::ApplySettings() {
    const AgentSettings& s = shared_->settings->Get();
    if (balloon_) {
        balloon_->SetFontSize(s.balloonFontSize);
        // Turning the balloon setting off closes any open balloon.
        if (!s.balloonOn) CloseBalloon();
    }
}

// --- drawing ---

void EngineCharacter::Render(qint64 now) {
    if (!window_) return;
    if (!visible_) {
        // A hidden character only makes sure its window and balloon are gone.
        ApplyVisibility();
        return;
    }
    FrameSpec spec;
    const Job* j = Current();
    // Turns ms into a frame index that wraps for loops and otherwise holds the last frame: 100 ms
    // frames, 5 frames and t = 730 give 2 looping and 4 otherwise.
    auto frameOf = [](const Animation& a, qint64 t, bool loop) {
        const int f = int(std::max<qint64>(0, t) / a.FrameMs());
        return loop ? f % a.FrameCount() : std::min(f, a.FrameCount() - 1);
    };
    if (j && j->animation >= 0) {
        spec.animation = j->animation;
        const Animation& a = def_->animations[size_t(j->animation)];
        // A move's frame comes from the ground covered and the time taken; any other job's frame
        // plays once from its start.
        spec.frame = j->kind == Kind::Move ? a.MovingFrame(MoveCovered(*j, now), now - j->start) : frameOf(a, now - j->start, false);
    } else {
        // Speaking loops from the speech's start; otherwise the idle loops from idleStart_.
        const int speaking = (j && j->kind == Kind::Speak && j->speaking) ? def_->FindAnimation(QStringLiteral("Speaking")) : -1;
        const int loop = speaking >= 0 ? speaking : idle_;
        if (loop >= 0) {
            spec.animation = loop;
            spec.frame = frameOf(def_->animations[size_t(loop)], now - (speaking >= 0 ? j->start : idleStart_), true);
        }
    }
    if (j && j->kind == Kind::Speak && j->speaking && def_->mouthPart > 0 && !def_->mouthLevels.empty()) {
        const int level = j->synthesis && j->synthesis->ok ? j->synthesis->LevelAt(j->playedUs) : 0;
        // Quiet sounds close the mouth; the louder the sound, the wider it opens.
        static const int thresholds[] = {18, 60, 120};
        int step = 0;
        while (step < 3 && level >= thresholds[step]) ++step;
        spec.mouth = def_->mouthLevels[size_t(std::min<int>(step, int(def_->mouthLevels.size()) - 1))];
    }
    if (def_->blink.part > 0) {
        // When a blink is due it starts now, and the next one is drawn between minEvery and
        // maxEvery ms later.
        if (now >= nextBlink_) {
            blinkUntil_ = now + def_->blink.duration;
            nextBlink_ = now + QRandomGenerator::global()->bounded(def_->blink.minEvery, def_->blink.maxEvery + 1);
        }
        spec.blink = now < blinkUntil_;
    }
    const FrameRenderer::Frame& frame = renderer_.FrameFor(spec);
    window_->ShowFrame(spec.Key(), frame, renderer_.Size());
    // The window is shown only while its frame has pixels, and setVisible is called only when that
    // changes.
    const bool onScreen = !frame.empty;
    if (onScreen != shownOnScreen_) {
        shownOnScreen_ = onScreen;
        window_->setVisible(onScreen);
    }
}

void EngineCharacter::ApplyVisibility() {
    // Acts only when hiding: the balloon closes and a shown window is hidden.
    if (!visible_) {
        CloseBalloon();
        if (window_ && shownOnScreen_) window_->hide();
        shownOnScreen_ = false;
    }
}

// Freezes the character's time at the drag's start.
void EngineCharacter::OnDragStarted() { dragStartMs_ = Now(); }

void EngineCharacter::OnDragFinished() {
    if (dragStartMs_ < 0) return;
    const qint64 frozen = dragStartMs_;
    dragStartMs_ = -1;
    // The time dragged joins pausedMs_: frozen at 5000 with an unfrozen Now of 7000 adds 2000, so
    // Now reads 5000 again.
    pausedMs_ += Now() - frozen;
    // A move the user interrupted by dragging goes on from where the character was dropped.
    if (Current() && Current()->kind == Kind::Move) {
        Current()->from = QPoint(Left(), Top());
        // start equals the resumed Now, so the move restarts at f 0 from the drop point.
        Current()->start = frozen;
        const int dx = Current()->target.x() - Current()->from.x();
        const int dy = Current()->target.y() - Current()->from.y();
        // The rest of the move goes at the default pace of 2 ms per pixel (at least 1 ms),
        // whatever speed it was given.
        Current()->duration = std::max(1, 2 * std::max(std::abs(dx), std::abs(dy)));
    }
    PlaceBalloon();
    // Resumes the ticks, which ran every 100 ms during the drag.
    Schedule(0);
}

}  // namespace agent::engine
