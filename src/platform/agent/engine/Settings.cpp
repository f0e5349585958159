/*
 * Loads, clamps, saves and announces the character settings kept in one INI file, under a
 * "Characters" group. The constructor loads once. After that, Set is the only way in: it clamps,
 * skips settings that have not changed, writes the whole set and emits changed.
 */
#include "platform/agent/engine/Settings.h"
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>

namespace agent::engine {

QString SettingsStore::DefaultFile() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // Used only when Qt reports no writable config location.
    if (folder.isEmpty()) folder = QDir::homePath() + QStringLiteral("/.config/Glimmerword");
    return folder + QStringLiteral("/Characters.ini");
}

// An empty name picks DefaultFile. Load runs at once, so Get is valid straight after construction.
SettingsStore::SettingsStore(QString file) : file_(file.isEmpty() ? DefaultFile() : std::move(file)) { Load(); }

void SettingsStore::Load() {
    QSettings s(file_, QSettings::IniFormat);
    s.beginGroup(QStringLiteral("Characters"));
    // Missing keys take the defaults of a fresh AgentSettings. Out-of-range numbers from the file
    // are clamped, for example SpeechRate=400 reads as 200.
    AgentSettings d;
    settings_.balloonOn = s.value(QStringLiteral("BalloonOn"), d.balloonOn).toBool();
    settings_.balloonFontSize =
        std::clamp(s.value(QStringLiteral("BalloonFontSize"), d.balloonFontSize).toInt(), AgentSettings::kMinFont, AgentSettings::kMaxFont);
    settings_.spokenOutput = s.value(QStringLiteral("SpokenOutput"), d.spokenOutput).toBool();
    settings_.speechRate =
        std::clamp(s.value(QStringLiteral("SpeechRate"), d.speechRate).toInt(), AgentSettings::kMinRate, AgentSettings::kMaxRate);
}

void SettingsStore::Save() const {
    // Creates the folder first, since QSettings would not be able to write into a missing
    // directory.
    QDir().mkpath(QFileInfo(file_).absolutePath());
    QSettings s(file_, QSettings::IniFormat);
    s.beginGroup(QStringLiteral("Characters"));
    s.setValue(QStringLiteral("BalloonOn"), settings_.balloonOn);
    s.setValue(QStringLiteral("BalloonFontSize"), settings_.balloonFontSize);
    s.setValue(QStringLiteral("SpokenOutput"), settings_.spokenOutput);
    s.setValue(QStringLiteral("SpeechRate"), settings_.speechRate);
    s.endGroup();
    // Flushes to disk now rather than when the QSettings object is destroyed.
    s.sync();
}

void SettingsStore::Set(const AgentSettings& settings) {
    AgentSettings clamped = settings;
    clamped.balloonFontSize = std::clamp(clamped.balloonFontSize, AgentSettings::kMinFont, AgentSettings::kMaxFont);
    clamped.speechRate = std::clamp(clamped.speechRate, AgentSettings::kMinRate, AgentSettings::kMaxRate);
    // The comparison uses the clamped values. Asking for font 30 while 24 is stored clamps to 24,
    // so nothing is written or emitted.
    if (clamped == settings_) return;
    settings_ = clamped;
    Save();
    emit changed();
}

}  // namespace agent::engine
