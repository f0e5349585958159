#include "platform/FolderHandle.h"
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

// A folder opened only to work in it by name: no read right on the folder is needed.
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// One name within a folder, as the system takes it; empty when it cannot be one.
QByteArray NameBytes(const QString& name) {
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QChar(0))) return QByteArray();
    return QFile::encodeName(name);
}

int OpenNames(int from, const QStringList& names) {
    int fd = from;
    for (const QString& name : names) {
        if (name.isEmpty()) continue;  // "//" in a path
        const QByteArray bytes = NameBytes(name);
        const int next = bytes.isEmpty() ? -1 : ::openat(fd, bytes.constData(), kFolderFlags);
        if (fd != from) ::close(fd);
        if (next < 0) return -1;
        fd = next;
    }
    return fd == from ? ::fcntl(from, F_DUPFD_CLOEXEC, 0) : fd;
}

bool WriteAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

// The folder part and the last name of a path; trailing "/" are not part of the name.
void SplitPath(QString path, QString* folder, QString* name) {
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    *folder = slash < 0 ? QStringLiteral(".") : (slash == 0 ? QStringLiteral("/") : path.left(slash));
    *name = path.mid(slash + 1);
}

}  // namespace

FolderHandle::~FolderHandle() {
    if (fd_ >= 0) ::close(fd_);
}

FolderHandle::FolderHandle(FolderHandle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

FolderHandle FolderHandle::Open(const QString& path) {
    if (path.isEmpty() || path.contains(QChar(0))) return FolderHandle();
    const int start = ::open(path.startsWith(QLatin1Char('/')) ? "/" : ".", kFolderFlags);
    if (start < 0) return FolderHandle();
    const int fd = OpenNames(start, path.split(QLatin1Char('/')));
    ::close(start);
    return FolderHandle(fd);
}

FolderHandle FolderHandle::OpenBelow(const QStringList& names) const {
    if (fd_ < 0) return FolderHandle();
    return FolderHandle(OpenNames(fd_, names));
}

bool FolderHandle::DeleteFile(const QString& name) const {
    const QByteArray bytes = NameBytes(name);
    // Without AT_REMOVEDIR a folder refuses to go.
    return fd_ >= 0 && !bytes.isEmpty() && ::unlinkat(fd_, bytes.constData(), 0) == 0;
}

bool FolderHandle::RemoveEmptyFolder(const QString& name) const {
    const QByteArray bytes = NameBytes(name);
    return fd_ >= 0 && !bytes.isEmpty() && ::unlinkat(fd_, bytes.constData(), AT_REMOVEDIR) == 0;
}

bool FolderHandle::WriteNewFile(const QString& name, const QByteArray& bytes) const {
    const QByteArray nameBytes = NameBytes(name);
    if (fd_ < 0 || nameBytes.isEmpty()) return false;
    ::unlinkat(fd_, nameBytes.constData(), 0);  // an old file or a link; a folder stays and fails below
    const int fd = ::openat(fd_, nameBytes.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    const bool written = WriteAll(fd, bytes);
    const bool closed = ::close(fd) == 0;
    if (written && closed) return true;
    ::unlinkat(fd_, nameBytes.constData(), 0);
    return false;
}

bool DeleteFileWithoutLinks(const QString& path) {
    if (path.endsWith(QLatin1Char('/'))) return false;  // names a folder
    QString folder, name;
    SplitPath(path, &folder, &name);
    return FolderHandle::Open(folder).DeleteFile(name);
}

bool RemoveEmptyFolderWithoutLinks(const QString& path) {
    QString folder, name;
    SplitPath(path, &folder, &name);
    return FolderHandle::Open(folder).RemoveEmptyFolder(name);
}

}  // namespace platform
