#include "platform/FolderHandle.h"
#include <QCryptographicHash>
#include <QFile>
#include <QStringList>
#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// A folder opened only to work in it by name: no read right on the folder is needed.
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// One name within a folder, as the system takes it.
bool IsName(const QByteArray& name) { return !name.isEmpty() && !name.contains('/') && !name.contains('\0'); }

int OpenNames(int from, const NameList& names) {
    int fd = from;
    for (const QByteArray& name : names) {
        if (name.isEmpty()) continue;  // "//" in a path
        const int next = IsName(name) ? ::openat(fd, name.constData(), kFolderFlags) : -1;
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

FileIdentity IdentityOf(const struct stat& st, const QByteArray& bytes) {
    return FileIdentity{static_cast<quint64>(st.st_dev), static_cast<quint64>(st.st_ino),
                        QCryptographicHash::hash(bytes, QCryptographicHash::Sha256)};
}

// Everything the descriptor gives, up to its end; none when that is more than `maxBytes` (when it
// is not negative) or reading fails.
std::optional<QByteArray> ReadToEnd(int fd, qint64 maxBytes) {
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) return bytes;
        bytes.append(buffer, n);
        if (maxBytes >= 0 && bytes.size() > maxBytes) return std::nullopt;
    }
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

void SplitPath(QByteArray path, QByteArray* folder, QByteArray* name) {
    while (path.size() > 1 && path.endsWith('/')) path.chop(1);
    const qsizetype slash = path.lastIndexOf('/');
    *folder = slash < 0 ? QByteArray(".") : (slash == 0 ? QByteArray("/") : path.left(slash));
    *name = path.mid(slash + 1);
}

bool SurvivesAsText(const QByteArray& path) { return QFile::encodeName(QFile::decodeName(path)) == path; }

QString FileIdentity::ToText() const {
    return QStringLiteral("%1:%2:%3").arg(device).arg(inode).arg(QString::fromLatin1(contents.toHex()));
}

std::optional<FileIdentity> FileIdentity::FromText(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 3) return std::nullopt;
    bool deviceOk = false, inodeOk = false;
    FileIdentity id{parts[0].toULongLong(&deviceOk), parts[1].toULongLong(&inodeOk),
                    QByteArray::fromHex(parts[2].toLatin1())};
    if (!deviceOk || !inodeOk || id.contents.toHex() != parts[2].toLatin1()) return std::nullopt;
    return id;
}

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

FolderHandle FolderHandle::Open(const QByteArray& path) {
    if (path.isEmpty() || path.contains('\0')) return FolderHandle();
    const int start = ::open(path.startsWith('/') ? "/" : ".", kFolderFlags);
    if (start < 0) return FolderHandle();
    const int fd = OpenNames(start, path.split('/'));
    ::close(start);
    return FolderHandle(fd);
}

FolderHandle FolderHandle::OpenFollowingLinks(const QByteArray& path) {
    if (path.isEmpty() || path.contains('\0')) return FolderHandle();
    return FolderHandle(::open(path.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
}

FolderHandle FolderHandle::Adopt(int fd) {
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode)) return FolderHandle();
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    return FolderHandle(fd);
}

QByteArray FolderHandle::RealPath() const {
    if (fd_ < 0) return QByteArray();
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd_);
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(link.constData(), buffer, sizeof buffer);
    if (n <= 0 || n == static_cast<ssize_t>(sizeof buffer) || buffer[0] != '/') return QByteArray();
    const QByteArray path(buffer, n);
    // The system's answer is a path of this folder only while that path still leads here (a
    // removed folder's old path comes with a note, a moved one's may be taken by another).
    struct stat self {}, named {};
    if (::fstat(fd_, &self) != 0 || ::stat(path.constData(), &named) != 0 || !SameFile(self, named)) return QByteArray();
    return path;
}

int FolderHandle::CopyForChild() const { return fd_ < 0 ? -1 : ::fcntl(fd_, F_DUPFD, 3); }

