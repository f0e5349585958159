/*
 * Measures the display once, in the constructor, through the platform display device, which is
 * opened for the measurement and closed again by a scope guard. The stored size, depth and refresh
 * rate are compared with each enumerated display mode to find the current one. That mode list also
 * backs the description text and the mode switch. Font answers come from the collection handed
 * back by basEnumerateFonts, read through FontList each time a font member is asked.
 */
#include "shell/ScreenInfo.h"
#include "runtime/AnsiText.h"
#include "runtime/Dialogs.h"
#include "runtime/Numeric.h"
#include "runtime/RuntimeError.h"
#include <cmath>

ScreenInfo::ScreenInfo() {
    platform::DisplayDevice& dc = platform::Display();
    // When the device cannot be opened, the members keep their initialisers: no modes, current
    // mode 0 and the empty font collection.
    if (!dc.Open()) return;  // the screen cannot be measured: everything stays 0 or empty
    // The guard closes the device on every way out of the constructor, including an error raised
    // by a checked conversion or by FindCurrentMode.
    struct Release {
        platform::DisplayDevice& dc;
        ~Release() { dc.Close(); }
    } release{dc};

    widthInPixels_ = rt::CheckedInt16(dc.ScreenWidth());
    heightInPixels_ = rt::CheckedInt16(dc.ScreenHeight());
    bitsPerPixel_ = rt::CheckedInt16(dc.BitsPerPixel());
    verticalRefresh_ = rt::CheckedInt16(dc.VerticalRefresh());
    // 1440 twips per inch divided by pixels per inch, so 96 gives 15 twips per pixel; a report of
    // 0 or less leaves the value at 0.
    const QVariant tx = GetTwipsPerPixel(dc.LogPixelsX());
    const QVariant ty = GetTwipsPerPixel(dc.LogPixelsY());
    twipsPerPixelX_ = tx.isValid() ? tx.toFloat() : 0.0f;
    twipsPerPixelY_ = ty.isValid() ? ty.toFloat() : 0.0f;
    fonts_ = basEnumerateFonts::DeferCollection();
    displayModes_ = EnumDisplayModes();
    // This must run after the four measurements and the mode list are stored, since it compares
    // against them; an empty list raises errSubscript out of the constructor.
    currentMode_ = FindCurrentMode();
}

QVariant ScreenInfo::GetTwipsPerPixel(int logPixels) {
    if (logPixels > 0) return QVariant(1440.0 / logPixels);
    return QVariant();
}

QVector<ScreenInfo::DisplayMode> ScreenInfo::EnumDisplayModes() {
    QVector<DisplayMode> list;
    DisplayMode mode;
    while (platform::Display().EnumDisplaySettings(modeCount_, &mode)) {
        // Grown on demand by 100 entries beyond the count.
        if (list.size() <= modeCount_) list.resize(modeCount_ + 101);
        list[modeCount_] = mode;
        ++modeCount_;
    }
    if (modeCount_ > 0) list.resize(modeCount_);
    return list;
}

int16_t ScreenInfo::FindCurrentMode() const {
    if (displayModes_.isEmpty()) rt::Raise(rt::errSubscript);
    for (int16_t i = 0; i < displayModes_.size(); i = rt::AddInt16(i, 1)) {
        const DisplayMode& m = displayModes_[i];
        if (m.PelsWidth == widthInPixels_ && m.PelsHeight == heightInPixels_ && m.BitsPerPel == bitsPerPixel_ &&
            m.DisplayFrequency == verticalRefresh_)
            return i;
    }
    // The result is -1 when no mode matches all four values.
    return -1;
}

int16_t ScreenInfo::DisplayModesCount() const { return rt::CheckedInt16(modeCount_); }

const ScreenInfo::DisplayMode& ScreenInfo::ModeAt(int index) const {
    if (index < 0 || index >= displayModes_.size()) rt::Raise(rt::errSubscript);
    return displayModes_[index];
}

