#pragma once
#include "platform/DisplayDevice.h"
#include <QVector>
#include <cstdint>
#include <memory>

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

// A collection of the installed fonts made when it is first needed rather than when it is asked
// for. Collecting loads a font of every family, which costs more than all the rest of the display
// measurement, and the start-up screen never looks at the fonts. Deferred collections are made in
// the order they were asked for, each appending to the run's list as above, so each holds what an
// immediate enumeration would have given.
struct Collection {
    bool collected = false;
    int16_t count = 0;
    QVector<FontEntry> list;
};
// Queues a collection. With no font installed and none collected or queued it raises error 9 at
// once, as collecting would.
std::shared_ptr<Collection> DeferCollection();
// Makes every queued collection up to this one, in order, and returns it.
const Collection& Collected(const std::shared_ptr<Collection>& collection);

void ResetForTests();

}  // namespace basEnumerateFonts
