#pragma once
#include "runtime/Form.h"
#include "runtime/RuntimeError.h"
#include "shell/ScreenInfo.h"
#include <memory>

// The start-up screen: shows the version and product name, measures the display and refuses one
// that is too small, then hands over to the main menu.
class frmSplash : public rt::FormOf<frmSplash> {
    Q_OBJECT
public:
    frmSplash();

    // The display measurement, created on its first use.
    ScreenInfo& DisplayInfo();
    int16_t CurrentMode = 0;
    QString CurrentModeText;

    static QString ProblemText(const rt::RuntimeError& error);
    static QString SizeRefusalText();
    static QString ColourRefusalText();
    static const char* const SmallScreenNote;

protected:
    QWidget* CreateWindow() override;
    void Form_Load() override;
    void Form_Activate() override;

private:
    void CheckDisplay(QString& text);
    void RefuseUndrawableDisplay();
    void FinishStartup();
    void Report(const rt::RuntimeError& error);

    std::unique_ptr<ScreenInfo> displayInfo_;
};
