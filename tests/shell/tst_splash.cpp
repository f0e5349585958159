// Start-up: the display check and the hand-over to the main menu.
#include "FakeDisplay.h"
#include "TestEnv.h"
#include "shell/Common.h"
#include "shell/frmMenu1.h"
#include "shell/frmSplash.h"
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

namespace {

// Drives the splash form's display check with a FakeDisplay of chosen size, colour depth and
// drawability, then checks the message boxes raised, Common::SmallScreenWidth, the note label and
// whether the program ends. The other tests follow the timed hand-over. Show starts a wait of
// about two seconds inside the splash's activation, and during it the menu window is built but
// stays hidden and unloaded. Once the wait ends, the splash unloads and the menu shows and runs
// its first activation. TestEnv records dialogs and the end request so the tests can inspect them.
const QString kClose = QStringLiteral("The program must close now");

// The refusal texts are compared whole, CR LF breaks and doubled blanks included, so any change in
// wording fails the rows.
QString SizeRefusal() {
    return QStringLiteral("Your current display settings \r\n cannot be used by a graphical interface such as this program."
                          "\r\nSOLUTION\r\nAdjust display options in control panel to either of the following settings. "
                          "\r\nOptimum setting: 1024 by 768 True Color\r\nMin Settings: 800 by 600 256 Color");
}

QString ColourRefusal() {
    return QStringLiteral("The number of colors in your display settings \r\n cannot be used by a graphical interface such "
                          "as this program.\r\nSOLUTION\r\nAdjust display options in control panel to either of the "
                          "following settings. \r\nOptimum setting: 1024 by 768 True Color\r\nMin Settings: 800 by 600 256 "
                          "Colors");
}

}  // namespace

