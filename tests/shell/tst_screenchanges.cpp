// Every change from one screen to another, walked on a real X server the way a user walks it,
// with no window manager and under Openbox, where a window is mapped and framed in the window
// manager's own time: each button that leads to another screen, each Back and Main Menu, the
// screens that let go of their object when they unload, the chooser to each editor and to the
// game, twice over. Each step ends with the next screen active and on the screen and the old
// window gone. The boxes are the real ones, answered as a user answers them, and some steps show
// a problem report while the next screen starts up. Without Xvfb the test is skipped, and so are
// the Openbox rows where Openbox is not installed.

#include "TestEnv.h"
#include "XServer.h"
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
#include "platform/FileControls.h"
#include "runtime/Dialogs.h"
#include "runtime/Form.h"
#include "shell/frmAbout.h"
#include "shell/frmMenu1.h"
#include "shell/frmSettings.h"
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

namespace {

// Answers every box the program opens as a user does, with its default button, and keeps what
// each said.
class BoxAnswerer : public QObject {
public:
    BoxAnswerer() {
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || answered_.contains(box)) return;
            answered_.append(box);
            said << box->text();
            QAbstractButton* button = box->defaultButton();
            if (!button) button = box->buttons().value(0);
            QTimer::singleShot(0, button, [button] { button->click(); });
        });
        timer_.start(20);
    }
    QStringList said;

private:
    QTimer timer_;
    QList<QPointer<QMessageBox>> answered_;
};

bool OnTheScreen(rt::Form& form) {
    QWidget* w = form.Window();
    return w && w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed();
}

}  // namespace

class TestScreenChanges : public QObject {
    Q_OBJECT
public:
    explicit TestScreenChanges(XServer& x) : x_(x) {}

private slots:
    void initTestCase() {
        if (!x_.Running()) QSKIP(qPrintable(QStringLiteral("no X server: ") + x_.Problem()));
    }

