/*
 * Reads and rewrites the two settings files beside the program, Set and Lintro, and turns
 * passwords into and out of Set's stored form. Password hashing goes through libsodium, which is
 * started on first use. File access goes through the runtime's path and file helpers, and every
 * failure comes back as a numbered runtime error rather than a return code.
 */
#include "shell/SettingsFiles.h"
#include "runtime/AnsiText.h"
#include "runtime/Numeric.h"
#include "runtime/Paths.h"
#include "runtime/RuntimeError.h"
#include <QFile>
#include <QFileInfo>
#include <sodium.h>

namespace SettingsFiles {
namespace {

constexpr int32_t errOutOfMemory = 7;

QString SetPath() { return rt::ProgramPath(QStringLiteral("Set")); }
QString LintroPath() { return rt::ProgramPath(QStringLiteral("Lintro")); }

void EnsureSodium() {
    // A function-local static, so sodium_init runs only on the first call; a failed start is
    // remembered and every later call raises again.
    static const bool ready = sodium_init() >= 0;
    if (!ready) rt::Raise(errOutOfMemory, QStringLiteral("The password library could not be started"));
}

[[noreturn]] void RaisePastEnd(const QString& path) {
    rt::Raise(errInputPastEnd, QStringLiteral("Input past end of file"), path);
}

}  // namespace

QStringList ReadSet() { return rt::ReadLines(SetPath()); }

QString SetLine(const QStringList& lines, int index) {
    // RaisePastEnd never returns, so at() below only ever sees an index inside the list.
    if (index < 0 || index >= lines.size()) RaisePastEnd(SetPath());
    return lines.at(index);
}

bool IntroLineIsOn(const QString& line1) { return line1 == QLatin1String("Intro"); }

void WriteSet(bool introOn, const QString& storedPassword) {
    const QString path = SetPath();
    if (!QFileInfo::exists(path)) rt::Raise(rt::errFileNotFound, QString(), path);
    const QString line1 = introOn ? QStringLiteral("Intro") : QStringLiteral("No Intro");
    rt::WriteWholeFile(path, rt::JoinLines({line1, storedPassword}));
}

QString StorePassword(const QString& typed) {
    if (typed.isEmpty()) return QString();
    EnsureSodium();
    const QByteArray bytes = typed.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // Writes a NUL-terminated text hash, with its salt and limits included, into out; a non-zero
    // result means the hash could not be made.
    if (crypto_pwhash_str(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        rt::Raise(errOutOfMemory, QStringLiteral("Not enough memory to store the password"));
    return QString::fromLatin1(out);
}

bool IsStoredForm(const QString& stored) { return stored.startsWith(QLatin1String("$argon2id$")); }

bool PasswordMatches(const QString& typed, const QString& stored) {
    // A line that is not hashed is compared as text, so an empty typed string matches an empty
    // line.
    if (!IsStoredForm(stored)) return typed == stored;
    EnsureSodium();
    const QByteArray hash = stored.toLatin1();
    const QByteArray bytes = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), bytes.constData(),
                                    static_cast<unsigned long long>(bytes.size())) == 0;
}

int16_t ReadLintro() {
    const QString path = LintroPath();
    if (!QFileInfo::exists(path)) {
        QFile create(path);
        if (!create.open(QIODevice::WriteOnly)) rt::Raise(rt::errPathFileAccess, QString(), path);
    }
    const QStringList lines = rt::ReadLines(path);
    if (lines.isEmpty()) RaisePastEnd(path);
    // Only the first line is read; its text goes through ValStrict and then CInt to give the
    // 16-bit result.
    return rt::CInt(rt::ValStrict(lines.first()));
}

void WriteLintro(int16_t number) { rt::WriteWholeFile(LintroPath(), QByteArray::number(number)); }

}  // namespace SettingsFiles
