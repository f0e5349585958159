// A short scene on the real display: the three characters appear, walk, play, gesture and speak
// with balloons, while the whole screen is saved as PNGs now and then. Speech goes to a null
// sink, so the scene also runs where there is no sound card. It ends with a check of what another
// program sees of the characters: no ghost frames while they play, no trails while they move
// (the exit code is 1 if there are any).

#include "FrameCheck.h"
#include "platform/Platform.h"
#include "platform/agent/Engine.h"
#include "platform/agent/engine/Desktop.h"
#include "platform/agent/engine/EngineCharacter.h"
#include "runtime/Events.h"
#include "runtime/Paths.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cstdio>

using namespace agent;

namespace {

QString g_out;
int g_shot = 0;

void Shot(const QString& what) {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QPixmap pix = screen->grabWindow(0);
    const QString file = QStringLiteral("%1/%2-%3.png").arg(g_out).arg(++g_shot, 2, 10, QLatin1Char('0')).arg(what);
    pix.save(file);
    std::printf("%s\n", qPrintable(file));
}

void Wait(const RequestRef& r) { rt::WaitUntil([&] { return r->IsFinal(); }); }

// The three side by side show themselves, play animations that change their outline a lot and
// hide, while a second connection to the display watches the screen under them. Returns the
// number of ghost frames seen.
int FrameCheck(const std::vector<CharacterRef>& chars, QColor backdrop) {
    const QStringList played{"Wave", "DoMagic2", "Congratulate", "Surprised", "GetAttention", "Process"};
    std::vector<QRect> areas;
    for (size_t i = 0; i < chars.size(); ++i) {
        chars[i]->Hide(true);
        chars[i]->MoveTo(int(40 + 330 * i), 330, 0);
        areas.emplace_back(int(40 + 330 * i), 330, chars[i]->Width(), chars[i]->Height());
    }
    rt::WaitMs(300);
    FrameWatch watch;
    if (!watch.Start(areas)) {
        std::printf("frame check: the display cannot be opened a second time\n");
        return 1;
    }
    QElapsedTimer clock;
    clock.start();
    RequestRef last[3];
    for (size_t i = 0; i < chars.size(); ++i) {
        chars[i]->Show();
        for (const QString& a : played) chars[i]->Play(a);
        last[i] = chars[i]->Hide();
    }
    for (const RequestRef& r : last) Wait(r);
    rt::WaitMs(300);
    watch.Stop();
    const double seconds = clock.elapsed() / 1000.0;
    int ghosts = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        auto* engine = dynamic_cast<engine::EngineCharacter*>(chars[i]->Instance().get());
        const FrameCheckResult r =
            CheckFrames(engine->Definition(), areas[i].size(), engine::CompositorActive(), backdrop,
                        played + QStringList{"Show", "Hide"}, watch.Changes(i), g_out + QStringLiteral("/ghosts"));
        std::printf("frame check, %s: %d picture changes in %.1f s, %d ghost frames, about %.0f frames a second\n",
                    qPrintable(engine->Definition().name), r.changes, seconds, r.ghosts, r.framesPerSecond);
        ghosts += r.ghosts;
    }
    std::printf("screen reads: %d (%.0f a second)\n", watch.Reads(), watch.Reads() / seconds);

    // Moves: each glides up its own column and back; the place it left must never keep it.
    std::vector<QRect> columns;
    for (size_t i = 0; i < chars.size(); ++i) {
        chars[i]->Show(true);
        columns.emplace_back(areas[i].x(), 60, areas[i].width(), areas[i].bottom() + 1 - 60);
    }
    rt::WaitMs(300);
    // A busy program: the event loop is held up now and then, as a screen filling a list is, so
    // a window beneath that waits for the event loop to paint what a character left would show
    // the trail.
    QTimer busy;
    QObject::connect(&busy, &QTimer::timeout, [] {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 25) {
        }
    });
    busy.start(60);
    FrameWatch moves;
    moves.Start(columns);
    for (size_t i = 0; i < chars.size(); ++i) {
        chars[i]->MoveTo(areas[i].x(), 60);
        last[i] = chars[i]->MoveTo(areas[i].x(), areas[i].y());
    }
    for (const RequestRef& r : last) Wait(r);
    moves.Stop();
    busy.stop();
    for (size_t i = 0; i < chars.size(); ++i) {
        const QString name = chars[i]->Instance()->Id();
        const int trails = CheckMove(name, areas[i].height(), backdrop, moves.Changes(i), g_out + QStringLiteral("/ghosts"));
        std::printf("move check, %s: %zu pictures, %d with a trail\n", qPrintable(name), moves.Changes(i).size(), trails);
        ghosts += trails;
    }
    return ghosts;
}

}  // namespace

