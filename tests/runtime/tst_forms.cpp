// The life of a screen: load, activate, unload, terminate, and handlers that outlive their form.
#include "TestEnv.h"
#include "runtime/DefaultButton.h"
#include "runtime/Events.h"
#include "runtime/Form.h"
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTest>
#include <QTimer>

namespace {

// One tally per form event, kept in the form object rather than in its window, so the counts
// survive an unload of a form that keeps its object.
struct Counts {
    int load = 0, activate = 0, unload = 0, terminate = 0;
};

// Shared test form over rt::FormOf. Each derived class is its own Probe<Self> instantiation, so
// frmKeeps and frmReleases each have their own terminatedTotal. The releasing flag goes straight
// to FormOf: frmReleases sets it and frmKeeps does not.
template <class Self>
class Probe : public rt::FormOf<Self> {
public:
    Probe(const QString& name, bool releasing) : rt::FormOf<Self>(name, rt::Form::WindowStyle::Normal, releasing) {}
    Counts counts;
    // A plain field a test sets before an unload: it still reads 42 when the same object comes
    // back, and 0 in a new one.
    int field = 0;
    // Click behaviour a test may set; when empty, the button does nothing.
    std::function<void()> onClick;

protected:
    // Called for each load to build a new 200 by 100 window with one button, cmdGo, which tests
    // reach through Control().
    QWidget* CreateWindow() override {
        auto* w = new QWidget;
        w->resize(200, 100);
        auto* b = new QPushButton(QStringLiteral("&Go"), w);
        b->setObjectName(QStringLiteral("cmdGo"));
        // onClick is read when the click happens, not when the window is built, so a test may set
        // it before or after Show.
        this->OnClick(b, [this] {
            if (onClick) onClick();
        });
        return w;
    }
    void Form_Load() override { ++counts.load; }
    void Form_Activate() override { ++counts.activate; }
    void Form_Unload() override { ++counts.unload; }
    // Both the object's count and the class total go up. The total is needed because a releasing
    // form's object, and its counts, are gone once it has terminated.
    void Form_Terminate() override {
        ++counts.terminate;
        ++terminatedTotal;
    }

public:
    // Static across all test functions, so a test that depends on its value first zeroes it or
    // takes a baseline.
    static inline int terminatedTotal = 0;
};

class frmKeeps : public Probe<frmKeeps> {
public:
    // Not releasing: an unload leaves the object, and Instance() hands back the same one.
    frmKeeps() : Probe(QStringLiteral("frmKeeps"), false) {}
};
class frmReleases : public Probe<frmReleases> {
public:
    // Releasing: an unload terminates the object, and the next Instance() is a new one.
    frmReleases() : Probe(QStringLiteral("frmReleases"), true) {}
};

// Command buttons of both kinds, one kept from Enter, a text box, a check box and, if asked
// for, a default button; every click is noted.
class frmKeys : public rt::FormOf<frmKeys> {
public:
    // Releasing, so each data row that ends with an unload starts on a new object with an empty
    // clicked list.
    frmKeys() : FormOf(QStringLiteral("frmKeys"), WindowStyle::Normal, true) {}
    // Read in CreateWindow, so it must be set before Show builds the window. It is static because
    // the object may not exist yet when it is set.
    static inline bool withDefault = false;
    // Names of the pressed buttons, in the order they were pressed.
    QStringList clicked;

protected:
    QWidget* CreateWindow() override {
        auto* w = new QWidget;
        // Names the button, records each of its clicks under that name, and returns it so the call
        // can be wrapped by KeepEnterFrom or SetDefaultButton.
        auto add = [&](QAbstractButton* b, const QString& name) {
            b->setObjectName(name);
            OnClick(b, [this, name] { clicked << name; });
            return b;
        };
        add(new QPushButton(QStringLiteral("&Push"), w), QStringLiteral("cmdPush"));
        add(new QToolButton(w), QStringLiteral("cmdPicture"));
        // cmdKept is kept from Enter: with focus on it, Enter does not press it, but Space and a
        // mouse click still do.
        rt::KeepEnterFrom(add(new QPushButton(QStringLiteral("&Exit"), w), QStringLiteral("cmdKept")));
        auto* byDefault = add(new QPushButton(QStringLiteral("&Default"), w), QStringLiteral("cmdDefault"));
        // Without a default button, Enter on the text box, the check box or cmdKept presses
        // nothing.
        if (withDefault) rt::SetDefaultButton(w, byDefault);
        (new QLineEdit(w))->setObjectName(QStringLiteral("txtBox"));
        (new QCheckBox(QStringLiteral("&Tick"), w))->setObjectName(QStringLiteral("chkBox"));
        return w;
    }
};

}  // namespace

