/*
 * Collects one name per player in five fixed rows, each a heading and a text box. The rows are
 * built once and reached by index through lblPlayer and txtPlayer, which check the index and then
 * look up the control by its numbered name. Form_Activate hides the rows beyond Common::NumPlayers
 * and puts the focus in the first box. Next refuses to go on while any shown box is empty. It then
 * sizes Common::Players to one row per player and writes the name in column 0 and "0" in columns 1
 * to 3. The game screen counts right answers in column 1, questions asked in column 2 and hints in
 * column 3.
 */
#include "game/frmPlayerNames1.h"
#include "game/frmChooseList1.h"
#include "game/frmNumPlayers1.h"
#include "runtime/DefaultButton.h"
#include "runtime/Dialogs.h"
#include "runtime/RuntimeError.h"
#include "shell/Common.h"
#include "shell/Conventions.h"
#include "shell/PictureButtons.h"
#include "shell/frmMenu1.h"
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using PictureButtons::Picture;

namespace {

// Holds the headings for rows 0 to Rows-1 in order; giving more initializers than Rows fails to
// compile.
const char* const kRowHeadings[frmPlayerNames1::Rows] = {"First player's name", "Second player's name",
                                                         "Third player's name", "Fourth player's name",
                                                         "Fifth player's name"};

}  // namespace

frmPlayerNames1::frmPlayerNames1() : FormOf(QStringLiteral("frmPlayerNames1"), WindowStyle::MaximizedFixed, false) {}

// A row that does not exist is the classic subscript error, not a missing control.
QLabel* frmPlayerNames1::lblPlayer(int index) const {
    if (index < 0 || index >= Rows) rt::Raise(rt::errSubscript);
    return Control<QLabel>(QStringLiteral("lblPlayer%1").arg(index));
}

QLineEdit* frmPlayerNames1::txtPlayer(int index) const {
    // Same bounds rule as lblPlayer: index 5 or -1 raises the subscript error before any lookup.
    if (index < 0 || index >= Rows) rt::Raise(rt::errSubscript);
    return Control<QLineEdit>(QStringLiteral("txtPlayer%1").arg(index));
}

QWidget* frmPlayerNames1::CreateWindow() {
    auto* w = new QWidget;
    w->setWindowTitle(QStringLiteral("Players"));
    w->resize(800, 600);
    PictureButtons::SetBackColor(w, PictureButtons::LightBlue());

    QFont headingFont(QStringLiteral("Comic Sans MS"), 16);
    headingFont.setBold(true);
    QFont nameFont(QStringLiteral("Comic Sans MS"), 16);
    for (int i = 0; i < Rows; ++i) {
        auto* heading = new QLabel(QString::fromLatin1(kRowHeadings[i]), w);
        heading->setObjectName(QStringLiteral("lblPlayer%1").arg(i));
        // Rows are 72 pixels apart from y 60, so row 4 starts at 348 and ends at 388, above the
        // buttons at 420.
        heading->setGeometry(90, 60 + i * 72, 290, 40);
        heading->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        heading->setFont(headingFont);
        auto* box = new QLineEdit(w);
        box->setObjectName(QStringLiteral("txtPlayer%1").arg(i));
        box->setGeometry(400, 60 + i * 72, 300, 40);
        box->setFont(nameFont);
    }

    auto* back = PictureButtons::Make(w, QStringLiteral("cmdBack"), QStringLiteral("&Back"), Picture::Back,
                                      QRect(95, 420, 130, 96));
    auto* menu = PictureButtons::Make(w, QStringLiteral("cmdMenu"), QStringLiteral("&Main Menu"), Picture::MainMenu,
                                      QRect(255, 420, 130, 96));
    auto* help = PictureButtons::Make(w, QStringLiteral("cmdHelp"), QStringLiteral("&Help"), Picture::Help,
                                      QRect(415, 420, 130, 96));
    auto* next = PictureButtons::Make(w, QStringLiteral("cmdNext"), QStringLiteral("&Next"), Picture::Next,
                                      QRect(575, 420, 130, 96));
    rt::SetDefaultButton(w, next);
    OnClick(next, [this] { cmdNext_Click(); });
    OnClick(back, [this] { cmdBack_Click(); });
    OnClick(menu, [this] { cmdMenu_Click(); });
    OnClick(help, [this] { cmdHelp_Click(); });
    return w;
}

void frmPlayerNames1::Form_Activate() {
    // Only the rows of the players show.
    for (int i = Common::NumPlayers; i < Rows; ++i) {
        lblPlayer(i)->hide();
        txtPlayer(i)->hide();
    }
    // A single player is addressed directly; with more players, row 0 keeps the heading it already
    // has.
    if (Common::NumPlayers == 1) lblPlayer(0)->setText(QStringLiteral("Enter your name"));
    // The first box always exists whatever the count, so the focus can go there.
    txtPlayer(0)->setFocus();
}

void frmPlayerNames1::cmdNext_Click() {
    const int players = Common::NumPlayers;
    // A name of blanks counts as entered: only an empty box stops the players.
    for (int i = 0; i < players; ++i) {
        if (txtPlayer(i)->text().isEmpty()) {
            rt::MsgBox(QStringLiteral("You haven't entered names for all of the players. If you have less than ") +
                           QString::number(players) +
                           QStringLiteral(" players, click Back and change the number of players. Otherwise enter a "
                                          "name for each player."),
                       rt::vbOKOnly);
            return;
        }
    }
    // The table is filled only after every shown box has passed the check, so a refusal leaves
    // Common::Players as it was.
    Common::Players.Allocate(players);
    for (int i = 0; i < players; ++i) {
        Common::Players(i, 0) = txtPlayer(i)->text();
        // The counters start as the text "0"; the game screen adds to them through
        // game::CountOneMore.
        for (int column = 1; column <= 3; ++column) Common::Players(i, column) = QStringLiteral("0");
    }
    // The list screen comes next, and then the game.
    NavigateTo(frmChooseList1::Instance(), *this);
}

// Back keeps the names already typed, because this form is not cleared here.
void frmPlayerNames1::cmdBack_Click() { NavigateTo(frmNumPlayers1::Instance(), *this); }

void frmPlayerNames1::cmdMenu_Click() { NavigateTo(frmMenu1::Instance(), *this); }

void frmPlayerNames1::cmdHelp_Click() { ShowHelpTopic(QStringLiteral("Playing the Game.htm")); }

void frmPlayerNames1::Form_Unload() { CloseAllHelp(this); }

void frmPlayerNames1::Form_Terminate() { Common::ReleaseAgent(); }
