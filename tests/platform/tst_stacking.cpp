// How the characters stack among the program's windows on a real X server (Xvfb), first without a
// window manager, where nothing but the program decides what lies on top, then under Openbox:
// above the screens, below the windows the child must read, balloons above every character, and
// back on top when those windows close. Without Xvfb the tests are skipped, and so are the rows
// with Openbox where it is not installed.

#include "EngineEnv.h"
#include "TestFilm.h"
#include "XServer.h"
#include "platform/HelpViewer.h"
#include "platform/MediaPlayer.h"
#include "platform/Platform.h"
#include "platform/agent/engine/Balloon.h"
#include "runtime/Form.h"
#include "shell/Common.h"
#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <memory>

using namespace agent;
using enginetest::EngineEnv;

namespace {

Display* Dpy() { return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->display(); }

// Top-level windows from the bottom of the stack to the top, as the X server keeps them.
QList<WId> Stack() {
    QList<WId> out;
    Display* dpy = Dpy();
    XSync(dpy, False);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    if (XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &n)) {
        for (unsigned int i = 0; i < n; ++i) out << WId(children[i]);
        XFree(children);
    }
    return out;
}

// The window of the root that holds a window: a window manager's frame, if any.
WId TopLevel(WId window) {
    Window at = Window(window);
    for (;;) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(Dpy(), at, &root, &parent, &children, &n)) return at;
        if (children) XFree(children);
        if (parent == root || parent == 0) return at;
        at = parent;
    }
}
WId TopLevel(const QWidget* w) { return TopLevel(w->winId()); }

bool Over(WId upper, WId lower) {
    const QList<WId> stack = Stack();
    const qsizetype u = stack.indexOf(upper), l = stack.indexOf(lower);
    return u >= 0 && l >= 0 && u > l;
}
bool Over(const QWidget* upper, const QWidget* lower) { return Over(TopLevel(upper), TopLevel(lower)); }

bool Viewable(WId window) {
    XWindowAttributes a;
    return XGetWindowAttributes(Dpy(), Window(window), &a) && a.map_state == IsViewable;
}
bool Viewable(const QWidget* w) { return Viewable(w->winId()); }

// Another program on the display, with a connection of its own: it shows a plain window and asks
// the window manager, as a task bar or a pager does, to make a window active, to minimize one,
// or to show another workspace.
class OtherProgram {
public:
    OtherProgram() : dpy_(XOpenDisplay(nullptr)) {}
    ~OtherProgram() {
        if (dpy_) XCloseDisplay(dpy_);
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    WId ShowWindow(const QRect& r) {
        const Window w = XCreateSimpleWindow(dpy_, DefaultRootWindow(dpy_), r.x(), r.y(), uint(r.width()), uint(r.height()), 0, 0, 0xffffff);
        XStoreName(dpy_, w, "Another program");
        XMapWindow(dpy_, w);
        XSync(dpy_, False);
        return WId(w);
    }
    void Activate(WId window) { Ask(Window(window), "_NET_ACTIVE_WINDOW", 2, CurrentTime); }
    void Minimize(WId window) { Ask(Window(window), "WM_CHANGE_STATE", IconicState); }
    void ShowWorkspace(long number) {
        Ask(DefaultRootWindow(dpy_), "_NET_NUMBER_OF_DESKTOPS", 2);
        Ask(DefaultRootWindow(dpy_), "_NET_CURRENT_DESKTOP", number, CurrentTime);
    }

private:
    void Ask(Window window, const char* what, long first, long second = 0) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = window;
        e.xclient.message_type = XInternAtom(dpy_, what, False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = first;
        e.xclient.data.l[1] = second;
        XSendEvent(dpy_, DefaultRootWindow(dpy_), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
        XSync(dpy_, False);
    }
    Display* dpy_;
};

// Screens of the program for a button that leads from one to the other; the next one shows the
// character when it becomes active, as the game does.
template <class Self>
class Screen : public rt::FormOf<Self> {
public:
    explicit Screen(const QString& name) : rt::FormOf<Self>(name, rt::Form::WindowStyle::Maximized, false) {}
    std::function<void()> onActivate;

protected:
    QWidget* CreateWindow() override { return new QWidget; }
    void Form_Activate() override {
        if (onActivate) onActivate();
    }
};
class frmFirst : public Screen<frmFirst> {
public:
    frmFirst() : Screen(QStringLiteral("frmFirst")) {}
};
class frmNext : public Screen<frmNext> {
public:
    frmNext() : Screen(QStringLiteral("frmNext")) {}
};

// The test's character, shown at (120, 120).
CharacterRef ShowCharacter(EngineEnv& e) {
    CharacterRef c = e.Load();
    c->MoveTo(120, 120, 0);
    c->Show(true);
    return c;
}

// A screen of the program: a plain top-level window.
std::unique_ptr<QWidget> ShowScreen(const QString& name) {
    auto w = std::make_unique<QWidget>();
    w->setObjectName(name);
    w->setGeometry(0, 0, 900, 700);
    w->show();
    return w;
}

}  // namespace

class TestStacking : public QObject {
    Q_OBJECT
public:
    explicit TestStacking(XServer& x) : x_(x) {}

private slots:
    void initTestCase() {
        if (!x_.Running()) QSKIP(qPrintable(QStringLiteral("no X server: ") + x_.Problem()));
    }

