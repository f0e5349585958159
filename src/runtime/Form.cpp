#include "runtime/Form.h"
#include "runtime/DefaultButton.h"
#include "runtime/Events.h"
#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cstdio>

namespace rt {
namespace {

QList<Form*>& AllForms() {
    static QList<Form*> forms;
    return forms;
}
QPointer<Form> g_activeForm;

// The forms in the order they were last activated, the latest last.
QList<QPointer<Form>>& ActivationOrder() {
    static QList<QPointer<Form>> order;
    return order;
}

std::function<void()>& LastFormClosedHandler() {
    static std::function<void()> handler = [] { QCoreApplication::quit(); };
    return handler;
}

// When a window of the program that is not a screen (a help window, a message box) goes while
// it is the active window, the screen that was active before it becomes active again. A window
// manager does this by itself; without one nothing would, and the access keys of the screen
// (Alt+N on "&New Game") would go nowhere while clicks still worked.
class ActivationKeeper : public QObject {
public:
    static void Install() {
        static QPointer<ActivationKeeper> keeper;
        if (keeper || !qApp) return;
        keeper = new ActivationKeeper;
        keeper->setParent(qApp);
        qApp->installEventFilter(keeper);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType() || !static_cast<QWidget*>(watched)->isWindow()) return false;
        auto* w = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::WindowActivate) {
            lastActive_ = w;
        } else if (event->type() == QEvent::Hide && w == lastActive_) {
            // Qt may already have let go of the window's activation here.
            QTimer::singleShot(0, this, [] {
                Form* form = g_activeForm.data();
                if (QApplication::activeWindow() || !form || !form->IsLoaded() || !form->Window()->isVisible()) return;
                form->Window()->activateWindow();
            });
        }
        return false;
    }

private:
    QPointer<QWidget> lastActive_;
};

// The window of a screen that has unloaded. It leaves the screen at once and is deleted from the
// event loop, because a handler of one of its controls may still be on the stack. Meanwhile a
// window manager may still resize or move it, or the user reach it: none of that gets through to
// the form, whose handlers are done with it.
class Retired : public QObject {
public:
    static void Retire(QWidget* window) {
        window->installEventFilter(new Retired(window));
        window->hide();
        window->deleteLater();
    }

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Move:
        case QEvent::Show:
        case QEvent::Close:
        case QEvent::WindowActivate:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride: return true;
        default: return event->isInputEvent();
        }
    }

private:
    explicit Retired(QWidget* window) : QObject(window) {}
};

}  // namespace

Form::Form(const QString& name, WindowStyle style, bool selfReleasing)
    : name_(name), style_(style), selfReleasing_(selfReleasing) {
    setObjectName(name);
    AllForms().append(this);
    ActivationKeeper::Install();
}

Form::~Form() {
    AllForms().removeAll(this);
    if (window_) delete window_.data();
    if (prepared_) delete prepared_.data();
    for (const QPointer<QWidget>& w : std::as_const(retired_))
        if (w) delete w.data();
}

void Form::Run(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const ProgramEnded&) {
        // The program has ended; nothing more of this handler runs.
    } catch (const std::exception& e) {
        // Every handler traps its own errors; reaching here is a programming fault.
        // Said in the name of the program that fails (the uninstaller runs this code too).
        std::fprintf(stderr, "%s: unhandled error in an event handler: %s\n",
                     qPrintable(QCoreApplication::applicationName()), e.what());
    }
}

void Form::OnClick(QAbstractButton* button, std::function<void()> handler) {
    connect(button, &QAbstractButton::clicked, this, [handler] { Run(handler); });
}

QWidget* Form::BuildWindow() {
    QWidget* w = CreateWindow();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->setObjectName(name_);
    if (style_ == WindowStyle::MaximizedFrameless) w->setWindowFlag(Qt::FramelessWindowHint, true);
    if (style_ == WindowStyle::MaximizedFixed)
        w->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    return w;
}

void Form::Prepare() {
    if (IsLoaded() || prepared_) return;
    QWidget* w = BuildWindow();
    prepared_ = w;
    // What showing would do first: style the controls, place the window, make the system window.
    w->ensurePolished();
    Place(w);
    w->winId();
}

void Form::Load() {
    if (IsLoaded()) return;
    QWidget* w = prepared_ ? prepared_.data() : BuildWindow();
    prepared_.clear();
    HandleEnterKeys(w);
    w->installEventFilter(this);
    window_ = w;
    ++generation_;
    Form_Load();
}

void Form::Place(QWidget* w) const {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    switch (style_) {
    case WindowStyle::Normal:
        // Centred on the screen, as a start-up screen or a box over the menu is.
        if (w->pos() == QPoint(0, 0)) {
            const QRect area = screen->availableGeometry();
            w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
        }
        break;
    case WindowStyle::Maximized:
    case WindowStyle::MaximizedFixed:
    case WindowStyle::MaximizedFrameless:
        // Without a window manager nothing maximizes a window, so give it the screen too.
        w->setGeometry(style_ == WindowStyle::MaximizedFrameless ? screen->geometry() : screen->availableGeometry());
        // A fixed border: the window keeps the size of the screen's free area.
        if (style_ == WindowStyle::MaximizedFixed) w->setFixedSize(screen->availableGeometry().size());
        break;
    }
}

