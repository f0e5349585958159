#pragma once
#include <QString>
#include <memory>

namespace platform {

// The help viewer: displays a topic of a compiled help file in a window that belongs to no
// screen, and closes every help window the program opened. A missing file or topic shows
// nothing and raises nothing.
class HelpService {
public:
    virtual ~HelpService() = default;
    virtual void DisplayTopic(const QString& helpFile, const QString& topic) = 0;
    virtual void CloseAll() = 0;
    virtual int OpenWindowCount() const = 0;
};

HelpService& Help();
std::unique_ptr<HelpService> SetHelp(std::unique_ptr<HelpService> service);

}  // namespace platform
