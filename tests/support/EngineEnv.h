/*
 * Runs the real character engine inside a TestEnv. The constructor writes the test's own character
 * (a drawing and a character file) into the program folder, then installs an EngineServer in place
 * of the scripted server TestEnv installed, and only then creates the AgentControl, so the control
 * talks to the engine. TesterAcs builds the character file as JSON text, with every animation
 * rotating the arm out and back over its exact duration. WaitFinal and TestEnv::Until pump the
 * event loop while the engine works.
 */
#pragma once
// The real character engine for tests: a fresh program folder with a small character of the
// tests' own ("Tester", every animation short and exact) beside the shipped ones, a private
// settings file, and audio where the test wants it (a null sink unless it says otherwise).

#include "TestEnv.h"
#include "platform/agent/Engine.h"
#include "platform/agent/engine/AudioOutput.h"
#include "platform/agent/engine/CharacterFile.h"
#include "platform/agent/engine/EngineCharacter.h"
#include "platform/agent/engine/EngineServer.h"
#include <QTemporaryDir>

namespace enginetest {

using namespace agent;

inline const char* kTesterSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" width="64" height="64" viewBox="0 0 64 64">
<g id="body"><rect x="16" y="12" width="32" height="48" rx="6" fill="#4dabf7" stroke="#1864ab"/></g>
<g id="arm"><rect x="44" y="24" width="6" height="22" fill="#1864ab"/></g>
<g id="mouth_closed"><rect x="26" y="40" width="12" height="2" fill="#222"/></g>
<g id="mouth_open"><ellipse cx="32" cy="42" rx="6" ry="4" fill="#222"/></g>
<g id="eyes_open"><circle cx="26" cy="26" r="3" fill="#fff"/><circle cx="38" cy="26" r="3" fill="#fff"/></g>
<g id="eyes_closed"><rect x="23" y="26" width="18" height="1.5" fill="#222"/></g>
</svg>)";

inline QByteArray TesterAcs() {
    // Every animation lasts 'ms'; moves and gestures exist in all four directions.
    QByteArray anims;
    // Appends one animation object with a single arm rotation keyed at 0, ms/2 and ms. The angle
    // at the midpoint is 10 + (length of the text so far % 150), so it stays between 10 and 159.
    // The first call sees an empty list and gets 10. For Show at 120 ms the keys are [0,0],
    // [60,angle], [120,0].
    auto add = [&](const char* name, int ms, bool loop = false) {
        if (!anims.isEmpty()) anims += ",";
        anims += QByteArray("{\"name\": \"") + name + "\", \"duration\": " + QByteArray::number(ms) + (loop ? ", \"loop\": true" : "") +
                 ", \"tracks\": [{\"part\": \"arm\", \"channel\": \"rotate\", \"keys\": [[0, 0], [" + QByteArray::number(ms / 2) +
                 ", " + QByteArray::number(10 + anims.size() % 150) + "], [" + QByteArray::number(ms) + ", 0]]}]}";
    };
    add("Idle", 1000, true);
    add("Speaking", 400, true);
    add("Show", 120);
    add("Hide", 120);
    add("Wave", 150);
    add("Long", 2000);
    add("Moving", 200, true);
    // Eight more animations: GestureLeft/Right/Up/Down at 300 ms each, and
    // MovingLeft/Right/Up/Down looping at 200 ms.
    for (const char* d : {"Left", "Right", "Up", "Down"}) {
        add(QByteArray("Gesture").append(d).constData(), 300);
        add(QByteArray("Moving").append(d).constData(), 200, true);
    }
    // The part and variant ids name the groups in kTesterSvg. Speech maps mouth levels to the
    // closed and open variants. Blink closes the eyes for 100 ms every 300 to 600 ms.
    return QByteArray(R"({"format": "Glimmerword character", "version": 1, "name": "Tester", "width": 64, "height": 64,
 "drawing": "Tester.svg", "voice": {"name": "en", "rate": 300}, "balloonAnchor": [32, 8], "home": [0.2, 0.2],
 "parts": [{"id": "body", "pivot": [32, 60]}, {"id": "arm", "parent": "body", "pivot": [47, 24]},
           {"id": "mouth", "parent": "body", "default": "closed", "variants": {"closed": "mouth_closed", "open": "mouth_open"}},
           {"id": "eyes", "parent": "body", "default": "open", "variants": {"open": "eyes_open", "closed": "eyes_closed"}}],
 "speech": {"mouth": "mouth", "levels": ["closed", "open"]},
 "blink": {"part": "eyes", "variant": "closed", "every": [300, 600], "duration": 100},
 "animations": [)") + anims + "]}";
}

// The engine with the test's character beside the shipped ones, audio to a null sink.
struct EngineEnv {
    // Members are built in this order, so the TestEnv and its program folder exist before the
    // engine. They are destroyed in reverse: the control goes first, and env last, whose
    // destructor uninstalls the agent server.
    TestEnv env;
    QTemporaryDir config;
    engine::EngineServer* server = nullptr;
    AgentControlRef control;

    // The character files are written before the server is made, so they are already there when it
    // starts. The settings file lives in this object's own temporary folder, so each EngineEnv
    // starts with fresh settings. Install takes ownership; `server` is only a raw pointer to it.
    explicit EngineEnv(engine::AudioOutputFactory audio = [] { return engine::CreateNullAudioOutput(4.0); }, double timeScale = 1.0) {
        env.WriteFile(QStringLiteral("Tester.svg"), kTesterSvg);
        env.WriteFile(QStringLiteral("Tester.acs"), TesterAcs());
        EngineOptions o;
        o.audio = std::move(audio);
        o.settingsFile = config.filePath(QStringLiteral("Characters.ini"));
        o.timeScale = timeScale;
        auto s = std::make_unique<engine::EngineServer>(std::move(o));
        server = s.get();
        AgentServer::Install(std::move(s));
        control = std::make_shared<AgentControl>();
    }
    CharacterRef Load(const QString& id = QStringLiteral("Tester"), const QString& file = QStringLiteral("Tester.acs")) {
        control->Characters().Load(id, file);
        return control->Characters().Item(id);
    }
    // Parses the file directly, bypassing the engine. It returns null with a warning when the file
    // does not load.
    engine::CharacterDefPtr TesterDefinition() const {
        QString why;
        auto def = engine::LoadCharacterFile(env.Path(QStringLiteral("Tester.acs")), &why);
        if (!def) qWarning("%s", qPrintable(why));
        return def;
    }
    // Null when the character's instance is not an engine character.
    static engine::EngineCharacter* Engine(const CharacterRef& c) { return dynamic_cast<engine::EngineCharacter*>(c->Instance().get()); }
    // Reads the whole settings value, changes one field and writes it all back, so the other
    // settings keep their values.
    void SetSpoken(bool on) {
        auto s = server->Settings().Get();
        s.spokenOutput = on;
        server->Settings().Set(s);
    }
};

// Returns false if r is not final within ms milliseconds.
inline bool WaitFinal(const RequestPtr& r, int ms = 8000) {
    return TestEnv::Until([&] { return r->IsFinal(); }, ms);
}

}  // namespace enginetest
