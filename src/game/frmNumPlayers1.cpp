/*
 * Asks how many players will play, from one to five, using a column of radio buttons held in one
 * exclusive group. Each activation checks "1" again, so a return from a later screen starts at
 * one. Next writes the checked number to Common::NumPlayers, which the names and game screens
 * read, and then moves to the names screen. Back returns to the main menu.
 */
#include "game/frmNumPlayers1.h"
#include "game/frmPlayerNames1.h"
#include "runtime/DefaultButton.h"
#include "shell/Common.h"
#include "shell/Conventions.h"
#include "shell/PictureButtons.h"
#include "shell/frmMenu1.h"
#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

using PictureButtons::Picture;

frmNumPlayers1::frmNumPlayers1() : FormOf(QStringLiteral("frmNumPlayers1"), WindowStyle::MaximizedFixed, false) {}

QWidget* frmNumPlayers1::CreateWindow() {
    auto* w = new QWidget;
    w->setWindowTitle(QStringLiteral("Number of Players"));
    w->resize(800, 600);
    PictureButtons::SetBackColor(w, PictureButtons::LightBlue());

    auto* question = new QLabel(QStringLiteral("How many players?"), w);
    question->setObjectName(QStringLiteral("Label1"));
    question->setGeometry(200, 50, 400, 50);
    question->setAlignment(Qt::AlignCenter);
    QFont big(QStringLiteral("Comic Sans MS"), 22);
    big.setBold(true);
    question->setFont(big);

    // One group in a column: exactly one number is chosen.
    auto* group = new QButtonGroup(w);
    QFont optionFont(QStringLiteral("Comic Sans MS"), 18);
    optionFont.setBold(true);
    for (int i = 1; i <= 5; ++i) {
        auto* opt = new QRadioButton(QString::number(i), w);
        opt->setObjectName(QStringLiteral("opt%1").arg(i));
        // Options sit 55 pixels apart: option 1 is at y 130 and option 5 at y 350, which ends at
        // 394, above the buttons at 420.
        opt->setGeometry(360, 75 + i * 55, 100, 44);
        opt->setFont(optionFont);
        // The group id equals the count the button stands for, but the handlers find the buttons
        // by their names "opt1" to "opt5".
        group->addButton(opt, i);
    }

    auto* back = PictureButtons::Make(w, QStringLiteral("cmdBack"), QStringLiteral("&Back"), Picture::Back,
                                      QRect(170, 420, 130, 96));
    auto* help = PictureButtons::Make(w, QStringLiteral("cmdHelp"), QStringLiteral("&Help !"), Picture::Help,
                                      QRect(335, 420, 130, 96));
    auto* next = PictureButtons::Make(w, QStringLiteral("cmdNext"), QStringLiteral("&Next"), Picture::Next,
                                      QRect(500, 420, 130, 96));
    rt::SetDefaultButton(w, next);
    OnClick(next, [this] { cmdNext_Click(); });
    OnClick(back, [this] { cmdBack_Click(); });
    OnClick(help, [this] { cmdHelp_Click(); });
    return w;
}

// Activation always resets the choice to one player, whatever was picked last time.
void frmNumPlayers1::Form_Activate() { Control<QRadioButton>(QStringLiteral("opt1"))->setChecked(true); }

void frmNumPlayers1::cmdNext_Click() {
    // If no option were checked, Common::NumPlayers would keep its earlier value; Form_Activate
    // and the exclusive group keep one checked.
    for (int i = 1; i <= 5; ++i) {
        if (Control<QRadioButton>(QStringLiteral("opt%1").arg(i))->isChecked()) {
            // i runs only from 1 to 5, so the narrowing cast cannot overflow.
            Common::NumPlayers = static_cast<int16_t>(i);
            break;
        }
    }
    // The names screen hides the rows beyond this count when it activates.
    NavigateTo(frmPlayerNames1::Instance(), *this);
}

void frmNumPlayers1::cmdBack_Click() { NavigateTo(frmMenu1::Instance(), *this); }

void frmNumPlayers1::cmdHelp_Click() { ShowHelpTopic(QStringLiteral("Playing the Game.htm")); }

void frmNumPlayers1::Form_Unload() { CloseAllHelp(this); }

void frmNumPlayers1::Form_Terminate() { Common::ReleaseAgent(); }