    void everyScreenChange_data() {
        QTest::addColumn<bool>("openbox");
        // The row without a window manager comes first: Openbox, once started, stays.
        QTest::newRow("no window manager") << false;
        QTest::newRow("Openbox") << true;
    }
    void everyScreenChange() {
        QFETCH(bool, openbox);
        if (openbox && !x_.StartOpenbox()) QSKIP(qPrintable(x_.Problem()));
        Prepare();
        Open(frmMenu1::Instance());
        for (int round = 0; round < 2 && !QTest::currentTestFailed(); ++round) {
            // List authoring: every screen of the maintenance menu, out by Back and by Main Menu.
            Go<frmList>(frmMenu1::Instance(), "cmdCreate");
            Go<frmSpelling1>(frmList::Instance(), "cmdNewSpell");
            Go<frmList>(frmSpelling1::Instance(), "cmdBack");
            Go<frmSpelling1>(frmList::Instance(), "cmdNewSpell");
            Go<frmMenu1>(frmSpelling1::Instance(), "Command4");
            Go<frmList>(frmMenu1::Instance(), "cmdCreate");
            Go<frmQuiz1>(frmList::Instance(), "cmdAddQuiz");
            Go<frmList>(frmQuiz1::Instance(), "cmdBack");
            Go<frmQuiz1>(frmList::Instance(), "cmdAddQuiz");
            Go<frmMenu1>(frmQuiz1::Instance(), "Command2");
            Go<frmList>(frmMenu1::Instance(), "cmdCreate");
            for (const char* button : {"cdmDeleteSpell", "cmdDeleteQuiz"}) {
                Go<frmDelete>(frmList::Instance(), button);
                Go<frmList>(frmDelete::Instance(), "cmdback");
            }
            for (const char* button : {"cmdExportSpell", "cmdExportQuiz"}) {
                Go<frmExpList>(frmList::Instance(), button);
                Go<frmList>(frmExpList::Instance(), "cmdback");
            }
            for (const char* button : {"cmdImportSpell", "cmdImportQuiz"}) {
                Go<frmImpList>(frmList::Instance(), button);
                Go<frmList>(frmImpList::Instance(), "cmdback");
            }
            // The chooser to each editor and back to it.
            Go<frmEdit>(frmList::Instance(), "cmdEditSpell");
            Go<frmList>(frmEdit::Instance(), "cmdBack");
            Go<frmEdit>(frmList::Instance(), "cmdEditSpell");
            Choose(frmEdit::Instance(), "File1", QStringLiteral("Animals"));
            Go<frmEditSpell>(frmEdit::Instance(), "cmdOK");
            Go<frmEdit>(frmEditSpell::Instance(), "cmdBack");
            Go<frmList>(frmEdit::Instance(), "cmdBack");
            Go<frmEdit>(frmList::Instance(), "cmdEditQuiz");
            Choose(frmEdit::Instance(), "File1", QStringLiteral("Animal Quiz"));
            Go<frmEditQuiz>(frmEdit::Instance(), "cmdOK");
            Go<frmEdit>(frmEditQuiz::Instance(), "cmdBack");
            Choose(frmEdit::Instance(), "File1", QStringLiteral("Animal Quiz"));
            Go<frmEditQuiz>(frmEdit::Instance(), "cmdOK");
            Go<frmMenu1>(frmEditQuiz::Instance(), "cmdMenu");
            Go<frmList>(frmMenu1::Instance(), "cmdCreate");
            Go<frmEdit>(frmList::Instance(), "cmdEditSpell");
            Choose(frmEdit::Instance(), "File1", QStringLiteral("Animals"));
            Go<frmEditSpell>(frmEdit::Instance(), "cmdOK");
            Go<frmMenu1>(frmEditSpell::Instance(), "cmdMenu");
            // Main Menu from each of the others.
            Go<frmList>(frmMenu1::Instance(), "cmdCreate");
            Go<frmDelete>(frmList::Instance(), "cdmDeleteSpell");
            Go<frmMenu1>(frmDelete::Instance(), "cmdExit");
            Go<frmList>(frmMenu1::Instance(), "cmdCreate");
            Go<frmExpList>(frmList::Instance(), "cmdExportSpell");
            Go<frmMenu1>(frmExpList::Instance(), "cmdExit");
            Go<frmList>(frmMenu1::Instance(), "cmdCreate");
            Go<frmImpList>(frmList::Instance(), "cmdImportQuiz");
            Go<frmMenu1>(frmImpList::Instance(), "cmdExit");
            Go<frmList>(frmMenu1::Instance(), "cmdCreate");
            Go<frmEdit>(frmList::Instance(), "cmdEditQuiz");
            Go<frmMenu1>(frmEdit::Instance(), "cmdMenu");
            Go<frmList>(frmMenu1::Instance(), "cmdCreate");
            Go<frmMenu1>(frmList::Instance(), "cmdMenu");

            // Settings and the about box over the menu.
            Go<frmSettings>(frmMenu1::Instance(), "cmdSettings");
            Go<frmMenu1>(frmSettings::Instance(), "cmdBack");
            Go<frmAbout>(frmMenu1::Instance(), "cmdAbout", Leaves::No);
            Go<frmMenu1>(frmAbout::Instance(), "cmdOK");

            // The game's set-up, every way back, and into the game.
            Go<frmNumPlayers1>(frmMenu1::Instance(), "cmdPlay");
            Go<frmMenu1>(frmNumPlayers1::Instance(), "cmdBack");
            Go<frmNumPlayers1>(frmMenu1::Instance(), "Command3");
            Go<frmPlayerNames1>(frmNumPlayers1::Instance(), "cmdNext");
            Go<frmNumPlayers1>(frmPlayerNames1::Instance(), "cmdBack");
            Go<frmPlayerNames1>(frmNumPlayers1::Instance(), "cmdNext");
            Go<frmMenu1>(frmPlayerNames1::Instance(), "cmdMenu");
            Go<frmNumPlayers1>(frmMenu1::Instance(), "cmdPlay");
            Go<frmPlayerNames1>(frmNumPlayers1::Instance(), "cmdNext");
            Name(QStringLiteral("Ann"));
            Go<frmChooseList1>(frmPlayerNames1::Instance(), "cmdNext");
            // Back from the chooser shows the names and keeps the chooser.
            Go<frmPlayerNames1>(frmChooseList1::Instance(), "cmdBack", Leaves::No);
            Name(QStringLiteral("Ann"));
            Go<frmChooseList1>(frmPlayerNames1::Instance(), "cmdNext");
            Go<frmMenu1>(frmChooseList1::Instance(), "cmdMenu");
            Go<frmNumPlayers1>(frmMenu1::Instance(), "cmdPlay");
            Go<frmPlayerNames1>(frmNumPlayers1::Instance(), "cmdNext");
            Name(QStringLiteral("Ann"));
            Go<frmChooseList1>(frmPlayerNames1::Instance(), "cmdNext");
            Choose(frmChooseList1::Instance(), "File2", QStringLiteral("One Word"));
            Go<frmSpell1>(frmChooseList1::Instance(), "cmdNext");
            // The game of one word, played to its end.
            if (QTest::currentTestFailed()) return;
            auto game = [](const char* name) { return frmSpell1::Instance().Control<QWidget>(QLatin1String(name)); };
            QVERIFY(TestEnv::Until([&] { return game("cmdGo") && game("cmdGo")->isEnabled(); }));
            qobject_cast<QLineEdit*>(game("txtAnswer"))->setText(QStringLiteral("cat"));
            Click(frmSpell1::Instance(), "cmdGo");
            QVERIFY(TestEnv::Until([&] { return game("cmdNew") && game("cmdNew")->isEnabled(); }));
            Go<frmMenu1>(frmSpell1::Instance(), "cmdNew");
        }
        QCOMPARE(answerer_->said, QStringList());
        Finish();
    }

