#pragma once
// Two corners of the disk, each for as long as its object lives: a disk that fills up, and a
// folder that refuses new files.
#include "AsAUser.h"
#include <QFile>
#include <QString>
#include <csignal>
#include <sys/resource.h>

// A full disk, made by a file size limit for this process: a write that would take a file past
// `bytes` stops part-way (and its signal is ignored, so the write fails as on a full disk).
class FileSizeLimit {
public:
    explicit FileSizeLimit(long long bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved_;
        small.rlim_cur = static_cast<rlim_t>(bytes);
        set_ = setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool Set() const { return set_; }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
    bool set_ = false;
};

// A folder whose files may be written but which takes no new file (a program folder installed
// read-only for several users), for this thread also when it runs as root.
class FolderRefusingNewFiles {
public:
    explicit FolderRefusingNewFiles(const QString& folder) : folder_(folder), modes_(QFile::permissions(folder)) {
        QFile::setPermissions(folder_, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    }
    ~FolderRefusingNewFiles() { QFile::setPermissions(folder_, modes_); }
    FolderRefusingNewFiles(const FolderRefusingNewFiles&) = delete;
    FolderRefusingNewFiles& operator=(const FolderRefusingNewFiles&) = delete;

    bool Holds() const { return user_.ModesHold(); }

private:
    QString folder_;
    QFile::Permissions modes_;
    AsAUser user_;
};
