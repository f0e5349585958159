/*
 * Builds the character settings dialog and keeps its widgets and the SettingsStore in step in both
 * directions. Refresh copies the stored settings into the widgets; any widget change calls Apply,
 * which rebuilds a full AgentSettings from all widgets and hands it to the store. The store's
 * changed signal calls Refresh again, so a change made elsewhere, or Restore Defaults, shows up
 * here. The refreshing_ flag stops the widget signals that Refresh itself fires from being treated
 * as user edits.
 */
#include "platform/agent/engine/PropertySheet.h"
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace agent::engine {

PropertySheet::PropertySheet(SettingsStore* store, QWidget* parent) : QDialog(parent), store_(store) {
    setObjectName(QStringLiteral("CharacterPropertySheet"));
    setWindowTitle(QStringLiteral("Character Properties"));

    auto* balloonBox = new QGroupBox(QStringLiteral("Word balloon"), this);
    balloon_ = new QCheckBox(QStringLiteral("&Display the word balloon"), balloonBox);
    balloon_->setObjectName(QStringLiteral("chkBalloon"));
    fontSize_ = new QSpinBox(balloonBox);
    fontSize_->setObjectName(QStringLiteral("spnFontSize"));
    // Uses the same limits the store clamps to, so the spin box cannot offer a value the store
    // would alter.
    fontSize_->setRange(AgentSettings::kMinFont, AgentSettings::kMaxFont);
    fontSize_->setSuffix(QStringLiteral(" pt"));
    auto* balloonForm = new QFormLayout(balloonBox);
    balloonForm->addRow(balloon_);
    balloonForm->addRow(QStringLiteral("&Font size:"), fontSize_);

    auto* speechBox = new QGroupBox(QStringLiteral("Speech"), this);
    spoken_ = new QCheckBox(QStringLiteral("&Spoken output"), speechBox);
    spoken_->setObjectName(QStringLiteral("chkSpoken"));
    rate_ = new QSlider(Qt::Horizontal, speechBox);
    rate_->setObjectName(QStringLiteral("sldRate"));
    rate_->setRange(AgentSettings::kMinRate, AgentSettings::kMaxRate);
    // Arrow keys move the rate by 5 percent and Page Up/Down by 25, which matches the tick marks.
    rate_->setSingleStep(5);
    rate_->setPageStep(25);
    rate_->setTickInterval(25);
    rate_->setTickPosition(QSlider::TicksBelow);
    rateText_ = new QLabel(speechBox);
    // Reserves the width of the widest text, "200%", plus 8 pixels, so the row does not reflow as
    // the percentage changes.
    rateText_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("200%")) + 8);
    auto* rateRow = new QHBoxLayout;
    rateRow->addWidget(new QLabel(QStringLiteral("Slow"), speechBox));
    rateRow->addWidget(rate_, 1);
    rateRow->addWidget(new QLabel(QStringLiteral("Fast"), speechBox));
    rateRow->addWidget(rateText_);
    auto* speechForm = new QFormLayout(speechBox);
    speechForm->addRow(spoken_);
    auto* rateLabel = new QLabel(QStringLiteral("Speech &rate:"), speechBox);
    rateLabel->setBuddy(rate_);  // so the mnemonic reaches the slider and is not shown as "&"
    speechForm->addRow(rateLabel, rateRow);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close | QDialogButtonBox::RestoreDefaults, this);
    // Close only hides the dialog; the dialog object and its widgets stay alive for the next
    // showing.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
    // Stores a default-constructed AgentSettings. If anything differed, the store emits changed
    // and Refresh moves the widgets back.
    connect(buttons->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this, [this] { store_->Set(AgentSettings()); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(balloonBox);
    layout->addWidget(speechBox);
    layout->addWidget(buttons);

    // This runs before the change signals are connected, so filling the widgets at startup does
    // not write to the store.
    Refresh();
    connect(balloon_, &QCheckBox::toggled, this, &PropertySheet::Apply);
    connect(fontSize_, qOverload<int>(&QSpinBox::valueChanged), this, &PropertySheet::Apply);
    connect(spoken_, &QCheckBox::toggled, this, &PropertySheet::Apply);
    // Fires for every step while dragging, so each distinct rate is saved as it passes.
    connect(rate_, &QSlider::valueChanged, this, &PropertySheet::Apply);
    connect(store_, &SettingsStore::changed, this, &PropertySheet::Refresh);
}

void PropertySheet::Refresh() {
    // setChecked and setValue below emit the very signals Apply listens to. Apply returns early
    // while this is set.
    refreshing_ = true;
    const AgentSettings& s = store_->Get();
    balloon_->setChecked(s.balloonOn);
    fontSize_->setValue(s.balloonFontSize);
    // The font size is only editable while the balloon is on.
    fontSize_->setEnabled(s.balloonOn);
    spoken_->setChecked(s.spokenOutput);
    rate_->setValue(s.speechRate);
    rateText_->setText(QStringLiteral("%1%").arg(s.speechRate));
    refreshing_ = false;
}

// Builds the settings from every widget, not just the one that changed, so one edit cannot lose
// another.
void PropertySheet::Apply() {
    if (refreshing_) return;
    AgentSettings s;
    s.balloonOn = balloon_->isChecked();
    s.balloonFontSize = fontSize_->value();
    s.spokenOutput = spoken_->isChecked();
    s.speechRate = rate_->value();
    store_->Set(s);
    // Set emits no signal when the clamped result equals what is stored. This direct Refresh still
    // re-syncs the widgets and the rate label in that case.
    Refresh();
}

}  // namespace agent::engine
