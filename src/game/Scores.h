#pragma once
// The score board of a game: the players' lines, the percentages, the ranking and the font size
// of the board. Plain text work over the players' table, so it is checked without a window.

#include "shell/Common.h"
#include <QString>
#include <QVector>
#include <cstdint>

namespace game {

// One place on the board: the player's row in the players' table and their percentage.
struct RankRow {
    int16_t player = 0;
    int16_t percent = 0;
    friend bool operator==(const RankRow& a, const RankRow& b) {
        return a.player == b.player && a.percent == b.percent;
    }
};

// Point size of the board's letters: 24 for one to three players, 20 for four, 16 for five.
int ScoreFontSize(int players);

// Right answers as a percentage of the questions asked, halves to the even whole number
// (1 of 8 is 12, 3 of 8 is 38); 0 when nothing was asked. The counts are decimal texts.
int16_t Percentage(const QString& score, const QString& asked);
// A perfect score: the two count texts are the same, and at least one question was asked.
bool IsPerfectScore(const QString& score, const QString& asked);

// "Anna    7 out of 9" and a line feed.
QString OnePlayerLine(const QString& name, const QString& score, const QString& asked);
// "Ben    3 out of 4 75%" and a line feed.
QString SeveralPlayerLine(const QString& name, const QString& score, const QString& asked, int percent);

// The players ranked by percentage, best first; equal percentages keep the order in which the
// names were entered.
QVector<RankRow> RankPlayers(const Common::PlayerTable& players, int numPlayers);
// The several-player board in the order of the ranking.
QString SeveralPlayerBoard(const Common::PlayerTable& players, const QVector<RankRow>& ranking);

// Adds one to a count held as decimal text ("0" becomes "1").
void CountOneMore(QString& count);

}  // namespace game
