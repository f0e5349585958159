#pragma once
// A game's world for the game tests: list files, players, injected random draws and a few ways
// to drive the game form and read what the characters were asked to do.
#include "RecordingHelp.h"
#include "TestEnv.h"
#include "game/GameWidgets.h"
#include "game/frmSpell1.h"
#include "platform/Help.h"
#include "runtime/Form.h"
#include "runtime/VbTimer.h"
#include "shell/Common.h"
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

// Draws from the queue the test gives; after that, a spread of values that reaches every choice
// sooner or later, so a random pick of an unasked entry always ends.
class GameRandom : public SequenceRandom {
public:
    double Rnd() override {
        if (Remaining() > 0) return SequenceRandom::Rnd();
        spread_ += 0.6180339887498949;
        spread_ -= static_cast<int>(spread_);
        return spread_;
    }
    // The value that draws choice i (0-based) among n.
    static double Choice(int i, int n) { return (i + 0.5) / n; }
    // One right answer: the congratulation c (1-4) and the praise k (1-18).
    void RightAnswer(int c, int k) {
        Push(Choice(c - 1, 4));
        Push(Choice(k - 1, 18));
    }
    void Entry(int i, int n) { Push(Choice(i, n)); }
    void Closing(int v) { Push(Choice(v - 1, 6)); }

private:
    double spread_ = 0.0;
};

class GameEnv : public TestEnv {
public:
    GameEnv() {
        auto r = std::make_unique<GameRandom>();
        random = r.get();
        rt::SetRandom(std::move(r));
        auto h = std::make_unique<RecordingHelp>();
        help = h.get();
        platform::SetHelp(std::move(h));
    }
    ~GameEnv() { platform::SetHelp(nullptr); }

    // A list file of the game's kind, every line ended by CR LF.
    void WriteList(const QString& kind, const QString& name, const QStringList& lines) {
        QByteArray bytes;
        for (const QString& l : lines) bytes += l.toLatin1() + "\r\n";
        WriteFile(Folder(kind) + QLatin1Char('/') + name, bytes);
    }
    static QString Folder(const QString& kind) {
        return kind == QLatin1String("Quiz") ? QStringLiteral("QList") : QStringLiteral("Lists");
    }

    // The shared state the set-up screens leave for the game.
    void Players(const QString& kind, const QStringList& names, const QString& list) {
        Common::GameType = kind;
        Common::NumPlayers = static_cast<int16_t>(names.size());
        Common::Players.Allocate(names.size());
        for (int i = 0; i < names.size(); ++i) {
            Common::Players(i, 0) = names[i];
            for (int c = 1; c <= 3; ++c) Common::Players(i, c) = QStringLiteral("0");
        }
        Common::GameListName = list;
        Common::GameListPath = Path(Folder(kind) + QLatin1Char('/') + list);
    }

    // Shows the game and lets the start run until the first question is open (or the start ended).
    frmSpell1& Start(bool untilQuestion = true) {
        frmSpell1& game = frmSpell1::Instance();
        game.Show();
        if (untilQuestion) {
            const bool open = Until([&] { return game.IsLoaded() && Button("cmdGo")->isEnabled(); });
            if (!open) qWarning("the first question did not open");
        } else {
            Until([&] { return rt::Form::ActiveForm() == &game || !game.IsLoaded(); });
            Settle();
        }
        return game;
    }

    static frmSpell1& Game() { return frmSpell1::Instance(); }
    static QAbstractButton* Button(const char* name) { return Game().Control<QAbstractButton>(QLatin1String(name)); }
    static QLineEdit* Answer() { return Game().Control<QLineEdit>(QStringLiteral("txtAnswer")); }
    static QTextEdit* Score() { return Game().Control<QTextEdit>(QStringLiteral("txtScore")); }
    static QTreeWidget* Answers() { return Game().Control<QTreeWidget>(QStringLiteral("lvwAnswer")); }
    static QString Banner() { return Game().Control<QLabel>(QStringLiteral("lblListName"))->text(); }
    static rt::VbTimer* Timer() { return Game().Control<rt::VbTimer>(QStringLiteral("Timer1")); }

    static void Click(const char* name) {
        QAbstractButton* b = Button(name);
        if (!b) qFatal("no button %s", name);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Types an answer and presses "GO!".
    static void Spell(const QString& answer) {
        Answer()->setText(answer);
        Click("cmdGo");
    }
    // Chooses answer row k (1-4) and presses "GO!".
    static void Choose(int k) {
        Answers()->clearSelection();
        Answers()->topLevelItem(k - 1)->setSelected(true);
        Click("cmdGo");
    }

    // Clicks a button, and once more while the first click's handler waits for the characters;
    // then every request completes.
    void ClickTwiceWhileItWaits(const char* name) {
        agents().SetMode(ScriptedAgentServer::Mode::Manual);
        QTimer::singleShot(50, [name] { Click(name); });
        QTimer::singleShot(150, [this] {
            agents().SetMode(ScriptedAgentServer::Mode::AutoComplete);
            agents().CompleteAll();
        });
        Click(name);
    }

    // What the characters were asked to do, as "Merlin.Speak(text)", from `from` on.
    QStringList Log(int from = 0) { return agents().Log().mid(from); }
    int Mark() { return agents().calls.size(); }
    // Only the spoken texts, as "Merlin: text".
    QStringList Speeches(int from = 0) {
        QStringList out;
        const auto& calls = agents().calls;
        for (int i = from; i < calls.size(); ++i)
            if (calls[i].action == QLatin1String("Speak"))
                out << calls[i].character + QStringLiteral(": ") + calls[i].argument;
        return out;
    }
    int CountOf(const QString& call) { return Log().count(call); }

    GameRandom* random = nullptr;
    RecordingHelp* help = nullptr;
};

inline QStringList Column(int column) {
    QStringList out;
    for (int i = 0; i < Common::Players.Rows(); ++i) out << Common::Players(i, column);
    return out;
}
