// The perfect-score fireworks: the screen clears, the characters step aside, the film starts and
// Merlin, Genie and Peedy watch it; then they go back, Peedy and Genie comment and the screen
// comes back with "Play Again" and "New Game".
#include "game/frmSpell1.h"
#include "platform/MediaPlayer.h"
#include "platform/ReSize.h"
#include "runtime/Events.h"
#include "shell/Common.h"
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <array>

namespace {

const QString kSpelling = QStringLiteral("Spelling");

// The point the characters look at: the film, up and to their left.
constexpr int kFilmX = 272;
constexpr int kFilmY = 56;

// The characters' watching, queued all at once: each character acts in this order while the
// three act side by side. An empty animation is a gesture towards the film.
struct WatchStep {
    int character;
    const char* animation;
};
constexpr std::array<WatchStep, 30> kWatching{{
    {game::Merlin, ""},          {game::Merlin, "Lookleft"}, {game::Merlin, "Surprised"}, {game::Merlin, "Pleased"},
    {game::Genie, "Lookleft"},   {game::Genie, "Surprised"}, {game::Genie, "Pleased"},    {game::Genie, "Lookleft"},
    {game::Merlin, ""},          {game::Merlin, "Lookleft"}, {game::Merlin, "Surprised"}, {game::Merlin, "Pleased"},
    {game::Genie, "Lookleft"},   {game::Genie, "Lookleft"},  {game::Genie, "Lookleft"},   {game::Genie, "Surprised"},
    {game::Genie, "Pleased"},    {game::Genie, "Lookleft"},  {game::Peedy, "Surprised"},  {game::Peedy, "Lookleft"},
    {game::Merlin, ""},          {game::Peedy, ""},          {game::Peedy, "Lookleft"},   {game::Peedy, "Surprised"},
    {game::Peedy, "Pleased"},    {game::Genie, "Pleased"},   {game::Merlin, "Pleased"},   {game::Peedy, "Pleased"},
    {game::Genie, "Pleased"},    {game::Merlin, "Pleased"},
}};

}  // namespace

void frmSpell1::PlayFireworks(int gen) {
    try {
        FireworksShow(gen);
    } catch (const rt::RuntimeError& e) {
        // The players still get their screen back, with the buttons around a game.
        Common::ProblemReport(e);
        if (!StillLoaded(gen)) throw FormGone{};
        RestoreScreenAfterFireworks();
    }
}

void frmSpell1::FireworksShow(int gen) {
    ClearScreenForFireworks();
    TakeWatchingPlaces(gen);

    // The film plays on its own; nothing waits for it or stops it.
    ui.MediaPlayer1->BringToFront();
    ui.MediaPlayer1->show();
    ui.MediaPlayer1->Play();
    ui.MediaPlayer1->hide();

    agent::RequestRef* holders[3] = {&Request1, &Request2, &Request3};
    for (const WatchStep& s : kWatching) {
        agent::CharacterRef& c = Char(s.character);
        *holders[s.character] =
            *s.animation ? c->Play(QLatin1String(s.animation)) : c->GestureAt(kFilmX, kFilmY);
    }
    // Merlin and Genie have finished watching; Peedy may still be pleased.
    rt::WaitUntil([this] { return Request1->IsFinal() && Request2->IsFinal(); });
    if (!StillLoaded(gen)) throw FormGone{};

    const bool smallScreen = Common::SmallScreenWidth == 800;
    for (int c : {game::Peedy, game::Genie, game::Merlin}) {
        if (!smallScreen && c != game::Peedy) continue;
        const QPoint place = game::HomePlace(c, smallScreen, BaseY);
        Request1 = Char(c)->MoveTo(place.x(), place.y());
    }
    Wait(Request1, gen);
    ui.cmdHelp->repaint();

    Request1 = Char(game::Peedy)->Speak(QStringLiteral("That was spectacular !"));
    Wait(Request1, gen);
    Common::SpeechRequest = Char(game::Genie)->Play(QStringLiteral("Acknowledge"));
    Common::SpeechRequest =
        Char(game::Genie)
            ->Speak(QStringLiteral("Sure was. If you want to play this list again just click Play Again, or you can "
                                   "play a new game."));
    Wait(Common::SpeechRequest, gen);
    RestoreScreenAfterFireworks();
}

QList<QWidget*> frmSpell1::CommandButtons() const {
    QList<QWidget*> buttons;
    for (QWidget* w : ui.window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (platform::ReSize::TypeName(w) == QLatin1String("CommandButton")) buttons.append(w);
    return buttons;
}

void frmSpell1::ClearScreenForFireworks() {
    ui.fmeQuiz->hide();
    ui.txtScore->hide();
    for (const char* shape : {"Shape2", "Shape3", "Shape1"})
        if (QWidget* s = Control(QLatin1String(shape))) s->hide();
    ui.txtAnswer->hide();
    for (QWidget* b : CommandButtons()) b->hide();
}

void frmSpell1::RestoreScreenAfterFireworks() {
    EnableEndButtons();
    ui.txtScore->show();
    for (const char* shape : {"Shape1", "Shape2", "Shape3"})
        if (QWidget* s = Control(QLatin1String(shape))) s->show();
    // The buttons the game keeps hidden stay hidden: the hint when several play, the hint and
    // the pass in a quiz. The others come back as the last answer left them.
    const bool quiz = Common::GameType != kSpelling;
    for (QWidget* b : CommandButtons()) {
        const bool keptHidden =
            (b == ui.cmdHint && (quiz || Common::NumPlayers > 1)) || (b == ui.cmdPass && quiz);
        if (!keptHidden) b->show();
    }
}
