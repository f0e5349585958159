#pragma once
// State that crosses screens, the character layer every screen leans on, and the two reports
// for unexpected failures.

#include "platform/agent/Agent.h"
#include "runtime/RuntimeError.h"
#include <QString>
#include <QVector>
#include <array>
#include <cstdint>

namespace rt {
class Form;
}

namespace Common {

// The players' table: one row per player, columns 0 name, 1 correct answers, 2 questions
// asked, 3 hints used (the counts as decimal texts). Indexes outside it raise error 9.
class PlayerTable {
public:
    void Allocate(int rows);  // every cell ""
    int Rows() const { return rows_.size(); }
    QString& operator()(int row, int column);
    const QString& operator()(int row, int column) const;
    void Clear() { rows_.clear(); }

private:
    QVector<std::array<QString, 4>> rows_;
};

extern int16_t NumPlayers;
extern PlayerTable Players;
extern QString GameListPath;
extern QString GameListName;
extern QString GameType;
// 0 Merlin, 1 Genie, 2 Peedy.
extern std::array<agent::CharacterRef, 3> Chars;
extern agent::AgentControlRef AgentCtl;
extern agent::RequestRef SpeechRequest;
extern agent::RequestRef SpeechRequest2;
// Praise(1) to Praise(18); element 0 is unused.
extern std::array<QString, 19> Praise;
constexpr int PraiseUpperBound = 18;
extern int16_t SmallScreenWidth;
extern QString Password;
extern bool IntroOn;
// The introductions choice that Set holds as this run knows it: what the menu read, then what the
// settings screen saved last. The settings screen shows it; IntroOn keeps the run's own choice.
extern bool IntroSaved;
extern bool MenuInitialised;

// Back to the state of a fresh run (tests).
void ResetState();

struct CharacterFile {
    const char* id;
    const char* file;
};
constexpr std::array<CharacterFile, 3> CharacterFiles{{{"Merlin", "Merlin.acs"}, {"Genie", "Genie.acs"}, {"Peedy", "Peedy.acs"}}};

// Loads Merlin, Genie and Peedy into AgentCtl, fills Chars and doubles each one's height and
// width (a doubled value past 32767 raises error 6). Failures go to the caller.
void LoadCharacters();
// Fills Chars from the characters already loaded into AgentCtl.
void BindCharacters();
void InitPraise();

// A form's own Agent control (Agent1). Like any object it lives while something refers to it:
// AgentCtl keeps the control that serves the characters, and with it the characters it loaded,
// connected after its form has unloaded.
agent::AgentControlRef NewAgentControl();

// Check before use: when AgentCtl is not connected, bind the form's own control, load the
// characters (and bind them when asked). An unset AgentCtl raises error 91.
void EnsureAgentConnected(const agent::AgentControlRef& own, bool bind);

// The repair after error 91: bind the form's own control, load and bind the characters, and run
// the failed statement again, once. A second error 91 on the same statement goes to the caller.
template <class Statement>
void WithAgentRepair(const agent::AgentControlRef& own, Statement&& statement);
void RepairAgent(const agent::AgentControlRef& own);

// A form's end lets go of the shared control and the last waited request.
void ReleaseAgent();

// How a wait on a character request ended.
enum class WaitEnd { Complete, Failed, Interrupted, HandlerEnds };

// Plain wait: sleeps on the event loop until the request in the holder is complete; it also ends
// when the request has failed or was interrupted, so nothing waits for ever. The holder is read
// on every poll (an unset holder raises error 91).
WaitEnd WaitForRequest(const agent::RequestRef& holder);
// Start-of-action wait: as the plain wait, but a failed request gives the soundcard report,
// shows the main menu and unloads the current form; the caller then ends its handler.
WaitEnd WaitForStartOfAction(const agent::RequestRef& holder, rt::Form& current);

// The text of the problem report for an error, and the box itself.
QString ProblemReportText(const rt::RuntimeError& error);
void ProblemReport(const rt::RuntimeError& error);
extern const char* const SoundcardReportText;
void SoundcardReport();

// \Map="spoken"="shown"\ : a character says one text while its balloon shows another.
QString MapTag(const QString& spoken, const QString& shown, const QString& tagName = QStringLiteral("Map"));

template <class Statement>
void WithAgentRepair(const agent::AgentControlRef& own, Statement&& statement) {
    try {
        statement();
    } catch (const rt::RuntimeError& e) {
        if (e.Number() != rt::errObjectNotSet) throw;
        RepairAgent(own);
        statement();
    }
}

}  // namespace Common
