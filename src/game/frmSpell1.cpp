/*
 * Runs the game itself, spelling or quiz, with three animated characters, Merlin, Genie and Peedy,
 * who ask the questions, cheer and announce the scores. Form_Activate calls GameStart, which walks
 * the characters in, reads the list into Words, works out how many questions share evenly among
 * the players, and asks the first one. After that each button runs its turn through TurnHandler.
 * AskNextWord runs the closing steps once QuestionsAsked reaches QuestionsTotal. Every wait on a
 * character goes through Wait, which throws FormGone if the form was unloaded in the meantime;
 * handlers capture LoadGeneration first so they can stop quietly when that happens. Scores live in
 * Common::Players and are drawn on the txtScore board.
 */
#include "game/frmSpell1.h"
#include "game/GameWidgets.h"
#include "game/frmNumPlayers1.h"
#include "lists/ListFiles.h"
#include "platform/MediaPlayer.h"
#include "platform/ReSize.h"
#include "runtime/Clock.h"
#include "runtime/DefaultButton.h"
#include "runtime/Dialogs.h"
#include "runtime/Events.h"
#include "runtime/Numeric.h"
#include "runtime/Paths.h"
#include "runtime/Random.h"
#include "runtime/VbTimer.h"
#include "shell/Common.h"
#include "shell/Conventions.h"
#include "shell/PictureButtons.h"
#include "shell/frmMenu1.h"
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

using game::GameKind;
using game::Who;

namespace {

// Common::GameType is compared with these. StartSteps treats any type but "Spelling" as a quiz,
// while cmdGo_Click answers only for the two exact values.
const QString kSpelling = QStringLiteral("Spelling");
const QString kQuiz = QStringLiteral("Quiz");
const QString kComic = QStringLiteral("Comic Sans MS");

// The design screen the layout is drawn for; the resize control scales it to the real screen.
constexpr int kDesignWidth = 800;
constexpr int kDesignHeight = 600;

// setPointSizeF keeps fractional sizes, for callers that pass sizes such as 17.5.
QFont ComicFont(double points, bool bold) {
    QFont f(kComic);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// A turn button: a bright rounded button with big letters.
QPushButton* TurnButton(QWidget* parent, const QString& name, const QString& caption, const QColor& colour,
                        const QRect& geometry) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    b->setFont(ComicFont(17, true));
    // Turn buttons start disabled; SetTurnButtons turns them on only once a question has been
    // asked.
    b->setEnabled(false);
    b->setFocusPolicy(Qt::StrongFocus);
    // %2 is the colour darkened by a factor of 150 and serves both the border and the pressed
    // state. The disabled background is the same colour at alpha 110; for example, rgb(200, 100,
    // 50) becomes rgba(200, 100, 50, 110).
    b->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: rgb(30, 30, 90); border: 3px solid %2; "
                       "border-radius: 16px; }"
                       "QPushButton:hover { background: %3; }"
                       "QPushButton:pressed { background: %2; }"
                       "QPushButton:focus { border: 3px solid rgb(30, 30, 120); }"
                       "QPushButton:disabled { background: %4; color: rgba(40, 40, 80, 110); "
                       "border: 3px solid rgba(255, 255, 255, 140); }")
            .arg(colour.name(), colour.darker(150).name(), colour.lighter(112).name(),
                 QStringLiteral("rgba(%1, %2, %3, 110)").arg(colour.red()).arg(colour.green()).arg(colour.blue())));
    return b;
}

QToolButton* PictureButton(QWidget* parent, const QString& name, const QString& caption, PictureButtons::Picture base,
                           const QPixmap& own, const QRect& geometry) {
    QToolButton* b = PictureButtons::Make(parent, name, caption, base, geometry);
    // A null pixmap leaves whatever icon PictureButtons::Make gave the button.
    if (!own.isNull()) b->setIcon(QIcon(own));
    b->setFont(ComicFont(11, true));
    b->setStyleSheet(
        QStringLiteral("QToolButton { background: rgba(255, 255, 255, 225); color: rgb(30, 30, 90); "
                       "border: 3px solid rgb(90, 110, 190); border-radius: 16px; padding-top: 4px; }"
                       "QToolButton:hover { background: white; }"
                       "QToolButton:pressed { background: rgb(210, 220, 255); }"
                       "QToolButton:focus { border: 3px solid rgb(30, 30, 120); }"
                       "QToolButton:disabled { background: rgba(235, 235, 245, 140); color: rgba(40, 40, 80, 110); "
                       "border: 3px solid rgba(255, 255, 255, 140); }"));
    return b;
}

// A soft see-through panel behind a group of controls.
QFrame* Panel(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setProperty("vbType", QStringLiteral("Shape"));
    f->setGeometry(geometry);
    // The selector names this one frame, so child frames do not inherit the panel style.
    f->setStyleSheet(QStringLiteral("QFrame#%1 { background: rgba(255, 255, 255, 110); "
                                    "border: 3px solid rgba(255, 255, 255, 210); border-radius: 18px; }")
                         .arg(name));
    return f;
}

// Colours the whole text of the score box white and leaves the caret at the start.
void WhiteText(QTextEdit* box) {
    QTextCursor all(box->document());
    all.select(QTextCursor::Document);
    QTextCharFormat white;
    white.setForeground(Qt::white);
    // mergeCharFormat changes only the foreground, so the bold 24-point font set earlier stays.
    all.mergeCharFormat(white);
    // The line feed that ends the last line opens no empty line of its own on the board.
    const QTextBlock last = box->document()->lastBlock();
    // Text ending in a line feed has an empty last block; for example, "A\nB\n" has three blocks,
    // and the third is given zero height. Block 0 is never flattened, so an empty board keeps its
    // single line.
    if (last.blockNumber() > 0 && last.text().isEmpty()) {
        QTextBlockFormat flat;
        flat.setLineHeight(0, QTextBlockFormat::FixedHeight);
        QTextCursor(last).setBlockFormat(flat);
    }
    QTextCursor start(box->document());
    box->setTextCursor(start);
}

