#include "game/Scores.h"
#include "runtime/Numeric.h"

namespace game {

int ScoreFontSize(int players) {
    if (players >= 5) return 16;
    if (players == 4) return 20;
    return 24;
}

int16_t Percentage(const QString& score, const QString& asked) {
    const double a = rt::ValStrict(asked);
    if (a == 0) return 0;
    return rt::CInt(rt::ValStrict(score) * 100.0 / a);
}

bool IsPerfectScore(const QString& score, const QString& asked) {
    // Nothing asked is nothing achieved, however equal the two counts are.
    return score == asked && rt::ValStrict(asked) > 0;
}

QString OnePlayerLine(const QString& name, const QString& score, const QString& asked) {
    return name + QStringLiteral("    ") + score + QStringLiteral(" out of ") + asked + QLatin1Char('\n');
}

QString SeveralPlayerLine(const QString& name, const QString& score, const QString& asked, int percent) {
    return name + QStringLiteral("    ") + score + QStringLiteral(" out of ") + asked + QLatin1Char(' ') +
           QString::number(percent) + QStringLiteral("%\n");
}

QVector<RankRow> RankPlayers(const Common::PlayerTable& players, int numPlayers) {
    QVector<RankRow> ranking(numPlayers < 0 ? 0 : numPlayers);
    // From the last player up to the first: each goes in front of the first place whose
    // percentage is not greater than its own, so of equal percentages the earlier name wins.
    // Empty places hold 0, so the search always stops inside the table.
    for (int i = numPlayers - 1; i >= 0; --i) {
        const int16_t p = Percentage(players(i, 1), players(i, 2));
        int j = 0;
        while (j < numPlayers - 1 && ranking[j].percent > p) ++j;
        for (int k = numPlayers - 1; k > j; --k) ranking[k] = ranking[k - 1];
        ranking[j] = RankRow{static_cast<int16_t>(i), p};
    }
    return ranking;
}

QString SeveralPlayerBoard(const Common::PlayerTable& players, const QVector<RankRow>& ranking) {
    QString board;
    for (const RankRow& r : ranking)
        board += SeveralPlayerLine(players(r.player, 0), players(r.player, 1), players(r.player, 2), r.percent);
    return board;
}

void CountOneMore(QString& count) { count = QString::number(static_cast<long long>(rt::ValStrict(count)) + 1); }

}  // namespace game