class TestForms : public QObject {
    Q_OBJECT
private slots:
    // A kept form's unload ends the load but not the object: IsLoaded is false, cmdGo is gone,
    // Unload has run once and Terminate has not. Showing it again loads the same object afresh,
    // with field still 42 and a second Load and Activate.
    void fieldsOutliveAnUnload() {
        TestEnv env;
        frmKeeps& f = frmKeeps::Instance();
        f.Show();
        // Activate comes through the event loop, so the test waits for it instead of checking
        // straight after Show.
        QVERIFY(TestEnv::Until([&] { return f.counts.activate == 1; }));
        QCOMPARE(f.counts.load, 1);
        QVERIFY(f.Control<QPushButton>(QStringLiteral("cmdGo")));
        f.field = 42;
        f.Unload();
        QVERIFY(!f.IsLoaded());
        QVERIFY(!f.Control<QPushButton>(QStringLiteral("cmdGo")));
        QCOMPARE(f.counts.unload, 1);
        QCOMPARE(f.counts.terminate, 0);
        // The last-closed state may already be set or may still be on its way; either way the form
        // is closed before it is shown again.
        QVERIFY(env.LastFormClosed() || TestEnv::Until([&] { return env.LastFormClosed(); }));
        // Shown again: the same object, loaded afresh, its fields as it left them.
        QCOMPARE(&frmKeeps::Instance(), &f);
        f.Show();
        QVERIFY(TestEnv::Until([&] { return f.counts.activate == 2; }));
        QCOMPARE(f.counts.load, 2);
        QCOMPARE(f.field, 42);
    }

    // A releasing form's Unload runs Terminate before it returns and drops the instance. Exists is
    // then false, and Instance() builds a new object whose field is 0 again.
    void selfReleasingScreenStartsEmpty() {
        TestEnv env;
        // Zeroed so that a total of 1 counts only this Unload.
        frmReleases::terminatedTotal = 0;
        frmReleases* first = &frmReleases::Instance();
        first->Show();
        first->field = 7;
        first->Unload();
        // Terminate ran at once, and the next use is a new, empty object.
        QCOMPARE(frmReleases::terminatedTotal, 1);
        QVERIFY(!frmReleases::Exists());
        frmReleases& second = frmReleases::Instance();
        QCOMPARE(second.field, 0);
        // Lets pending events run before TestEnv ends.
        TestEnv::Settle();
    }

    // A second Show of a form that is already loaded neither loads nor activates it again: one
    // Load and one Activate.
    void showingALoadedFormOnlyActivatesOnce() {
        TestEnv env;
        frmKeeps& f = frmKeeps::Instance();
        f.Show();
        f.Show();
        TestEnv::Settle();
        QCOMPARE(f.counts.load, 1);
        QCOMPARE(f.counts.activate, 1);
    }