// Marks a handler of one kind as running in the current load of the form, until it returns.
class RunningMark {
public:
    // The mark holds the load generation of the running handler, and 0 means none is running. The
    // destructor clears it only while it still holds its own generation, so a handler from a newer
    // load that set the mark in the meantime is not undone.
    RunningMark(int& mark, int gen) : mark_(mark), gen_(gen) { mark_ = gen; }
    ~RunningMark() {
        if (mark_ == gen_) mark_ = 0;
    }
    // A mark left over from an earlier load does not count: with the mark at 3 and the form now in
    // load 4, Running is false.
    static bool Running(int mark, int gen) { return mark != 0 && mark == gen; }

private:
    int& mark_;
    int gen_;
};

// Only the size changes; the family and the bold weight of the current font stay.
void SetPointSize(QWidget* w, int points) {
    QFont f = w->font();
    f.setPointSize(points);
    w->setFont(f);
}

}  // namespace

frmSpell1::frmSpell1() : FormOf(QStringLiteral("frmSpell1"), WindowStyle::MaximizedFrameless, false) {}

// ---- The form --------------------------------------------------------------------------------

QWidget* frmSpell1::CreateWindow() {
    auto* w = new QWidget;
    w->setWindowTitle(QStringLiteral("The Game"));
    w->resize(kDesignWidth, kDesignHeight);
    // ui is reset on every build so no pointer from an earlier window carries into this one.
    ui = Ui{};
    ui.window = w;

    // Siblings are drawn in creation order, so the backdrop, made first, stays behind everything
    // else.
    auto* backdrop = new game::Backdrop(w);
    backdrop->setGeometry(0, 0, kDesignWidth, kDesignHeight);

    // The placeholder caption is replaced with the list name by StartSteps.
    ui.lblListName = new QLabel(QStringLiteral("Label1"), w);
    ui.lblListName->setObjectName(QStringLiteral("lblListName"));
    ui.lblListName->setGeometry(0, 0, kDesignWidth, 64);
    ui.lblListName->setTextFormat(Qt::PlainText);
    ui.lblListName->setAlignment(Qt::AlignCenter);
    ui.lblListName->setFont(ComicFont(28, true));
    ui.lblListName->setAutoFillBackground(true);
    ui.lblListName->setStyleSheet(
        QStringLiteral("QLabel { background: rgb(0, 0, 128); color: rgb(255, 255, 0); "
                       "border-bottom: 4px solid rgb(255, 200, 0); }"));

    // The score side: the board with the answers frame below it, on a panel of their own.
    Panel(w, QStringLiteral("Shape2"), QRect(8, 278, 456, 320));

    ui.txtScore = new QTextEdit(w);
    ui.txtScore->setObjectName(QStringLiteral("txtScore"));
    // The board's top and height also set BaseY and WatchingY, so moving it moves the characters'
    // places.
    ui.txtScore->setGeometry(18, 286, 436, 170);
    ui.txtScore->setReadOnly(true);
    ui.txtScore->setFocusPolicy(Qt::NoFocus);
    ui.txtScore->setFont(ComicFont(24, true));
    ui.txtScore->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ui.txtScore->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui.txtScore->setStyleSheet(
        QStringLiteral("QTextEdit { background: rgb(20, 32, 110); color: white; "
                       "border: 3px solid rgb(255, 213, 79); border-radius: 14px; padding: 2px 6px; }"));
    ui.txtScore->document()->setDocumentMargin(2);

    ui.fmeQuiz = new QGroupBox(QStringLiteral("Click on the answer you think is correct"), w);
    ui.fmeQuiz->setObjectName(QStringLiteral("fmeQuiz"));
    ui.fmeQuiz->setGeometry(18, 462, 436, 132);
    ui.fmeQuiz->setFont(ComicFont(11, true));
    ui.fmeQuiz->setStyleSheet(QStringLiteral(
        "QGroupBox { background: rgba(255, 255, 255, 235); border: 3px solid rgb(126, 87, 194); border-radius: 14px; "
        "margin-top: 0px; padding-top: 22px; color: rgb(80, 40, 140); }"
        "QGroupBox::title { subcontrol-origin: padding; subcontrol-position: top center; padding: 3px 6px; }"));
    // The quiz frame and its answer list show only when StartSteps starts a quiz.
    ui.fmeQuiz->hide();

    QVector<QPixmap> digits;
    for (int k = 1; k <= 4; ++k) digits.append(game::DigitPicture(k, 48));
    ui.ImageList1 = new game::ImageList(w, QStringLiteral("ImageList1"), digits);

    ui.lvwAnswer = new QTreeWidget(ui.fmeQuiz);
    ui.lvwAnswer->setObjectName(QStringLiteral("lvwAnswer"));
    // Coordinates are relative to fmeQuiz; the top of 24 clears the frame's 22-pixel title
    // padding.
    ui.lvwAnswer->setGeometry(8, 24, 420, 104);
    ui.lvwAnswer->setColumnCount(1);
    ui.lvwAnswer->setHeaderHidden(true);
    ui.lvwAnswer->setRootIsDecorated(false);
    ui.lvwAnswer->setUniformRowHeights(true);
    ui.lvwAnswer->setSelectionMode(QAbstractItemView::SingleSelection);
    ui.lvwAnswer->setIconSize(QSize(22, 22));
    ui.lvwAnswer->setFont(ComicFont(13, true));
    ui.lvwAnswer->setStyleSheet(
        QStringLiteral("QTreeWidget { background: white; border: none; color: rgb(30, 30, 90); }"
                       "QTreeWidget::item { padding: 1px; border-radius: 8px; }"
                       "QTreeWidget::item:selected { background: rgb(255, 213, 79); color: rgb(30, 30, 90); }"
                       "QTreeWidget::item:hover { background: rgb(255, 243, 200); }"));
    ui.lvwAnswer->hide();

    // The two button columns: the turn buttons, and the buttons around a game.
    Panel(w, QStringLiteral("Shape1"), QRect(466, 72, 328, 338));
    ui.cmdHint = TurnButton(w, QStringLiteral("cmdHint"), QStringLiteral("H&int"), PictureButtons::FromBgr(0x80FFFF),
                            QRect(478, 82, 146, 74));
    ui.cmdPass = TurnButton(w, QStringLiteral("cmdPass"), QStringLiteral("&Pass"), PictureButtons::FromBgr(0x80FF80),
                            QRect(478, 164, 146, 74));
    ui.cmdReplay = TurnButton(w, QStringLiteral("cmdReplay"), QStringLiteral("&Replay"),
                              PictureButtons::FromBgr(0xFFFF80), QRect(478, 246, 146, 74));
    ui.cmdGo = TurnButton(w, QStringLiteral("cmdGo"), QStringLiteral("&GO!"), PictureButtons::FromBgr(0xFF80FF),
                          QRect(478, 328, 146, 74));
    // GO! gets a larger font than the 17 points that TurnButton gives the others.
    ui.cmdGo->setFont(ComicFont(22, true));

    using PictureButtons::Picture;
    ui.cmdHelp = PictureButton(w, QStringLiteral("cmdHelp"), QStringLiteral("&Help !"), Picture::Help, QPixmap(),
                               QRect(636, 82, 146, 74));
    ui.cmdNew = PictureButton(w, QStringLiteral("cmdNew"), QStringLiteral("&New Game"), Picture::MainMenu, QPixmap(),
                              QRect(636, 164, 146, 74));
    ui.cmdAgain = PictureButton(w, QStringLiteral("cmdAgain"), QStringLiteral("Play &Again"), Picture::Next,
                                game::PlayAgainPicture(64), QRect(636, 246, 146, 74));
    ui.cmdExit = PictureButton(w, QStringLiteral("cmdExit"), QStringLiteral("&Exit Game"), Picture::Back,
                               game::ExitPicture(64), QRect(636, 328, 146, 74));
    // Play Again stays off until EnableEndButtons runs at the end of a game or after an error
    // there.
    ui.cmdAgain->setEnabled(false);

    // This initial text is real text, not a placeholder; AskNextWord clears it before each word,
    // and a quiz start clears it too.
    ui.txtAnswer = new QLineEdit(QStringLiteral("Type your answer here"), w);
    ui.txtAnswer->setObjectName(QStringLiteral("txtAnswer"));
    ui.txtAnswer->setGeometry(478, 424, 304, 52);
    ui.txtAnswer->setFont(ComicFont(18, true));
    ui.txtAnswer->setStyleSheet(
        QStringLiteral("QLineEdit { background: white; color: rgb(30, 30, 90); "
                       "border: 3px solid rgb(255, 128, 255); border-radius: 12px; padding: 0 8px; }"));
    ui.txtAnswer->hide();

    auto* stars = new game::StarRibbon(w);
    stars->setObjectName(QStringLiteral("Shape3"));
    stars->setGeometry(478, 490, 304, 96);

    // The film shows near the top left of the screen, where the characters can watch it.
    ui.MediaPlayer1 = new platform::MediaPlayer(w);
    ui.MediaPlayer1->setObjectName(QStringLiteral("MediaPlayer1"));
    ui.MediaPlayer1->setGeometry(8, 72, 560, 420);
    ui.MediaPlayer1->hide();

    // Timer1_Timer runs on each tick. The interval is set to 6000 ms for a quiz and to 0 on
    // unload.
    ui.Timer1 = new rt::VbTimer(w, QStringLiteral("Timer1"));
    ui.Timer1->OnTimer([this] { Timer1_Timer(); });

    // The form keeps its own agent control; WithAgentRepair binds it when the shared characters
    // are gone.
    agent1_ = Common::NewAgentControl();

    OnClick(ui.cmdGo, [this] { cmdGo_Click(); });
    OnClick(ui.cmdHint, [this] { cmdHint_Click(); });
    OnClick(ui.cmdPass, [this] { cmdPass_Click(); });
    OnClick(ui.cmdReplay, [this] { cmdReplay_Click(); });
    OnClick(ui.cmdNew, [this] { cmdNew_Click(); });
    OnClick(ui.cmdAgain, [this] { cmdAgain_Click(); });
    OnClick(ui.cmdExit, [this] { cmdExit_Click(); });
    OnClick(ui.cmdHelp, [this] { cmdHelp_Click(); });
    connect(ui.txtAnswer, &QLineEdit::textChanged, this,
            [this](const QString& text) { Run([this, text] { txtAnswer_Change(text); }); });
    rt::SetDefaultButton(w, ui.cmdGo);
    // The game's start gives "Exit Game" the focus while the characters walk in and the answer
    // box is still hidden: no stray key there may end the whole program. Enter goes to "GO!",
    // idle until a question, and Space does nothing until the start is over.
    rt::KeepEnterFrom(ui.cmdExit);
    rt::KeepSpaceFrom(ui.cmdExit, [this] { return RunningMark::Running(startingGen_, LoadGeneration()); });

    // Everything scales with the screen; the buttons keep their size and move with the form.
    auto* resize = new platform::ReSize(w, QSize(kDesignWidth, kDesignHeight));
    resize->OnResizeControl(KeepButtonSizeOnly);
    return w;
}