FolderHandle FolderHandle::OpenBelow(const NameList& names) const {
    if (fd_ < 0) return FolderHandle();
    return FolderHandle(OpenNames(fd_, names));
}

NameList FolderHandle::Names() const {
    NameList names;
    if (fd_ < 0) return names;
    // A held folder may be opened only to work in it by name; reading its entries needs it
    // opened for reading, which goes through its own descriptor and so through no link.
    const int readable = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (readable < 0) return names;
    DIR* dir = ::fdopendir(readable);
    if (!dir) {
        ::close(readable);
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..") names.append(name);
    }
    ::closedir(dir);
    return names;
}

FolderHandle::Kind FolderHandle::KindOf(const QByteArray& name) const {
    struct stat st {};
    if (fd_ < 0 || !IsName(name) || ::fstatat(fd_, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return Kind::None;
    if (S_ISLNK(st.st_mode)) return Kind::Link;
    if (S_ISREG(st.st_mode)) return Kind::File;
    return S_ISDIR(st.st_mode) ? Kind::Folder : Kind::Other;
}

bool FolderHandle::DeleteFile(const QByteArray& name) const {
    // Without AT_REMOVEDIR a folder refuses to go.
    return fd_ >= 0 && IsName(name) && ::unlinkat(fd_, name.constData(), 0) == 0;
}

bool FolderHandle::RemoveEmptyFolder(const QByteArray& name) const {
    return fd_ >= 0 && IsName(name) && ::unlinkat(fd_, name.constData(), AT_REMOVEDIR) == 0;
}

bool FolderHandle::RemoveItselfIfEmpty(const QByteArray& name) const {
    if (fd_ < 0 || !IsName(name)) return false;
    // The folder that holds this one now, found from this one, not by any path.
    const int parent = ::openat(fd_, "..", kFolderFlags);
    if (parent < 0) return false;
    struct stat self {}, named {};
    const bool same = ::fstat(fd_, &self) == 0 &&
                      ::fstatat(parent, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(self, named);
    const bool removed = same && ::unlinkat(parent, name.constData(), AT_REMOVEDIR) == 0;
    ::close(parent);
    return removed;
}

bool FolderHandle::WriteNewFile(const QByteArray& name, const QByteArray& bytes, FileIdentity* written) const {
    if (fd_ < 0 || !IsName(name)) return false;
    ::unlinkat(fd_, name.constData(), 0);  // an old file or a link; a folder stays and fails below
    const int fd = ::openat(fd_, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    struct stat st {};
    const bool done = WriteAll(fd, bytes) && ::fstat(fd, &st) == 0;
    const bool closed = ::close(fd) == 0;
    if (done && closed) {
        if (written) *written = IdentityOf(st, bytes);
        return true;
    }
    ::unlinkat(fd_, name.constData(), 0);
    return false;
}

std::optional<QByteArray> FolderHandle::ReadFile(const QByteArray& name, FileIdentity* identity,
                                                 qint64 maxBytes) const {
    // Opening a device may already do something: only what is an ordinary file is opened.
    if (KindOf(name) != Kind::File) return std::nullopt;
    const int fd = ::openat(fd_, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    // Something else may have taken the name since the first look: what was opened is looked at
    // again before anything is read from it.
    struct stat st {};
    std::optional<QByteArray> bytes;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (maxBytes < 0 || st.st_size <= maxBytes))
        bytes = ReadToEnd(fd, maxBytes);
    ::close(fd);
    if (bytes && identity) *identity = IdentityOf(st, *bytes);
    return bytes;
}

bool RemoveEmptyFolderWithoutLinks(const QByteArray& path) {
    QByteArray folder, name;
    SplitPath(path, &folder, &name);
    return FolderHandle::Open(folder).RemoveEmptyFolder(name);
}

std::optional<QByteArray> ReadFileWithoutLinks(const QByteArray& path, FileIdentity* identity) {
    if (path.endsWith('/')) return std::nullopt;
    QByteArray folder, name;
    SplitPath(path, &folder, &name);
    return FolderHandle::Open(folder).ReadFile(name, identity);
}

}  // namespace platform
