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
#include "shell/Common.h"
#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <X11/Xlib.h>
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

// The window of the root that holds a widget's window: a window manager's frame, if any.
WId TopLevel(const QWidget* w) {
    Window at = Window(w->winId());
    for (;;) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(Dpy(), at, &root, &parent, &children, &n)) return at;
        if (children) XFree(children);
        if (parent == root || parent == 0) return at;
        at = parent;
    }
}

bool Over(WId upper, WId lower) {
    const QList<WId> stack = Stack();
    const qsizetype u = stack.indexOf(upper), l = stack.indexOf(lower);
    return u >= 0 && l >= 0 && u > l;
}
bool Over(const QWidget* upper, const QWidget* lower) { return Over(TopLevel(upper), TopLevel(lower)); }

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
