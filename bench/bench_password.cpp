// How long storing and checking a list password takes (Argon2id with the interactive limits):
// the settings screen stores one on save, the main menu checks one when the list button is used.
#include "shell/SettingsFiles.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    constexpr int kRounds = 5;
    QElapsedTimer t;
    QString stored;
    t.start();
    for (int i = 0; i < kRounds; ++i) stored = SettingsFiles::StorePassword(QStringLiteral("Tiger"));
    const double storeMs = static_cast<double>(t.elapsed()) / kRounds;
    t.restart();
    int matches = 0;
    for (int i = 0; i < kRounds; ++i) matches += SettingsFiles::PasswordMatches(QStringLiteral("Tiger"), stored);
    const double checkMs = static_cast<double>(t.elapsed()) / kRounds;
    t.restart();
    for (int i = 0; i < 100000; ++i) matches += SettingsFiles::PasswordMatches(QStringLiteral("Tiger"), QStringLiteral("Tiger"));
    const double plainUs = static_cast<double>(t.nsecsElapsed()) / 100000 / 1000.0;
    std::printf("store password (Argon2id, interactive): %.1f ms\n", storeMs);
    std::printf("check hashed password:                  %.1f ms\n", checkMs);
    std::printf("check plain password:                   %.3f us\n", plainUs);
    return matches > 0 ? 0 : 1;
}
