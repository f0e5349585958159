#pragma once
// The characters' settings that the user changes in the property sheet. They are kept in the
// user's configuration folder, not in the program folder, and apply at once.

#include <QObject>
#include <QString>

namespace agent::engine {

struct AgentSettings {
    bool balloonOn = true;
    int balloonFontSize = 14;  // points: large enough for young readers
    bool spokenOutput = true;
    int speechRate = 100;      // percent of each character's own rate
    static constexpr int kMinFont = 8, kMaxFont = 24, kMinRate = 50, kMaxRate = 200;
    bool operator==(const AgentSettings& o) const {
        return balloonOn == o.balloonOn && balloonFontSize == o.balloonFontSize && spokenOutput == o.spokenOutput &&
               speechRate == o.speechRate;
    }
};

class SettingsStore : public QObject {
    Q_OBJECT
public:
    // file "" means the usual file in the user's configuration folder.
    explicit SettingsStore(QString file = QString());
    const AgentSettings& Get() const { return settings_; }
    // Changes, saves and announces the settings.
    void Set(const AgentSettings& settings);
    const QString& File() const { return file_; }
    static QString DefaultFile();

signals:
    void changed();

private:
    void Load();
    void Save() const;
    QString file_;
    AgentSettings settings_;
};

}  // namespace agent::engine