    void charactersStayUnderWhatMustBeRead_data() {
        QTest::addColumn<bool>("openbox");
        QTest::addColumn<QString>("kind");
        // Rows without a window manager come first: Openbox, once started, stays.
        for (bool openbox : {false, true})
            for (const char* kind : {"message box", "input box", "help window", "about box", "property sheet",
                                     "soundcard report", "problem report"})
                QTest::addRow("%s, %s", openbox ? "Openbox" : "no window manager", kind) << openbox << QString::fromLatin1(kind);
    }
    void charactersStayUnderWhatMustBeRead() {
        QFETCH(bool, openbox);
        QFETCH(QString, kind);
        if (openbox && !x_.StartOpenbox()) QSKIP(qPrintable(x_.Problem()));
        EngineEnv e;
        auto first = ShowScreen(QStringLiteral("first"));
        CharacterRef c = ShowCharacter(e);
        QWidget* character = EngineEnv::Engine(c)->Window();
        QWidget* balloon = EngineEnv::Engine(c)->BalloonWindow();
        QVERIFY(TestEnv::Until([&] { return character->isVisible() && Over(character, first.get()); }));

        // While it is open, the character speaks, so its balloon appears, and another screen
        // shows: what must be read stays on top, the characters stay above the screens.
        std::unique_ptr<QWidget> second;
        auto whileOpen = [&](QWidget* reading) {
            QVERIFY(TestEnv::Until([&] { return Over(reading, character); }));
            RequestRef speech = c->Speak(QStringLiteral("Can you read what it says?"));
            second = ShowScreen(QStringLiteral("second"));
            QVERIFY(TestEnv::Until([&] { return balloon->isVisible(); }));
            QVERIFY(TestEnv::Until([&] {
                return Over(reading, balloon) && Over(reading, character) && Over(character, second.get()) &&
                       Over(balloon, second.get());
            }));
            // Still so a while later, when a window manager has done all it does.
            QTest::qWait(400);
            QVERIFY(Over(reading, balloon));
            QVERIFY(Over(reading, character));
        };

        const bool modal = kind.endsWith(QLatin1String("report"));
        std::unique_ptr<QWidget> reading;
        if (modal) {
            // The program's own reports, as the screens give them: modal boxes that wait for OK.
            bool seen = false;
            QTimer::singleShot(0, [&] {
                QWidget* box = nullptr;
                if (TestEnv::Until([&] { return (box = QApplication::activeModalWidget()) && box->isVisible(); })) {
                    seen = true;
                    whileOpen(box);
                }
                if (QApplication::activeModalWidget()) QApplication::activeModalWidget()->close();
            });
            // The boxes the user sees, not the tests' scripted ones.
            rt::SetDialogs(nullptr);
            if (kind == QLatin1String("soundcard report")) Common::SoundcardReport();
            else Common::ProblemReport(rt::RuntimeError(62, QStringLiteral("Input past end of file")));
            QVERIFY(seen);
            if (QTest::currentTestFailed()) return;
        } else if (kind == QLatin1String("property sheet")) {
            e.server->SetPropertySheetVisible(true);
            QWidget* sheet = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<QDialog*>(w) && w->isVisible()) sheet = w;
            QVERIFY(sheet);
            whileOpen(sheet);
            if (QTest::currentTestFailed()) return;
            e.server->SetPropertySheetVisible(false);
        } else {
            if (kind == QLatin1String("message box"))
                reading = std::make_unique<QMessageBox>(QMessageBox::Warning, QStringLiteral("Glimmerword"), QStringLiteral("Please check the soundcard"));
            else if (kind == QLatin1String("input box"))
                reading = std::make_unique<QInputDialog>();
            else if (kind == QLatin1String("help window"))
                reading = std::make_unique<platform::HelpWindow>(QString(), std::make_shared<platform::ChmArchive>(QString()));
            else {
                // The about box is a plain window that tells the user something.
                reading = std::make_unique<QWidget>();
                platform::MarkAsMessageWindow(reading.get());
            }
            reading->setAttribute(Qt::WA_DeleteOnClose, false);  // the test owns it
            reading->setGeometry(60, 60, 500, 400);
            reading->show();
            whileOpen(reading.get());
            if (QTest::currentTestFailed()) return;
            reading->close();
        }

