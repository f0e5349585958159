/*
 * Keeps one process-wide help service, a do-nothing one until SetHelp installs another; Help
 * returns the current one and SetHelp hands back the one it replaced.
 */
#include "platform/Help.h"

namespace platform {
namespace {

// Until a viewer is installed, help requests show nothing.
class NoHelp : public HelpService {
public:
    void DisplayTopic(const QString&, const QString&) override {}
    void CloseAll() override {}
    int OpenWindowCount() const override { return 0; }
};

std::unique_ptr<HelpService>& Holder() {
    static std::unique_ptr<HelpService> service = std::make_unique<NoHelp>();
    return service;
}

}  // namespace

HelpService& Help() { return *Holder(); }

std::unique_ptr<HelpService> SetHelp(std::unique_ptr<HelpService> service) {
    // A null argument puts the do-nothing service back, so Help never dereferences null.
    if (!service) service = std::make_unique<NoHelp>();
    std::swap(Holder(), service);
    return service;
}

}  // namespace platform
