// The game form's quiz turns: the next question with its four answers, the answers list that
// comes a little later, and the quiz path of "GO!".
#include "game/frmSpell1.h"
#include "game/GameWidgets.h"
#include "lists/ListFiles.h"
#include "runtime/Clock.h"
#include "runtime/Events.h"
#include "runtime/Numeric.h"
#include "runtime/VbTimer.h"
#include "shell/Common.h"
#include <QGroupBox>
#include <QPushButton>
#include <QTreeWidget>

using game::GameKind;

namespace {

// A quiz line the game can ask: six fields, each followed by "_", the last a number that names
// one of the four answers.
std::optional<lists::GameQuizLine> ReadQuizLine(const QString& line) {
    std::optional<lists::GameQuizLine> q = lists::SplitQuizLineForGame(line);
    if (!q || q->correct < 1 || q->correct > 4) return std::nullopt;
    return q;
}

}  // namespace

int frmSpell1::PlayableQuizLines() const {
    int playable = 0;
    for (const WordEntry& e : Words)
        if (ReadQuizLine(e.line)) ++playable;
    return playable;
}

void frmSpell1::AskNextQuestion(int gen) {
    for (;;) {
        ui.lvwAnswer->hide();
        if (QuestionsAsked >= QuestionsTotal) {
            if (closingRan_) return;
            if (QuestionsAsked == 0)
                EndWithoutQuestions(gen);
            else
                RunClosing(GameKind::Quiz, gen);
            return;
        }
        PickEntry();
        ui.lvwAnswer->clear();
        if (!LoadQuizQuestion(CurrentLine())) {
            // Never asked, and counted for nobody: the game's questions were shared out among
            // the lines that can be asked.
            Words[CurrentEntry].asked = true;
            ReportUnreadableLine(CurrentEntry, gen);
            continue;
        }
        // Only a question that can be asked moves the turn on.
        AdvanceTurn();
        Asker()->Play(QStringLiteral("Read"));
        const QString question = PlayerName() + QStringLiteral(", ") + QuizQuestion;
        CountQuestionAsked();
        Request1 = Asker()->Speak(question);
        WaitForQuestion(gen);
        // A quiz has no hints and no passing.
        ui.cmdHint->hide();
        ui.cmdPass->hide();
        ui.cmdReplay->setEnabled(true);
        ui.cmdGo->setEnabled(true);
        ui.cmdGo->setFocus();
        return;
    }
}

void frmSpell1::ReportUnreadableLine(int entry, int gen) {
    Common::ProblemReport(
        rt::RuntimeError(rt::errTypeMismatch,
                         QStringLiteral("Line %1 of the quiz \"%2\" cannot be read: it needs a question, four "
                                        "answers and the number 1, 2, 3 or 4 of the right answer, each "
                                        "followed by \"_\".")
                             .arg(entry + 1)
                             .arg(Common::GameListName)));
    if (!StillLoaded(gen)) throw FormGone{};
}

void frmSpell1::EndWithoutQuestions(int gen) {
    // Too few lines of the quiz can be asked to give every player a question. The reports say
    // which lines cannot be read; nobody scored, so there are no final scores, and the players
    // can play again, start a new game or leave.
    for (int entry = 0; entry < Words.size(); ++entry) {
        if (Words[entry].asked || ReadQuizLine(Words[entry].line)) continue;
        Words[entry].asked = true;
        ReportUnreadableLine(entry, gen);
    }
    closingRan_ = true;
    SetTurnButtons(false);
    // A quiz has no hints and no passing, whether or not a question was asked.
    ui.cmdHint->hide();
    ui.cmdPass->hide();
    ui.Timer1->SetInterval(0);
    EnableEndButtons();
}

bool frmSpell1::LoadQuizQuestion(const QString& line) {
    const std::optional<lists::GameQuizLine> q = ReadQuizLine(line);
    if (!q) return false;
    QuizQuestion = q->question;
    QuizAnswer1 = q->answers[0];
    QuizAnswer2 = q->answers[1];
    QuizAnswer3 = q->answers[2];
    QuizAnswer4 = q->answers[3];
    QuizCorrect = static_cast<int16_t>(q->correct);
    for (int k = 1; k <= 4; ++k) {
        auto* row = new QTreeWidgetItem(ui.lvwAnswer, QStringList{q->answers[static_cast<size_t>(k - 1)]});
        row->setIcon(0, QIcon(ui.ImageList1->ListImage(k)));
    }
    return true;
}

void frmSpell1::WaitForQuestion(int gen) {
    // The answers appear about four seconds into a long question. Elapsed time is measured on
    // the monotonic clock, so midnight changes nothing.
    bool noted = false;
    int64_t mark = 0;
    rt::WaitUntil([&] {
        if (!StillLoaded(gen)) return true;
        const int status = Request1->Status();
        if (status == agent::StatusComplete || status == agent::StatusFailed || status == agent::StatusInterrupted)
            return true;
        const int64_t now = rt::SystemClock().MonotonicMs();
        if (!noted) {
            noted = true;
            mark = now;
        } else if (now - mark > 4000 && ui.lvwAnswer->isHidden()) {
            ui.lvwAnswer->show();
        }
        return false;
    });
    if (!StillLoaded(gen)) throw FormGone{};
}

void frmSpell1::QuizAnswer(int gen) {
    ui.lvwAnswer->setFocus();
    const QList<QTreeWidgetItem*> selected = ui.lvwAnswer->selectedItems();
    if (selected.isEmpty()) {
        // Nothing chosen yet: the question stays open.
        SetTurnButtons(true);
        return;
    }
    const int position = ui.lvwAnswer->indexOfTopLevelItem(selected.first()) + 1;
    if (position == QuizCorrect) {
        RightAnswer(GameKind::Quiz, gen);
    } else {
        QTreeWidgetItem* correct = ui.lvwAnswer->topLevelItem(QuizCorrect - 1);
        if (!correct) rt::Raise(rt::errSubscript);
        const QString answer = correct->text(0);
        Asker()->Speak(QStringLiteral("Sorry ") + PlayerName() + QStringLiteral("."));
        Request1 = Asker()->Speak(QStringLiteral("The correct answer was ") + answer + QStringLiteral("."));
        ShowScores();
        Wait(Request1, gen);
    }
    AskNextQuestion(gen);
    ui.Timer1->SetInterval(100);
}

void frmSpell1::Timer1_Timer() {
    if (!IsLoaded()) return;
    ui.lvwAnswer->show();
    ui.Timer1->SetInterval(0);
}
