// The registry file: made at first use with the system-information program found then, read
// back with every value's type and bytes as written, and found without regard to case.
#include "platform/Registry.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;

namespace {

const QString kSysInfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");

QString MakeProgram(const QString& folder, const QString& name) {
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name;
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("#!/bin/sh\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

}  // namespace

class TestRegistry : public QObject {
    Q_OBJECT
private slots:
    void firstUseRecordsTheSystemInformationProgram_data() {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("recorded");
        QTest::newRow("none") << QStringList() << "";
        QTest::newRow("a GNOME system monitor") << QStringList{"gnome-system-monitor"} << "gnome-system-monitor";
        QTest::newRow("a KDE one and an information program")
            << QStringList{"plasma-systemmonitor", "kinfocenter"} << "kinfocenter";
    }
    void firstUseRecordsTheSystemInformationProgram() {
        QFETCH(QStringList, installed);
        QFETCH(QString, recorded);
        QTemporaryDir dir;
        const QString bin = dir.filePath(QStringLiteral("bin"));
        QDir().mkpath(bin);
        for (const QString& p : installed) MakeProgram(bin, p);
        const QString file = dir.filePath(QStringLiteral("config/Glimmerword/Registry.ini"));

        std::unique_ptr<Registry> reg = Registry::FromFile(file, {bin});
        QVERIFY(QFile::exists(file));
        const auto path = reg->Value(HKEY_LOCAL_MACHINE, kSysInfoKey, QStringLiteral("PATH"));
        QCOMPARE(reg->KeyExists(HKEY_LOCAL_MACHINE, kSysInfoKey), !recorded.isEmpty());
        if (!recorded.isEmpty()) QCOMPARE(*path, StringValue(bin + QLatin1Char('/') + recorded));

        // The file is what later runs read; they look for no program again by themselves.
        MakeProgram(bin, QStringLiteral("hardinfo"));
        std::unique_ptr<Registry> again = Registry::FromFile(file, {bin});
        QCOMPARE(again->ToText(), reg->ToText());
        // Asked to look again, a registry that records a program that starts keeps it; one that
        // records none finds the program installed since, and keeps it in the file.
        again->LookAgainForSystemInformation();
        const QString expected = bin + QLatin1Char('/') + (recorded.isEmpty() ? QStringLiteral("hardinfo") : recorded);
        QCOMPARE(*again->Value(HKEY_LOCAL_MACHINE, kSysInfoKey, QStringLiteral("PATH")), StringValue(expected));
        QCOMPARE(*Registry::FromFile(file, {bin})->Value(HKEY_LOCAL_MACHINE, kSysInfoKey, QStringLiteral("PATH")),
                 StringValue(expected));
        // A recorded program that was removed is replaced by one still there.
        if (!recorded.isEmpty()) {
            QFile::remove(expected);
            again->LookAgainForSystemInformation();
            QCOMPARE(*again->Value(HKEY_LOCAL_MACHINE, kSysInfoKey, QStringLiteral("PATH")),
                     StringValue(bin + QStringLiteral("/hardinfo")));
        }
        // A registry of a test, in memory, is left as it is.
        Registry memory;
        memory.LookAgainForSystemInformation();
        QVERIFY(!memory.KeyExists(HKEY_LOCAL_MACHINE, kSysInfoKey));
    }

    void valuesKeepTheirTypeAndBytes() {
        Registry reg;
        const QString key = QStringLiteral("SOFTWARE\\Test \"quoted\" key");
        const QList<QPair<QString, RegistryValue>> values = {
            {QStringLiteral("Text"), StringValue(QStringLiteral("C:\\Program Files\\\"x\" \u00e9"))},
            {QStringLiteral("NoNul"), RegistryValue{REG_SZ, QByteArray("abc")}},
            {QStringLiteral("Number"), DwordValue(256)},
            {QStringLiteral("Empty"), RegistryValue{REG_SZ, QByteArray()}},
            {QStringLiteral("Binary"), RegistryValue{REG_BINARY, QByteArray("\x00\xff\x10", 3)}},
            {QString(), StringValue(QStringLiteral("default"))},
        };
        for (const auto& [name, value] : values) reg.SetValue(HKEY_LOCAL_MACHINE, key, name, value);
        QTemporaryDir dir;
        std::unique_ptr<Registry> back = Registry::FromText(reg.ToText());
        for (const auto& [name, value] : values) QCOMPARE(*back->Value(HKEY_LOCAL_MACHINE, key, name), value);
        // Keys and names in any case; a parent key exists; other roots and missing names do not.
        QCOMPARE(*back->Value(HKEY_LOCAL_MACHINE, key.toUpper(), QStringLiteral("number")), DwordValue(256));
        QVERIFY(back->KeyExists(HKEY_LOCAL_MACHINE, QStringLiteral("software")));
        QVERIFY(!back->KeyExists(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Test")));
        QVERIFY(!back->KeyExists(static_cast<int32_t>(0x80000001u), key));
        QVERIFY(!back->Value(HKEY_LOCAL_MACHINE, key, QStringLiteral("Missing")));
        // The readable forms.
        const QByteArray text = reg.ToText();
        QVERIFY(text.contains("\"Number\"=dword:00000100"));
        QVERIFY(text.contains("\"NoNul\"=hex(1):61,62,63"));
        QVERIFY(text.contains("\"Empty\"=hex(1):\r\n"));
        QVERIFY(text.contains("@=\"default\""));
    }
};

QTEST_MAIN(TestRegistry)
#include "tst_registry.moc"