// The colour is set before anything is written to the board.
void frmSpell1::Form_Load() { ui.txtScore->setTextColor(Qt::white); }

// Every activation tries to start a game; GameStart ignores one that arrives while an earlier
// start of the same load is still waiting.
void frmSpell1::Form_Activate() { GameStart(); }

void frmSpell1::Form_Unload() {
    // The timer is stopped with interval 0 so no quiz tick runs after unload; the check skips a
    // window whose timer was never made.
    if (ui.Timer1) ui.Timer1->SetInterval(0);
    CloseAllHelp(this);
}

// ---- Helpers ---------------------------------------------------------------------------------

agent::CharacterRef& frmSpell1::Char(int index) const {
    // Only indices 0 to 2 name characters; for example, 3 raises the subscript error.
    if (index < 0 || index > 2) rt::Raise(rt::errSubscript);
    return Common::Chars[static_cast<size_t>(index)];
}

agent::CharacterRef& frmSpell1::CharOf(Who who) const {
    switch (who) {
    case Who::Merlin: return Char(game::Merlin);
    case Who::Genie: return Char(game::Genie);
    case Who::Peedy: return Char(game::Peedy);
    // Any other Who speaks through Asker().
    default: return Asker();
    }
}

// CurrentPlayer is -1 until the first AdvanceTurn, so this is meant for use only once a question
// has been asked.
QString frmSpell1::PlayerName() const { return Common::Players(CurrentPlayer, 0); }

