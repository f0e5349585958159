#pragma once
#include "platform/Help.h"
#include <QStringList>

// A help service that records what the screens ask of it.
class RecordingHelp : public platform::HelpService {
public:
    void DisplayTopic(const QString& helpFile, const QString& topic) override {
        files.append(helpFile);
        topics.append(topic);
    }
    void CloseAll() override { ++closeAlls; }
    int OpenWindowCount() const override { return 0; }
    QStringList files, topics;
    int closeAlls = 0;
};