    // A problem report shown while the next screen starts up: it shows, is answered, and the
    // program goes on with the screen the report leaves.
    void problemReportDuringAChange_data() {
        QTest::addColumn<bool>("openbox");
        QTest::addColumn<QString>("fault");
        for (bool openbox : {false, true})
            for (const char* fault : {"spelling list removed", "quiz removed", "unreadable quiz line", "no Lists folder"})
                QTest::addRow("%s, %s", openbox ? "Openbox" : "no window manager", fault) << openbox << QString::fromLatin1(fault);
    }
    void problemReportDuringAChange() {
        QFETCH(bool, openbox);
        QFETCH(QString, fault);
        if (!openbox) x_.StopOpenbox();
        else if (!x_.StartOpenbox()) QSKIP(qPrintable(x_.Problem()));
        Prepare();
        Open(frmMenu1::Instance());
        Go<frmList>(frmMenu1::Instance(), "cmdCreate");
        QString number;
        if (fault == QLatin1String("no Lists folder")) {
            QVERIFY(QDir(env_->Path(QStringLiteral("Lists"))).removeRecursively());
            Go<frmDelete>(frmList::Instance(), "cdmDeleteSpell");
            number = QStringLiteral("76");
        } else {
            const bool spelling = fault == QLatin1String("spelling list removed");
            const QString list = spelling ? QStringLiteral("Lists/Animals") : QStringLiteral("QList/Animal Quiz");
            if (fault == QLatin1String("unreadable quiz line"))
                env_->WriteFile(list, "What do cows drink?_Milk_Water_Juice_Tea_2_\r\nShort_a_b\r\n");
            Go<frmEdit>(frmList::Instance(), spelling ? "cmdEditSpell" : "cmdEditQuiz");
            Choose(frmEdit::Instance(), "File1", list.section(QLatin1Char('/'), 1));
            if (fault != QLatin1String("unreadable quiz line")) QVERIFY(QFile::remove(env_->Path(list)));
            Click(frmEdit::Instance(), "cmdOK");
            number = fault == QLatin1String("unreadable quiz line") ? QString() : QStringLiteral("53");
        }
        QVERIFY(TestEnv::Until([&] { return !answerer_->said.isEmpty(); }));
        QVERIFY2(answerer_->said.first().startsWith(QStringLiteral("Glimmerword has detected a problem.")), qPrintable(answerer_->said.first()));
        if (!number.isEmpty()) QVERIFY2(answerer_->said.first().contains(QStringLiteral("information ") + number + QLatin1Char(' ')), qPrintable(answerer_->said.first()));
        // Once it is answered a screen of the program is active and on the screen.
        QVERIFY(TestEnv::Until([] { return rt::Form::ActiveForm() && OnTheScreen(*rt::Form::ActiveForm()); }));
        if (fault == QLatin1String("unreadable quiz line")) {
            QCOMPARE(rt::Form::ActiveForm(), &frmEditQuiz::Instance());
            auto* questions = frmEditQuiz::Instance().Control<QTreeWidget>(QStringLiteral("lvwList"));
            QVERIFY(questions);
            QCOMPARE(questions->topLevelItemCount(), 1);
        }
        Finish();
    }

private:
    enum class Leaves { Yes, No };

