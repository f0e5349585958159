/*
 * Provides a minimal engine in which each character is a frameless, always-on-top window painting
 * a coloured disc with its id, plus a separate tooltip label as its word balloon. Each character
 * keeps its own queue. Queue posts Next to the event loop, Next runs one item's start action and
 * arms a single-shot timer for its duration, and the timer's Finish completes the item and starts
 * the next. Stops remove matching items and mark them interrupted from the event loop, so no
 * status changes inside a caller's call.
 */
#include "platform/agent/SimpleEngine.h"
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>

namespace agent {
namespace {

class ShapeWindow : public QWidget {
public:
    // The window is a tool window that stays on top and takes no focus, so showing a character
    // does not pull focus from the form.
    explicit ShapeWindow(const QString& name) : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool | Qt::WindowDoesNotAcceptFocus), name_(name) {
        setAttribute(Qt::WA_ShowWithoutActivating);
        resize(128, 128);
        // The balloon is its own parentless top-level window, which is why the destructor deletes
        // it.
        balloon_ = new QLabel(nullptr, Qt::ToolTip);
        balloon_->setWordWrap(true);
        balloon_->setStyleSheet(QStringLiteral("background:#ffffe0;border:1px solid black;padding:6px;"));
    }
    ~ShapeWindow() override { delete balloon_; }
    // Empty text hides the balloon. Otherwise the balloon is sized to the text and placed just
    // right of the window, aligned with its top.
    void Say(const QString& text) {
        if (text.isEmpty()) {
            balloon_->hide();
            return;
        }
        balloon_->setText(text);
        balloon_->adjustSize();
        balloon_->move(x() + width(), y());
        balloon_->show();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Merlin and Genie get colours of their own and any other id gets the third; names are
        // compared without regard to case.
        QColor c = name_.compare(QLatin1String("Merlin"), Qt::CaseInsensitive) == 0 ? QColor(70, 90, 200)
                   : name_.compare(QLatin1String("Genie"), Qt::CaseInsensitive) == 0 ? QColor(40, 150, 220)
                                                                                     : QColor(60, 170, 80);
        p.setBrush(c);
        p.drawEllipse(rect().adjusted(4, 4, -4, -4));
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, name_);
    }

private:
    QString name_;
    QLabel* balloon_;
};

// The QObject base is the context for the timer and the posted calls, so those calls are dropped
// once the character is destroyed.
class SimpleCharacter : public CharacterInstance, public QObject {
public:
    explicit SimpleCharacter(const QString& id) : id_(id), window_(new ShapeWindow(id)) {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { Finish(); });
    }
    // window_ is a QPointer, so a window already deleted elsewhere reads as null here and is not
    // deleted twice.
    ~SimpleCharacter() override { delete window_.data(); }

    QString Id() const override { return id_; }
    RequestPtr Show(bool fast) override {
        // Fast shows and hides take no time. The window changes when the request starts, not when
        // it completes.
        return Queue(RequestKind::Show, QString(), fast ? 0 : 300, [this] { window_->show(); visible_ = true; });
    }
    RequestPtr Hide(bool fast) override {
        return Queue(RequestKind::Hide, QString(), fast ? 0 : 300, [this] { window_->hide(); window_->Say(QString()); visible_ = false; });
    }
    RequestPtr Play(const QString& animation) override { return Queue(RequestKind::Play, animation, 800, nullptr); }
    RequestPtr Speak(const QString& text) override {
        const SpeechParts parts = ParseSpeech(text);
        // Takes 600 ms plus 55 ms per spoken character, counted after tags are stripped: "Hello"
        // takes 600 + 5 × 55 = 875 ms.
        const int ms = 600 + 55 * parts.spoken.size();
        // The balloon shows the shown part only while balloons are on; otherwise it is hidden.
        return Queue(RequestKind::Speak, text, ms, [this, parts] { window_->Say(balloonOn_ ? parts.shown : QString()); });
    }
    RequestPtr MoveTo(int x, int y, int speed) override {
        // Takes 2 ms per pixel along the longer axis, measured from the window's position when the
        // request is made: from (0, 0) to (300, 100) takes 600 ms. Speed 0 makes it immediate, and
        // the window jumps to the target when the request starts.
        const int ms = std::max(std::abs(x - window_->x()), std::abs(y - window_->y())) * 2;
        return Queue(RequestKind::Move, QStringLiteral("%1,%2").arg(x).arg(y), speed == 0 ? 0 : ms,
                     [this, x, y] { window_->move(x, y); });
    }
    RequestPtr GestureAt(int x, int y) override { return Queue(RequestKind::Gesture, QStringLiteral("%1,%2").arg(x).arg(y), 600, nullptr); }
    void Stop(const RequestPtr& request) override {
        // A null request matches everything, so Stop() clears this character's whole queue,
        // running item included.
        StopWhere([&](const RequestPtr& r) { return !request || r == request; });
    }
    void StopAll(const QString& types) override {
        StopWhere([&](const RequestPtr& r) { return StopAllCovers(types, r->Kind()); });
    }
    int Left() const override { return window_->x(); }
    int Top() const override { return window_->y(); }
    int Width() const override { return window_->width(); }
    int Height() const override { return window_->height(); }
    void SetWidth(int w) override { window_->resize(w, window_->height()); }
    void SetHeight(int h) override { window_->resize(window_->width(), h); }
    bool Visible() const override { return visible_; }
    bool BalloonVisible() const override { return balloonOn_; }
    void SetBalloonVisible(bool v) override {
        balloonOn_ = v;
        if (!v) window_->Say(QString());
    }

