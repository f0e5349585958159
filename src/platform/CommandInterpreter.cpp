#include "platform/CommandInterpreter.h"
#include "platform/FolderHandle.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <chrono>
#include <thread>
#include <unistd.h>

namespace platform {
namespace CommandInterpreter {
namespace {

// Far more lines than two clean-up passes run; a batch file that loops stops here.
constexpr int kMaxSteps = 10000;

// The text between the opening quote right after the keyword and the line's last quote.
bool QuotedArgument(const QString& line, const QString& keyword, QString* path) {
    const QString open = keyword + QStringLiteral(" \"");
    if (!line.startsWith(open, Qt::CaseInsensitive) || !line.endsWith(QLatin1Char('"')) ||
        line.size() < open.size() + 1)
        return false;
    *path = line.mid(open.size(), line.size() - open.size() - 1);
    return true;
}

bool IfNotExist(const QString& line, QString* path, QString* label) {
    const QString open = QStringLiteral("IF NOT EXIST \"");
    const QString go = QStringLiteral("\" GOTO :");
    if (!line.startsWith(open, Qt::CaseInsensitive)) return false;
    const int at = line.lastIndexOf(go, -1, Qt::CaseInsensitive);
    if (at < open.size()) return false;
    *path = line.mid(open.size(), at - open.size());
    *label = line.mid(at + go.size()).trimmed();
    return !label->isEmpty() && !label->contains(QLatin1Char('"'));
}

QStringList SplitBatchLines(const QByteArray& bytes) {
    QStringList lines;
    int start = 0;
    for (int i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') continue;
        lines.append(QFile::decodeName(bytes.mid(start, i - start)));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < bytes.size()) lines.append(QFile::decodeName(bytes.mid(start)));
    return lines;
}

// The folder a path lies in, and the path's last name in *name: with folders held, the held
// folder of that path (none when it is not one of them); else the folder reached from the root
// without going through a link.
FolderHandle FolderOfPath(const QString& path, const QList<HeldFolder>& held, QByteArray* name) {
    QByteArray folder;
    SplitPath(QFile::encodeName(path), &folder, name);
    if (held.isEmpty()) return FolderHandle::Open(folder);
    for (const HeldFolder& h : held)
        if (h.folder && QFile::encodeName(h.path) == folder) return h.folder->OpenBelow({});
    return FolderHandle();
}

// RMDIR: with folders held, only a held folder goes, and only where it still has its name.
void RemoveFolder(QString path, const QList<HeldFolder>& held) {
    if (held.isEmpty()) {
        RemoveEmptyFolderWithoutLinks(QFile::encodeName(path));
        return;
    }
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
    QByteArray parent, name;
    SplitPath(QFile::encodeName(path), &parent, &name);
    for (const HeldFolder& h : held)
        if (h.folder && h.path == path) h.folder->RemoveItselfIfEmpty(name);
}

class NoStarter : public Starter {
public:
    bool StartDetached(const QString&, const FileIdentity&, const QList<HeldFolder>&) override { return false; }
};

class DetachedStarter : public Starter {
public:
    explicit DetachedStarter(QString program) : program_(std::move(program)) {}
    bool StartDetached(const QString& batchPath, const FileIdentity& written, const QList<HeldFolder>& held) override {
        QStringList arguments{QString::fromLatin1(kRunBatchSwitch), batchPath, written.ToText()};
        // The process inherits copies of the held folders' descriptors, which this one lets go
        // of once it has started.
        QList<int> copies;
        for (const HeldFolder& h : held) {
            const int fd = h.folder ? h.folder->CopyForChild() : -1;
            if (fd < 0) continue;
            copies.append(fd);
            arguments << QString::number(fd) << h.path;
        }
        QProcess process;
        process.setProgram(program_);
        process.setArguments(arguments);
        process.setStandardInputFile(QProcess::nullDevice());
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        const bool started = process.startDetached();
        for (int fd : copies) ::close(fd);
        return started;
    }

private:
    QString program_;
};

std::unique_ptr<Starter>& Holder() {
    static std::unique_ptr<Starter> starter = std::make_unique<NoStarter>();
    return starter;
}

}  // namespace

int RunBatchFile(const QString& path, int dirPauseMs, const FileIdentity* expected, const QList<HeldFolder>& held) {
    FileIdentity found;
    QByteArray batchName;
    const std::optional<QByteArray> bytes =
        path.endsWith(QLatin1Char('/')) ? std::nullopt : FolderOfPath(path, held, &batchName).ReadFile(batchName, &found);
    if (!bytes || (expected && found != *expected)) return 1;
    const QStringList lines = SplitBatchLines(*bytes);

    int steps = 0;
    for (int i = 0; i < lines.size() && steps < kMaxSteps; ++i, ++steps) {
        const QString line = lines[i].trimmed();
        QString target;
        QString label;
        QByteArray name;
        if (line.isEmpty() || line.startsWith(QLatin1Char(':'))) {
            continue;
        } else if (line.compare(QLatin1String("Dir"), Qt::CaseInsensitive) == 0) {
            if (dirPauseMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(dirPauseMs));
        } else if (QuotedArgument(line, QStringLiteral("del"), &target)) {
            if (!target.endsWith(QLatin1Char('/'))) FolderOfPath(target, held, &name).DeleteFile(name);
        } else if (QuotedArgument(line, QStringLiteral("RMDIR"), &target)) {
            RemoveFolder(target, held);
        } else if (IfNotExist(line, &target, &label)) {
            if (FolderOfPath(target, held, &name).KindOf(name) != FolderHandle::Kind::None) continue;
            int found = -1;
            for (int j = 0; j < lines.size() && found < 0; ++j)
                if (lines[j].trimmed().compare(QLatin1Char(':') + label, Qt::CaseInsensitive) == 0) found = j;
            if (found < 0) return 0;  // a missing label ends the batch file
            i = found;
        }
    }
    return 0;
}

QString QuotedCommand(const QString& keyword, const QString& path, const QString& after) {
    if (path.contains(QLatin1Char('\r')) || path.contains(QLatin1Char('\n')) || path.contains(QChar(0)))
        return QString();
    return keyword + QStringLiteral(" \"") + path + QLatin1Char('"') + after;
}

QByteArray BatchFileBytes(const QStringList& lines) {
    QByteArray out;
    for (const QString& line : lines) {
        out += QFile::encodeName(line);
        out += "\r\n";
    }
    return out;
}

Starter& CurrentStarter() { return *Holder(); }

std::unique_ptr<Starter> SetStarter(std::unique_ptr<Starter> starter) {
    if (!starter) starter = std::make_unique<NoStarter>();
    std::swap(Holder(), starter);
    return starter;
}

std::unique_ptr<Starter> ProgramStarter(const QString& program) { return std::make_unique<DetachedStarter>(program); }

std::unique_ptr<Starter> SelfStarter() {
    // The kernel's link to the running image works even when the program file has been deleted
    // (the removal may delete it before the batch file starts).
    const QString self = QStringLiteral("/proc/self/exe");
    if (QFileInfo::exists(self)) return ProgramStarter(self);
    return ProgramStarter(QCoreApplication::applicationFilePath());
}

}  // namespace CommandInterpreter
}  // namespace platform