void frmSpell1::Wait(const agent::RequestRef& holder, int gen) {
    Common::WaitForRequest(holder);
    // Both GameStart and TurnHandler swallow FormGone, so an unload during a wait simply ends the
    // handler.
    if (!StillLoaded(gen)) throw FormGone{};
}

void frmSpell1::SetTurnButtons(bool enabled) {
    // The four turn buttons change together; a hidden Hint button is switched as well but stays
    // hidden.
    for (QPushButton* b : {ui.cmdGo, ui.cmdHint, ui.cmdPass, ui.cmdReplay}) b->setEnabled(enabled);
}

void frmSpell1::EnableEndButtons() {
    ui.cmdNew->setEnabled(true);
    ui.cmdAgain->setEnabled(true);
}

// At design size, 286 - 170 + 60 = 176; after a resize the board's real position gives another
// value.
int16_t frmSpell1::WatchingY() const { return rt::CInt(ui.txtScore->y() - ui.txtScore->height() + 60); }

void frmSpell1::TurnHandler(const std::function<void(int gen)>& body) {
    // A click that arrives after unload does nothing.
    if (!IsLoaded()) return;
    const int gen = LoadGeneration();
    try {
        body(gen);
    } catch (const FormGone&) {
        // The form went away inside a wait: nothing more to do here.
    } catch (const rt::RuntimeError& e) {
        Common::ProblemReport(e);
        // If the error came with or after an unload, no button of the gone form is touched.
        if (!StillLoaded(gen)) return;
        // The players can go on: with the buttons around a game once the list is finished,
        // else with the turn buttons.
        if (closingRan_)
            EnableEndButtons();
        else
            SetTurnButtons(true);
    }
}

// ---- The game start --------------------------------------------------------------------------

void frmSpell1::GameStart() {
    // A start that is still waiting keeps the game; a second one is not begun.
    const int gen = LoadGeneration();
    if (RunningMark::Running(startingGen_, gen)) return;
    // The mark covers the whole start, waits included, and is cleared when this returns or throws.
    const RunningMark running(startingGen_, gen);
    try {
        StartSteps(gen);
    } catch (const FormGone&) {
    } catch (const rt::RuntimeError& e) {
        Common::ProblemReport(e);
    }
}

