// Screen information: texts of the display modes, the font records and the index edges.
#include "FakeDisplay.h"
#include "Errors.h"
#include "TestEnv.h"
#include "shell/ScreenInfo.h"
#include <QTest>

// Each case hands a FakeDisplay to a WithDisplay that lives until the case ends, and builds every
// ScreenInfo while it lives, so what ScreenInfo reports comes only from the fake's modes, fonts
// and flags.
class TestScreenInfo : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a display's depth, size and refresh and the text expected for its mode 0. A
    // depth of 32 reads "True Color"; the others read 2 to the power of the depth, so 8 gives 256,
    // 16 gives 65536 and 4 gives 16. Every text has two spaces after "pixels,".
    void modeTexts_data() {
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("hz");
        QTest::addColumn<QString>("text");
        QTest::newRow("true colour") << 32 << 1024 << 768 << 75 << "1024 by 768 pixels,  True Color, 75Hz";
        QTest::newRow("256 colours") << 8 << 800 << 600 << 60 << "800 by 600 pixels,  256 colors, 60Hz";
        QTest::newRow("65536 colours") << 16 << 640 << 480 << 60 << "640 by 480 pixels,  65536 colors, 60Hz";
        QTest::newRow("16 colours") << 4 << 800 << 600 << 60 << "800 by 600 pixels,  16 colors, 60Hz";
    }
    void modeTexts() {
        QFETCH(int, bits);
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(int, hz);
        QFETCH(QString, text);
        // A fake built from one set of values offers that mode alone as index 0, which is why the
        // current mode must come out as 0.
        auto* d = new FakeDisplay(w, h, bits, hz);
        WithDisplay with(d);
        ScreenInfo info;
        QCOMPARE(info.CurrentDisplayMode(), int16_t(0));
        QCOMPARE(info.DisplayModesText(0), text);
    }

    void measurement() {
        auto* d = new FakeDisplay(1280, 1024, 32, 60);
        // Four modes, so only indexes 0 to 3 are valid. The current 1280 x 1024 at 32 bits and 60
        // Hz matches index 2 exactly. Index 3 differs only in refresh, so finding 2 shows that the
        // refresh takes part in the match.
        d->modes = {{8, 640, 480, 0, 60}, {32, 1024, 768, 0, 60}, {32, 1280, 1024, 0, 60}, {32, 1280, 1024, 0, 75}};
        WithDisplay with(d);
        ScreenInfo info;
        QCOMPARE(info.DisplayModesCount(), int16_t(4));
        QCOMPARE(info.CurrentDisplayMode(), int16_t(2));
        QCOMPARE(info.WidthInPixels(), 1280);
        QCOMPARE(info.HeightInPixels(), 1024);
        QCOMPARE(info.BitsPerPixel(), int16_t(32));
        QCOMPARE(info.VerticalRefresh(), int16_t(60));
        QCOMPARE(info.TwipsPerPixelX(), 15.0f);
        // Width is in twips: 1280 pixels at 15 twips each gives 19200.
        QCOMPARE(info.Width(), 1280 * 15.0f);
        // Index edges give "".
        QCOMPARE(info.DisplayModesText(-1), QString());
        QCOMPARE(info.DisplayModesText(4), QString());
    }

    void noMatchingMode() {
        auto* d = new FakeDisplay(1024, 768, 32, 60);
        // The current mode is 1024 x 768 at 32 bits and 60 Hz. The first entry has the right size
        // and depth but 75 Hz, and the second has the right refresh but 16 bits, so no entry
        // matches. The -1 that results then gives "" when passed back as an index.
        d->modes = {{32, 1024, 768, 0, 75}, {16, 1024, 768, 0, 60}};
        WithDisplay with(d);
        ScreenInfo info;
        QCOMPARE(info.CurrentDisplayMode(), int16_t(-1));
        QCOMPARE(info.DisplayModesText(info.CurrentDisplayMode()), QString());
    }

    void emptyModeListFailsCreation() {
        auto* d = new FakeDisplay();
        d->modes.clear();
        WithDisplay with(d);
        // ErrorOf reports the error number the lambda raised. An empty mode list makes
        // construction itself fail with a subscript error.
        QCOMPARE(ErrorOf([] { ScreenInfo info; }), int(rt::errSubscript));
    }

    void noInstalledFontFailsCreation() {
        auto* d = new FakeDisplay();
        d->fonts.clear();
        WithDisplay with(d);
        // An empty font list fails construction with the same subscript error as an empty mode
        // list.
        QCOMPARE(ErrorOf([] { ScreenInfo info; }), int(rt::errSubscript));
    }

    // A display that cannot be opened raises nothing: every count and size reads 0. The current
    // mode is still 0, and with no modes that index yields "".
    void unmeasurableScreen() {
        auto* d = new FakeDisplay();
        d->canOpen = false;
        WithDisplay with(d);
        ScreenInfo info;
        QCOMPARE(info.CurrentDisplayMode(), int16_t(0));
        QCOMPARE(info.DisplayModesCount(), int16_t(0));
        QCOMPARE(info.FontCount(), int16_t(0));
        QCOMPARE(info.WidthInPixels(), 0);
        QCOMPARE(info.DisplayModesText(0), QString());
    }

    void fontRecords() {
        auto* d = new FakeDisplay();
        // Raw face names are 32-byte records. One holds no NUL, and one starts with NUL. The
        // installed font follows them, so the count is 2 + 1 = 3.
        d->rawFaceNames = {QByteArray(32, 'A'), QByteArray("\0Hidden", 7)};
        d->fonts = {QStringLiteral("Comic Neue")};
        WithDisplay with(d);
        ScreenInfo info;
        QCOMPARE(info.FontCount(), int16_t(3));
        QCOMPARE(info.Fonts(0), QString(32, QLatin1Char('A')));  // no NUL: the whole 32 bytes
        QCOMPARE(info.Fonts(1), QString());                      // a NUL first: empty
        QCOMPARE(info.Fonts(2), QStringLiteral("Comic Neue"));
        // Field 13 repeats the name that Fonts gives. Fields outside 0..14 and font indexes
        // outside 0..2 come back as an invalid QVariant rather than an error.
        QCOMPARE(info.FontInfo(2, 13).toString(), info.Fonts(2));
        QCOMPARE(info.FontInfo(2, 4).toInt(), 400);
        QCOMPARE(info.FontInfo(2, 14).toInt(), 4);
        QVERIFY(!info.FontInfo(0, 15).isValid());
        QVERIFY(!info.FontInfo(0, -1).isValid());
        QVERIFY(!info.FontInfo(3, 0).isValid());
        QCOMPARE(info.Fonts(-1), QString());
    }

    // TrimAtNull keeps only what comes before the first NUL, so a leading NUL leaves nothing.
    void trimAtNull() {
        QCOMPARE(ScreenInfo::TrimAtNull(QStringLiteral("abc")), QStringLiteral("abc"));
        QCOMPARE(ScreenInfo::TrimAtNull(QString::fromLatin1("ab\0c", 4)), QStringLiteral("ab"));
        QCOMPARE(ScreenInfo::TrimAtNull(QString::fromLatin1("\0abc", 4)), QString());
    }

    // Each change result maps to one report. 1 asks for a restart; -1 and -5 share one failure
    // text; 0 and -6 show nothing.
    void changeDisplayModeMessages_data() {
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("message");
        QTest::newRow("success") << 0 << QString();
        QTest::newRow("restart") << 1 << "The new display settings won't take effect until you restart Windows.";
        QTest::newRow("failed") << -1 << "Unable to change to the selected mode.";
        QTest::newRow("bad parameter") << -5 << "Unable to change to the selected mode.";
        QTest::newRow("other failure") << -6 << QString();
    }
    void changeDisplayModeMessages() {
        QFETCH(int, result);
        QFETCH(QString, message);
        TestEnv env;
        auto* d = new FakeDisplay();
        // The fake's default list holds one mode, so the appended 800 x 600 16-bit mode is index
        // 1. lastChange proves that this entry was the one requested.
        d->modes.append({16, 800, 600, 0, 60});
        d->changeResult = result;
        WithDisplay with(d);
        ScreenInfo info;
        // Both calls take the index as a named int16_t variable rather than a literal.
        int16_t index = 1;
        QCOMPARE(info.ChangeDisplayMode(index), result);
        QCOMPARE(d->lastChange.PelsWidth, 800);
        QCOMPARE(d->lastChange.BitsPerPel, 16);
        QCOMPARE(env.dialogs().Prompts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (result == 1) QCOMPARE(env.dialogs().boxes[0].style, rt::vbOKOnly + rt::vbInformation);
        // SetDisplayMode says nothing; an index outside the list raises 9.
        env.dialogs().Clear();
        QCOMPARE(info.SetDisplayMode(index), result);
        QCOMPARE(env.dialogs().Count(), 0);
        int16_t outside = 5;
        QCOMPARE(ErrorOf([&] { info.SetDisplayMode(outside); }), int(rt::errSubscript));
    }

    void fontsAreCollectedWhenFirstAskedInCreationOrder() {
        // Every ScreenInfo adds to one shared collection in basEnumerateFonts. Each object is
        // placed by the order it was created, not by when it is first asked: the third one's fonts
        // sit at 4 and 5 after 2 + 2 from the two before it.
        WithDisplay with(new FakeDisplay());  // two fonts
        ScreenInfo first;
        QCOMPARE(basEnumerateFonts::GetFontCount(), int16_t(0));  // nothing collected yet
        { ScreenInfo unasked; }                                   // its collection still counts
        ScreenInfo third;
        // Asked out of order, each answers as it would have had it collected when created.
        QCOMPARE(third.FontCount(), int16_t(6));
        QCOMPARE(third.Fonts(5), QStringLiteral("Comic Neue"));
        QCOMPARE(first.FontCount(), int16_t(2));
        QCOMPARE(first.Fonts(0), QStringLiteral("DejaVu Sans"));
        QCOMPARE(first.FontInfo(1, 13).toString(), QStringLiteral("Comic Neue"));
        QVERIFY(!first.FontInfo(2, 13).isValid());
    }

    void fontListGrowsAcrossEnumerations() {
        auto* d = new FakeDisplay();
        d->fonts = QStringList();
        // 450 names, so the last index is 449.
        for (int i = 0; i < 450; ++i) d->fonts << QStringLiteral("Font %1").arg(i);
        WithDisplay with(d);
        ScreenInfo info;
        QCOMPARE(info.FontCount(), int16_t(450));
        QCOMPARE(info.Fonts(449), QStringLiteral("Font 449"));
        // The collection is never reset: a second measurement appends.
        ScreenInfo again;
        QCOMPARE(again.FontCount(), int16_t(900));
    }
};

// QTEST_MAIN builds the application and runs every private slot, feeding each _data slot's rows to
// the test of the same name.
QTEST_MAIN(TestScreenInfo)
#include "tst_screeninfo.moc"
