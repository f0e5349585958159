// Time to read a list file of the largest size the game accepts (32,767 entries) and split every
// line, for a spelling list and a quiz. Target: under 30 ms each.
//
// Each case runs in a process of its own, as the game reads one list at its start: the first
// read of a fresh process (memory not yet touched) and the median of further reads are shown.
#include "lists/ListFiles.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace lists;

namespace {

QString MakeFile(const QString& folder, bool quiz) {
    QStringList lines;
    for (int i = 0; i < MaxEntries; ++i) {
        if (quiz)
            lines.append(ComposeQuizLine({QStringLiteral("Which planet is closest to the Sun? (%1)").arg(i),
                                          {QStringLiteral("Venus"), QStringLiteral("Mercury"), QStringLiteral("Earth"),
                                           QStringLiteral("Mars")},
                                          QString::number(i % 4 + 1)}));
        else
            lines.append(i % 3 == 0 ? ComposeSpellingLine(QStringLiteral("necessary%1").arg(i), QStringLiteral("ness a sairy"))
                                    : QStringLiteral("beautiful%1").arg(i));
    }
    const QString path = folder + (quiz ? QStringLiteral("/Quiz") : QStringLiteral("/Spelling"));
    WriteListFile(path, lines);
    return path;
}

int Measure(const QString& which) {
    QTemporaryDir dir;
    const bool quiz = which != QLatin1String("spelling");
    const QString path = MakeFile(dir.path(), quiz);
    std::function<size_t(const QString&)> split;
    const char* title = "";
    if (which == QLatin1String("spelling")) {
        title = "spelling list";
        split = [](const QString& l) { return size_t(SplitSpellingLine(l).word.size()); };
    } else if (which == QLatin1String("quiz-game")) {
        title = "quiz, split the game's way";
        split = [](const QString& l) { return size_t(SplitQuizLineForGame(l)->correct); };
    } else {
        title = "quiz, split the editor's way";
        split = [](const QString& l) { return size_t(SplitQuizLineForEditor(l)->number.size()); };
    }
    std::vector<double> ms;
    size_t checksum = 0;
    for (int run = 0; run < 11; ++run) {
        QElapsedTimer t;
        t.start();
        const QStringList lines = ReadListFile(path);
        for (const QString& line : lines) checksum += split(line);
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    const double first = ms.front();
    std::sort(ms.begin() + 1, ms.end());
    std::printf("%-30s first %6.2f ms  then median %6.2f ms  (target < 30 ms; checksum %zu)\n", title, first,
                ms[1 + (ms.size() - 1) / 2], checksum);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() > 1) return Measure(args.at(1));
    std::printf("Reading a list file of %d entries and splitting every line:\n", MaxEntries);
    std::fflush(stdout);
    for (const char* which : {"spelling", "quiz-game", "quiz-editor"}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(app.applicationFilePath(), {QLatin1String(which)});
        child.waitForFinished(-1);
    }
    return 0;
}
