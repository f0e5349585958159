// The about box: shown over the main menu, its title and version, reading registry values,
// starting the system-information program, and the link to the maker's web site.
#include "GlimmerwordConfig.h"
#include "TestEnv.h"
#include "platform/Launch.h"
#include "platform/Registry.h"
#include "shell/frmAbout.h"
#include "shell/frmMenu1.h"
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace platform;

namespace {

// The about box looks for the system-information program through these keys. MSINFO holds a PATH
// value naming the program. The Location key's MSINFO value names a folder, which the rows fill
// with msinfo32.exe in either case.
const QString kSysInfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString kLocationKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
// The prompt shown, OK only, when no program could be started.
const QString kUnavailable = QStringLiteral("System Information Is Unavailable At This Time");

frmAbout& About() { return frmAbout::Instance(); }

// Clicks the named button, then runs pending events so the handler's effects can be checked. A
// missing button ends the run at once through qFatal.
void Click(rt::Form& form, const char* name) {
    auto* b = form.Control<QAbstractButton>(QLatin1String(name));
    if (!b) qFatal("no button %s", name);
    QTest::mouseClick(b, Qt::LeftButton);
    TestEnv::Settle();
}

// The test's own registry in memory, so nothing reads or writes the user's.
class RegistryEnv : public TestEnv {
public:
    // Installs an empty Registry for the test's life. The destructor clears it and also clears any
    // browser opener a test has set.
    RegistryEnv() { SetRegistry(std::make_unique<Registry>()); }
    ~RegistryEnv() {
        SetRegistry(nullptr);
        Browser::SetOpener(nullptr);
    }
    // The registry installed in the constructor, or the one a test has put in its place.
    Registry& registry() { return SystemRegistry(); }

    // A program that leaves a mark when it runs.
    QString MarkingProgram(const QString& relative) {
        // A shell script that writes "ran" into a file named ran in the test folder; it is made
        // executable for its owner.
        WriteFile(relative, "#!/bin/sh\necho ran > \"" + Path(QStringLiteral("ran")).toUtf8() + "\"\n");
        QFile(Path(relative)).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return Path(relative);
    }
    // Waits up to 3000 ms for the mark, since the program runs as a separate process.
    bool ProgramRan() { return Until([this] { return QFile::exists(Path(QStringLiteral("ran"))); }, 3000); }
};

}  // namespace

class TestAbout : public QObject {
    Q_OBJECT
private slots:
    // The menu's cmdAbout shows the box over it with its title, fonts, texts, link cursor and
    // buttons, and no ReSize1 control. A second click gives the same object and makes it active;
    // OK releases it while the menu stays loaded.
    void shownOverTheMenu() {
        TestEnv env;
        env.WriteFile(QStringLiteral("Set"), "No Intro\r\n\r\n");
        frmMenu1::Instance().Show();
        TestEnv::Settle();
        Click(frmMenu1::Instance(), "cmdAbout");
        QVERIFY(About().IsLoaded());
        QWidget* w = About().Window();
        QCOMPARE(w->windowTitle(), QStringLiteral("About Glimmerword"));
        QVERIFY(!w->isMaximized());
        auto* title = About().Control<QLabel>(QStringLiteral("lblTitle"));
        QCOMPARE(title->text(), QStringLiteral("Glimmerword"));
        QCOMPARE(title->font().family(), QStringLiteral("Comic Sans MS"));
        QCOMPARE(title->font().pointSize(), 24);
        QVERIFY(title->font().bold());
        QCOMPARE(About().Control<QLabel>(QStringLiteral("lblVersion"))->text(), QStringLiteral("Version 1.0.9"));
        QCOMPARE(About().Control<QLabel>(QStringLiteral("lblDescription"))->text(),
                 QStringLiteral("Educational Software for children of all ages."));
        auto* link = About().Control<QLabel>(QStringLiteral("Label1"));
        QCOMPARE(link->text(), QStringLiteral(GW_MAKER_URL));
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(About().Control<QPushButton>(QStringLiteral("Command1"))->text(), QStringLiteral("&Sys Info"));
        QCOMPARE(About().Control<QPushButton>(QStringLiteral("cmdOK"))->text(), QStringLiteral("&OK"));
        QVERIFY(!About().Control<QObject>(QStringLiteral("ReSize1")));
        // The menu stays loaded and visible beneath it; asking again brings the same box forward.
        QVERIFY(frmMenu1::Instance().IsLoaded() && frmMenu1::Instance().Window()->isVisible());
        frmAbout* first = &About();
        Click(frmMenu1::Instance(), "cmdAbout");
        QCOMPARE(&About(), first);
        QVERIFY(env.Until([&] { return rt::Form::ActiveForm() == first; }));
        // "OK" closes it for good: the next showing starts anew.
        Click(About(), "cmdOK");
        // The box is released on unload, so no instance remains.
        QVERIFY(!frmAbout::Exists());
        QVERIFY(frmMenu1::Instance().IsLoaded());
        QCOMPARE(env.dialogs().Count(), 0);
    }