class TestSplash : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a display and its outcome. 1024x768 passes at any depth. 800x600 passes from
    // 8 bits up, with the note and a width of 800. Below 8 bits it is refused for colours, 640x480
    // is refused for size, and an undrawable depth is refused for colours unless the size already
    // failed.
    void displayCheck_data() {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("bits");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<int>("smallScreen");
        QTest::addColumn<bool>("note");
        QTest::addColumn<bool>("ends");
        QTest::addColumn<bool>("drawable");
        QTest::newRow("1024x768 true colour") << 1024 << 768 << 32 << QStringList() << 0 << false << false << true;
        QTest::newRow("1024x768 256 colours") << 1024 << 768 << 8 << QStringList() << 0 << false << false << true;
        QTest::newRow("1024x768 16 colours: no colour test") << 1024 << 768 << 4 << QStringList() << 0 << false << false << true;
        QTest::newRow("800x600 8 bits") << 800 << 600 << 8 << QStringList() << 800 << true << false << true;
        QTest::newRow("800x600 16 bits") << 800 << 600 << 16 << QStringList() << 800 << true << false << true;
        QTest::newRow("800x600 32 bits") << 800 << 600 << 32 << QStringList() << 800 << true << false << true;
        QTest::newRow("800x600 4 bits") << 800 << 600 << 4 << QStringList{ColourRefusal(), kClose} << 0 << false << true << true;
        QTest::newRow("640x480") << 640 << 480 << 32 << QStringList{SizeRefusal(), kClose} << 0 << false << true << true;
        // Per the row, a width of 10240 passes as a full-size display, with no note and no
        // small-screen width.
        QTest::newRow("five-digit width reads 1024") << 10240 << 768 << 32 << QStringList() << 0 << false << false << true;
        // A display whose depth the windows cannot be drawn at is refused for its colours, whatever its size.
        QTest::newRow("1024x768 that cannot be drawn")
            << 1024 << 768 << 8 << QStringList{ColourRefusal(), kClose} << 0 << false << true << false;
        // SmallScreenWidth still reads 800 although the display is then refused for its colours,
        // so the width is recorded even when the program ends.
        QTest::newRow("800x600 8 bits that cannot be drawn")
            << 800 << 600 << 8 << QStringList{ColourRefusal(), kClose} << 800 << false << true << false;
        QTest::newRow("640x480 that cannot be drawn")
            << 640 << 480 << 8 << QStringList{SizeRefusal(), kClose} << 0 << false << true << false;
    }
    void displayCheck() {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(int, bits);
        QFETCH(QStringList, boxes);
        QFETCH(int, smallScreen);
        QFETCH(bool, note);
        QFETCH(bool, ends);
        QFETCH(bool, drawable);
        TestEnv env;
        auto* display = new FakeDisplay(w, h, bits, 60);
        display->drawable = drawable;
        WithDisplay with(display);
        // Only Load is run, not Show, so the check is seen apart from the timed hand-over that
        // follows activation.
        rt::Form::Run([] { frmSplash::Instance().Load(); });
        QCOMPARE(env.dialogs().Prompts(), boxes);
        for (const auto& b : env.dialogs().boxes) {
            QCOMPARE(b.style, int(rt::vbOKOnly));
            QVERIFY(b.title.isEmpty());  // the program's title
        }
        QCOMPARE(int(Common::SmallScreenWidth), smallScreen);
        QCOMPARE(env.Ended(), ends);
        if (!ends) {
            const QString label = frmSplash::Instance().Control<QLabel>(QStringLiteral("Label1"))->text();
            QCOMPARE(label, note ? QStringLiteral("NOTE: Consider changing your display mode to 1024 X 768. The program "
                                                  "will  perform better and certainly look better")
                                 : QString());
        }
    }

    // The only listed mode differs from the current one. The splash reports the failure in its
    // general problem box with error 13, leaves CurrentMode at -1 with empty text, and goes on
    // without ending.
    void noMatchingModeReportsAndGoesOn() {
        TestEnv env;
        auto* d = new FakeDisplay(1024, 768, 32, 60);
        d->modes = {{32, 1024, 768, 0, 75}};
        WithDisplay with(d);
        rt::Form::Run([] { frmSplash::Instance().Load(); });
        QCOMPARE(env.dialogs().Prompts(),
                 QStringList{QStringLiteral("Glimmerword has detected a problem. Please email support "
                                            "support@glimmerword.example and quote\r\n following information  13 Type "
                                            "mismatch We apologise for this inconvenience")});
        QCOMPARE(frmSplash::Instance().CurrentMode, int16_t(-1));
        QCOMPARE(frmSplash::Instance().CurrentModeText, QString());
        QCOMPARE(int(Common::SmallScreenWidth), 0);
        QVERIFY(!env.Ended());
    }

    void versionAndName() {
        TestEnv env;
        WithDisplay with(new FakeDisplay());
        frmSplash::Instance().Load();
        QCOMPARE(frmSplash::Instance().Control<QLabel>(QStringLiteral("lblVersion"))->text(), QStringLiteral("Version 1.0.9"));
        QCOMPARE(frmSplash::Instance().Control<QLabel>(QStringLiteral("lblProductName"))->text(), QStringLiteral("Glimmerword"));
        QCOMPARE(frmSplash::Instance().Control<QLabel>(QStringLiteral("lblPlatform"))->text(), QStringLiteral("Win 9X 2000"));
    }

    // Time runs from Show until the menu exists and is loaded. At least 1900 ms must pass,
    // slightly under the two-second wait, and the splash must then unload; the 10000 limit makes a
    // hang fail instead of blocking.
    void handsOverToTheMenuAfterAboutTwoSeconds() {
        TestEnv env;
        WithDisplay with(new FakeDisplay(800, 600, 32, 60));
        QElapsedTimer t;
        t.start();
        frmSplash::Instance().Show();
        QVERIFY(TestEnv::Until([] { return frmMenu1::Exists() && frmMenu1::Instance().IsLoaded(); }, 10000));
        const qint64 elapsed = t.elapsed();
        QVERIFY2(elapsed >= 1900, qPrintable(QString::number(elapsed)));
        QVERIFY(TestEnv::Until([] { return !frmSplash::Instance().IsLoaded(); }));
        QCOMPARE(int(Common::SmallScreenWidth), 800);  // final before the menu shows
        QCOMPARE(env.dialogs().Count(), 0);
    }

    void menuWindowIsBuiltInTheWaitAndLoadedAfterIt() {
        TestEnv env;
        WithDisplay with(new FakeDisplay());
        // Looks the window up by object name, so the timer can tell it has been built without
        // calling frmMenu1 first.
        const auto menuWindow = []() -> QWidget* {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("frmMenu1")) return w;
            return nullptr;
        };
        // The wait runs inside the splash's Activate: a timer looks in on it.
        struct {
            QWidget* window = nullptr;
            // Each default is the opposite of what the test expects, so a timer that never
            // recorded anything fails every check.
            bool splashLoaded = false, menuLoaded = true, visible = true, initialised = true;
        } seen;
        QTimer look;
        look.setInterval(10);
        connect(&look, &QTimer::timeout, [&] {
            // Records only at the first tick after the window appears, so later ticks cannot
            // overwrite the state seen during the wait.
            if (seen.window || !menuWindow()) return;
            seen = {menuWindow(), frmSplash::Instance().IsLoaded(), frmMenu1::Instance().IsLoaded(),
                    menuWindow()->isVisible(), Common::MenuInitialised};
        });
        look.start();
        frmSplash::Instance().Show();
        // The splash existing but unloaded marks the end of the wait and of the hand-over.
        QVERIFY(TestEnv::Until([] { return frmSplash::Exists() && !frmSplash::Instance().IsLoaded(); }, 10000));
        // Built while the splash still waited: hidden, not loaded, the menu's first activation not run.
        QVERIFY(seen.window);
        QVERIFY(seen.splashLoaded);
        QVERIFY(!seen.menuLoaded);
        QVERIFY(!seen.visible);
        QVERIFY(!seen.initialised);
        // After the wait the menu shows in that window and activates.
        QCOMPARE(frmMenu1::Instance().Window(), seen.window);
        QVERIFY(seen.window->isVisible());
        QVERIFY(TestEnv::Until([] { return Common::MenuInitialised; }));
        QCOMPARE(env.dialogs().Count(), 0);
    }

    void refusedDisplayShowsNoMenu() {
        TestEnv env;
        WithDisplay with(new FakeDisplay(640, 480, 32, 60));
        // A refused display ends from inside Show. Settle lets pending events run, so a menu the
        // hand-over might start has its chance to appear before the check that it never exists.
        rt::Form::Run([] { frmSplash::Instance().Show(); });
        TestEnv::Settle();
        QVERIFY(env.Ended());
        QVERIFY(!frmMenu1::Exists());
    }
};

QTEST_MAIN(TestSplash)
#include "tst_splash.moc"
