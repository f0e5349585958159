#include "runtime/AnsiText.h"
#include "runtime/RuntimeError.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {
namespace {

// The 32 code points of 0x80..0x9F; 0 marks the five bytes that Windows-1252 leaves undefined.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int EncodeChar(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] != 0 && kHigh[i] == c) return 0x80 + i;
    // The undefined bytes decode to their own code points, so they round-trip.
    if (c >= 0x80 && c <= 0x9F && kHigh[c - 0x80] == 0) return c;
    return -1;
}

}  // namespace

namespace {

// Decodes straight into a string of the right length: list files of tens of thousands of lines
// are read in one go, so no per-character growth and no copy of each line's bytes.
QString Decode(const char* bytes, qsizetype size) {
    QString out(size, Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < size; ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        d[i] = (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0) ? QChar(kHigh[b - 0x80]) : QChar(static_cast<char16_t>(b));
    }
    return out;
}

}  // namespace

QString FromAnsi(const QByteArray& bytes) { return Decode(bytes.constData(), bytes.size()); }

QByteArray ToAnsi(const QString& text, bool* ok) {
    QByteArray out;
    out.reserve(text.size());
    bool good = true;
    for (QChar c : text) {
        int b = EncodeChar(c.unicode());
        if (b < 0) {
            good = false;
            b = '?';
        }
        out.append(static_cast<char>(b));
    }
    if (ok) *ok = good;
    return out;
}

bool IsAnsiRepresentable(const QString& text, QChar* bad) {
    for (QChar c : text) {
        if (EncodeChar(c.unicode()) < 0) {
            if (bad) *bad = c;
            return false;
        }
    }
    return true;
}

namespace {

// Calls line(start, length) for every line of the bytes, as SplitLines counts them.
template <typename Line>
void ForEachLine(const QByteArray& bytes, Line line) {
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            line(start, i - start);
            i += (bytes[i] == '\r' && i + 1 < n && bytes[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < n) line(start, n - start);
}

}  // namespace

QStringList SplitLines(const QByteArray& bytes) {
    QStringList lines;
    ForEachLine(bytes, [&](qsizetype start, qsizetype length) { lines.append(Decode(bytes.constData() + start, length)); });
    return lines;
}

qsizetype CountLines(const QByteArray& bytes) {
    qsizetype count = 0;
    ForEachLine(bytes, [&](qsizetype, qsizetype) { ++count; });
    return count;
}

namespace {

[[noreturn]] void RaiseNotOrdinary(const QString& path) {
    Raise(errPathFileAccess,
          QStringLiteral("Path/File access error: \"%1\" is not an ordinary file").arg(QFileInfo(path).fileName()), path);
}

// Opens an existing ordinary file. Anything else (a folder, a named pipe, a device, a socket) is
// refused before it is opened: opening a pipe waits for a writer and a device may never end. The
// open itself does not wait either, in case the name was given to a pipe in the meantime.
void OpenOrdinary(QFile& f, const QString& path, QIODevice::OpenMode mode) {
    const QFileInfo info(path);
    if (!info.exists()) Raise(errFileNotFound, QString(), path);
    if (info.isDir()) Raise(errPathFileAccess, QString(), path);
    if (!info.isFile()) RaiseNotOrdinary(path);
    const int flags = (mode & QIODevice::WriteOnly) ? O_RDWR : O_RDONLY;
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) Raise(errPathFileAccess, QString(), path);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        RaiseNotOrdinary(path);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!f.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        Raise(errPathFileAccess, QString(), path);
    }
}

// Writes all of `bytes` at `at` straight to the descriptor, so no buffer is left to be written
// later; returns how many were written, fewer when a write failed (a full disk, a file size limit).
qsizetype WriteAt(int fd, const QByteArray& bytes, off_t at) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done), at + done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += n;
    }
    return done;
}

bool CutTo(int fd, off_t size) {
    int r;
    while ((r = ::ftruncate(fd, size)) != 0 && errno == EINTR) {
    }
    return r == 0;
}

