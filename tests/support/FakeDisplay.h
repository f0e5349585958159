/*
 * FakeDisplay answers each display query from public fields the test sets, and records each
 * ChangeDisplaySettings call it receives. WithDisplay installs such a display for a scope and
 * resets the font collection, so fonts are enumerated from the fake.
 */
#pragma once
#include "platform/DisplayDevice.h"
#include "shell/basEnumerateFonts.h"
#include <memory>
#include <QStringList>
#include <QVector>
#include <cstring>

// A display the test describes: current size, depth and refresh, the modes the driver offers,
// and font names.
class FakeDisplay : public platform::DisplayDevice {
public:
    // The mode list starts with exactly one mode, built from the same values as the current
    // settings.
    FakeDisplay(int w = 1024, int h = 768, int bpp = 32, int hz = 60) : width(w), height(h), bits(bpp), refresh(hz) {
        modes = {{bpp, w, h, 0, hz}};
        fonts = {QStringLiteral("DejaVu Sans"), QStringLiteral("Comic Neue")};
    }

    bool Open() override { return canOpen; }
    int ScreenWidth() override { return width; }
    int ScreenHeight() override { return height; }
    int BitsPerPixel() override { return bits; }
    int VerticalRefresh() override { return refresh; }
    int LogPixelsX() override { return dpi; }
    int LogPixelsY() override { return dpi; }
    // An out-of-range index returns false and leaves *mode untouched.
    bool EnumDisplaySettings(int index, platform::DisplayModeRecord* mode) override {
        if (index < 0 || index >= modes.size()) return false;
        *mode = modes[index];
        return true;
    }
    // Raw names go first, copying at most 32 bytes with no terminator added. Then come the fonts,
    // Latin-1 cut to 31 bytes with weight 400. A callback returning 0 stops the whole enumeration,
    // including the fonts loop.
    void EnumFonts(const std::function<int(const platform::LogFontRecord&, int32_t)>& callback) override {
        for (const QByteArray& raw : rawFaceNames) {
            platform::LogFontRecord rec;
            std::memcpy(rec.FaceName, raw.constData(), static_cast<size_t>(std::min<int>(raw.size(), 32)));
            if (callback(rec, 4) == 0) return;
        }
        for (const QString& f : fonts) {
            platform::LogFontRecord rec;
            rec.Weight = 400;
            const QByteArray name = f.toLatin1().left(31);
            std::memcpy(rec.FaceName, name.constData(), static_cast<size_t>(name.size()));
            if (callback(rec, 4) == 0) return;
        }
    }
    // Accepts any mode and returns whatever changeResult the test set.
    int32_t ChangeDisplaySettings(const platform::DisplayModeRecord& mode) override {
        lastChange = mode;
        ++changes;
        return changeResult;
    }
    bool CanDraw() override { return drawable; }

    int width, height, bits, refresh;
    int dpi = 96;
    bool canOpen = true;
    bool drawable = true;
    QVector<platform::DisplayModeRecord> modes;
    QStringList fonts;
    QVector<QByteArray> rawFaceNames;  // exact 32-byte face names, enumerated first
    int32_t changeResult = platform::DISP_CHANGE_SUCCESSFUL;
    platform::DisplayModeRecord lastChange;
    int changes = 0;
};

// Installs a fake display for one test, with a fresh font collection, and puts the old one back.
struct WithDisplay {
    // Takes ownership of d. The destructor restores the previous display, and the fake it gets
    // back is dropped and deleted then.
    explicit WithDisplay(FakeDisplay* d) {
        basEnumerateFonts::ResetForTests();
        previous = platform::SetDisplay(std::unique_ptr<platform::DisplayDevice>(d));
    }
    ~WithDisplay() { platform::SetDisplay(std::move(previous)); }
    std::unique_ptr<platform::DisplayDevice> previous;
};
