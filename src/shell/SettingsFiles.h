#pragma once
// The two small files beside the program that the menu and the settings screen use:
//   Set     line 1 "Intro" or "No Intro", line 2 the list password in its stored form ("" for none);
//           ANSI text, each line ending in CR LF. The program never creates it.
//   Lintro  the introduction picked last, "1" or "0", without a line end.

#include <QString>
#include <QStringList>
#include <cstdint>

namespace SettingsFiles {

// The error a line read past the end of a file raises.
constexpr int32_t errInputPastEnd = 62;

// Every line of Set. A missing file raises error 53.
QStringList ReadSet();
// Line `index` (0-based) of what ReadSet gave; a line the file does not have raises error 62.
QString SetLine(const QStringList& lines, int index);
// Line 1 switches the introductions on only when it is exactly "Intro".
bool IntroLineIsOn(const QString& line1);

// Replaces the whole of Set with the two lines. Set must already exist (error 53 otherwise);
// a failed write leaves the old file whole.
void WriteSet(bool introOn, const QString& storedPassword);

// The stored form of a new password: "" stays "" (no password); anything else becomes a salted
// Argon2id hash ("$argon2id$..."), made with the interactive limits.
QString StorePassword(const QString& typed);
// Whether a line 2 is in the stored (hashed) form; any other non-empty line is a plain password
// written by an earlier installation.
bool IsStoredForm(const QString& stored);
// A typed password matches a hashed line when its hash with the line's salt is the line's hash,
// and a plain line when it is exactly the same text (case matters).
bool PasswordMatches(const QString& typed, const QString& stored);

// The number in the first line of Lintro. A missing file is created empty first, so it then
// raises error 62 like an empty one; a line that is not a number raises error 13.
int16_t ReadLintro();
// Replaces Lintro's contents with the number in decimal, without a line end.
void WriteLintro(int16_t number);

}  // namespace SettingsFiles