// Rewrites a file where no new file may be made beside it. The new bytes go over the old ones
// from the start, and the file is cut to its new length only once all of them are written, so
// the room of the old bytes is never given up before the new ones are safe: on a full disk, only
// what goes past the old length can fail. A write that fails puts the old bytes back and cuts
// the file to its old length, so it is exactly as it was.
void RewriteInPlace(const QString& path, const QByteArray& bytes) {
    QFile f;
    OpenOrdinary(f, path, QIODevice::ReadWrite);
    const int fd = f.handle();
    struct stat st {};
    if (::fstat(fd, &st) != 0) Raise(errPathFileAccess, QString(), path);
    QByteArray old(static_cast<qsizetype>(st.st_size), Qt::Uninitialized);
    qsizetype got = 0;
    while (got < old.size()) {
        const ssize_t n = ::pread(fd, old.data() + got, static_cast<size_t>(old.size() - got), got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += n;
    }
    // Without every old byte in hand, nothing could be put back: nothing is written.
    if (got != old.size()) Raise(errPathFileAccess, QString(), path);
    const bool written = WriteAt(fd, bytes, 0) == bytes.size() &&
                         (bytes.size() >= old.size() || CutTo(fd, static_cast<off_t>(bytes.size()))) && ::fsync(fd) == 0;
    if (!written) {
        WriteAt(fd, old, 0);
        CutTo(fd, static_cast<off_t>(old.size()));
        ::fsync(fd);
        Raise(errPathFileAccess, QString(), path);
    }
}

}  // namespace

QByteArray ReadAllBytes(const QString& path) {
    QFile f;
    OpenOrdinary(f, path, QIODevice::ReadOnly);
    return f.readAll();
}

QStringList ReadLines(const QString& path) { return SplitLines(ReadAllBytes(path)); }

void WriteWholeFile(const QString& path, const QByteArray& bytes) {
    QFileInfo info(path);
    if (!info.absoluteDir().exists()) Raise(errPathNotFound, QString(), path);
    if (info.isDir()) Raise(errPathFileAccess, QString(), path);
    if (info.exists() && !info.isFile()) RaiseNotOrdinary(path);
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        // A folder that refuses new files (a program folder installed read-only for several
        // users) may still hold files its users may write: those are written in place.
        if (!info.isFile()) Raise(errPathFileAccess, QString(), path);
        RewriteInPlace(path, bytes);
        return;
    }
    // A short write may only show when the buffer is flushed, and commit would not report it.
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        f.cancelWriting();
        Raise(errPathFileAccess, QString(), path);
    }
    if (!f.commit()) Raise(errPathFileAccess, QString(), path);
}

QByteArray JoinLines(const QStringList& lines) {
    QByteArray out;
    for (const QString& line : lines) {
        out += ToAnsi(line);
        out += "\r\n";
    }
    return out;
}

QByteArray AppendLine(const QString& path, const QString& line) {
    QFileInfo info(path);
    if (!info.absoluteDir().exists()) Raise(errPathNotFound, QString(), path);
    QFile f;
    OpenOrdinary(f, path, QIODevice::ReadWrite);
    const int fd = f.handle();
    struct stat st {};
    if (::fstat(fd, &st) != 0) Raise(errPathFileAccess, QString(), path);
    const off_t size = st.st_size;
    QByteArray add;
    if (size > 0) {
        char last = 0;
        if (::pread(fd, &last, 1, size - 1) != 1) Raise(errPathFileAccess, QString(), path);
        // Any line end (CR LF, a lone CR or a lone LF) already ends the last line.
        if (last != '\n' && last != '\r') add += "\r\n";
    }
    add += ToAnsi(line);
    add += "\r\n";
    // A write that stops part-way (a full disk, a file size limit) would leave part of the line
    // behind, a word nobody typed: the file is cut back to what it held before.
    if (WriteAt(fd, add, size) < add.size() || ::fsync(fd) != 0) {
        CutTo(fd, size);
        Raise(errPathFileAccess, QString(), path);
    }
    return add;
}

}  // namespace rt
