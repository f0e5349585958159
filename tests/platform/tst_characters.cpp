// The shipped characters' choreography: each moves its own way in every animation, and the
// moving loops follow the ground a move covers, so feet do not slide.

#include "TestEnv.h"
#include "platform/agent/engine/CharacterFile.h"
#include "platform/agent/engine/Pose.h"
#include <QTest>
#include <map>

using namespace agent;

namespace {

const QStringList kCharacters{"Merlin", "Genie", "Peedy"};

engine::CharacterDefPtr Load(const TestEnv& env, const QString& who) {
    QString why;
    auto def = engine::LoadCharacterFile(env.Path(who + QStringLiteral(".acs")), &why);
    if (!def) qWarning("%s: %s", qPrintable(who), qPrintable(why));
    return def;
}

// How an animation moves the body: its tracks and pose switches on the parts every character
// has that carry the body (not the face, the props or a hat), written out as text.
QString BodyMoves(const engine::CharacterDef& def, const engine::Animation& a) {
    static const QStringList body{"root", "figure", "body", "head", "arm_left", "arm_right"};
    QStringList out;
    for (const engine::Track& t : a.tracks) {
        if (!body.contains(def.parts[size_t(t.part)].id)) continue;
        QString s = QStringLiteral("%1.%2.%3:").arg(def.parts[size_t(t.part)].id).arg(int(t.channel)).arg(int(t.ease));
        for (const engine::Key& k : t.keys) s += QStringLiteral(" %1=%2").arg(k.t).arg(k.v);
        out << s;
    }
    for (const engine::SlotTrack& st : a.switches) {
        const engine::Part& p = def.parts[size_t(st.part)];
        if (!body.contains(p.id)) continue;
        QString s = p.id + QStringLiteral(":");
        for (const engine::SlotKey& k : st.keys) s += QStringLiteral(" %1=%2").arg(k.t).arg(p.variants[size_t(k.variant)].name);
        out << s;
    }
    out.sort();
    return out.join(QLatin1Char('\n'));
}

}  // namespace

class TestCharacters : public QObject {
    Q_OBJECT

private slots:
    void noTwoCharactersMoveAlike() {
        TestEnv env;
        std::map<QString, engine::CharacterDefPtr> defs;
        for (const QString& who : kCharacters) {
            defs[who] = Load(env, who);
            QVERIFY(defs[who]);
        }
        QStringList same;
        for (const engine::Animation& a : defs["Merlin"]->animations) {
            std::map<QString, QString> moves;
            for (const QString& who : kCharacters) {
                const int i = defs[who]->FindAnimation(a.name);
                QVERIFY2(i >= 0, qPrintable(who + QStringLiteral(" lacks ") + a.name));
                moves[who] = BodyMoves(*defs[who], defs[who]->animations[size_t(i)]);
            }
            for (int x = 0; x < kCharacters.size(); ++x)
                for (int y = x + 1; y < kCharacters.size(); ++y)
                    if (moves[kCharacters[x]] == moves[kCharacters[y]])
                        same << QStringLiteral("%1 (%2, %3)").arg(a.name, kCharacters[x], kCharacters[y]);
        }
        QVERIFY2(same.isEmpty(), qPrintable(QStringLiteral("moved alike: ") + same.join(QStringLiteral(", "))));
    }

    void aMovingLoopFollowsTheGround() {
        engine::Animation a;
        a.duration = 600;
        a.fps = 20;  // 12 frames of 50 ms
        // Without a stride the loop follows the clock.
        QCOMPARE(a.MovingFrame(999, 0), 0);
        QCOMPARE(a.MovingFrame(0, 175), 3);
        QCOMPARE(a.MovingFrame(0, 650), 1);
        // With one, the ground covered: the same frame for the same ground, however fast.
        a.stride = 48;
        QCOMPARE(a.MovingFrame(0, 500), 0);
        QCOMPARE(a.MovingFrame(12, 40), 3);
        QCOMPARE(a.MovingFrame(12, 4000), 3);
        QCOMPARE(a.MovingFrame(24, 100), 6);
        QCOMPARE(a.MovingFrame(60, 100), 3);
    }

    void shippedMovesKeepTheirFeetOnTheGround() {
        TestEnv env;
        for (const QString& who : kCharacters) {
            auto def = Load(env, who);
            QVERIFY(def);
            for (const char* name : {"Moving", "MovingLeft", "MovingRight", "MovingUp", "MovingDown"}) {
                const engine::Animation& a = def->animations[size_t(def->FindAnimation(QString::fromLatin1(name)))];
                QVERIFY2(a.loop && a.stride > 0, qPrintable(who + QLatin1Char(' ') + QString::fromLatin1(name)));
            }
        }
        // Merlin walks: while a foot is down it moves back under him exactly as far as he goes.
        auto merlin = Load(env, QStringLiteral("Merlin"));
        const int foot = merlin->FindPart(QStringLiteral("foot_left"));
        for (const auto& [name, way] : {std::pair{"MovingRight", 1}, std::pair{"MovingLeft", -1}}) {
            const engine::Animation& a = merlin->animations[size_t(merlin->FindAnimation(QString::fromLatin1(name)))];
            int planted = 0;
            for (int ms = 0; ms + 25 <= a.duration; ms += 25) {
                engine::Pose p0 = engine::RestPose(*merlin), p1 = engine::RestPose(*merlin);
                engine::ApplyAnimation(*merlin, a, ms, p0);
                engine::ApplyAnimation(*merlin, a, ms + 25, p1);
                if (p0.parts[size_t(foot)].y != 0 || p1.parts[size_t(foot)].y != 0) continue;
                ++planted;
                const double moved = p1.parts[size_t(foot)].x - p0.parts[size_t(foot)].x;
                QVERIFY2(qAbs(moved + way * a.stride * 25 / a.duration) < 0.05, qPrintable(QStringLiteral("%1 at %2 ms: %3").arg(name).arg(ms).arg(moved)));
            }
            QVERIFY(planted >= 3);
        }
    }
};

QTEST_MAIN(TestCharacters)
#include "tst_characters.moc"
