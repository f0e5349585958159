// Prints the CPU a handler uses while it waits 5 s on a pending character request.
// The wait sleeps on the event loop, so the figure should be well under 5% of one core.
#include "TestEnv.h"
#include "runtime/Form.h"
#include "shell/Common.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>

namespace {
double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec / 1e6;
}
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestEnv env;
    env.agents().SetMode(ScriptedAgentServer::Mode::Manual);
    auto control = std::make_shared<agent::AgentControl>();
    Common::AgentCtl = control;
    Common::LoadCharacters();
    Common::SpeechRequest = Common::Chars[0]->Speak(QStringLiteral("A long speech"));
    auto request = Common::SpeechRequest.shared();
    QTimer::singleShot(5000, [request] { request->SetStatus(agent::StatusComplete); });

    QElapsedTimer wall;
    wall.start();
    const double cpu0 = CpuSeconds();
    rt::Form::Run([] { Common::WaitForRequest(Common::SpeechRequest); });
    const double cpu = CpuSeconds() - cpu0;
    const double seconds = wall.elapsed() / 1000.0;
    std::printf("wait on a pending request: %.2f s wall, %.3f s CPU, %.2f%% of one core (target < 5%%)\n", seconds, cpu,
                100.0 * cpu / seconds);
    return 0;
}
