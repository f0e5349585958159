#pragma once
// Figures of this process from /proc: its resident memory and its number of threads.

#include <QByteArray>
#include <QFile>

// A field of /proc/self/status as a number ("VmRSS" in kB, "Threads"); -1 when unreadable.
inline long ProcessStatus(const char* field) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(key.size()).trimmed().split(' ').first().toLong();
    return -1;
}

inline long ResidentKb() { return ProcessStatus("VmRSS"); }
inline long ThreadCount() { return ProcessStatus("Threads"); }