    // Each row stores one value in HKLM under kSysInfoKey, or none. Strings come back with or
    // without a trailing NUL, and REG_DWORD as decimal text. Other types return true and leave
    // KeyVal alone. Zero bytes raise errInvalidArgument. Data longer than ValueBufferSize, or a
    // missing value or key, return false and empty KeyVal.
    void getKeyValue_data() {
        QTest::addColumn<bool>("keyThere");
        QTest::addColumn<QString>("valueName");  // the name stored; the test reads "Value"
        QTest::addColumn<uint>("type");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("text");  // "(unchanged)": KeyVal keeps what it held
        QTest::addColumn<int>("error");
        const QByteArray path("/usr/bin/monitor");
        QTest::newRow("string counting its NUL") << true << "Value" << uint(REG_SZ) << path + '\0' << true << QString(path) << 0;
        QTest::newRow("string without a NUL") << true << "Value" << uint(REG_SZ) << path << true << QString(path) << 0;
        QTest::newRow("number 256") << true << "Value" << uint(REG_DWORD) << DwordValue(256).data << true << "256" << 0;
        QTest::newRow("number 0") << true << "Value" << uint(REG_DWORD) << DwordValue(0).data << true << "0" << 0;
        QTest::newRow("other type") << true << "Value" << uint(REG_BINARY) << QByteArray("ab") << true << "(unchanged)" << 0;
        QTest::newRow("zero bytes") << true << "Value" << uint(REG_SZ) << QByteArray() << false << "(unchanged)"
                                    << int(rt::errInvalidArgument);
        QTest::newRow("larger than the buffer")
            << true << "Value" << uint(REG_SZ) << QByteArray(frmAbout::ValueBufferSize + 1, 'x') << false << "" << 0;
        QTest::newRow("value missing") << true << "Other" << uint(REG_SZ) << path << false << "" << 0;
        QTest::newRow("key missing") << false << "Value" << uint(REG_SZ) << path << false << "" << 0;
    }
    void getKeyValue() {
        QFETCH(bool, keyThere);
        QFETCH(QString, valueName);
        QFETCH(uint, type);
        QFETCH(QByteArray, data);
        QFETCH(bool, result);
        QFETCH(QString, text);
        QFETCH(int, error);
        RegistryEnv env;
        if (keyThere) env.registry().SetValue(HKEY_LOCAL_MACHINE, kSysInfoKey, valueName, RegistryValue{type, data});
        // Starts on a marker, so a row can tell "left as it was" apart from "set to empty".
        QString keyVal = QStringLiteral("(unchanged)");
        int raised = 0;
        bool got = false;
        try {
            got = About().GetKeyValue(HKEY_LOCAL_MACHINE, kSysInfoKey, QStringLiteral("Value"), keyVal);
        } catch (const rt::RuntimeError& e) {
            raised = e.Number();
        }
        QCOMPARE(raised, error);
        QCOMPARE(got, result);
        QCOMPARE(keyVal, text);
    }

