// The help viewer: topics read out of the compiled help file, links between them, windows that
// belong to no screen, and closing them all.
#include "TestEnv.h"
#include "platform/HelpViewer.h"
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

using platform::HelpViewer;
using platform::HelpWindow;

namespace {

// Clicks the first link of the shown page that leads to href, as a user would.
bool ClickLink(QTextBrowser* browser, const QString& href) {
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().anchorHref() != href) continue;
            QTextCursor cursor(browser->document());
            // One past the fragment's start puts the cursor inside the link text, so the
            // rectangle's centre lies on the link and not on the boundary before it.
            cursor.setPosition(fragment.position() + 1);
            browser->setTextCursor(cursor);
            // The page is scrolled until the cursor is visible, so the click point is inside the
            // viewport.
            browser->ensureCursorVisible();
            const QPoint at = browser->cursorRect(cursor).center();
            QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            return true;
        }
    }
    // False when no fragment carries that href, which the caller's QVERIFY turns into a failure.
    return false;
}

// The help file is expected inside the TestEnv folder under this name.
QString HelpFile(const TestEnv& env) { return env.Path(QStringLiteral("GlimmerwordHelp.chm")); }

}  // namespace

class TestHelp : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a topic's file name inside the help file with the title that page declares.
    void everyTopicIsInTheHelpFile_data() {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("title");
        QTest::newRow("menu") << "Introduction.htm" << "Welcome to Glimmerword";
        QTest::newRow("game") << "Playing the Game.htm" << "Playing the Game";
        QTest::newRow("lists") << "Adding, Editing and Deleting Lists.htm" << "Adding, Editing and Deleting Lists";
        QTest::newRow("new spelling") << "Add a New Spelling List.htm" << "Add a New Spelling List";
        QTest::newRow("tips") << "Tips on Pronunciation.htm" << "Tips on Pronunciation";
        QTest::newRow("new quiz") << "Add a New Quiz.htm" << "Add a New Quiz";
        QTest::newRow("edit spelling") << "Edit a Spelling List.htm" << "Edit a Spelling List";
        QTest::newRow("edit quiz") << "Edit a Quiz.htm" << "Edit a Quiz";
        QTest::newRow("export") << "Exporting and Importing Lists.htm" << "Exporting and Importing Lists";
        // The title comes from the page itself, not from its file name: "Settings1.htm" is titled
        // "Settings".
        QTest::newRow("settings") << "Settings1.htm" << "Settings";
    }
    void everyTopicIsInTheHelpFile() {
        QFETCH(QString, topic);
        QFETCH(QString, title);
        TestEnv env;
        HelpViewer viewer;
        viewer.DisplayTopic(HelpFile(env), topic);
        // One topic opens exactly one window.
        QCOMPARE(viewer.OpenWindowCount(), 1);
        HelpWindow* w = viewer.Windows().first();
        // No owner: it outlives the screen that opened it.
        QVERIFY(w->isWindow());
        QVERIFY(!w->parentWidget());
        QCOMPARE(w->Browser()->documentTitle(), title);
        // The window title is the fixed "Glimmerword Help - " prefix followed by the page's own
        // title.
        QCOMPARE(w->windowTitle(), QStringLiteral("Glimmerword Help - ") + title);
        // More than 300 characters shows the page body was loaded, not just its title.
        QVERIFY(w->Browser()->toPlainText().size() > 300);
    }

    void linksBetweenTopics() {
        TestEnv env;
        HelpViewer viewer;
        viewer.DisplayTopic(HelpFile(env), QStringLiteral("Introduction.htm"));
        HelpWindow* w = viewer.Windows().first();
        // The browser's source path starts with "/" followed by the topic's name inside the help
        // file.
        HelpBrowserCheck(w, QStringLiteral("/Introduction.htm"));
        QVERIFY(ClickLink(w->Browser(), QStringLiteral("Playing the Game.htm")));
        // Following a clicked link may go through the event loop, so the title is polled until it
        // changes instead of being compared at once.
        QTRY_COMPARE(w->Browser()->documentTitle(), QStringLiteral("Playing the Game"));
        HelpBrowserCheck(w, QStringLiteral("/Playing the Game.htm"));
        QVERIFY(w->Browser()->toPlainText().contains(QStringLiteral("How many players?")));
        // A link back to the contents, then Back and Forward.
        QVERIFY(ClickLink(w->Browser(), QStringLiteral("Introduction.htm")));
        QTRY_COMPARE(w->Browser()->documentTitle(), QStringLiteral("Welcome to Glimmerword"));
        // The Back button is found by object name. It is enabled because two pages have been
        // visited after the first.
        auto* back = w->findChild<QPushButton*>(QStringLiteral("cmdHelpBack"));
        QVERIFY(back->isEnabled());
        QTest::mouseClick(back, Qt::LeftButton);
        // Back and Forward change the page at once, so a plain compare is enough here.
        QCOMPARE(w->Browser()->documentTitle(), QStringLiteral("Playing the Game"));
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdHelpForward")), Qt::LeftButton);
        QCOMPARE(w->Browser()->documentTitle(), QStringLiteral("Welcome to Glimmerword"));
    }

    void picturesAndStylesComeFromTheHelpFile() {
        TestEnv env;
        HelpViewer viewer;
        viewer.DisplayTopic(HelpFile(env), QStringLiteral("Introduction.htm"));
        platform::HelpBrowser* b = viewer.Windows().first()->Browser();
        // Resources are looked up by name inside the help file. The picture must decode to a 64 by
        // 64 image.
        const QImage picture = b->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("glimmerword.png"))).value<QImage>();
        QCOMPARE(picture.size(), QSize(64, 64));
        QVERIFY(b->loadResource(QTextDocument::StyleSheetResource, QUrl(QStringLiteral("help.css"))).toString().contains(QStringLiteral("h1")));
        // A name the help file does not hold gives an invalid QVariant rather than an empty image.
        QVERIFY(!b->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("nothing.png"))).isValid());
    }

    void missingFileOrTopicShowsNothing_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("topic");
        QTest::newRow("no such file") << "NoHelp.chm" << "Introduction.htm";
        // "Set" is a file in the TestEnv folder that is not a help file.
        QTest::newRow("not a help file") << "Set" << "Introduction.htm";
        QTest::newRow("no such topic") << "GlimmerwordHelp.chm" << "Nothing.htm";
        // An empty topic name counts as a missing topic.
        QTest::newRow("no topic") << "GlimmerwordHelp.chm" << "";
    }
    void missingFileOrTopicShowsNothing() {
        QFETCH(QString, file);
        QFETCH(QString, topic);
        TestEnv env;
        HelpViewer viewer;
        // The file name is resolved inside the TestEnv folder, so "NoHelp.chm" names a file that
        // is not there.
        viewer.DisplayTopic(env.Path(file), topic);
        // Every failing case must leave no window at all, not an empty one.
        QCOMPARE(viewer.OpenWindowCount(), 0);
        QVERIFY(viewer.Windows().isEmpty());
    }

    void anotherTopicOfTheSameFileUsesTheOpenWindow() {
        TestEnv env;
        HelpViewer viewer;
        viewer.DisplayTopic(HelpFile(env), QStringLiteral("Introduction.htm"));
        // The same help file reuses its window: the count stays 1 and the window now shows the
        // second topic.
        viewer.DisplayTopic(HelpFile(env), QStringLiteral("Settings1.htm"));
        QCOMPARE(viewer.OpenWindowCount(), 1);
        QCOMPARE(viewer.Windows().first()->Browser()->documentTitle(), QStringLiteral("Settings"));
    }

    void closeAllClosesEveryWindow() {
        TestEnv env;
        // A copy under another name counts as a second help file, so it gets a window of its own.
        QVERIFY(QFile::copy(HelpFile(env), env.Path(QStringLiteral("Other.chm"))));
        HelpViewer viewer;
        viewer.DisplayTopic(HelpFile(env), QStringLiteral("Introduction.htm"));
        viewer.DisplayTopic(env.Path(QStringLiteral("Other.chm")), QStringLiteral("Edit a Quiz.htm"));
        QCOMPARE(viewer.OpenWindowCount(), 2);
        // QPointer turns null once its window is deleted, which lets the test tell deleted from
        // merely hidden.
        QPointer<HelpWindow> first = viewer.Windows().at(0);
        QPointer<HelpWindow> second = viewer.Windows().at(1);
        viewer.CloseAll();
        QCOMPARE(viewer.OpenWindowCount(), 0);
        // Settle lets deferred deletions run, so both windows must really be gone afterwards.
        TestEnv::Settle();
        QVERIFY(!first && !second);
        // A second CloseAll with nothing open must do no harm.
        viewer.CloseAll();  // nothing open: nothing happens
        QCOMPARE(viewer.OpenWindowCount(), 0);
    }

    void windowClosedByTheUserIsNoLongerCounted() {
        TestEnv env;
        HelpViewer viewer;
        viewer.DisplayTopic(HelpFile(env), QStringLiteral("Introduction.htm"));
        // A window closed directly is dropped from the count at once.
        viewer.Windows().first()->close();
        QCOMPARE(viewer.OpenWindowCount(), 0);
        // Escape in the page closes the window too: without a window manager it has no close button.
        viewer.DisplayTopic(HelpFile(env), QStringLiteral("Introduction.htm"));
        // Escape goes to the page, not the window, and still closes the window.
        QTest::keyClick(viewer.Windows().first()->Browser(), Qt::Key_Escape);
        QCOMPARE(viewer.OpenWindowCount(), 0);
        viewer.DisplayTopic(HelpFile(env), QStringLiteral("Introduction.htm"));
        // After both closes, the same topic opens a fresh window.
        QCOMPARE(viewer.OpenWindowCount(), 1);
    }

private:
    // Compares only the path part of the browser's source URL. A failed QCOMPARE here returns from
    // this helper only, so the calling test carries on.
    static void HelpBrowserCheck(HelpWindow* w, const QString& path) {
        QCOMPARE(w->Browser()->source().path(), path);
    }
};

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