        // Once it closes, the characters are on top again, also over a screen shown afterwards.
        auto third = ShowScreen(QStringLiteral("third"));
        QVERIFY(TestEnv::Until([&] { return Over(character, third.get()) && Over(balloon, third.get()); }));
        c->Stop();
    }

    // A balloon lies above every character, also one shown after the balloon appeared.
    void balloonAboveEveryCharacter() {
        EngineEnv e;
        auto screen = ShowScreen(QStringLiteral("screen"));
        CharacterRef speaker = e.Load();
        CharacterRef other = e.Load(QStringLiteral("Other"), QStringLiteral("Tester.acs"));
        speaker->MoveTo(120, 200, 0);
        other->MoveTo(140, 120, 0);
        speaker->Show(true);
        RequestRef speech = speaker->Speak(QStringLiteral("Sorry Peedy, it was me, but only a little bit"));
        QWidget* balloon = EngineEnv::Engine(speaker)->BalloonWindow();
        QWidget* covering = EngineEnv::Engine(other)->Window();
        QVERIFY(TestEnv::Until([&] { return balloon->isVisible(); }));
        other->Show(true);
        QVERIFY(TestEnv::Until([&] { return covering->isVisible() && Over(balloon, covering) && Over(covering, screen.get()); }));
        speaker->Stop();
    }

    // A compositor that starts while the characters are shown blends them; once it stops, they
    // are cut to their outline again.
    void followsTheCompositor() {
        if (QStandardPaths::findExecutable(QStringLiteral("xcompmgr")).isEmpty()) QSKIP("xcompmgr is not installed; scripts/setup installs it");
        EngineEnv e;
        CharacterRef c = e.Load();
        c->Show(true);
        auto* window = EngineEnv::Engine(c)->Window();
        QVERIFY(TestEnv::Until([&] { return window->isVisible(); }));
        QVERIFY(!window->Translucent());
        QProcess compositor;
        compositor.start(QStringLiteral("xcompmgr"), {});
        QVERIFY(compositor.waitForStarted());
        QVERIFY(TestEnv::Until([&] { return window->Translucent() && EngineEnv::Engine(c)->Renderer().OpaqueOnly() == false; }));
        compositor.terminate();
        compositor.waitForFinished();
        QVERIFY(TestEnv::Until([&] { return !window->Translucent() && EngineEnv::Engine(c)->Renderer().OpaqueOnly(); }));
    }

