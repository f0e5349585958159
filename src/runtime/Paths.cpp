/*
 * Finds the program folder and maps relative names onto existing entries regardless of case, one
 * path component at a time, keeping a component as given when nothing matches. Also checks names
 * typed by the user that must stay in their folder.
 */
#include "runtime/Paths.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace rt {
namespace {

QString& FolderHolder() {
    static QString folder;
    return folder;
}

}  // namespace

QString ProgramFolder() {
    QString& f = FolderHolder();
    // An unset folder falls back to the executable's folder once an application object exists;
    // before that it comes back empty.
    if (f.isEmpty() && QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return f;
}

void SetProgramFolder(const QString& folder) { FolderHolder() = QDir::cleanPath(folder); }

QString ResolveIn(const QString& folder, const QString& relative) {
    QString current = QDir::cleanPath(folder);
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        // The root already ends in its separator.
        const QString prefix = current.endsWith(QLatin1Char('/')) ? current : current + QLatin1Char('/');
        QString candidate = prefix + part;
        // The directory is listed only when the exact spelling is missing; the first entry equal
        // ignoring case wins, so listing order decides among several.
        if (!QFileInfo::exists(candidate)) {
            QDir dir(current);
            const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString& e : entries) {
                if (e.compare(part, Qt::CaseInsensitive) == 0) {
                    candidate = prefix + e;
                    break;
                }
            }
        }
        // A missing component stays as typed; later components then find no entries under it and
        // are kept as typed too.
        current = candidate;
    }
    return current;
}

QString ProgramPath(const QString& relative) { return ResolveIn(ProgramFolder(), relative); }

QString CheckPlainFileName(const QString& name) {
    if (name.trimmed().isEmpty()) return QStringLiteral("Please type a name. ");
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return QStringLiteral("A name cannot contain / or \\. ");
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("A name cannot be . or .. on its own. ");
    if (name.contains(QChar(0))) return QStringLiteral("A name cannot contain a NUL character. ");
    return QString();
}

}  // namespace rt
