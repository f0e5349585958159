// Every screen fits an 800 x 600 screen: each control that shows lies wholly inside its window and
// inside the control that holds it. The menu and the game cover the whole screen; a screen with a
// title bar gets what a window manager leaves of it (here 50 pixels less for a title bar and a
// panel); the about box keeps its own size.
#include "TestEnv.h"
#include "authoring/frmDelete.h"
#include "authoring/frmEdit.h"
#include "authoring/frmEditQuiz.h"
#include "authoring/frmEditSpell.h"
#include "authoring/frmExpList.h"
#include "authoring/frmImpList.h"
#include "authoring/frmList.h"
#include "authoring/frmQuiz1.h"
#include "authoring/frmSpelling1.h"
#include "game/frmChooseList1.h"
#include "game/frmNumPlayers1.h"
#include "game/frmPlayerNames1.h"
#include "game/frmSpell1.h"
#include "shell/Common.h"
#include "shell/frmAbout.h"
#include "shell/frmMenu1.h"
#include "shell/frmSettings.h"
#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Opener = std::function<rt::Form&()>;

// The client area a window manager leaves a maximized window with a title bar on an 800 x 600
// screen, with room for a panel too.
constexpr int kFramedHeight = 550;

// The controls whose rectangle is not wholly inside the room the window has on the screen and
// inside every control that holds it.
QStringList CutOff(QWidget* window, const QRect& windowRoom) {
    QStringList cut;
    for (QWidget* c : window->findChildren<QWidget*>()) {
        if (!c->isVisibleTo(window) || c->objectName().isEmpty() || c->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const QRect r(c->mapTo(window, QPoint(0, 0)), c->size());
        QRect room = windowRoom & window->rect();
        for (QWidget* p = c->parentWidget(); p && p != window; p = p->parentWidget())
            room &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
        if (!room.contains(r))
            cut << QStringLiteral("%1 at %2,%3 %4x%5").arg(c->objectName()).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
    return cut;
}

}  // namespace

Q_DECLARE_METATYPE(Opener)

class TestScreenFit : public QObject {
    Q_OBJECT
private slots:
    void everyControlIsOnTheScreen_data() {
        QTest::addColumn<Opener>("open");
        const auto row = [](const char* name, Opener open) { QTest::newRow(name) << open; };
        row("main menu", [] () -> rt::Form& { return frmMenu1::Instance(); });
        row("about box", [] () -> rt::Form& { return frmAbout::Instance(); });
        row("settings", [] () -> rt::Form& { return frmSettings::Instance(); });
        row("number of players", [] () -> rt::Form& { return frmNumPlayers1::Instance(); });
        row("player names", [] () -> rt::Form& { return frmPlayerNames1::Instance(); });
        row("list chooser", [] () -> rt::Form& { return frmChooseList1::Instance(); });
        row("game", [] () -> rt::Form& { return frmSpell1::Instance(); });
        row("maintenance menu", [] () -> rt::Form& { return frmList::Instance(); });
        row("list to edit", [] () -> rt::Form& {
            frmEdit::Instance().ListType = QStringLiteral("Spelling");
            return frmEdit::Instance();
        });
        row("list to delete", [] () -> rt::Form& {
            frmDelete::Instance().ListType = QStringLiteral("Quiz");
            return frmDelete::Instance();
        });
        row("export", [] () -> rt::Form& {
            frmExpList::Instance().ListType = QStringLiteral("Spelling");
            return frmExpList::Instance();
        });
        row("import", [] () -> rt::Form& {
            frmImpList::Instance().ListType = QStringLiteral("Quiz");
            return frmImpList::Instance();
        });
        row("new spelling list", [] () -> rt::Form& { return frmSpelling1::Instance(); });
        row("new quiz", [] () -> rt::Form& { return frmQuiz1::Instance(); });
        row("spelling list editor", [] () -> rt::Form& {
            frmEditSpell::Instance().ListName = QStringLiteral("Animals");
            return frmEditSpell::Instance();
        });
        row("quiz editor", [] () -> rt::Form& {
            frmEditQuiz::Instance().QuizName = QStringLiteral("Animal Quiz");
            return frmEditQuiz::Instance();
        });
    }
    void everyControlIsOnTheScreen() {
        QFETCH(Opener, open);
        TestEnv env;
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(800, 600));
        Common::GameType = QStringLiteral("Spelling");
        Common::NumPlayers = 1;
        Common::Players.Allocate(1);
        Common::Players(0, 0) = QStringLiteral("Anna");
        for (int c = 1; c <= 3; ++c) Common::Players(0, c) = QStringLiteral("0");
        Common::GameListName = QStringLiteral("Animals");
        Common::GameListPath = env.Path(QStringLiteral("Lists/Animals"));

        rt::Form& form = open();
        form.Show();
        QVERIFY(TestEnv::Until([&] { return rt::Form::ActiveForm() == &form; }));
        QWidget* w = form.Window();
        QRect room = w->rect();
        if (!(w->windowFlags() & Qt::FramelessWindowHint) && (w->windowState() & Qt::WindowMaximized)) {
            // What a window manager leaves a screen with a title bar. A screen of fixed size
            // keeps its layout; the others lay themselves out anew for it.
            room = QRect(0, 0, 800, kFramedHeight);
            if (w->minimumSize() != w->maximumSize()) {
                w->setWindowState(Qt::WindowNoState);
                w->resize(room.size());
                TestEnv::Settle();
                QCOMPARE(w->size(), room.size());
            }
        }
        QVERIFY(w->width() <= 800 && w->height() <= 600);
        const QStringList cut = CutOff(w, room);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    }
};

int main(int argc, char** argv) {
    // The offscreen platform with one 800 x 600 screen.
    QTemporaryDir dir;
    QFile config(dir.filePath(QStringLiteral("screen.json")));
    if (!config.open(QIODevice::WriteOnly) ||
        config.write(R"({"screens": [{"name": "800x600", "x": 0, "y": 0, "width": 800, "height": 600,
                         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") < 0)
        return 1;
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));
    QApplication app(argc, argv);
    TestScreenFit test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_screenfit.moc"