void frmSpell1::StartSteps(int gen) {
    // On error 91 (the shared characters are gone) the form binds its own control, loads the
    // characters and runs the statement again.
    const auto step = [this](const std::function<void()>& statement) { Common::WithAgentRepair(agent1_, statement); };
    // The wait ends at the start of Merlin's speech, not its end. HandlerEnds or an unload both
    // end the start through FormGone.
    const auto startOfAction = [&] {
        const Common::WaitEnd end = Common::WaitForStartOfAction(Common::SpeechRequest, *this);
        if (end == Common::WaitEnd::HandlerEnds || !StillLoaded(gen)) throw FormGone{};
    };

    // A new game: whatever the last one finished, this one has not.
    closingRan_ = false;
    ui.cmdExit->setFocus();
    ui.txtScore->clear();
    step([&] { Common::EnsureAgentConnected(agent1_, true); });
    // A spelling game needs no clear here because AskNextWord clears the box before every word.
    if (Common::GameType == kQuiz) ui.txtAnswer->clear();
    // The film is set on every start but stays hidden until PlayFireworks.
    ui.MediaPlayer1->SetFileName(rt::ProgramPath(QStringLiteral("fireworks.mpg")));
    ui.MediaPlayer1->hide();
    ui.cmdNew->setEnabled(false);
    Common::InitPraise();
    ui.lblListName->setText(Common::GameListName);
    step([&] {
        // For example, board y 286 minus height 170 gives 116; with Merlin 128 high, 128 / 3 is 42
        // in integer division, so BaseY is 74.
        BaseY = rt::CheckedInt16(rt::CInt(ui.txtScore->y() - ui.txtScore->height()) - Char(game::Merlin)->Height() / 3);
    });
    // Hints exist only in a one-player game.
    if (Common::NumPlayers > 1) ui.cmdHint->hide();

    // Merlin, Genie and Peedy walk in to their places, one after the other.
    const bool smallScreen = Common::SmallScreenWidth == 800;
    // The loop relies on the character constants running from Merlin to Peedy in order.
    for (int c = game::Merlin; c <= game::Peedy; ++c) {
        step([&] { Char(c)->Show(true); });
        if (c == game::Merlin) step([&] { Char(c)->Play(QStringLiteral("Pleased")); });
        const QPoint place = game::HomePlace(c, smallScreen, BaseY);
        step([&] { Request1 = Char(c)->MoveTo(place.x(), place.y()); });
        // Each move is waited before the next character appears, so they arrive one at a time.
        Wait(Request1, gen);
    }

    step([&] { Char(game::Merlin)->Play(QStringLiteral("GetAttention")); });
    step([&] {
        Common::SpeechRequest =
            Char(game::Merlin)
                ->Speak(QStringLiteral("Here we go. Get ready to play ") + Common::GameListName + QStringLiteral("."));
    });
    startOfAction();
    step([&] { Char(game::Merlin)->Play(QStringLiteral("Alert")); });
    step([&] { Common::SpeechRequest = Char(game::Merlin)->Speak(QStringLiteral("Good luck!")); });
    // The list is read while Merlin wishes good luck.
    ReadWords();
    startOfAction();

    // Words.size() counts every line, including quiz lines that cannot be asked; for example, 3
    // players and 2 lines stop the game here.
    if (Common::NumPlayers > Words.size()) {
        step([&] {
            Common::SpeechRequest =
                Char(game::Merlin)
                    ->Speak(QStringLiteral(
                        "Hold it! We have a problem. There are more players than we have questions in the list."));
        });
        Wait(Common::SpeechRequest, gen);
        step([&] {
            Common::SpeechRequest = Char(game::Genie)
                                        ->Speak(QStringLiteral("Select a new list or select fewer players.  You could "
                                                               "also create a larger list and then start again."));
        });
        Wait(Common::SpeechRequest, gen);
        step([&] { StopCharacters(); });
        // The number screen comes up and this form unloads; the return keeps any further step from
        // touching it.
        frmNumPlayers1::Instance().Show();
        Unload();
        return;
    }

    // Zero players would divide by zero below, so that error is raised here first.
    if (Common::NumPlayers < 1) rt::Raise(11, QStringLiteral("Division by zero"));
    // Every player gets as many questions as the others; a quiz line that cannot be asked is no
    // question, so it is not shared out.
    const int playable = Common::GameType == kSpelling ? Words.size() : PlayableQuizLines();
    // For example, 23 playable lines and 3 players give 23 / 3 = 7 and 7 * 3 = 21 questions, so
    // two lines are never asked.
    QuestionsTotal = rt::CheckedInt16((playable / Common::NumPlayers) * Common::NumPlayers);
    QuestionsAsked = 0;
    // Both counters start at -1 so that the first AdvanceTurn makes each of them 0.
    CurrentPlayer = -1;
    Questioner = -1;
    ui.txtScore->setTextColor(Qt::white);
    if (Common::GameType == kSpelling) {
        ui.txtAnswer->show();
        step([&] { AskNextWord(gen); });
    } else {
        ui.fmeQuiz->show();
        // The quiz turns rely on Timer1 ticking every 6 seconds.
        ui.Timer1->SetInterval(6000);
        step([&] { AskNextQuestion(gen); });
    }
}

void frmSpell1::ReadWords() {
    Words.clear();
    const QStringList lines = lists::ReadListFile(Common::GameListPath);
    Words.reserve(lines.size());
    // Every line starts unasked; PickEntry and CountQuestionAsked then track which ones have been
    // used.
    for (const QString& line : lines) Words.append(WordEntry{line, false});
}

// This sets CurrentWord as a side effect, and the answer check, hints and spelling-out all read
// it.
QString frmSpell1::SplitWordLine(const QString& line) {
    const lists::SpellingEntry entry = lists::SplitSpellingLine(line);
    CurrentWord = entry.word;
    // Without a pronunciation the word itself is spoken.
    return line.contains(QLatin1Char('_')) ? entry.pronunciation : line;
}

void frmSpell1::StopCharacters() {
    for (int c = game::Merlin; c <= game::Peedy; ++c) Char(c)->StopAll();
}

// ---- Turns -----------------------------------------------------------------------------------

void frmSpell1::PickEntry() {
    const int n = Words.size();
    bool anyLeft = false;
    for (const WordEntry& e : Words) anyLeft = anyLeft || !e.asked;
    // An empty list or a fully asked one raises the subscript error, so the retry loop below
    // always has an entry it can land on.
    if (!anyLeft) rt::Raise(rt::errSubscript);
    // The generator is reseeded before every pick.
    rt::Random().Randomize();
    int entry;
    do {
        entry = rt::RandomIndex(n, false);
    } while (Words[entry].asked);
    CurrentEntry = static_cast<int16_t>(entry);
}

