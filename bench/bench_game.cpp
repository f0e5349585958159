// How quickly the game answers a click on "GO!": the time from the click to the first thing a
// character is asked to do (target: under 50 ms), with the scripted character server.
#include "TestEnv.h"
#include "game/frmSpell1.h"
#include "shell/Common.h"
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <cstdio>

namespace {

// One clock for the whole run; both the click and the first action are read from it in
// nanoseconds, so their difference is the delay.
QElapsedTimer g_clock;
qint64 g_firstAction = -1;

// Keeps only the first action after a reset: main sets g_firstAction to -1 before each click, and
// later actions of the same click leave it unchanged. If a right answer makes the game call Play
// and then Speak, only the Play's moment counts.
void Noted() {
    if (g_firstAction < 0) g_firstAction = g_clock.nsecsElapsed();
}

// A scripted character that notes the moment of its first action.
class TimedCharacter : public agent::CharacterInstance {
public:
    explicit TimedCharacter(std::shared_ptr<agent::CharacterInstance> inner) : inner_(std::move(inner)) {}
    QString Id() const override { return inner_->Id(); }
    // The comma operator runs Noted before the inner call, so the moment is taken before the
    // scripted character does any work. Only Show, Hide, Play, Speak, MoveTo and GestureAt count
    // as actions; the other overrides pass straight through.
    agent::RequestPtr Show(bool fast) override { return Noted(), inner_->Show(fast); }
    agent::RequestPtr Hide(bool fast) override { return Noted(), inner_->Hide(fast); }
    agent::RequestPtr Play(const QString& a) override { return Noted(), inner_->Play(a); }
    agent::RequestPtr Speak(const QString& t) override { return Noted(), inner_->Speak(t); }
    agent::RequestPtr MoveTo(int x, int y, int s) override { return Noted(), inner_->MoveTo(x, y, s); }
    agent::RequestPtr GestureAt(int x, int y) override { return Noted(), inner_->GestureAt(x, y); }
    void Stop(const agent::RequestPtr& r) override { inner_->Stop(r); }
    void StopAll(const QString& t) override { inner_->StopAll(t); }
    int Left() const override { return inner_->Left(); }
    int Top() const override { return inner_->Top(); }
    int Width() const override { return inner_->Width(); }
    int Height() const override { return inner_->Height(); }
    void SetWidth(int w) override { inner_->SetWidth(w); }
    void SetHeight(int h) override { inner_->SetHeight(h); }
    QSize NaturalSize() const override { return inner_->NaturalSize(); }
    bool Visible() const override { return inner_->Visible(); }
    bool BalloonVisible() const override { return inner_->BalloonVisible(); }
    void SetBalloonVisible(bool v) override { inner_->SetBalloonVisible(v); }

private:
    std::shared_ptr<agent::CharacterInstance> inner_;
};

class TimedServer : public ScriptedAgentServer {
protected:
    // Wraps each character the scripted server creates, so every character the game loads notes
    // its actions.
    std::shared_ptr<agent::CharacterInstance> Create(const QString& id, const QString& file) override {
        return std::make_shared<TimedCharacter>(ScriptedAgentServer::Create(id, file));
    }
};

struct Figures {
    double min, median, max;
};

// Sorts its own copy; the median is the element at size / 2, the upper middle for an even count
// (four values give the third smallest).
Figures Summary(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms.front(), ms[ms.size() / 2], ms.back()};
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestEnv env;
    // Install hands back the server it replaces, which is put back at the end.
    auto previous = agent::AgentServer::Install(std::make_unique<TimedServer>());

    const int words = 300;
    QByteArray list;
    // 300 lines, "word0" to "word299", each ended by CR LF.
    for (int i = 0; i < words; ++i) list += "word" + QByteArray::number(i) + "\r\n";
    env.WriteFile(QStringLiteral("Lists/Long"), list);
    Common::GameType = QStringLiteral("Spelling");
    Common::NumPlayers = 1;
    Common::Players.Allocate(1);
    Common::Players(0, 0) = QStringLiteral("Anna");
    for (int c = 1; c <= 3; ++c) Common::Players(0, c) = QStringLiteral("0");
    Common::GameListName = QStringLiteral("Long");
    Common::GameListPath = env.Path(QStringLiteral("Lists/Long"));

    frmSpell1& game = frmSpell1::Instance();
    game.Show();
    auto* go = game.Control<QAbstractButton>(QStringLiteral("cmdGo"));
    // The game counts as started once GO! is enabled; otherwise the benchmark exits with 1 and
    // measures nothing.
    if (!TestEnv::Until([&] { return go->isEnabled(); })) {
        std::fprintf(stderr, "bench_game: the game did not start\n");
        return 1;
    }
    auto* answer = game.Control<QLineEdit>(QStringLiteral("txtAnswer"));

    // Right answers move through the list (the characters cheer first); wrong ones keep the word.
    std::vector<double> right, wrong;
    g_clock.start();
    // 299 clicks: even i answers right, so 150 right and 149 wrong.
    for (int i = 0; i < words - 1; ++i) {
        const bool correct = i % 2 == 0;
        answer->setText(correct ? game.CurrentWord : QStringLiteral("x"));
        g_firstAction = -1;
        const qint64 clicked = g_clock.nsecsElapsed();
        QTest::mouseClick(go, Qt::LeftButton);
        // Only an action noted before mouseClick returns is counted; a click that led to none is
        // left out of both figures.
        if (g_firstAction < 0) continue;
        (correct ? right : wrong).push_back((g_firstAction - clicked) / 1e6);
    }
    const Figures r = Summary(right), w = Summary(wrong);
    std::printf("GO! click to the first character action (scripted server, %zu + %zu clicks)\n", right.size(),
                wrong.size());
    std::printf("  right answer: min %.3f ms, median %.3f ms, max %.3f ms\n", r.min, r.median, r.max);
    std::printf("  wrong answer: min %.3f ms, median %.3f ms, max %.3f ms\n", w.min, w.median, w.max);
    std::printf("  target: under 50 ms\n");
    // Forms are destroyed while the timed server is still installed, before the previous one
    // returns.
    rt::Form::DestroyAll();
    agent::AgentServer::Install(std::move(previous));
    return 0;
}