    // The film plays in a program of its own, whose window the program places: above the game's
    // screen, below the characters and below every window that must be read, from its first
    // picture to its last, at the film player's place on the screen.
    void filmBetweenTheScreenAndTheCharacters_data() {
        QTest::addColumn<bool>("openbox");
        QTest::newRow("no window manager") << false;
        QTest::newRow("Openbox") << true;
    }
    void filmBetweenTheScreenAndTheCharacters() {
        QFETCH(bool, openbox);
        if (!openbox) x_.StopOpenbox();
        else if (!x_.StartOpenbox()) QSKIP(qPrintable(x_.Problem()));
        QTemporaryDir folder;
        const QString film = MakeTestFilm(folder.path(), 2);
        QVERIFY2(!film.isEmpty(), "ffmpeg (installed by scripts/setup) makes the test film");
        EngineEnv e;
        auto game = ShowScreen(QStringLiteral("game"));
        CharacterRef c = ShowCharacter(e);
        QWidget* character = EngineEnv::Engine(c)->Window();
        auto reading = std::make_unique<QWidget>();
        platform::MarkAsMessageWindow(reading.get());
        reading->setGeometry(400, 300, 300, 200);
        reading->show();
        QVERIFY(TestEnv::Until([&] { return character->isVisible() && Over(character, game.get()) && Over(reading.get(), character); }));
        // Once the program has placed everything: nothing of its own restacks the windows while
        // the film starts.
        QTest::qWait(400);

        auto* player = new platform::MediaPlayer(game.get());
        player->setGeometry(8, 72, 320, 240);
        player->SetFileName(film);
        player->Play();
        WId window = 0;
        bool shown = false;
        int samples = 0;
        QStringList wrong;
        // Sampled while the player runs: every time its window is on the screen, the order holds.
        TestEnv::Until([&] {
            if (player->State() == platform::MediaPlayer::PlayState::Stopped) return true;
            window = WId(player->LastReport().window);
            XWindowAttributes a;
            if (!window || !XGetWindowAttributes(Dpy(), Window(window), &a) || a.map_state != IsViewable) return false;
            if (!shown) {
                shown = true;
                if (QRect(a.x, a.y, a.width, a.height) != QRect(game->mapToGlobal(QPoint(8, 72)), QSize(320, 240)))
                    wrong << QStringLiteral("the film is not at the player's place");
            }
            ++samples;
            if (!Over(window, TopLevel(game.get()))) wrong << QStringLiteral("the film is under the game's screen");
            if (!Over(TopLevel(character), window)) wrong << QStringLiteral("the film is over the character");
            if (!Over(TopLevel(reading.get()), window)) wrong << QStringLiteral("the film is over the window that must be read");
            QTest::qWait(50);
            return false;
        }, 20000);
        QVERIFY(shown);
        QVERIFY(samples > 10);
        wrong.removeDuplicates();
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
        QCOMPARE(player->State(), platform::MediaPlayer::PlayState::Stopped);
        c->Stop();
    }

    // Under a window manager the characters go with the program's screens: another program brought
    // to the front covers them, and they come back in front when the screen is made active; while
    // the screen is minimized or on another workspace they are off the screen, and they come back
    // in their places. Meanwhile the program goes on: its speech is not cut, a character it hides
    // stays hidden, one it shows appears once the screen is back.
    void charactersGoWithTheProgram_data() {
        QTest::addColumn<QString>("change");
        for (const char* change : {"another program in front", "minimized", "another workspace"})
            QTest::newRow(change) << QString::fromLatin1(change);
    }
    void charactersGoWithTheProgram() {
        QFETCH(QString, change);
        if (!x_.StartOpenbox()) QSKIP(qPrintable(x_.Problem()));
        EngineEnv e([] { return engine::CreateNullAudioOutput(); });
        auto game = ShowScreen(QStringLiteral("game"));
        CharacterRef c = ShowCharacter(e);
        CharacterRef hidden = e.Load(QStringLiteral("Hidden"), QStringLiteral("Tester.acs"));
        CharacterRef shown = e.Load(QStringLiteral("Shown"), QStringLiteral("Tester.acs"));
        hidden->MoveTo(300, 120, 0);
        hidden->Show(true);
        shown->MoveTo(400, 120, 0);
        QWidget* character = EngineEnv::Engine(c)->Window();
        QWidget* balloon = EngineEnv::Engine(c)->BalloonWindow();
        QWidget* hiding = EngineEnv::Engine(hidden)->Window();
        QWidget* showing = EngineEnv::Engine(shown)->Window();
        RequestRef speech = c->Speak(QStringLiteral("This is a long story about a wizard, a genie and a parrot who met in a "
                                                     "library full of words, and every word they spelled turned into a bird."));
        QVERIFY(TestEnv::Until([&] { return Viewable(character) && Viewable(balloon) && Viewable(hiding) && Over(balloon, game.get()); }));
        const QPoint characterAt = character->pos(), balloonAt = balloon->pos();
        OtherProgram other;

        if (change == QLatin1String("another program in front")) {
            const WId window = other.ShowWindow(QRect(60, 60, 500, 400));
            other.Activate(window);
            QVERIFY(TestEnv::Until([&] {
                const WId frame = TopLevel(window);
                return Viewable(frame) && Over(frame, TopLevel(character)) && Over(frame, TopLevel(balloon)) &&
                       Over(TopLevel(character), TopLevel(game.get()));
            }));
            other.Activate(game->winId());
            QVERIFY(TestEnv::Until([&] {
                const WId frame = TopLevel(window);
                return Over(character, game.get()) && Over(TopLevel(character), frame) && Over(TopLevel(balloon), frame);
            }));
            QVERIFY(Viewable(character) && Viewable(balloon));
        } else {
            const bool minimize = change == QLatin1String("minimized");
            if (minimize) other.Minimize(game->winId());
            else other.ShowWorkspace(1);
            QVERIFY(TestEnv::Until([&] { return !Viewable(character) && !Viewable(balloon) && !Viewable(hiding); }));
            // What the program shows and hides meanwhile shows once the screen is back.
            hidden->Hide(true);
            RequestRef show = shown->Show(true);
            QVERIFY(TestEnv::Until([&] { return show->IsFinal() && !hiding->isVisible(); }));
            QTest::qWait(200);
            QVERIFY(!Viewable(showing));
            QVERIFY(c->Visible() && balloon->isVisible());
            if (minimize) other.Activate(game->winId());
            else other.ShowWorkspace(0);
            QVERIFY(TestEnv::Until([&] { return Viewable(character) && Viewable(balloon) && Viewable(showing); }));
            QVERIFY(!Viewable(hiding));
            QVERIFY(Over(character, game.get()) && Over(balloon, game.get()) && Over(showing, game.get()));
        }
        QCOMPARE(character->pos(), characterAt);
        QCOMPARE(balloon->pos(), balloonAt);
        // The speech went on meanwhile and was never cut.
        QVERIFY(!speech->IsFinal());
        c->Stop();
    }

