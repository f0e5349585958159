#pragma once
#include "platform/DisplayDevice.h"
#include "shell/basEnumerateFonts.h"
#include <QString>
#include <QVariant>
#include <QVector>
#include <cstdint>

// Measures the screen when created (size in pixels and twips, colour depth, refresh rate), lists
// every display mode the driver offers, finds the current one, lists the installed fonts, and can
// switch the display to one of the listed modes. The fonts are collected when a font member is
// first asked (see basEnumerateFonts::Collection), with the answers an immediate collection gives.
class ScreenInfo {
public:
    using DisplayMode = platform::DisplayModeRecord;

    ScreenInfo();  // failures of the measurement go to the creator

    int16_t BitsPerPixel() const { return bitsPerPixel_; }
    int16_t VerticalRefresh() const { return verticalRefresh_; }
    int16_t DisplayModesCount() const;
    int16_t FontCount() const;
    QString DisplayModesText(int16_t index) const;
    QVariant FontInfo(int16_t index, int32_t item) const;
    QString Fonts(int16_t index) const;
    float Height() const { return static_cast<float>(heightInPixels_) * twipsPerPixelY_; }
    float Width() const { return static_cast<float>(widthInPixels_) * twipsPerPixelX_; }
    int32_t HeightInPixels() const { return heightInPixels_; }
    int32_t WidthInPixels() const { return widthInPixels_; }
    float TwipsPerPixelX() const { return twipsPerPixelX_; }
    float TwipsPerPixelY() const { return twipsPerPixelY_; }
    int16_t CurrentDisplayMode() const { return currentMode_; }
    int32_t ChangeDisplayMode(int16_t& index);
    int32_t SetDisplayMode(int16_t& index);

    static QString TrimAtNull(const QString& text);

private:
    QVector<DisplayMode> EnumDisplayModes();
    static QVariant GetTwipsPerPixel(int logPixels);
    int16_t FindCurrentMode() const;
    const DisplayMode& ModeAt(int index) const;  // error 9 outside the list
    const QVector<basEnumerateFonts::FontEntry>& FontList() const;

    int32_t modeCount_ = 0;
    int16_t currentMode_ = 0;
    QVector<DisplayMode> displayModes_;
    // No font until the measurement queues a collection.
    std::shared_ptr<basEnumerateFonts::Collection> fonts_ =
        std::make_shared<basEnumerateFonts::Collection>(basEnumerateFonts::Collection{true, 0, {}});
    float twipsPerPixelX_ = 0;
    float twipsPerPixelY_ = 0;
    int16_t heightInPixels_ = 0;
    int16_t widthInPixels_ = 0;
    int16_t bitsPerPixel_ = 0;
    int16_t verticalRefresh_ = 0;
};
