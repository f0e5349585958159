#pragma once
#include "game/GameScript.h"
#include "game/Scores.h"
#include "platform/agent/Agent.h"
#include "runtime/Form.h"
#include <QString>
#include <QVector>
#include <cstdint>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QToolButton;
class QTreeWidget;
namespace rt {
class VbTimer;
}
namespace game {
class ImageList;
}  // namespace game
namespace platform {
class MediaPlayer;
}

// The game: spelling lists and quizzes for one to five players, asked in turn by Merlin, Genie
// and Peedy, with the score board, the final scores and the buttons around a game. The object
// lives for the whole run, so its fields (the last praise among them) carry over from game to game.
class frmSpell1 : public rt::FormOf<frmSpell1> {
    Q_OBJECT
public:
    frmSpell1();

    // The form's own character control, bound when the shared one is gone.
    agent::AgentControlRef Agent1() const { return agent1_; }

    // ---- The game's fields ----
    struct WordEntry {
        QString line;        // the list line exactly as read
        bool asked = false;  // asked in this game
    };
    QVector<WordEntry> Words;
    int16_t CurrentPlayer = 0;  // row of the player being asked; -1 before the first question
    int16_t Questioner = 0;     // character that asks; -1 before the first question
    int16_t CurrentEntry = 0;
    int16_t HintLetters = 0;
    int16_t QuestionsTotal = 0;
    int16_t QuestionsAsked = 0;
    QString QuizQuestion;
    QString QuizAnswer1;
    QString QuizAnswer2;
    QString QuizAnswer3;
    QString QuizAnswer4;
    QString CurrentWord;
    int16_t QuizCorrect = 0;
    QString ScoreText;
    int16_t BaseY = 0;
    agent::RequestRef Request1;
    agent::RequestRef Request2;
    agent::RequestRef Request3;
    int16_t LastPraise = 0;
    QVector<game::RankRow> Ranking;
    int16_t EndCase = 0;

protected:
    QWidget* CreateWindow() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;

private:
    // A handler whose form was unloaded inside one of its waits stops here.
    struct FormGone {};

    // The game start: what each activation (and "Play Again") does.
    void GameStart();
    void StartSteps(int gen);
    void ReadWords();
    QString SplitWordLine(const QString& line);
    void StopCharacters();

    // The next unasked entry at random; the next player and the next character in turn.
    void PickEntry();
    void AdvanceTurn();
    void CountQuestionAsked();
    const QString& CurrentLine() const;

    // Spelling turns.
    void AskNextWord(int gen);
    void SpellOutWord(const QString& word, int gen);
    void SpellingAnswer(int gen);
    void RightAnswer(game::GameKind kind, int gen);
    void ScoreRemark(game::GameKind kind, int praise, int gen);

    // Quiz turns.
    void AskNextQuestion(int gen);
    bool LoadQuizQuestion(const QString& line);
    int PlayableQuizLines() const;
    void ReportUnreadableLine(int entry, int gen);
    void EndWithoutQuestions(int gen);
    void WaitForQuestion(int gen);
    void QuizAnswer(int gen);
    void Timer1_Timer();

    // Scores and endings.
    void ShowScores();
    void AnnounceFinalScores(int gen);
    void RunClosing(game::GameKind kind, int gen);
    void RunSteps(const QVector<game::Step>& steps, int gen);
    void TakeWatchingPlaces(int gen);

    // The perfect-score fireworks (frmSpell1Fireworks.cpp).
    void PlayFireworks(int gen);
    void FireworksShow(int gen);
    void ClearScreenForFireworks();
    void RestoreScreenAfterFireworks();
    QList<QWidget*> CommandButtons() const;

    // Buttons.
    void cmdGo_Click();
    void cmdHint_Click();
    void cmdPass_Click();
    void cmdReplay_Click();
    void cmdNew_Click();
    void cmdAgain_Click();
    void cmdExit_Click();
    void cmdHelp_Click();
    void txtAnswer_Change(const QString& text);

    // Runs a turn handler: a failed character call gives the problem report and leaves the form
    // usable (the turn buttons, or after the end of the list the buttons around a game).
    void TurnHandler(const std::function<void(int gen)>& body);
    // Plain wait on a request holder; throws FormGone when the form went away meanwhile.
    void Wait(const agent::RequestRef& holder, int gen);
    agent::CharacterRef& Char(int index) const;
    agent::CharacterRef& Asker() const { return Char(Questioner); }
    agent::CharacterRef& CharOf(game::Who who) const;
    QString PlayerName() const;
    void SetTurnButtons(bool enabled);
    void EnableEndButtons();
    int16_t WatchingY() const;

    agent::AgentControlRef agent1_;
    int startingGen_ = 0;      // the load whose start is running (0: none)
    int passingGen_ = 0;       // the load whose "Pass" is running (0: none)
    bool closingRan_ = false;  // this game's list is finished

    struct Ui {
        QWidget* window = nullptr;
        QLabel* lblListName = nullptr;
        QTextEdit* txtScore = nullptr;
        QLineEdit* txtAnswer = nullptr;
        QGroupBox* fmeQuiz = nullptr;
        QTreeWidget* lvwAnswer = nullptr;
        game::ImageList* ImageList1 = nullptr;
        QPushButton* cmdHint = nullptr;
        QPushButton* cmdPass = nullptr;
        QPushButton* cmdReplay = nullptr;
        QPushButton* cmdGo = nullptr;
        QToolButton* cmdHelp = nullptr;
        QToolButton* cmdNew = nullptr;
        QToolButton* cmdAgain = nullptr;
        QToolButton* cmdExit = nullptr;
        platform::MediaPlayer* MediaPlayer1 = nullptr;
        rt::VbTimer* Timer1 = nullptr;
    } ui;
};