    // A button that leads to another screen shows it and unloads its own screen. A window manager
    // maps the new one in its own time: a character the new screen shows meanwhile appears once
    // that screen is on the screen, over it, never before.
    void charactersComeWithTheNextScreen() {
        if (!x_.StartOpenbox()) QSKIP(qPrintable(x_.Problem()));
        rt::Form::SetLastFormClosedHandler([] {});
        EngineEnv e;
        CharacterRef c = e.Load();
        c->MoveTo(120, 120, 0);
        QWidget* character = EngineEnv::Engine(c)->Window();
        frmFirst::Instance().Show();
        QPointer<QWidget> first = frmFirst::Instance().Window();
        QVERIFY(TestEnv::Until([&] { return TopLevel(first) != first->winId() && Viewable(TopLevel(first)); }));
        frmNext::Instance().Show();
        frmFirst::Instance().Unload();
        c->Show(true);
        QWidget* next = frmNext::Instance().Window();
        // The case that matters: the next screen is not on the screen yet.
        QVERIFY(!next->windowHandle()->isExposed());
        bool early = false;
        QVERIFY(TestEnv::Until([&] {
            // Read before the server is asked: the character is shown only from here.
            const bool exposed = next->windowHandle()->isExposed();
            const bool shown = Viewable(character);
            if (shown && !exposed) early = true;
            return shown;
        }));
        QVERIFY(!early);
        QVERIFY(TestEnv::Until([&] { return Over(character, next); }));
        QVERIFY(first.isNull());
        frmNext::Instance().Unload();
        c->Stop();
    }