void frmSpell1::AdvanceTurn() {
    // The asker cycles 0, 1, 2 and the player cycles through NumPlayers. With 2 players the turns
    // pair asker 0 with player 0, asker 1 with player 1, then asker 2 with player 0.
    Questioner = Questioner + 1 > 2 ? 0 : Questioner + 1;
    CurrentPlayer = CurrentPlayer + 1 > Common::NumPlayers - 1 ? 0 : CurrentPlayer + 1;
    // Hints start over for each new question.
    HintLetters = 0;
}

void frmSpell1::CountQuestionAsked() {
    // This must run after AdvanceTurn so the question is counted for the player who was just
    // asked.
    Words[CurrentEntry].asked = true;
    QuestionsAsked = rt::AddInt16(QuestionsAsked, 1);
    game::CountOneMore(Common::Players(CurrentPlayer, 2));
}

const QString& frmSpell1::CurrentLine() const {
    // The index is checked against Words before it is used.
    if (CurrentEntry < 0 || CurrentEntry >= Words.size()) rt::Raise(rt::errSubscript);
    return Words[CurrentEntry].line;
}

void frmSpell1::AskNextWord(int gen) {
    ui.txtAnswer->clear();
    ui.txtAnswer->setFocus();
    if (QuestionsAsked == QuestionsTotal) {
        // closingRan_ keeps the closing from running a second time once every question has been
        // asked.
        if (!closingRan_) RunClosing(GameKind::Spelling, gen);
        return;
    }
    // Pick, advance, then build the text, so the question names the new player.
    PickEntry();
    AdvanceTurn();
    Asker()->Play(QStringLiteral("Read"));
    const QString question = game::QuestionText(PlayerName(), SplitWordLine(CurrentLine()));
    CountQuestionAsked();
    Asker()->Balloon().SetVisible(false);
    Asker()->Speak(question);
    Asker()->Balloon().SetVisible(false);
    // The turn buttons come on only after the question has been spoken.
    SetTurnButtons(true);
}

void frmSpell1::SpellOutWord(const QString& word, int gen) {
    Asker()->Speak(QStringLiteral("The correct spelling for ") + word + QStringLiteral(" is"));
    // The title band now shows the word and keeps it until the next game start writes the list
    // name back.
    ui.lblListName->setText(word);
    // The first sentence is queued without a wait; only the spelled-out letters are waited.
    Common::SpeechRequest = Asker()->Speak(game::SpellOutText(word));
    Wait(Common::SpeechRequest, gen);
}

void frmSpell1::SpellingAnswer(int gen) {
    // Letter case does not matter; blanks do.
    if (ui.txtAnswer->text().toLower() == CurrentWord.toLower()) {
        RightAnswer(GameKind::Spelling, gen);
        AskNextWord(gen);
        return;
    }
    if (Common::NumPlayers == 1) {
        // One player tries the same word again; no count changes.
        Asker()->Speak(QStringLiteral("Sorry ") + PlayerName() + QStringLiteral(". Try again"));
        Asker()->Play(QStringLiteral("Read"));
        Asker()->Balloon().SetVisible(false);
        Asker()->Speak(game::RepeatQuestionText(SplitWordLine(CurrentLine())));
        SetTurnButtons(true);
        return;
    }
    // The "Sorry" request is kept in Request1 and waited only after the word is spelled out and
    // the board redrawn.
    Request1 = Asker()->Speak(QStringLiteral("Sorry ") + PlayerName() + QStringLiteral("."));
    SpellOutWord(CurrentWord, gen);
    ShowScores();
    Wait(Request1, gen);
    AskNextWord(gen);
}

void frmSpell1::RightAnswer(GameKind kind, int gen) {
    const game::Congratulation cheer = game::CongratulationFor(kind, rt::RandomIndex(4) + 1);
    agent::RequestRef* holders[3] = {&Request1, &Request2, &Request3};
    // Character c's request goes to holder c, so the three waits below cover every cheer whatever
    // order they were played in.
    for (int c : cheer.order) *holders[c] = Char(c)->Play(cheer.animation[static_cast<size_t>(c)]);
    // The right answer is counted before the board is redrawn, so the board shows it at once.
    game::CountOneMore(Common::Players(CurrentPlayer, 1));
    ShowScores();
    const int praise = game::PraiseAfter(rt::RandomIndex(Common::PraiseUpperBound) + 1, LastPraise, kind);
    // The chosen praise is kept for the next call to PraiseAfter.
    LastPraise = static_cast<int16_t>(praise);
    Wait(Request1, gen);
    Wait(Request2, gen);
    Wait(Request3, gen);
    Request1 = Asker()->Speak(Common::Praise[static_cast<size_t>(praise)] + QStringLiteral(" ") + PlayerName() +
                              QStringLiteral("."));
    Wait(Request1, gen);
    ScoreRemark(kind, praise, gen);
}