    // A fresh program folder, the real boxes, nothing shown yet.
    void Prepare() {
        env_.reset();
        env_ = std::make_unique<TestEnv>();
        rt::Form::SetLastFormClosedHandler([] {});
        // No introduction: the walk is about the screens.
        env_->WriteFile(QStringLiteral("Set"), "No Intro\r\n\r\n");
        env_->WriteFile(QStringLiteral("Lists/One Word"), "cat\r\n");
        rt::SetDialogs(nullptr);
        answerer_ = std::make_unique<BoxAnswerer>();
    }
    void Finish() {
        answerer_.reset();
        env_.reset();
    }

    void Open(rt::Form& form) {
        form.Show();
        QVERIFY(TestEnv::Until([&] { return rt::Form::ActiveForm() == &form && OnTheScreen(form); }));
    }

    static void Click(rt::Form& form, const char* name) {
        auto* b = form.Control<QAbstractButton>(QLatin1String(name));
        QVERIFY2(b, qPrintable(form.Name() + QLatin1Char('.') + QLatin1String(name)));
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // Clicks a button of one screen that leads to another: the other becomes active and shows,
    // and the window of the one left is gone (unless it stays, as under the about box).
    template <class To>
    void Go(rt::Form& from, const char* button, Leaves leaves = Leaves::Yes) {
        if (QTest::currentTestFailed()) return;
        const QString step = from.Name() + QLatin1Char('.') + QLatin1String(button);
        QVERIFY2(rt::Form::ActiveForm() == &from, qPrintable(step + QStringLiteral(": not the active screen")));
        QPointer<QWidget> left = from.Window();
        Click(from, button);
        const bool arrived = TestEnv::Until([] { return rt::Form::ActiveForm() == &To::Instance() && OnTheScreen(To::Instance()); });
        QVERIFY2(arrived, qPrintable(step + QStringLiteral(": the next screen is not active on the screen (active: %1; boxes: %2)")
                                                 .arg(rt::Form::ActiveForm() ? rt::Form::ActiveForm()->Name() : QStringLiteral("none"),
                                                      answerer_->said.join(QStringLiteral(" | ")))));
        if (leaves == Leaves::Yes) QVERIFY2(TestEnv::Until([&] { return left.isNull(); }), qPrintable(step + QStringLiteral(": the old window stays")));
        else QVERIFY2(left && left->isVisible(), qPrintable(step + QStringLiteral(": the screen under it went")));
    }

    static void Choose(rt::Form& form, const char* box, const QString& name) {
        if (QTest::currentTestFailed()) return;
        auto* files = form.Control<platform::FileListBox>(QLatin1String(box));
        QVERIFY(files);
        for (int i = 0; i < files->ListCount(); ++i)
            if (files->List(i) == name) {
                QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(files->item(i)).center());
                TestEnv::Settle();
                return;
            }
        QFAIL(qPrintable(QStringLiteral("no file ") + name));
    }

    static void Name(const QString& name) {
        if (QTest::currentTestFailed()) return;
        auto* box = frmPlayerNames1::Instance().Control<QLineEdit>(QStringLiteral("txtPlayer0"));
        QVERIFY(box);
        box->setText(name);
    }

    XServer& x_;
    std::unique_ptr<TestEnv> env_;
    std::unique_ptr<BoxAnswerer> answerer_;
};

int main(int argc, char** argv) {
    // The X server comes first: the application object connects to it.
    XServer x;
    if (x.Running()) x.Use();
    QApplication app(argc, argv);
    TestScreenChanges test(x);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screenchanges.moc"
