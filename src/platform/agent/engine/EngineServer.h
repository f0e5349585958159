/*
 * Server that creates engine characters and owns the state they share, and shows or hides the
 * settings property sheet.
 */
#pragma once
#include "platform/agent/Engine.h"
#include "platform/agent/engine/EngineShared.h"
#include "platform/agent/engine/PropertySheet.h"
#include <QPointer>

namespace agent::engine {

class EngineServer : public AgentServer {
public:
    explicit EngineServer(EngineOptions options);
    ~EngineServer() override;

    void SetPropertySheetVisible(bool visible) override;
    bool PropertySheetVisible() const override;

    SettingsStore& Settings() { return *shared_->settings; }
    PropertySheet* Sheet() const { return sheet_.data(); }

protected:
    std::shared_ptr<CharacterInstance> Create(const QString& id, const QString& file) override;

private:
    std::shared_ptr<EngineShared> shared_;
    // Turns null when the sheet is deleted, so Sheet and PropertySheetVisible never see a dangling
    // pointer.
    QPointer<PropertySheet> sheet_;
};

}  // namespace agent::engine
