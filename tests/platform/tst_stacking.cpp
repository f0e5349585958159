// How the characters stack among the program's windows on a real X server without a window
// manager (Xvfb), where nothing but the program decides what lies on top: above the screens,
// below the windows the child must read, and back on top when those close. Without Xvfb the
// tests are skipped.

#include "EngineEnv.h"
#include "XServer.h"
#include "platform/HelpViewer.h"
#include "platform/agent/engine/Balloon.h"
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QTest>
#include <X11/Xlib.h>
#include <memory>

using namespace agent;
using enginetest::EngineEnv;

namespace {

// Top-level windows from the bottom of the stack to the top, as the X server keeps them.
QList<WId> Stack() {
    QList<WId> out;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return out;
    Display* dpy = x11->display();
    XSync(dpy, False);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    if (XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &n)) {
        for (unsigned int i = 0; i < n; ++i) out << WId(children[i]);
        XFree(children);
    }
    return out;
}

bool Over(const QWidget* upper, const QWidget* lower) {
    const QList<WId> stack = Stack();
    const qsizetype u = stack.indexOf(upper->winId()), l = stack.indexOf(lower->winId());
    return u >= 0 && l >= 0 && u > l;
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
    explicit TestStacking(const XServer& x) : x_(x) {}

private slots:
    void initTestCase() {
        if (!x_.Running()) QSKIP(qPrintable(QStringLiteral("no X server: ") + x_.Problem()));
    }

    void charactersStayUnderWhatMustBeRead_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("message box") << "message box";
        QTest::newRow("input box") << "input box";
        QTest::newRow("help window") << "help window";
    }
    void charactersStayUnderWhatMustBeRead() {
        QFETCH(QString, kind);
        EngineEnv e;
        auto first = ShowScreen(QStringLiteral("first"));
        CharacterRef c = e.Load();
        c->MoveTo(120, 120, 0);
        c->Show(true);
        QWidget* character = EngineEnv::Engine(c)->Window();
        QWidget* balloon = EngineEnv::Engine(c)->BalloonWindow();
        QVERIFY(TestEnv::Until([&] { return character->isVisible() && Over(character, first.get()); }));

        std::unique_ptr<QWidget> reading;
        if (kind == QLatin1String("message box")) {
            auto box = std::make_unique<QMessageBox>(QMessageBox::Warning, QStringLiteral("Glimmerword"), QStringLiteral("Please check the soundcard"));
            reading = std::move(box);
        } else if (kind == QLatin1String("input box")) {
            reading = std::make_unique<QInputDialog>();
        } else {
            reading = std::make_unique<platform::HelpWindow>(QString(), std::make_shared<platform::ChmArchive>(QString()));
        }
        reading->setAttribute(Qt::WA_DeleteOnClose, false);  // the test owns it
        reading->setGeometry(60, 60, 500, 400);
        reading->show();
        QVERIFY(TestEnv::Until([&] { return Over(reading.get(), character); }));

        // The character speaks, so its balloon appears, and another screen shows: what must be
        // read stays on top, the characters stay above the screens.
        RequestRef speech = c->Speak(QStringLiteral("Can you read what it says?"));
        auto second = ShowScreen(QStringLiteral("second"));
        QVERIFY(TestEnv::Until([&] { return balloon->isVisible(); }));
        TestEnv::Settle();
        QVERIFY(Over(reading.get(), balloon));
        QVERIFY(Over(reading.get(), character));
        QVERIFY(Over(character, second.get()));
        QVERIFY(Over(balloon, second.get()));

        // Once it closes, the characters are on top again, also over a screen shown afterwards.
        reading->close();
        auto third = ShowScreen(QStringLiteral("third"));
        QVERIFY(TestEnv::Until([&] { return Over(character, third.get()) && Over(balloon, third.get()); }));
        c->Stop();
    }

private:
    const XServer& x_;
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