int main(int argc, char** argv) {
    platform::PreferX11();
    QApplication app(argc, argv);
    platform::InstallFontSubstitutions();
    if (argc < 2) {
        std::fprintf(stderr, "usage: gw-characterdemo OUT_FOLDER [PROGRAM_FOLDER]\n");
        return 2;
    }
    g_out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(g_out);
    rt::SetProgramFolder(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QCoreApplication::applicationDirPath() + QStringLiteral("/../bin"));
    EngineOptions options;
    options.audio = [] { return engine::CreateNullAudioOutput(); };
    options.settingsFile = g_out + QStringLiteral("/Characters.ini");
    AgentServer::Install(CreateEngineServer(options));

    // A plain backdrop, so black boxes around a character would show.
    QWidget backdrop;
    backdrop.setStyleSheet(QStringLiteral("background: #dbe4ff;"));
    backdrop.setGeometry(QGuiApplication::primaryScreen()->geometry());
    backdrop.show();

    const QString wm = WindowManagerName();
    std::printf("desktop: window manager %s, compositor: %s\n", wm.isEmpty() ? "none" : qPrintable(wm),
                engine::CompositorActive() ? "yes" : "no");
    int code = 0;
    QTimer::singleShot(200, [&] {
        try {
            AgentControl control;
            for (const char* id : {"Merlin", "Genie", "Peedy"}) control.Characters().Load(QString::fromLatin1(id), QString::fromLatin1(id) + QStringLiteral(".acs"));
            auto merlin = control.Characters().Item(QStringLiteral("Merlin"));
            auto genie = control.Characters().Item(QStringLiteral("Genie"));
            auto peedy = control.Characters().Item(QStringLiteral("Peedy"));
            for (auto* c : {&merlin, &genie, &peedy}) {
                (*c)->SetHeight(int16_t(2 * (*c)->Height()));
                (*c)->SetWidth(int16_t(2 * (*c)->Width()));
            }
            merlin->MoveTo(60, 300, 0);
            genie->MoveTo(380, 280, 0);
            peedy->MoveTo(700, 320, 0);
            Wait(merlin->Show());
            Wait(genie->Show());
            Wait(peedy->Show());
            rt::WaitMs(400);
            Shot(QStringLiteral("three-shown"));
            // Around each character the backdrop must show through: a black box would be black.
            const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            const QColor backdropColour = screen.pixelColor(2, 2);
            bool boxes = false;
            for (auto* c : {&merlin, &genie, &peedy}) {
                const QRect r((*c)->Left(), (*c)->Top(), (*c)->Width(), (*c)->Height());
                for (const QPoint& corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
                    if (screen.pixelColor(corner) != backdropColour) boxes = true;
            }
            std::printf("corners of the character frames show the backdrop: %s\n", boxes ? "NO (a box shows)" : "yes");
            if (boxes) code = 1;
            merlin->Play(QStringLiteral("Greet"));
            RequestRef s = merlin->Speak(QStringLiteral("Hello, Merlin is here! Welcome to Glimmerword, where spelling is magic."));
            rt::WaitMs(2600);
            Shot(QStringLiteral("merlin-speaks"));
            Wait(s);
            RequestRef m = genie->MoveTo(420, 60);
            peedy->Play(QStringLiteral("Surprised"));
            rt::WaitMs(300);
            Shot(QStringLiteral("genie-moving"));
            Wait(m);
            RequestRef g = genie->Speak(QStringLiteral("A Genie is never green, besides, blue is cool!"));
            peedy->Play(QStringLiteral("Think"));
            merlin->Play(QStringLiteral("DoMagic1"));
            rt::WaitMs(1200);
            Shot(QStringLiteral("genie-speaks-merlin-magic"));
            Wait(g);
            RequestRef p = peedy->Speak(QStringLiteral("Anna, how do you spell: \\map=\"parrot\"=\"*****\"\\?"));
            genie->Play(QStringLiteral("Read"));
            rt::WaitMs(1200);
            Shot(QStringLiteral("peedy-asks"));
            Wait(p);
            peedy->GestureAt(0, 350);
            merlin->Play(QStringLiteral("Congratulate"));
            genie->Play(QStringLiteral("Suggest"));
            rt::WaitMs(900);
            Shot(QStringLiteral("gestures"));
            rt::WaitMs(1500);
            genie->Hide();
            RequestRef h = peedy->Hide();
            rt::WaitMs(500);
            Shot(QStringLiteral("hiding"));
            Wait(h);
            rt::WaitMs(300);
            Shot(QStringLiteral("merlin-alone"));
            if (FrameCheck({merlin, genie, peedy}, backdropColour) > 0) code = 1;
        } catch (const rt::RuntimeError& e) {
            std::fprintf(stderr, "error %d: %s\n", e.Number(), qPrintable(e.Description()));
            code = 1;
        }
        QCoreApplication::exit(code);
    });
    const int rc = app.exec();
    AgentServer::Install(nullptr);
    return rc;
}