QString ScreenInfo::DisplayModesText(int16_t index) const {
    try {
        const DisplayMode& m = ModeAt(index);
        QString text = QString::number(m.PelsWidth) + QStringLiteral(" by ") + QString::number(m.PelsHeight) +
                       QStringLiteral(" pixels, ");
        if (m.BitsPerPel == 32)
            text += QStringLiteral(" True Color, ");
        else
            text += QStringLiteral(" ") + QString::number(std::pow(2.0, m.BitsPerPel), 'f', 0) + QStringLiteral(" colors, ");
        text += QString::number(m.DisplayFrequency) + QStringLiteral("Hz");
        return text;
    } catch (const rt::RuntimeError& e) {
        // Only an index outside the list turns into empty text; any other runtime error is passed
        // on.
        if (e.Number() == rt::errSubscript) return QString();
        throw;
    }
}

QString ScreenInfo::TrimAtNull(const QString& text) {
    const int p = text.indexOf(QChar(0));
    if (p < 0) return text;
    return text.left(p);
}

int16_t ScreenInfo::FontCount() const { return basEnumerateFonts::Collected(fonts_).count; }

const QVector<basEnumerateFonts::FontEntry>& ScreenInfo::FontList() const { return basEnumerateFonts::Collected(fonts_).list; }

QString ScreenInfo::Fonts(int16_t index) const {
    const QVector<basEnumerateFonts::FontEntry>& fontList = FontList();
    if (index < 0 || index >= fontList.size()) return QString();
    const char* name = fontList[index].LogFont.FaceName;
    // The face name is read as a fixed 32-byte ANSI field and cut at its first NUL, so no padding
    // after the name reaches the caller.
    return TrimAtNull(rt::FromAnsi(QByteArray(name, 32)));
}

QVariant ScreenInfo::FontInfo(int16_t index, int32_t item) const {
    const QVector<basEnumerateFonts::FontEntry>& fontList = FontList();
    if (index < 0 || index >= fontList.size()) return QVariant();
    const platform::LogFontRecord& lf = fontList[index].LogFont;
    switch (item) {
    case 0: return QVariant(static_cast<int>(lf.Height));
    case 1: return QVariant(static_cast<int>(lf.Width));
    case 2: return QVariant(static_cast<int>(lf.Escapement));
    case 3: return QVariant(static_cast<int>(lf.Orientation));
    case 4: return QVariant(static_cast<int>(lf.Weight));
    case 5: return QVariant::fromValue<uchar>(lf.Italic);
    case 6: return QVariant::fromValue<uchar>(lf.Underline);
    case 7: return QVariant::fromValue<uchar>(lf.StrikeOut);
    case 8: return QVariant::fromValue<uchar>(lf.CharSet);
    case 9: return QVariant::fromValue<uchar>(lf.OutPrecision);
    case 10: return QVariant::fromValue<uchar>(lf.ClipPrecision);
    case 11: return QVariant::fromValue<uchar>(lf.Quality);
    case 12: return QVariant::fromValue<uchar>(lf.PitchAndFamily);
    case 13: return QVariant(Fonts(index));
    case 14: return QVariant(static_cast<int>(fontList[index].FontType));
    default: return QVariant();
    }
}

int32_t ScreenInfo::SetDisplayMode(int16_t& index) {
    // The record carries the five fields and the flags that say which of them are set.
    return platform::Display().ChangeDisplaySettings(ModeAt(index));
}

int32_t ScreenInfo::ChangeDisplayMode(int16_t& index) {
    const int32_t r = SetDisplayMode(index);
    // The code is returned whatever it is; only the restart code and the codes -5 to -1 show a
    // message.
    if (r == platform::DISP_CHANGE_RESTART)
        rt::MsgBox(QStringLiteral("The new display settings won't take effect until you restart Windows."),
                   rt::vbOKOnly + rt::vbInformation);
    else if (r >= -5 && r <= -1)
        rt::MsgBox(QStringLiteral("Unable to change to the selected mode."), rt::vbOKOnly);
    return r;
}
