/*
 * Defines the state shared across screens and the helpers for the character control. PlayerTable
 * checks every cell access against its rows and four columns, raising error 9 outside them. The
 * character helpers load the entries of CharacterFiles into AgentCtl and point Chars at them by
 * id. The wait helpers poll a request holder on the event loop until the request ends. ResetState
 * returns every shared value to its starting state.
 */
#include "shell/Common.h"
#include "GlimmerwordConfig.h"
#include "runtime/Dialogs.h"
#include "runtime/Events.h"
#include "runtime/Form.h"
#include "runtime/Numeric.h"
#include "shell/frmMenu1.h"

namespace Common {

int16_t NumPlayers = 0;
PlayerTable Players;
QString GameListPath;
QString GameListName;
QString GameType;
std::array<agent::CharacterRef, 3> Chars;
agent::AgentControlRef AgentCtl;
agent::RequestRef SpeechRequest;
agent::RequestRef SpeechRequest2;
std::array<QString, 19> Praise;
int16_t SmallScreenWidth = 0;
QString Password;
bool IntroOn = false;
bool IntroSaved = false;
bool MenuInitialised = false;

void PlayerTable::Allocate(int rows) {
    rows_.clear();
    // Clearing before resizing makes every cell empty, and a negative count gives an empty table
    // rather than a failure.
    rows_.resize(rows < 0 ? 0 : rows);
}

QString& PlayerTable::operator()(int row, int column) {
    // The row is checked against the current row count, so after Allocate(2) row 2 raises error 9,
    // and so does column 4.
    if (row < 0 || row >= rows_.size() || column < 0 || column > 3) rt::Raise(rt::errSubscript);
    return rows_[row][static_cast<size_t>(column)];
}

const QString& PlayerTable::operator()(int row, int column) const {
    if (row < 0 || row >= rows_.size() || column < 0 || column > 3) rt::Raise(rt::errSubscript);
    return rows_[row][static_cast<size_t>(column)];
}

void ResetState() {
    NumPlayers = 0;
    Players.Clear();
    GameListPath.clear();
    GameListName.clear();
    GameType.clear();
    for (auto& c : Chars) c.SetNothing();
    AgentCtl.SetNothing();
    SpeechRequest.SetNothing();
    SpeechRequest2.SetNothing();
    for (auto& p : Praise) p.clear();
    SmallScreenWidth = 0;
    Password.clear();
    IntroOn = false;
    IntroSaved = false;
    MenuInitialised = false;
}

void LoadCharacters() {
    // Slot i of Chars matches entry i of CharacterFiles; both hold three entries.
    for (size_t i = 0; i < CharacterFiles.size(); ++i) {
        const QString id = QString::fromLatin1(CharacterFiles[i].id);
        AgentCtl->Characters().Load(id, QString::fromLatin1(CharacterFiles[i].file));
        Chars[i] = AgentCtl->Characters().Item(id);
        // The 2LL widening lets CheckedInt16 see the true product: a height of 200 becomes 400,
        // while 20000 would give 40000 and raise error 6.
        Chars[i]->SetHeight(rt::CheckedInt16(2LL * Chars[i]->Height()));
        Chars[i]->SetWidth(rt::CheckedInt16(2LL * Chars[i]->Width()));
    }
}

void BindCharacters() {
    // Nothing is loaded here; each slot is looked up again by id in whatever AgentCtl already
    // holds.
    for (size_t i = 0; i < CharacterFiles.size(); ++i)
        Chars[i] = AgentCtl->Characters().Item(QString::fromLatin1(CharacterFiles[i].id));
}

void InitPraise() {
    static const char* const phrases[PraiseUpperBound] = {
        "Good answer ",
        "Difficult, I didn't know that one myself ",
        "Very good ",
        "You got that one right ",
        "Excellent ",
        "That's correct ",
        "What a good answer ",
        "You're so clever. That was a hard one ",
        "That's correct. You made that one look easy ",
        "Correct. You're too good ",
        "That's another point to you ",
        "Well done ",
        "That's right ",
        "You're right ",
        "You're so smart ",
        "Congratulations ",
        "You're not just a pretty face ",
        "Cute and clever too ",
    };
    // Praise is indexed from 1, so phrase i - 1 goes into slot i and slot 0 keeps its value.
    for (int i = 1; i <= PraiseUpperBound; ++i) Praise[static_cast<size_t>(i)] = QString::fromLatin1(phrases[i - 1]);
}

agent::AgentControlRef NewAgentControl() { return std::make_shared<agent::AgentControl>(QStringLiteral("Agent1")); }

void EnsureAgentConnected(const agent::AgentControlRef& own, bool bind) {
    // A connected control is left alone; only a disconnected one is replaced by the form's own
    // control, with the characters reloaded.
    if (!AgentCtl->Connected()) {
        AgentCtl = own;
        LoadCharacters();
        if (bind) BindCharacters();
    }
}

// Unlike EnsureAgentConnected, this rebinds and reloads without testing Connected, because
// WithAgentRepair calls it after error 91.
void RepairAgent(const agent::AgentControlRef& own) {
    AgentCtl = own;
    LoadCharacters();
    BindCharacters();
}

void ReleaseAgent() {
    AgentCtl.SetNothing();
    SpeechRequest.SetNothing();
}

WaitEnd WaitForRequest(const agent::RequestRef& holder) {
    // This default is always overwritten, because the predicate returns true only after setting
    // end.
    WaitEnd end = WaitEnd::Complete;
    // The holder is captured by reference, so each poll reads whichever request the holder refers
    // to at that moment.
    rt::WaitUntil([&] {
        switch (holder->Status()) {
        case agent::StatusComplete: end = WaitEnd::Complete; return true;
        case agent::StatusFailed: end = WaitEnd::Failed; return true;
        case agent::StatusInterrupted: end = WaitEnd::Interrupted; return true;
        default: return false;
        }
    });
    return end;
}

WaitEnd WaitForStartOfAction(const agent::RequestRef& holder, rt::Form& current) {
    const WaitEnd end = WaitForRequest(holder);
    // Complete and Interrupted are returned unchanged; only a failed request leads to the report
    // and the return to the menu.
    if (end != WaitEnd::Failed) return end;
    SoundcardReport();
    // The menu is shown before the current form unloads, in the same order NavigateTo uses.
    frmMenu1::Instance().Show();
    current.Unload();
    return WaitEnd::HandlerEnds;
}

QString ProblemReportText(const rt::RuntimeError& error) {
    // The text joins the error number and description, with CR LF breaks between the sentences.
    return QStringLiteral("Glimmerword has detected a problem. Please email ") + QStringLiteral(GW_SUPPORT_EMAIL) +
           QStringLiteral(" \r\n Please quote the following information ") + QString::number(error.Number()) +
           QStringLiteral(" ") + error.Description() + QStringLiteral("\r\nWe apologise for this inconvenience");
}

void ProblemReport(const rt::RuntimeError& error) { rt::MsgBox(ProblemReportText(error), rt::vbOKOnly); }

const char* const SoundcardReportText =
    "Glimmerword has detected a problem which is probably related to your soundcard. Please check that your "
    "soundcard is working correctly and the soundcard drivers are installed properly";

void SoundcardReport() { rt::MsgBox(QString::fromLatin1(SoundcardReportText), rt::vbOKOnly); }

QString MapTag(const QString& spoken, const QString& shown, const QString& tagName) {
    return QStringLiteral("\\") + tagName + QStringLiteral("=\"") + spoken + QStringLiteral("\"=\"") + shown +
           QStringLiteral("\"\\");
}

}  // namespace Common