    // The characters are moved only when they are not where they belong: a window manager's
    // property written again with the same value moves nothing (something that rewrites it
    // whenever windows move would otherwise be answered for ever), and a screen raised over them
    // by someone who says nothing of it (some window managers do so) has them above it again.
    void restacksOnlyWhatChanged_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("stacking property rewritten") << QStringLiteral("stacking property rewritten");
        QTest::newRow("screen raised, no property") << QStringLiteral("screen raised, no property");
    }
    void restacksOnlyWhatChanged() {
        QFETCH(QString, change);
        const bool rewrite = change == QLatin1String("stacking property rewritten");
        if (rewrite) {
            if (!x_.StartOpenbox()) QSKIP(qPrintable(x_.Problem()));
        } else {
            x_.StopOpenbox();
        }
        EngineEnv e;
        auto game = ShowScreen(QStringLiteral("game"));
        CharacterRef c = ShowCharacter(e);
        QWidget* character = EngineEnv::Engine(c)->Window();
        QVERIFY(TestEnv::Until([&] { return Viewable(character) && Over(character, game.get()); }));
        // Whatever answers showing them has been done.
        QTest::qWait(400);
        Display* other = XOpenDisplay(nullptr);
        XSelectInput(other, DefaultRootWindow(other), SubstructureNotifyMask);
        XSync(other, False);
        if (rewrite) {
            const Atom stacking = XInternAtom(other, "_NET_CLIENT_LIST_STACKING", False);
            Atom type = 0;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            QVERIFY(XGetWindowProperty(other, DefaultRootWindow(other), stacking, 0, 1024, False, XA_WINDOW, &type, &format,
                                       &count, &after, &data) == Success && data);
            XChangeProperty(other, DefaultRootWindow(other), stacking, XA_WINDOW, 32, PropModeReplace, data, int(count));
            XFree(data);
        } else {
            XRaiseWindow(other, Window(TopLevel(game.get())));
        }
        XSync(other, False);
        if (!rewrite) QVERIFY(TestEnv::Until([&] { return Over(character, game.get()); }));
        QTest::qWait(400);
        // What the other connection heard of the character's window being configured.
        int restacked = 0;
        while (XPending(other)) {
            XEvent event;
            XNextEvent(other, &event);
            if (event.type == ConfigureNotify && event.xconfigure.window == Window(character->winId())) ++restacked;
        }
        XCloseDisplay(other);
        if (rewrite) QCOMPARE(restacked, 0);
        QVERIFY(Over(character, game.get()));
        c->Stop();
    }

    // A character dragged past the edge of the screen stops with its head and at least a third of
    // its frame on the work area. Merlin at twice his size, as the game shows him, is dragged far
    // past each corner by a point on his robe.
    void draggedPastTheEdge_data() {
        QTest::addColumn<QPoint>("direction");
        QTest::newRow("bottom right") << QPoint(1, 1);
        QTest::newRow("top left") << QPoint(-1, -1);
        QTest::newRow("top right") << QPoint(1, -1);
    }
    void draggedPastTheEdge() {
        QFETCH(QPoint, direction);
        if (!x_.StartOpenbox()) QSKIP(qPrintable(x_.Problem()));
        EngineEnv e;
        auto game = ShowScreen(QStringLiteral("game"));
        CharacterRef merlin = e.Load(QStringLiteral("Merlin"), QStringLiteral("Merlin.acs"));
        merlin->SetWidth(256);
        merlin->SetHeight(256);
        merlin->MoveTo(400, 250, 0);
        merlin->Show(true);
        auto* engine = EngineEnv::Engine(merlin);
        QWidget* window = engine->Window();
        QVERIFY(TestEnv::Until([&] { return Viewable(window) && window->size() == QSize(256, 256); }));
        const QPoint grab(128, 180);
        QTest::mousePress(window, Qt::LeftButton, {}, grab);
        QPoint pointer = window->pos() + grab;
        for (int step = 0; step < 40; ++step) {
            pointer += direction * 50;
            QTest::mouseMove(window, pointer - window->pos());
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, pointer - window->pos());
        const QRect frame(merlin->Left(), merlin->Top(), 256, 256);
        QCOMPARE(frame.topLeft(), window->pos());
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // His head: from the tip of his hat, where the balloon points, down to his chin, three
        // fifths of the way down his frame.
        const QPoint top = frame.topLeft() + (engine->Definition().balloonAnchor * 2).toPoint();
        QVERIFY2(area.contains(top) && area.contains(QPoint(top.x(), frame.top() + frame.height() * 3 / 5)),
                 qPrintable(QStringLiteral("Merlin dropped at %1, %2").arg(frame.x()).arg(frame.y())));
        const QRect onScreen = frame & area;
        QVERIFY(onScreen.width() * onScreen.height() * 3 >= frame.width() * frame.height());
        // He went as far as that allows.
        QVERIFY(!area.contains(frame));
    }

private:
    XServer& x_;
};

int main(int argc, char** argv) {
    // The X server comes first: the application object connects to it.
    XServer x;
    if (x.Running()) x.Use();
    QApplication app(argc, argv);
    TestStacking test(x);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_stacking.moc"