void frmSpell1::ScoreRemark(GameKind kind, int praise, int gen) {
    // This looks only at player 0's right answers, even with several players. For example, player
    // 0 at 4 right, praise 4, and 5 of 10 questions asked gives the remark; the last question
    // never does.
    if (!(rt::ValStrict(Common::Players(0, 1)) > 3 && QuestionsAsked != QuestionsTotal && praise == 4)) return;
    // In a spelling game the speech is waited before "Process"; in a quiz it is queued and only
    // "Process" is waited.
    if (kind == GameKind::Spelling) {
        Request3 = Char(game::Peedy)->Speak(QStringLiteral("Going well! let me just check your score"));
        Wait(Request3, gen);
        Request3 = Char(game::Peedy)->Play(QStringLiteral("Process"));
        Wait(Request3, gen);
    } else {
        Char(game::Peedy)->Speak(QStringLiteral("Going well! Let me just check your score"));
        Request3 = Char(game::Peedy)->Play(QStringLiteral("Process"));
        Wait(Request3, gen);
    }
    const auto sentence = [&](int player) {
        Common::SpeechRequest2 =
            Char(game::Peedy)
                ->Speak(game::ScoreRemarkSentence(Common::Players(player, 0), Common::Players(player, 1),
                                                  Common::Players(player, 2)));
        Wait(Common::SpeechRequest2, gen);
    };
    // With several players the remarks follow Ranking, which RightAnswer has just refreshed
    // through ShowScores.
    if (Common::NumPlayers == 1) {
        sentence(0);
    } else {
        for (int place = 0; place < Common::NumPlayers; ++place) {
            // A ranking shorter than the player count raises the subscript error rather than
            // reading past its end.
            if (place >= Ranking.size()) rt::Raise(rt::errSubscript);
            sentence(Ranking[place].player);
        }
    }
}

// ---- Scores and endings ----------------------------------------------------------------------

void frmSpell1::ShowScores() {
    // The point size depends on the player count, and it also undoes the 40 points used for a
    // typed answer.
    SetPointSize(ui.txtScore, game::ScoreFontSize(Common::NumPlayers));
    ui.txtScore->setTextColor(Qt::white);
    if (Common::NumPlayers == 1) {
        ui.txtScore->setPlainText(
            game::OnePlayerLine(Common::Players(0, 0), Common::Players(0, 1), Common::Players(0, 2)));
    } else {
        // Ranking is recomputed on every redraw; ScoreRemark and AnnounceFinalScores read it
        // afterwards.
        Ranking = game::RankPlayers(Common::Players, Common::NumPlayers);
        ScoreText.clear();
        ScoreText = game::SeveralPlayerBoard(Common::Players, Ranking);
        ui.txtScore->setPlainText(ScoreText);
    }
    // The whole text is recoloured after every rewrite and a trailing line feed is flattened.
    WhiteText(ui.txtScore);
}

void frmSpell1::AnnounceFinalScores(int gen) {
    bool perfect = false;
    const auto announce = [&](int player) {
        const QString& score = Common::Players(player, 1);
        const QString& asked = Common::Players(player, 2);
        Common::SpeechRequest2 =
            Char(game::Merlin)->Speak(game::FinalScoreSentence(Common::Players(player, 0), score, asked));
        Wait(Common::SpeechRequest2, gen);
        // One perfect player is enough to set the flag for the whole game.
        if (game::IsPerfectScore(Common::Players(player, 1), Common::Players(player, 2))) perfect = true;
    };
    if (Common::NumPlayers == 1) {
        announce(0);
    } else {
        for (int place = 0; place < Common::NumPlayers; ++place) {
            if (place >= Ranking.size()) rt::Raise(rt::errSubscript);
            announce(Ranking[place].player);
        }
    }
    // However many players were perfect, the show comes once, after every score.
    if (perfect) {
        // EndCase, drawn in RunClosing, selects which exchange is played.
        RunSteps(game::PerfectScoreExchange(EndCase), gen);
        PlayFireworks(gen);
    } else {
        Common::SpeechRequest = Char(game::Genie)->Speak(game::PlayAgainHint());
        Wait(Common::SpeechRequest, gen);
    }
    // The end buttons come on after the announcement, whether or not there was a perfect score.
    EnableEndButtons();
}

void frmSpell1::RunClosing(GameKind kind, int gen) {
    // The list is finished: no further answer or pass can run the closing again.
    SetTurnButtons(false);
    // The flag is set before the steps run, so an error inside them brings back the end buttons in
    // TurnHandler rather than the turn buttons.
    closingRan_ = true;
    EndCase = static_cast<int16_t>(rt::RandomIndex(6) + 1);
    RunSteps(game::ClosingSteps(kind, EndCase), gen);
}

void frmSpell1::RunSteps(const QVector<game::Step>& steps, int gen) {
    using game::Act;
    for (const game::Step& s : steps) {
        switch (s.act) {
        case Act::Speak: {
            // Each Speak step writes to the holder it names and is waited before the next step.
            agent::RequestRef& holder = s.holder == game::Holder::SpeechRequest ? Common::SpeechRequest : Request1;
            // textMany is used only with more than one player and only when it is non-empty;
            // otherwise text is spoken.
            const QString& text = Common::NumPlayers > 1 && !s.textMany.isEmpty() ? s.textMany : s.text;
            holder = CharOf(s.who)->Speak(text);
            Wait(holder, gen);
            break;
        }
        // Queued speech and released plays are neither kept nor waited; PlayKept leaves its
        // request in Request1 for a later PlayWaited or Speak.
        case Act::SpeakQueued: CharOf(s.who)->Speak(s.text); break;
        case Act::PlayReleased: CharOf(s.who)->Play(s.text); break;
        case Act::PlayKept: Request1 = CharOf(s.who)->Play(s.text); break;
        case Act::PlayWaited:
            Request1 = CharOf(s.who)->Play(s.text);
            Wait(Request1, gen);
            break;
        case Act::AnnounceScores: AnnounceFinalScores(gen); break;
        case Act::ProcessEvents:
            // Pending events run here, and one of them may unload the form, which is why the check
            // follows.
            rt::DoEvents();
            if (!StillLoaded(gen)) throw FormGone{};
            break;
        case Act::WatchingPlaces: TakeWatchingPlaces(gen); break;
        }
    }
}