    // Rows differ in how the program may be found: a PATH value in the MSINFO key, or a folder in
    // the Location key that holds msinfo32.exe in either case, with or without a trailing
    // separator. A row that cannot start the program expects the kUnavailable prompt.
    void startSysInfo_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("started");
        QTest::newRow("PATH names the program") << "path" << true;
        QTest::newRow("PATH names nothing that starts") << "path to nothing" << false;
        QTest::newRow("PATH of zero bytes") << "empty path" << false;
        QTest::newRow("its folder holds MSINFO32.EXE") << "location" << true;
        QTest::newRow("its folder, ending in a separator, holds msinfo32.exe") << "location/" << true;
        QTest::newRow("its folder without it") << "location without program" << false;
        QTest::newRow("no keys") << "none" << false;
        QTest::newRow("a program installed after a click found none") << "installed later" << true;
    }
    void startSysInfo() {
        QFETCH(QString, setup);
        QFETCH(bool, started);
        RegistryEnv env;
        Registry& reg = env.registry();
        const QString tools = env.Path(QStringLiteral("tools"));
        if (setup == QLatin1String("path"))
            reg.SetValue(HKEY_LOCAL_MACHINE, kSysInfoKey, QStringLiteral("PATH"),
                         StringValue(env.MarkingProgram(QStringLiteral("tools/sysinfo"))));
        if (setup == QLatin1String("path to nothing"))
            reg.SetValue(HKEY_LOCAL_MACHINE, kSysInfoKey, QStringLiteral("PATH"), StringValue(tools + "/gone"));
        if (setup == QLatin1String("empty path"))
            reg.SetValue(HKEY_LOCAL_MACHINE, kSysInfoKey, QStringLiteral("PATH"), RegistryValue{REG_SZ, {}});
        if (setup.startsWith(QLatin1String("location"))) {
            if (setup == QLatin1String("location")) env.MarkingProgram(QStringLiteral("tools/MSINFO32.EXE"));
            if (setup == QLatin1String("location/")) env.MarkingProgram(QStringLiteral("tools/msinfo32.exe"));
            if (setup == QLatin1String("location without program")) env.WriteFile(QStringLiteral("tools/other"), "");
            reg.SetValue(HKEY_LOCAL_MACHINE, kLocationKey, QStringLiteral("MSINFO"),
                         StringValue(setup.endsWith(QLatin1Char('/')) ? tools + QLatin1Char('/') : tools));
        }
        // A registry read from Registry.ini, given tools as its folder list, replaces the empty
        // one. The first click finds nothing and prompts. Once hardinfo is put in tools, the next
        // click starts it, so the search is made again on each click.
        if (setup == QLatin1String("installed later")) {
            QDir().mkpath(tools);
            SetRegistry(Registry::FromFile(env.Path(QStringLiteral("Registry.ini")), {tools}));
            About().Show();
            Click(About(), "Command1");
            QCOMPARE(env.dialogs().Prompts(), QStringList{kUnavailable});
            env.dialogs().Clear();
            env.MarkingProgram(QStringLiteral("tools/hardinfo"));
        }
        About().Show();
        Click(About(), "Command1");
        if (started) {
            QVERIFY(env.ProgramRan());
            QCOMPARE(env.dialogs().Count(), 0);
        } else {
            QCOMPARE(env.dialogs().Prompts(), QStringList{kUnavailable});
            // The first box shown is OK only.
            QCOMPARE(env.dialogs().boxes.first().style, int(rt::vbOKOnly));
        }
        // The box stays loaded whether or not the program started.
        QVERIFY(About().IsLoaded());
    }

    // The opener set here stands in for the system's, and the form holds no Browser until the
    // first click. Each click opens a new window and the form keeps the newest. When no browser
    // starts, a box gives 429 and its description. OK drops the form's hold on the Browser.
    void linkOpensTheMakersSite() {
        RegistryEnv env;
        QList<QUrl> opened;
        bool browserThere = true;
        Browser::SetOpener([&](const QUrl& url) {
            if (browserThere) opened << url;
            return browserThere;
        });
        About().Show();
        auto* link = About().Control<QLabel>(QStringLiteral("Label1"));
        QVERIFY(!About().Browser);
        QTest::mouseClick(link, Qt::LeftButton);
        const std::shared_ptr<Browser> first = About().Browser;
        QVERIFY(first && first->Visible());
        // A second click opens a second window; the form keeps the second.
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(opened, (QList<QUrl>{QUrl(QStringLiteral(GW_MAKER_URL)), QUrl(QStringLiteral(GW_MAKER_URL))}));
        QVERIFY(About().Browser && About().Browser != first);
        QCOMPARE(env.dialogs().Count(), 0);
        // No browser on the machine: the error's number and description, and the box stays.
        browserThere = false;
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(env.dialogs().Prompts(),
                 QStringList{QStringLiteral("429 No web browser could be started to show " GW_MAKER_URL)});
        QCOMPARE(env.dialogs().boxes.first().style, int(rt::vbOKOnly));
        QVERIFY(About().IsLoaded());
        // Closing the box lets go of the browser, which stays open on its own.
        std::weak_ptr<Browser> last = About().Browser;
        Click(About(), "cmdOK");
        // Expired, because no shared_ptr to the last Browser remains once the box is closed.
        QVERIFY(last.expired());
    }
};

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
