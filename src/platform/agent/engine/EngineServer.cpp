/*
 * Builds the engine's server and its characters. The constructor fills the shared state (audio
 * factory, settings store, time scale and the common clock) that every character receives through
 * Create. The property sheet is made on its first show and kept behind a guarded pointer.
 */
#include "platform/agent/engine/EngineServer.h"
#include "platform/agent/engine/Desktop.h"
#include "platform/agent/engine/EngineCharacter.h"
#include "runtime/Paths.h"
#include "runtime/RuntimeError.h"
#include <QCoreApplication>
#include <QFileInfo>

namespace agent {

std::unique_ptr<AgentServer> CreateEngineServer(EngineOptions options) {
    return std::make_unique<engine::EngineServer>(std::move(options));
}

namespace engine {

EngineServer::EngineServer(EngineOptions options) : shared_(std::make_shared<EngineShared>()) {
    // With no factory in the options, audio goes to the device, so the shared factory is never
    // null.
    shared_->audio = options.audio ? std::move(options.audio) : AudioOutputFactory(&CreateDeviceAudioOutput);
    shared_->settings = std::make_unique<SettingsStore>(options.settingsFile);
    // A zero or negative scale falls back to 1.0; for example, 0 becomes 1.0 while 2.0 stays 2.0.
    shared_->timeScale = options.timeScale > 0 ? options.timeScale : 1.0;
    shared_->clock.start();
}

EngineServer::~EngineServer() {
    // The sheet is deleted only while an application object still exists; the guarded pointer
    // yields null if the sheet is already gone.
    if (QCoreApplication::instance()) delete sheet_.data();
}

void EngineServer::SetPropertySheetVisible(bool visible) {
    if (!visible) {
        if (sheet_) sheet_->hide();
        return;
    }
    // The sheet is created on the first show and reused after that; hiding never destroys it.
    if (!sheet_) sheet_ = new PropertySheet(shared_->settings.get());
    sheet_->show();
    if (PlatformShapesWindows()) {
        sheet_->raise();
        sheet_->activateWindow();
    }
}

bool EngineServer::PropertySheetVisible() const { return sheet_ && sheet_->isVisible(); }

std::shared_ptr<CharacterInstance> EngineServer::Create(const QString& id, const QString& file) {
    // A plain file name is found in the program folder, without regard to case.
    const QString path = QFileInfo(file).isAbsolute() ? file : rt::ProgramPath(file);
    QString why;
    CharacterDefPtr def = LoadCharacterFile(path, &why);
    // A failed load raises errAgentLoadFailed with the bare file name and the loader's reason; for
    // example, "/x/a.acs" is reported as "a.acs".
    if (!def)
        rt::Raise(errAgentLoadFailed, QStringLiteral("The character file %1 could not be loaded: %2").arg(QFileInfo(file).fileName(), why));
    // The last handle lets go from the event loop, never from inside the character's own code.
    return std::shared_ptr<EngineCharacter>(new EngineCharacter(id, def, shared_), [](EngineCharacter* c) { c->Retire(); });
}

}  // namespace engine
}  // namespace agent