void frmSpell1::TakeWatchingPlaces(int gen) {
    if (Common::SmallScreenWidth == 800) {
        // Merlin's request is replaced before any wait, so only the Genie and Peedy moves are
        // waited.
        Request1 = Char(game::Merlin)->MoveTo(-40, BaseY + 30);
        Request1 = Char(game::Genie)->MoveTo(110, WatchingY());
        Wait(Request1, gen);
        Request1 = Char(game::Peedy)->MoveTo(80, BaseY - 70);
        Wait(Request1, gen);
    } else {
        // Peedy perches on Genie's head.
        Request1 = Char(game::Peedy)->MoveTo(170, BaseY - 130);
        Wait(Request1, gen);
    }
}

// ---- Buttons ---------------------------------------------------------------------------------

void frmSpell1::cmdGo_Click() {
    TurnHandler([this](int gen) {
        // The buttons are turned off first so that no second click can act during the waits of
        // this answer.
        SetTurnButtons(false);
        if (Common::GameType == kSpelling)
            SpellingAnswer(gen);
        else if (Common::GameType == kQuiz)
            QuizAnswer(gen);
        // If the form is gone, FormGone skips this clear.
        ui.txtAnswer->clear();
    });
}

void frmSpell1::cmdHint_Click() {
    TurnHandler([this](int) {
        // Every click counts as a hint in column 3. HintLetters stops at the word's length: for
        // "cat", a fourth click is still counted but stays at 3 letters.
        game::CountOneMore(Common::Players(CurrentPlayer, 3));
        if (HintLetters < CurrentWord.size()) HintLetters = rt::AddInt16(HintLetters, 1);
        Asker()->Speak(game::HintText(CurrentWord, HintLetters));
        ui.txtAnswer->setFocus();
    });
}

void frmSpell1::cmdPass_Click() {
    // A second click while this pass is still speaking is not a second pass.
    const int gen = LoadGeneration();
    if (RunningMark::Running(passingGen_, gen)) return;
    const RunningMark running(passingGen_, gen);
    TurnHandler([this](int gen) {
        // A pass adds no right answer; the question was already counted when it was asked.
        Common::SpeechRequest = Asker()->Speak(QStringLiteral("You passed on that one ") + PlayerName());
        SpellOutWord(CurrentWord, gen);
        ShowScores();
        Wait(Common::SpeechRequest, gen);
        AskNextWord(gen);
    });
}

void frmSpell1::cmdReplay_Click() {
    TurnHandler([this](int) {
        if (Common::GameType == kSpelling) {
            Asker()->Speak(game::RepeatQuestionText(SplitWordLine(CurrentLine())));
            ui.txtAnswer->setFocus();
        } else {
            // A quiz replays QuizQuestion, which holds the question last asked.
            Asker()->Speak(QuizQuestion);
        }
    });
}

void frmSpell1::cmdNew_Click() {
    try {
        NavigateTo(frmMenu1::Instance(), *this);
    } catch (const rt::RuntimeError& e) {
        Common::ProblemReport(e);
    }
}

void frmSpell1::cmdAgain_Click() {
    // Ignored while a start of this load is still waiting.
    if (RunningMark::Running(startingGen_, LoadGeneration())) return;
    QuestionsAsked = 0;
    QuestionsTotal = 0;
    // Scores and questions start again; the names and the hints used stay.
    for (int i = 0; i < Common::Players.Rows(); ++i) {
        Common::Players(i, 1) = QStringLiteral("0");
        Common::Players(i, 2) = QStringLiteral("0");
    }
    // The generation is captured before GameStart because the start can unload the form when there
    // are too many players.
    const int gen = LoadGeneration();
    GameStart();
    if (!StillLoaded(gen)) return;
    // A quiz whose lines could none be asked has ended inside the start and keeps its end buttons.
    if (closingRan_) return;
    // These turn off only when the new game is under way.
    ui.cmdAgain->setEnabled(false);
    ui.cmdNew->setEnabled(false);
}

void frmSpell1::cmdExit_Click() {
    // The characters say goodbye, then the program ends, whatever happened on the way.
    try {
        Char(game::Genie)->Show();
        Char(game::Peedy)->Show();
        for (int c = game::Merlin; c <= game::Peedy; ++c) Char(c)->StopAll();
        Request1 = Char(game::Merlin)->Speak(QStringLiteral("Sorry you have to go. Bye now."));
        Common::WaitForRequest(Request1);
        // Request1 ends up holding Peedy's wave, the last one, so only that wave is waited.
        for (int c = game::Merlin; c <= game::Peedy; ++c) Request1 = Char(c)->Play(QStringLiteral("Wave"));
        Common::WaitForRequest(Request1);
        Request1 = Char(game::Peedy)->Speak(QStringLiteral("See you next time."));
        Common::WaitForRequest(Request1);
        Request1.SetNothing();
        // The request and all three character references are released before the program ends.
        for (auto& c : Common::Chars) c.SetNothing();
    } catch (const rt::RuntimeError& e) {
        Common::ProblemReport(e);
    }
    CloseAllHelp(this);
    // This runs after the try, so the program ends even when the goodbye failed.
    rt::End();
}

void frmSpell1::cmdHelp_Click() { ShowHelpTopic(QStringLiteral("Playing the Game.htm")); }

void frmSpell1::txtAnswer_Change(const QString& text) {
    // The score box shows the typed answer in big letters until the board is written again.
    if (text.isEmpty()) return;
    // The 40 points last until ShowScores sets the size from the player count again.
    SetPointSize(ui.txtScore, 40);
    ui.txtScore->setTextColor(Qt::white);
    ui.txtScore->setPlainText(text);
    WhiteText(ui.txtScore);
}