private:
    struct Item {
        RequestPtr request;
        int ms;
        std::function<void()> start;
    };

    // The request comes back still pending. Next is posted rather than called, so the first status
    // change arrives from the event loop.
    RequestPtr Queue(RequestKind kind, const QString& detail, int ms, std::function<void()> start) {
        auto r = std::make_shared<Request>(kind, id_, detail);
        queue_.push_back(Item{r, ms, std::move(start)});
        // Status changes come from the event loop, never inside the call that made the request.
        QTimer::singleShot(0, this, [this] { Next(); });
        return r;
    }
    void Next() {
        // Only one item runs at a time. Extra posted Next calls return here, as do calls made
        // while the queue is empty.
        if (current_ || queue_.empty()) return;
        current_ = std::make_unique<Item>(std::move(queue_.front()));
        queue_.pop_front();
        // The status turns in progress before the start action runs, and the timer then measures
        // the duration. A zero-length item completes on the next timer turn.
        current_->request->SetStatus(StatusInProgress);
        if (current_->start) current_->start();
        timer_.start(current_->ms);
    }
    void Finish() {
        if (!current_) return;
        // Speech clears its balloon when it ends.
        if (current_->request->Kind() == RequestKind::Speak) window_->Say(QString());
        current_->request->SetStatus(StatusComplete);
        // Reset before Next; otherwise Next would see a running item and start nothing.
        current_.reset();
        Next();
    }
    template <class Pred>
    void StopWhere(Pred pred) {
        // Queued matches are erased and marked interrupted later through the event loop.
        for (auto it = queue_.begin(); it != queue_.end();) {
            if (pred(it->request)) {
                auto r = it->request;
                it = queue_.erase(it);
                QTimer::singleShot(0, this, [r] { r->SetStatus(StatusInterrupted); });
            } else {
                ++it;
            }
        }
        // The running item's timer stops so Finish cannot complete it. Next is posted after the
        // interrupt, so the following item starts in a later event-loop turn.
        if (current_ && pred(current_->request)) {
            timer_.stop();
            window_->Say(QString());
            auto r = current_->request;
            current_.reset();
            QTimer::singleShot(0, this, [r] { r->SetStatus(StatusInterrupted); });
            QTimer::singleShot(0, this, [this] { Next(); });
        }
    }

    QString id_;
    QPointer<ShapeWindow> window_;
    QTimer timer_;
    std::deque<Item> queue_;
    std::unique_ptr<Item> current_;
    bool visible_ = false;
    // Balloons start on.
    bool balloonOn_ = true;
};

class SimpleServer : public AgentServer {
public:
    void SetPropertySheetVisible(bool) override {}
    bool PropertySheetVisible() const override { return false; }

protected:
    // Always returns a character, so loading through this server never raises errAgentLoadFailed.
    std::shared_ptr<CharacterInstance> Create(const QString& id, const QString& file) override {
        return std::make_shared<SimpleCharacter>(id);
    }
};

}  // namespace

std::unique_ptr<AgentServer> CreateSimpleServer() { return std::make_unique<SimpleServer>(); }

}  // namespace agent