    // Activate fires again when the user comes back to a form after another one was active, and
    // ActiveForm follows the window the user picked.
    void returningToAFormActivatesItAgain() {
        TestEnv env;
        frmKeeps& menu = frmKeeps::Instance();
        menu.Show();
        QVERIFY(TestEnv::Until([&] { return menu.counts.activate == 1; }));
        frmReleases& box = frmReleases::Instance();
        box.Show();
        QVERIFY(TestEnv::Until([&] { return box.counts.activate == 1; }));
        QCOMPARE(rt::Form::ActiveForm(), &box);
        // The user clicks the first window again.
        menu.Window()->activateWindow();
        QVERIFY(TestEnv::Until([&] { return menu.counts.activate == 2; }));
        QCOMPARE(rt::Form::ActiveForm(), &menu);
    }

    // Prepare builds the window hidden and does not load the form: no event runs and Control()
    // finds nothing. The first Show loads the form into that same window. After an unload, a plain
    // Load builds a new window.
    void preparedWindowWaitsForTheFirstShow() {
        TestEnv env;
        frmKeeps& f = frmKeeps::Instance();
        f.Prepare();
        TestEnv::Settle();
        QWidget* built = nullptr;
        // The prepared window is found among the top-level widgets by its object name, which here
        // is the form's name.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmKeeps")) built = w;
        QVERIFY(built);
        QVERIFY(!built->isVisible());
        // Built, not loaded: no event of the form has run and its controls are not reachable.
        QVERIFY(!f.IsLoaded());
        QVERIFY(!f.Control<QPushButton>(QStringLiteral("cmdGo")));
        QCOMPARE(f.counts.load, 0);
        QCOMPARE(f.counts.activate, 0);
        // The first show loads the form into that window and activates it once.
        f.Show();
        QCOMPARE(f.Window(), built);
        QVERIFY(TestEnv::Until([&] { return f.counts.activate == 1; }));
        QCOMPARE(f.counts.load, 1);
        // After an unload the next load builds a new window.
        f.Unload();
        TestEnv::Settle();
        // Load without Show still builds a new window and fires Load.
        f.Load();
        QVERIFY(f.Window() && f.Window() != built);
        QCOMPARE(f.counts.load, 2);
    }

    // A click handler waits for 100 ms, with events still running, while a 20 ms timer unloads its
    // form. StillLoaded with the generation taken on entry then reports false, so the handler does
    // not touch the controls.
    void handlerThatUnloadsItsFormInsideAWait() {
        TestEnv env;
        frmKeeps& f = frmKeeps::Instance();
        bool finished = false, touchedControls = false;
        f.onClick = [&] {
            const int gen = f.LoadGeneration();
            QTimer::singleShot(20, [&] { f.Unload(); });
            rt::WaitMs(100);
            if (f.StillLoaded(gen)) touchedControls = true;
            finished = true;
        };
        f.Show();
        // The click runs the handler before mouseClick returns, so finished is already set.
        QTest::mouseClick(f.Control<QPushButton>(QStringLiteral("cmdGo")), Qt::LeftButton);
        QVERIFY(finished);
        QVERIFY(!touchedControls);
        TestEnv::Settle();  // the window is deleted from the event loop, after the handler
        QVERIFY(!f.IsLoaded());
    }

    // A releasing form unloads itself from its own click handler. The object stays whole for the
    // rest of the handler and is dropped only after the event loop has run.
    void releasingScreenUnloadsItselfFromItsOwnButton() {
        TestEnv env;
        frmReleases& f = frmReleases::Instance();
        bool after = false;
        f.onClick = [&] {
            f.Unload();
            after = (f.field == 0);  // the object is still whole until the handler returns
        };
        f.Show();
        QTest::mouseClick(f.Control<QPushButton>(QStringLiteral("cmdGo")), Qt::LeftButton);
        QVERIFY(after);
        TestEnv::Settle();
        QVERIFY(!frmReleases::Exists());
    }

