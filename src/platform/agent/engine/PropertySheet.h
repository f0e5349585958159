#pragma once
// The characters' property sheet: word balloon on or off and its font size, spoken output on
// or off, speech rate. Every change applies and is saved at once.

#include "platform/agent/engine/Settings.h"
#include <QDialog>

class QCheckBox;
class QSpinBox;
class QSlider;
class QLabel;

namespace agent::engine {

class PropertySheet : public QDialog {
    Q_OBJECT
public:
    explicit PropertySheet(SettingsStore* store, QWidget* parent = nullptr);

private:
    void Apply();
    void Refresh();
    SettingsStore* store_;
    QCheckBox* balloon_;
    QSpinBox* fontSize_;
    QCheckBox* spoken_;
    QSlider* rate_;
    QLabel* rateText_;
    bool refreshing_ = false;
};

}  // namespace agent::engine
