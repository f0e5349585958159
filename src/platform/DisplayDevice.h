#pragma once
// The display as the screen-information class measures it: size, depth, refresh, the display
// modes the driver offers, the installed fonts, and switching modes. On X11 the modes come from
// XRandR; elsewhere the current QScreen mode is the only one. Tests install a fake device.

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

// The last five fields of the system's display-settings record.
struct DisplayModeRecord {
    int32_t BitsPerPel = 0;
    int32_t PelsWidth = 0;
    int32_t PelsHeight = 0;
    int32_t DisplayFlags = 0;
    int32_t DisplayFrequency = 0;
};

// A logical-font record: 60 bytes as the font enumeration reports it.
#pragma pack(push, 1)
struct LogFontRecord {
    int32_t Height = 0;
    int32_t Width = 0;
    int32_t Escapement = 0;
    int32_t Orientation = 0;
    int32_t Weight = 0;
    uint8_t Italic = 0;
    uint8_t Underline = 0;
    uint8_t StrikeOut = 0;
    uint8_t CharSet = 0;
    uint8_t OutPrecision = 0;
    uint8_t ClipPrecision = 0;
    uint8_t Quality = 0;
    uint8_t PitchAndFamily = 0;
    char FaceName[32] = {};
};
#pragma pack(pop)
static_assert(sizeof(LogFontRecord) == 60, "a logical-font record is 60 bytes");

// Results of a display change, as the system reports them.
enum : int32_t {
    DISP_CHANGE_SUCCESSFUL = 0,
    DISP_CHANGE_RESTART = 1,
    DISP_CHANGE_FAILED = -1,
    DISP_CHANGE_BADMODE = -2,
    DISP_CHANGE_NOTUPDATED = -3,
    DISP_CHANGE_BADFLAGS = -4,
    DISP_CHANGE_BADPARAM = -5,
};

class DisplayDevice {
public:
    virtual ~DisplayDevice() = default;
    // Opens the device context; false when the screen cannot be measured.
    virtual bool Open() = 0;
    virtual void Close() {}
    virtual int ScreenWidth() = 0;
    virtual int ScreenHeight() = 0;
    virtual int BitsPerPixel() = 0;
    virtual int VerticalRefresh() = 0;
    virtual int LogPixelsX() = 0;
    virtual int LogPixelsY() = 0;
    // The i-th display mode; false past the last one.
    virtual bool EnumDisplaySettings(int index, DisplayModeRecord* mode) = 0;
    // Calls back once per installed font (record and font type) until the callback returns 0.
    virtual void EnumFonts(const std::function<int(const LogFontRecord&, int32_t)>& callback) = 0;
    // Switches to the mode; returns one of the DISP_CHANGE values.
    virtual int32_t ChangeDisplaySettings(const DisplayModeRecord& mode) = 0;
    // True when the program's windows can be drawn at the display's current depth.
    virtual bool CanDraw() = 0;
};

DisplayDevice& Display();
std::unique_ptr<DisplayDevice> SetDisplay(std::unique_ptr<DisplayDevice> device);

// Twips per pixel of the current display across (horizontal) or down; 0 when the display cannot
// tell its pixels per inch. Each caller decides what to do then.
double TwipsPerPixel(bool horizontal);

// True when Qt can paint a window on the primary screen at its depth. Qt paints nothing on an
// 8-bit X visual: a window there stays blank and the program soon fails.
bool QtCanDrawOnScreen();

// Font records from the font database, shared by every device that has no font source of its own.
void EnumerateSystemFonts(const std::function<int(const LogFontRecord&, int32_t)>& callback);

}  // namespace platform