    // Each row gives whether a default button exists, whether it is enabled, the control with
    // focus, and the button Enter must press ("" for none). Enter presses a focused button unless
    // it is kept; otherwise it presses the default if there is one and it is enabled.
    void enterPressesTheFocusedButton_data() {
        QTest::addColumn<bool>("withDefault");
        QTest::addColumn<bool>("defaultEnabled");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("pressed");
        QTest::newRow("command button") << false << true << "cmdPush" << "cmdPush";
        QTest::newRow("picture button") << false << true << "cmdPicture" << "cmdPicture";
        QTest::newRow("text box, no default") << false << true << "txtBox" << "";
        QTest::newRow("kept button, no default") << false << true << "cmdKept" << "";
        QTest::newRow("focused button before the default") << true << true << "cmdPush" << "cmdPush";
        QTest::newRow("text box: the default") << true << true << "txtBox" << "cmdDefault";
        QTest::newRow("check box: the default") << true << true << "chkBox" << "cmdDefault";
        QTest::newRow("kept button: the default") << true << true << "cmdKept" << "cmdDefault";
        QTest::newRow("kept button, default disabled") << true << false << "cmdKept" << "";
    }
    void enterPressesTheFocusedButton() {
        QFETCH(bool, withDefault);
        QFETCH(bool, defaultEnabled);
        QFETCH(QString, focus);
        QFETCH(QString, pressed);
        TestEnv env;
        frmKeys::withDefault = withDefault;
        frmKeys& form = frmKeys::Instance();
        form.Show();
        // The enabled state is set after Show because the control exists only once the form is
        // loaded.
        form.Control<QAbstractButton>(QStringLiteral("cmdDefault"))->setEnabled(defaultEnabled);
        QWidget* focused = form.Control(focus);
        focused->setFocus();
        QTest::keyClick(focused, Qt::Key_Return);
        // An empty name means no press at all, not one press on "".
        QCOMPARE(form.clicked, pressed.isEmpty() ? QStringList() : QStringList{pressed});
        // Space and a click still press the kept button.
        auto* kept = form.Control<QAbstractButton>(QStringLiteral("cmdKept"));
        kept->setFocus();
        QTest::keyClick(kept, Qt::Key_Space);
        QTest::mouseClick(kept, Qt::LeftButton);
        // Enter never presses cmdKept in any row, so Space and the click give exactly 2 in each
        // row.
        QCOMPARE(form.clicked.count(QStringLiteral("cmdKept")), 2);
        // The unload terminates the releasing form, so the next row gets a new object that reads
        // withDefault again.
        form.Unload();
    }

    void screenIsActiveAgainWhenAWindowOverItGoes() {
        // A help window or a message box closes: the screen under it takes the keys again.
        TestEnv env;
        frmKeeps& f = frmKeeps::Instance();
        f.Show();
        QVERIFY(QTest::qWaitForWindowActive(f.Window()));
        // A short wait lets any activation still queued from showing arrive before the baseline is
        // taken.
        QTest::qWait(20);
        const int activations = f.counts.activate;
        QWidget help;
        help.show();
        help.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&help));
        help.close();
        // Waits for the form's own window to take focus again once the help window closes.
        QVERIFY(TestEnv::Until([&] { return f.Window()->isActiveWindow(); }));
        // The same screen, active again: not a new activation.
        QCOMPARE(f.counts.activate, activations);
        f.Unload();
    }

    // Closing the window itself, as the system's close would, unloads the form and runs Unload
    // once.
    void systemCloseUnloads() {
        TestEnv env;
        frmKeeps& f = frmKeeps::Instance();
        f.Show();
        f.Window()->close();
        QVERIFY(TestEnv::Until([&] { return !f.IsLoaded(); }));
        QCOMPARE(f.counts.unload, 1);
    }

    // When TestEnv ends, forms still loaded are terminated. The baseline is read after Show and
    // inside the scope, so the single extra Terminate counted is the one from ending.
    void endOfRunTerminatesTheRest() {
        int before;
        {
            TestEnv env;
            frmKeeps::Instance().Show();
            before = frmKeeps::terminatedTotal;
        }
        QCOMPARE(frmKeeps::terminatedTotal, before + 1);
        QVERIFY(!frmKeeps::Exists());
    }
};

QTEST_MAIN(TestForms)
#include "tst_forms.moc"
