#include "shell/basEnumerateFonts.h"
#include "runtime/Numeric.h"
#include "runtime/RuntimeError.h"

namespace basEnumerateFonts {

int16_t EnumFontCount = 0;
QVector<FontEntry> EnumFontList;

int16_t GetFontCount() { return EnumFontCount; }

QVector<FontEntry> GetFonts() {
    if (EnumFontCount <= 0) rt::Raise(rt::errSubscript);
    EnumFontList.resize(EnumFontCount);
    return EnumFontList;
}

int32_t EnumFontsProc(const platform::LogFontRecord& logFont, int32_t fontType) {
    try {
        // Grow on demand, 400 entries beyond the current count, keeping what is there.
        if (EnumFontList.size() <= EnumFontCount) EnumFontList.resize(EnumFontCount + 401);
        FontEntry& e = EnumFontList[EnumFontCount];
        e.LogFont = logFont;
        e.FontType = fontType;
        EnumFontCount = rt::AddInt16(EnumFontCount, 1);
        return EnumFontCount;
    } catch (const rt::RuntimeError&) {
        EnumFontCount = 0;
        return 0;
    }
}

void ResetForTests() {
    EnumFontCount = 0;
    EnumFontList.clear();
}

}  // namespace basEnumerateFonts
