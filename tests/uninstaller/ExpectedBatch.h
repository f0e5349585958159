/*
 * Spells out, with CR LF line ends, the clean-up batch file the uninstaller must write: one pass
 * of deletions, repeated once while vb40032.dll is still there, then its own deletion.
 */
#pragma once
#include <QString>

// The clean-up batch file as it must read, written out independently of the code that writes it.
inline QString ExpectedPass(const QString& a, const QString& f, const QString& f0, bool libraryLines) {
    // Each of the twenty Dir lines is one pause before the first deletion.
    QString text = QStringLiteral("Dir\r\n").repeated(20) + QStringLiteral("del \"") + a + QStringLiteral("/zerirore.exe\"\r\n");
    if (libraryLines)
        text += QStringLiteral("del \"") + f + QStringLiteral("vb40032.dll\"\r\ndel \"") + f + QStringLiteral("olepro32.dll\"\r\n");
    return text + QStringLiteral("RMDIR \"") + f0 + QStringLiteral("\"\r\n");
}

inline QString ExpectedBatch(const QString& a, const QString& f, const QString& f0, bool libraryLines) {
    const QString pass = ExpectedPass(a, f, f0, libraryLines);
    return pass + QStringLiteral("IF NOT EXIST \"") + f + QStringLiteral("vb40032.dll\" GOTO :Comp\r\n") + pass +
           QStringLiteral(":Comp\r\ndel \"") + a + QStringLiteral("/zerirore.bat\"\r\n");
}
