#pragma once
#include "platform/DisplayDevice.h"
#include <QVector>
#include <cstdint>

// Collects the installed fonts: the font enumeration calls EnumFontsProc once per font.
// The count and the list live for the whole run and are never reset, so a second enumeration
// appends to the first.
namespace basEnumerateFonts {

// A font record as collected: the 60-byte logical font and the font type.
struct FontEntry {
    platform::LogFontRecord LogFont;
    int32_t FontType = 0;
};

extern int16_t EnumFontCount;
extern QVector<FontEntry> EnumFontList;

int16_t GetFontCount();
// The list cut to EnumFontCount entries; with no font collected it raises error 9.
QVector<FontEntry> GetFonts();
// Non-zero to go on.
int32_t EnumFontsProc(const platform::LogFontRecord& logFont, int32_t fontType);

void ResetForTests();

}  // namespace basEnumerateFonts