void Form::FitFrameOnScreen(QWidget* w) const {
    // A fixed window is given the screen's free area before it has a frame. Once the window
    // manager has framed it, the title bar and borders would stick out past the screen's edge
    // (at 800 x 600 the title bar went off the top), so the window shrinks by its frame and its
    // frame moves to the free area's corner. Without a window manager there is no frame.
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || !w->windowHandle()) return;
    const QMargins frame = w->windowHandle()->frameMargins();
    if (frame.isNull()) return;
    const QRect area = screen->availableGeometry();
    const QSize fits = area.size().shrunkBy(frame);
    if (w->size() != fits) w->setFixedSize(fits);
    if (!area.contains(w->frameGeometry())) w->move(area.topLeft());
}

void Form::Show() {
    Load();
    QWidget* w = window_;
    if (!w) return;  // unloaded by its own Load
    if (!w->isVisible()) {
        Place(w);
        if (style_ == WindowStyle::Normal)
            w->show();
        else
            w->showMaximized();
    }
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) w->raise();
    w->activateWindow();
    // Activate runs from the event loop, after the handler that showed the form has finished
    // its own steps (a navigation unloads the old form first).
    QPointer<Form> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) self->CheckActivation();
    });
}

void Form::CheckActivation() {
    if (!IsLoaded() || !window_->isVisible() || unloading_) return;
    if (g_activeForm == this) return;
    g_activeForm = this;
    ActivationOrder().removeIf([this](const QPointer<Form>& f) { return f.isNull() || f == this; });
    ActivationOrder().append(this);
    const int gen = generation_;
    Run([this, gen] {
        if (StillLoaded(gen)) Form_Activate();
    });
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_.data()) {
        switch (event->type()) {
        case QEvent::WindowActivate: {
            QPointer<Form> self(this);
            QTimer::singleShot(0, this, [self] {
                if (self) self->CheckActivation();
            });
            break;
        }
        case QEvent::Close:
            // The system closed the window (a close keystroke): it unloads like any other unload.
            if (!unloading_) {
                event->ignore();
                QPointer<Form> self(this);
                QTimer::singleShot(0, this, [self] {
                    if (self) Run([self] { self->Unload(); });
                });
                return true;
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (style_ == WindowStyle::MaximizedFixed) FitFrameOnScreen(window_);
            break;
        default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void Form::Unload() {
    if (!IsLoaded() || unloading_) return;
    unloading_ = true;
    try {
        Form_Unload();
    } catch (...) {
        unloading_ = false;
        throw;
    }
    QWidget* w = window_.data();
    window_.clear();
    unloading_ = false;
    if (w) {
        w->removeEventFilter(this);
        Retired::Retire(w);
        retired_.removeIf([](const QPointer<QWidget>& r) { return r.isNull(); });
        retired_.append(w);
    }
    emit Unloaded();
    const bool wasActive = (g_activeForm == this);
    if (wasActive) g_activeForm = nullptr;
    if (selfReleasing_) ReleaseObject();

    bool anyVisible = false;
    for (Form* f : AllForms())
        if (f->IsLoaded() && f->Window()->isVisible()) anyVisible = true;
    if (!anyVisible) {
        QTimer::singleShot(0, QCoreApplication::instance(), [] {
            bool still = false;
            for (Form* f : AllForms())
                if (f->IsLoaded() && f->Window()->isVisible()) still = true;
            if (!still && LastFormClosedHandler()) LastFormClosedHandler()();
        });
    } else if (wasActive) {
        // The window that becomes active next is a form again: it gets its Activate.
        QTimer::singleShot(0, QCoreApplication::instance(), [] {
            if (g_activeForm) return;
            QWidget* active = QApplication::activeWindow();
            for (Form* f : AllForms())
                if (f->IsLoaded() && f->Window() == active) {
                    f->CheckActivation();
                    return;
                }
            // Nothing became active (no window manager chooses one): the screen that was active
            // last before it is again, as when a box over it closes.
            if (active) return;
            const QList<QPointer<Form>>& order = ActivationOrder();
            for (auto f = order.rbegin(); f != order.rend(); ++f)
                if (*f && (*f)->IsLoaded() && (*f)->Window()->isVisible()) {
                    (*f)->Window()->activateWindow();
                    return;
                }
        });
    }
}

void Form::ReleaseObject() {
    DropInstance();
    if (!terminated_) {
        terminated_ = true;
        Form_Terminate();
    }
    // The object goes after the last of its windows, so that nothing a window still holds (a
    // handler of the resize control, a connection) outlives what it points to.
    for (const QPointer<QWidget>& w : std::as_const(retired_))
        if (w) {
            QObject::connect(w, &QObject::destroyed, this, [this] { ReleaseObject(); }, Qt::QueuedConnection);
            return;
        }
    deleteLater();
}

void Form::DestroyAll() {
    const QList<Form*> forms = AllForms();
    for (Form* f : forms) {
        if (!f->terminated_) {
            f->terminated_ = true;
            Run([f] { f->Form_Terminate(); });
        }
        f->DropInstance();
    }
    for (Form* f : forms) delete f;
    g_activeForm = nullptr;
}

Form* Form::ActiveForm() { return g_activeForm.data(); }

QList<Form*> Form::LoadedForms() {
    QList<Form*> out;
    for (Form* f : AllForms())
        if (f->IsLoaded()) out.append(f);
    return out;
}

void Form::SetLastFormClosedHandler(std::function<void()> handler) { LastFormClosedHandler() = std::move(handler); }

}  // namespace rt
