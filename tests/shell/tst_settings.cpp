// The settings screen: reached from the main menu, what it shows, what marks a change, the save
// with the placeholder and password rules, "Back" with its question, a save that cannot write,
// the characters' property sheet through the hidden game form, help and the release of the
// shared character references.
#include "AsAUser.h"
#include "RecordingHelp.h"
#include "TestEnv.h"
#include "game/frmSpell1.h"
#include "platform/Help.h"
#include "runtime/AnsiText.h"
#include "runtime/Dialogs.h"
#include "shell/Common.h"
#include "shell/SettingsFiles.h"
#include "shell/frmMenu1.h"
#include "shell/frmSettings.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <unistd.h>

namespace {

// Settings, Box and Option all go through the settings form's single instance and look a control
// up by its object name.
frmSettings& Settings() { return frmSettings::Instance(); }
QLineEdit* Box(const char* name) { return Settings().Control<QLineEdit>(QLatin1String(name)); }
QRadioButton* Option(const char* name) { return Settings().Control<QRadioButton>(QLatin1String(name)); }

// Click stops the whole run with qFatal when no button has that name, so a renamed control shows
// up at once instead of as a null pointer. Settle lets the events the click queued run before the
// caller checks anything.
void Click(rt::Form& form, const char* name) {
    auto* b = form.Control<QAbstractButton>(QLatin1String(name));
    if (!b) qFatal("no button %s", name);
    QTest::mouseClick(b, Qt::LeftButton);
    TestEnv::Settle();
}

// The way a user gets there: the menu reads Set on its first activation, then "Settings".
bool OpenSettings(TestEnv& env, const QByteArray& set) {
    env.WriteFile(QStringLiteral("Set"), set);
    frmMenu1::Instance().Show();
    TestEnv::Settle();
    Click(frmMenu1::Instance(), "cmdSettings");
    // The dialogs and the agent log are cleared after the screen opens. Each case then sees only
    // the prompts and agent calls its own actions cause, not the menu's introductions.
    const bool open = TestEnv::Until([] { return rt::Form::ActiveForm() == &frmSettings::Instance(); });
    env.dialogs().Clear();
    env.agents().ClearLog();
    return open;
}

// The menu counts as shown only while its object exists and is loaded, so a menu that was unloaded
// or released reads as not shown.
bool MenuShown() { return frmMenu1::Exists() && frmMenu1::Instance().IsLoaded(); }

// Set is read back and split into lines. "No Intro\r\n\r\n" gives the two lines "No Intro" and "",
// which is why save expects exactly 2.
QStringList SetLines(const TestEnv& env) { return rt::SplitLines(env.ReadFile(QStringLiteral("Set"))); }

// The trailing space belongs to the expected prompt.
const QString kMismatch = QStringLiteral("The 2 passwords are different. Please check your passwords and try again. ");

}  // namespace

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void screenFromTheMenu() {
        TestEnv env;
        QVERIFY(OpenSettings(env, "No Intro\r\n\r\n"));
        // Opening the settings from the menu takes the menu away.
        QVERIFY(!MenuShown());
        QWidget* w = Settings().Window();
        QCOMPARE(w->windowTitle(), QStringLiteral("Settings"));
        QVERIFY(w->isMaximized());
        const QList<QPair<const char*, const char*>> texts = {
            {"lblHead", "Change Settings"},
            {"Label1", "Password for accessing add / edit list functionality (optional)"},
            {"Label2", "Repeat password"}};
        for (const auto& t : texts) QCOMPARE(Settings().Control<QLabel>(QLatin1String(t.first))->text(), QLatin1String(t.second));
        QCOMPARE(Settings().Control<QGroupBox>(QStringLiteral("Frame1"))->title(), QStringLiteral("Character Introductions"));
        QCOMPARE(Settings().Control<QGroupBox>(QStringLiteral("Frame2"))->title(), QString());
        QCOMPARE(Option("optIntro")->text(), QStringLiteral("Play introductions"));
        QCOMPARE(Option("optNoIntro")->text(), QStringLiteral("Don't play introductions"));
        const QList<QPair<const char*, const char*>> buttons = {{"cmdProperties", "&Change Character Properties"},
                                                                {"cmdSave", "&Save"},
                                                                {"cmdBack", "&Back"},
                                                                {"cmdHelp", "&Help !"}};
        for (const auto& b : buttons)
            QCOMPARE(Settings().Control<QAbstractButton>(QLatin1String(b.first))->text(), QLatin1String(b.second));
        // Both password boxes show every typed character as an asterisk, and sit in the second frame.
        for (const char* name : {"txtPassword", "txtpassword2"}) {
            QCOMPARE(Box(name)->echoMode(), QLineEdit::Password);
            Box(name)->setText(QStringLiteral("Lion"));
            QCOMPARE(Box(name)->displayText(), QStringLiteral("****"));
            QCOMPARE(Box(name)->parentWidget()->objectName(), QStringLiteral("Frame2"));
        }
        // ReSize1 only has to exist as a child object; its type is not checked.
        QVERIFY(Settings().Control<QObject>(QStringLiteral("ReSize1")));
    }

    // A stored password fills both boxes with the text "****" itself, whatever its length, so the
    // five letters of "Tiger" still show as four asterisks. With no password the boxes stay empty.
    void activationShowsTheSettings_data() {
        QTest::addColumn<QByteArray>("set");
        QTest::addColumn<bool>("intro");
        QTest::addColumn<QString>("shown");
        QTest::newRow("introductions, no password") << QByteArray("Intro\r\n\r\n") << true << "";
        QTest::newRow("none, a password") << QByteArray("No Intro\r\nTiger\r\n") << false << "****";
    }
    void activationShowsTheSettings() {
        QFETCH(QByteArray, set);
        QFETCH(bool, intro);
        QFETCH(QString, shown);
        TestEnv env;
        QVERIFY(OpenSettings(env, set));
        QCOMPARE(Option("optIntro")->isChecked(), intro);
        QCOMPARE(Option("optNoIntro")->isChecked(), !intro);
        QCOMPARE(Box("txtPassword")->text(), shown);
        QCOMPARE(Box("txtpassword2")->text(), shown);
        // What the activation itself set is no change.
        QVERIFY(!Settings().SettingsChanged);
    }

    // Choosing "Play introductions" with the keyboard alone is not marked: see arrowKeyChoiceIsLostOnBack.
    void changeMarks_data() {
        // Each action is a verb and a control name joined by one space. Every row starts from "No
        // Intro", so clicking optNoIntro clicks the option already chosen, and that still counts
        // as a change.
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("marked");
        QTest::newRow("mouse down on Play introductions") << "mouse optIntro" << true;
        QTest::newRow("click on Don't play introductions") << "mouse optNoIntro" << true;
        QTest::newRow("typing a password") << "type txtPassword" << true;
        QTest::newRow("typing it again") << "type txtpassword2" << true;
    }
    void changeMarks() {
        QFETCH(QString, action);
        QFETCH(bool, marked);
        TestEnv env;
        QVERIFY(OpenSettings(env, "No Intro\r\n\r\n"));
        const QStringList parts = action.split(QLatin1Char(' '));
        if (parts[0] == QLatin1String("mouse")) QTest::mouseClick(Option(qPrintable(parts[1])), Qt::LeftButton);
        if (parts[0] == QLatin1String("type")) QTest::keyClicks(Box(qPrintable(parts[1])), QStringLiteral("Lion"));
        QCOMPARE(Settings().SettingsChanged, marked);
    }

    // "****" in both boxes means the placeholder was left alone. With a password stored, the line
    // is kept as it was, hashed or plain. With none stored, the same "****" saves no password. The
    // boxes are compared with letter case, so "Lion" and "lion" differ.
    void save_data() {
        QTest::addColumn<QString>("stored");  // line 2 before: "", "Tiger" or "hash" (of Tiger)
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("result");  // "kept", "none", "new" or "mismatch"
        QTest::newRow("no password, boxes empty") << "" << "" << "" << "none";
        QTest::newRow("stored hash, boxes untouched") << "hash" << "****" << "****" << "kept";
        QTest::newRow("plain password of an earlier installation, untouched") << "Tiger" << "****" << "****" << "kept";
        QTest::newRow("stored, both boxes cleared") << "hash" << "" << "" << "none";
        QTest::newRow("**** typed with none stored") << "" << "****" << "****" << "none";
        QTest::newRow("new password") << "hash" << "Lion" << "Lion" << "new";
        QTest::newRow("boxes differ in letter case") << "hash" << "Lion" << "lion" << "mismatch";
    }
    void save() {
        QFETCH(QString, stored);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, result);
        TestEnv env;
        // The "hash" rows start from the stored form of "Tiger" that StorePassword makes, which is
        // what a save writes.
        const QString line2 = stored == QLatin1String("hash") ? SettingsFiles::StorePassword(QStringLiteral("Tiger")) : stored;
        QVERIFY(OpenSettings(env, "Intro\r\n" + line2.toLatin1() + "\r\n"));
        const QByteArray before = env.ReadFile(QStringLiteral("Set"));
        QTest::mouseClick(Option("optNoIntro"), Qt::LeftButton);
        Box("txtPassword")->setText(first);
        Box("txtpassword2")->setText(second);
        Click(Settings(), "cmdSave");
        QVERIFY(Settings().IsLoaded());  // the form stays
        QVERIFY(Common::IntroOn);        // in force from the next start only
        // A mismatch writes nothing: the file keeps its bytes, Common::Password keeps the old
        // line, and the change mark stays set, so a later "Back" still asks.
        if (result == QLatin1String("mismatch")) {
            QCOMPARE(env.dialogs().Prompts(), QStringList{kMismatch});
            QCOMPARE(env.ReadFile(QStringLiteral("Set")), before);
            QCOMPARE(Common::Password, line2);
            QVERIFY(Settings().SettingsChanged);
            return;
        }
        QCOMPARE(env.dialogs().Prompts(), QStringList{QStringLiteral("Save successful")});
        QCOMPARE(env.dialogs().boxes.first().style, int(rt::vbOKOnly));
        QVERIFY(!Settings().SettingsChanged);
        const QStringList lines = SetLines(env);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], QStringLiteral("No Intro"));
        QCOMPARE(Common::Password, lines[1]);  // in force at once, in the form the menu reads
        if (result == QLatin1String("kept")) QCOMPARE(lines[1], line2);
        if (result == QLatin1String("none")) QCOMPARE(lines[1], QString());
        // A new password is stored in the stored form, without the plain word, and it matches only
        // with the same letter case.
        if (result == QLatin1String("new")) {
            QVERIFY(SettingsFiles::IsStoredForm(lines[1]));
            QVERIFY(!lines[1].contains(QStringLiteral("Lion")));
            QVERIFY(SettingsFiles::PasswordMatches(QStringLiteral("Lion"), lines[1]));
            QVERIFY(!SettingsFiles::PasswordMatches(QStringLiteral("lion"), lines[1]));
        }
    }

    // "No" leaves without saving. "Cancel" stays. "Yes" saves, shows "Save successful" and leaves.
    // "Yes" with boxes that differ shows the mismatch and stays.
    void back_data() {
        QTest::addColumn<QString>("change");  // "none", "intro", "mismatch" or "password"
        QTest::addColumn<int>("answer");      // to "Save changes?"
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("leaves");
        QTest::addColumn<bool>("saved");
        const QString ask = QStringLiteral("Save changes?");
        QTest::newRow("no change") << "none" << 0 << QStringList() << true << false;
        QTest::newRow("introductions changed, No") << "intro" << int(rt::vbNo) << QStringList{ask} << true << false;
        QTest::newRow("introductions changed, Cancel") << "intro" << int(rt::vbCancel) << QStringList{ask} << false << false;
        QTest::newRow("password changed, Yes")
            << "password" << int(rt::vbYes) << QStringList{ask, QStringLiteral("Save successful")} << true << true;
        QTest::newRow("boxes differ, Yes") << "mismatch" << int(rt::vbYes) << QStringList{ask, kMismatch} << false << false;
    }
    void back() {
        QFETCH(QString, change);
        QFETCH(int, answer);
        QFETCH(QStringList, boxes);
        QFETCH(bool, leaves);
        QFETCH(bool, saved);
        TestEnv env;
        QVERIFY(OpenSettings(env, "Intro\r\n\r\n"));
        const QByteArray before = env.ReadFile(QStringLiteral("Set"));
        if (change == QLatin1String("intro")) QTest::mouseClick(Option("optNoIntro"), Qt::LeftButton);
        if (change == QLatin1String("password") || change == QLatin1String("mismatch")) {
            Box("txtPassword")->setText(QStringLiteral("Lion"));
            Box("txtpassword2")->setText(change == QLatin1String("password") ? QStringLiteral("Lion") : QStringLiteral("Lio"));
        }
        // Answer 0 queues nothing, because with no change no question is expected.
        if (answer) env.dialogs().QueueAnswer(answer);
        Click(Settings(), "cmdBack");
        QCOMPARE(env.dialogs().Prompts(), boxes);
        if (!boxes.isEmpty()) QCOMPARE(env.dialogs().boxes.first().style, int(rt::vbYesNoCancel));
        QCOMPARE(MenuShown(), leaves);
        // Exists is false after leaving, because the form's object is released and not just
        // hidden.
        QCOMPARE(frmSettings::Exists(), !leaves);  // leaving releases the form's object
        // Whether a save happened is read from the bytes of Set before and after.
        QCOMPARE(env.ReadFile(QStringLiteral("Set")) != before, saved);
    }

    // The screen shows what the file holds: a choice saved earlier in the run, not the one the
    // run started with (which stays in force until the next start).
    void openedAgainShowsTheChoiceLastSaved_data() {
        QTest::addColumn<QByteArray>("set");
        QTest::addColumn<QString>("choice");
        QTest::newRow("introductions switched off") << QByteArray("Intro\r\n\r\n") << "optNoIntro";
        QTest::newRow("introductions switched on") << QByteArray("No Intro\r\n\r\n") << "optIntro";
    }
    void openedAgainShowsTheChoiceLastSaved() {
        QFETCH(QByteArray, set);
        QFETCH(QString, choice);
        TestEnv env;
        QVERIFY(OpenSettings(env, set));
        // IntroOn is read after the first opening, so the last check shows that neither the save
        // nor the second opening changed it.
        const bool introAtStart = Common::IntroOn;
        QTest::mouseClick(Option(qPrintable(choice)), Qt::LeftButton);
        Click(Settings(), "cmdSave");
        Click(Settings(), "cmdBack");
        QVERIFY(MenuShown());
        Click(frmMenu1::Instance(), "cmdSettings");
        QVERIFY(TestEnv::Until([] { return rt::Form::ActiveForm() == &frmSettings::Instance(); }));
        QVERIFY(Option(qPrintable(choice))->isChecked());
        QCOMPARE(Common::IntroOn, introAtStart);
        // A later save, of a new password, keeps the choice.
        Box("txtPassword")->setText(QStringLiteral("Lion"));
        Box("txtpassword2")->setText(QStringLiteral("Lion"));
        env.dialogs().Clear();
        Click(Settings(), "cmdSave");
        QCOMPARE(env.dialogs().Prompts(), QStringList{QStringLiteral("Save successful")});
        QCOMPARE(SetLines(env).value(0), choice == QLatin1String("optIntro") ? QStringLiteral("Intro") : QStringLiteral("No Intro"));
    }

    // A program folder installed read-only for several users, with Set and Lintro that they may
    // write: the menu keeps its introductions' turn and the settings save, without a report.
    void readOnlyProgramFolderWithWritableFiles() {
        TestEnv env;
        env.WriteFile(QStringLiteral("Set"), "Intro\r\n\r\n");
        // Set and Lintro are made writable by everyone, while the folder gets only read and
        // execute. The folder's old permissions are kept so they can be put back once the block
        // ends.
        const auto everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup |
                              QFile::ReadOther | QFile::WriteOther;
        for (const char* file : {"Set", "Lintro"}) QVERIFY(QFile::setPermissions(env.Path(QLatin1String(file)), everyone));
        const QFile::Permissions folder = QFileInfo(env.Folder()).permissions();
        QVERIFY(QFile::setPermissions(env.Folder(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
        const QByteArray lintro = env.ReadFile(QStringLiteral("Lintro"));
        QStringList prompts;
        {
            const AsAUser user;
            QVERIFY(user.ModesHold());
            env.UseRandom({0.9, 0.1, 0.9, 0.1});  // whichever scene was last, the other one
            frmMenu1::Instance().Show();
            TestEnv::Settle();
            // Prompts from the menu's activation and from the save are gathered together. Only
            // "Save successful" may appear, so neither step may report a problem.
            prompts << env.dialogs().Prompts();
            Click(frmMenu1::Instance(), "cmdSettings");
            TestEnv::Until([] { return rt::Form::ActiveForm() == &frmSettings::Instance(); });
            QTest::mouseClick(Option("optNoIntro"), Qt::LeftButton);
            Box("txtPassword")->setText(QStringLiteral("Lion"));
            Box("txtpassword2")->setText(QStringLiteral("Lion"));
            env.dialogs().Clear();
            Click(Settings(), "cmdSave");
            prompts << env.dialogs().Prompts();
        }
        QFile::setPermissions(env.Folder(), folder);
        QCOMPARE(prompts, QStringList{QStringLiteral("Save successful")});
        // A changed Lintro shows that the menu wrote its introductions' turn into the existing
        // file despite the read-only folder.
        QVERIFY(env.ReadFile(QStringLiteral("Lintro")) != lintro);
        QCOMPARE(SetLines(env).value(0), QStringLiteral("No Intro"));
        QVERIFY(SettingsFiles::PasswordMatches(QStringLiteral("Lion"), SetLines(env).value(1)));
    }

    // The left arrow on optNoIntro moves the choice to Play introductions without marking a
    // change. "Back" therefore asks nothing and leaves, and Set keeps "No Intro".
    void arrowKeyChoiceIsLostOnBack() {
        TestEnv env;
        QVERIFY(OpenSettings(env, "No Intro\r\n\r\n"));
        Option("optNoIntro")->setFocus();
        QTest::keyClick(Option("optNoIntro"), Qt::Key_Left);
        QVERIFY(Option("optIntro")->isChecked());
        Click(Settings(), "cmdBack");
        QCOMPARE(env.dialogs().Count(), 0);
        QVERIFY(MenuShown());
        QCOMPARE(SetLines(env).value(0), QStringLiteral("No Intro"));
    }

    void saveThatCannotWrite_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("error");
        QTest::newRow("Set missing") << "missing" << int(rt::errFileNotFound);
        QTest::newRow("a folder where Set should be") << "folder" << int(rt::errPathFileAccess);
        QTest::newRow("Set read-only") << "read-only" << int(rt::errPathFileAccess);
    }
    void saveThatCannotWrite() {
        QFETCH(QString, fault);
        QFETCH(int, error);
        // A process running as root ignores permission bits, so the read-only row could not fail
        // there and is skipped.
        if (fault == QLatin1String("read-only") && geteuid() == 0) QSKIP("root writes read-only files");
        TestEnv env;
        QVERIFY(OpenSettings(env, "Intro\r\nTiger\r\n"));
        const QString set = env.Path(QStringLiteral("Set"));
        if (fault == QLatin1String("missing")) QFile::remove(set);
        if (fault == QLatin1String("folder")) {
            QFile::remove(set);
            QDir().mkpath(set);
        }
        if (fault == QLatin1String("read-only")) QFile(set).setPermissions(QFile::ReadOwner);
        Box("txtPassword")->setText(QStringLiteral("Lion"));
        Box("txtpassword2")->setText(QStringLiteral("Lion"));
        // "Back", Yes: the save fails, so the form stays.
        env.dialogs().QueueAnswer(rt::vbYes);
        Click(Settings(), "cmdBack");
        // The two boxes are "Save changes?" and the error report. The report starts with the fixed
        // text and holds the error number between spaces.
        QCOMPARE(env.dialogs().Count(), 2);
        QVERIFY2(env.dialogs().boxes.at(1).prompt.startsWith(QStringLiteral("Glimmerword has detected a problem.")) &&
                     env.dialogs().boxes.at(1).prompt.contains(QStringLiteral(" %1 ").arg(error)),
                 qPrintable(env.dialogs().boxes.at(1).prompt));
        QVERIFY(Settings().IsLoaded());
        QVERIFY(!MenuShown());
        QCOMPARE(Common::Password, QStringLiteral("Tiger"));
        QVERIFY(Settings().SettingsChanged);
        // A read-only Set keeps its bytes. In the other rows no file is made at Set's path.
        if (fault == QLatin1String("read-only")) QCOMPARE(env.ReadFile(QStringLiteral("Set")), QByteArray("Intro\r\nTiger\r\n"));
        else QCOMPARE(QFileInfo(set).isFile(), false);  // nothing was made in its place
    }

    void characterPropertiesThroughTheHiddenGameForm() {
        TestEnv env;
        QVERIFY(OpenSettings(env, "No Intro\r\n\r\n"));
        // The property sheet appears without any dialog.
        QVERIFY(!env.agents().PropertySheetVisible());
        Click(Settings(), "cmdProperties");
        QVERIFY(env.agents().PropertySheetVisible());
        QCOMPARE(env.dialogs().Count(), 0);
        // The game form is loaded for its control, but neither shown nor started.
        QVERIFY(frmSpell1::Instance().IsLoaded());
        QVERIFY(!frmSpell1::Instance().Window()->isVisible());
        QVERIFY(env.agents().Log().isEmpty());
        QVERIFY(!env.LastFormClosed());
        // Closing the settings window leaves no window visible: the program ends.
        Settings().Window()->close();
        // The last form closing ends the program. The settings object is released, and the menu
        // was never shown again.
        QVERIFY(env.Until([&] { return env.LastFormClosed(); }));
        QVERIFY(!frmSettings::Exists());
        QVERIFY(!MenuShown());
    }

    void helpAndTheEndOfTheForm() {
        TestEnv env;
        // RecordingHelp replaces the platform help so that the topics asked for and the close-all
        // calls can be counted. The test removes it again at the end.
        auto recording = std::make_unique<RecordingHelp>();
        RecordingHelp* help = recording.get();
        platform::SetHelp(std::move(recording));
        QVERIFY(OpenSettings(env, "No Intro\r\n\r\n"));
        QVERIFY(!Common::AgentCtl.IsNothing());
        // A pending speech request is stored so that its release on "Back" can be seen.
        Common::SpeechRequest = Common::Chars[0]->Speak(QStringLiteral("Hello"));
        Click(Settings(), "cmdHelp");
        QCOMPARE(help->topics, QStringList{QStringLiteral("Settings1.htm")});
        const int closes = help->closeAlls;
        // "Back" closes all help once and releases AgentCtl and SpeechRequest, while the character
        // in Chars[0] is kept.
        Click(Settings(), "cmdBack");
        QCOMPARE(help->closeAlls, closes + 1);
        QVERIFY(Common::AgentCtl.IsNothing());
        QVERIFY(Common::SpeechRequest.IsNothing());
        QVERIFY(!Common::Chars[0].IsNothing());
        platform::SetHelp(nullptr);
    }
};

// QTEST_MAIN builds the application and runs every private slot, feeding each _data slot's rows to
// the test of the same name.
QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
