#include "platform/FileControls.h"
#include "runtime/RuntimeError.h"
#include <QApplication>
#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStyle>
#include <algorithm>

namespace platform {
namespace {

const QString kSystemDrive = QStringLiteral("c:\\");

QString& MountTableFile() {
    static QString file;
    return file;
}

// /proc/mounts writes a blank, tab, newline or backslash in a path as a three-digit octal escape.
QString Unescape(const QByteArray& field) {
    QByteArray out;
    for (int i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int v = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out.append(static_cast<char>(v));
                i += 3;
                continue;
            }
        }
        out.append(field[i]);
    }
    return QString::fromLocal8Bit(out);
}

bool IsVolumeMountPoint(const QString& p) {
    return p.startsWith(QLatin1String("/media/")) || p.startsWith(QLatin1String("/mnt/")) ||
           p == QLatin1String("/media") || p == QLatin1String("/mnt");
}

bool IsDriveRoot(const QString& folder) {
    const QString clean = QDir::cleanPath(folder);
    for (const Drive& d : ListDrives())
        if (QDir::cleanPath(d.root) == clean) return true;
    return false;
}

// People's order for names: letter case ignored, runs of digits compared by value; names that
// still tie keep a fixed order.
void SortNames(QStringList& names) {
    QCollator collator(QLocale(QLocale::English));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    std::sort(names.begin(), names.end(), [&](const QString& a, const QString& b) {
        const int c = collator.compare(a, b);
        return c != 0 ? c < 0 : a < b;
    });
}

// The folder of a path that must exist and be readable: 76 when it is missing, and when it
// cannot be read, 68 for a drive (a volume that is not there) or 75 for a folder.
QString CheckedFolder(const QString& path) {
    const QFileInfo info(path);
    const bool drive = IsDriveRoot(path);
    if (!info.exists() || !info.isDir()) rt::Raise(drive ? rt::errDeviceUnavailable : rt::errPathNotFound, QString(), path);
    if (!info.isReadable() || !info.isExecutable())
        rt::Raise(drive ? rt::errDeviceUnavailable : rt::errPathFileAccess, QString(), path);
    return QDir::cleanPath(info.absoluteFilePath());
}

}  // namespace

void SetMountTableFile(const QString& path) { MountTableFile() = path; }

QVector<Drive> ListDrives() {
    QVector<Drive> drives{{kSystemDrive, QStringLiteral("/")}};
    QFile f(MountTableFile().isEmpty() ? QStringLiteral("/proc/mounts") : MountTableFile());
    if (!f.open(QIODevice::ReadOnly)) return drives;
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (const QByteArray& line : lines) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2) continue;
        const QString mountPoint = Unescape(fields[1]);
        if (!IsVolumeMountPoint(mountPoint)) continue;
        if (std::any_of(drives.begin(), drives.end(), [&](const Drive& d) { return d.root == mountPoint; })) continue;
        drives.append({mountPoint, mountPoint});
    }
    return drives;
}

QString DriveRoot(const QString& driveOrFolder) {
    const QString t = driveOrFolder.trimmed();
    if (t.compare(QLatin1String("c:"), Qt::CaseInsensitive) == 0 || t.compare(kSystemDrive, Qt::CaseInsensitive) == 0 ||
        t.compare(QLatin1String("c:/"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("/");
    return driveOrFolder;
}

QString DriveCurrentFolder(const QString& drive) {
    const QString root = DriveRoot(drive);
    if (root == QLatin1String("/")) return QDir::currentPath();
    // A volume taken away since the drive box listed it cannot be read, whatever its mount point
    // now holds.
    if (!IsDriveRoot(root)) rt::Raise(rt::errDeviceUnavailable, QString(), drive);
    return root;
}

// ---- FileListBox ----------------------------------------------------------------------------

FileListBox::FileListBox(QWidget* parent) : QListWidget(parent) {
    setProperty("vbType", QStringLiteral("FileListBox"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (!filling_ && !selectedItems().isEmpty()) emit Click();
    });
}

void FileListBox::Fill(const QString& folder) {
    QDir dir(folder);
    // Every ordinary file, hidden ones too: a list whose name starts with a dot is still a list.
    // Named pipes, devices and sockets are no lists and could not be read as one, nor can a link
    // to one (which the folder's own filter would let through).
    QStringList names;
    for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
        if (entry.isFile()) names << entry.fileName();
    SortNames(names);
    filling_ = true;
    clear();
    addItems(names);
    setCurrentRow(-1);
    filling_ = false;
    path_ = folder;
}

void FileListBox::SetPath(const QString& folder) { Fill(CheckedFolder(DriveRoot(folder))); }

void FileListBox::Refresh() {
    if (!path_.isEmpty()) Fill(CheckedFolder(path_));
}

void FileListBox::keyPressEvent(QKeyEvent* e) {
    // While nothing is chosen the first Down chooses the first file. (The list marks its first
    // row as current when it gets the focus, so it would move on to the second.)
    if (e->key() == Qt::Key_Down && !(e->modifiers() & ~Qt::KeypadModifier) && selectedItems().isEmpty() && count() > 0) {
        setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
        return;
    }
    QListWidget::keyPressEvent(e);
}

QString FileListBox::FileName() const {
    const QList<QListWidgetItem*> sel = selectedItems();
    return sel.isEmpty() ? QString() : sel.first()->text();
}

QString FileListBox::List(int index) const {
    if (index < 0 || index >= count()) rt::Raise(rt::errInvalidArgument);
    return item(index)->text();
}

int FileListBox::ListIndex() const {
    const QList<QListWidgetItem*> sel = selectedItems();
    return sel.isEmpty() ? -1 : row(sel.first());
}

void FileListBox::SetListIndex(int index) {
    if (index < -1 || index >= count()) rt::Raise(rt::errInvalidArgument);
    if (index < 0) {
        clearSelection();
        setCurrentRow(-1);
    } else {
        setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    }
}

// ---- DirListBox -----------------------------------------------------------------------------

DirListBox::DirListBox(QWidget* parent) : QListWidget(parent) {
    setProperty("vbType", QStringLiteral("DirListBox"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        try {
            SetPath(item->data(Qt::UserRole).toString());
        } catch (const rt::RuntimeError&) {
            // A folder that went away or cannot be opened: the box stays where it was.
        }
    });
}

void DirListBox::SetPath(const QString& folderOrDrive) {
    const QString folder = CheckedFolder(DriveRoot(folderOrDrive));
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    clear();
    // The way down from the root, one level of indent per folder.
    QStringList chain;
    for (QDir d(folder);; ) {
        chain.prepend(d.absolutePath());
        if (d.isRoot() || !d.cdUp()) break;
    }
    int depth = 0;
    QListWidgetItem* current = nullptr;
    for (const QString& p : chain) {
        const QString name = p == QLatin1String("/") ? kSystemDrive : QFileInfo(p).fileName();
        auto* item = new QListWidgetItem(open, QString(depth * 2, QLatin1Char(' ')) + name, this);
        item->setData(Qt::UserRole, p);
        current = item;
        ++depth;
    }
    // Folders only: the folder filter would also let through a link to a device or a pipe.
    QStringList subfolders;
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (entry.isDir()) subfolders << entry.fileName();
    SortNames(subfolders);
    for (const QString& s : subfolders) {
        auto* item = new QListWidgetItem(closed, QString(depth * 2, QLatin1Char(' ')) + s, this);
        item->setData(Qt::UserRole, QDir(folder).filePath(s));
    }
    if (current) setCurrentItem(current);
    const bool changed = folder != path_;
    path_ = folder;
    if (changed) emit Change();
}

// ---- DriveListBox ---------------------------------------------------------------------------

DriveListBox::DriveListBox(QWidget* parent) : QComboBox(parent) {
    setProperty("vbType", QStringLiteral("DriveListBox"));
    for (const Drive& d : ListDrives()) addItem(d.name, d.root);
    connect(this, &QComboBox::activated, this, [this] { emit Change(); });
}

void DriveListBox::SetDrive(const QString& drive) {
    const QString root = DriveRoot(drive);
    // The volumes may have changed since the box was made.
    const QVector<Drive> drives = ListDrives();
    const QString before = currentText();
    for (const Drive& d : drives) {
        if (QDir::cleanPath(d.root) != QDir::cleanPath(root)) continue;
        clear();
        for (const Drive& e : drives) addItem(e.name, e.root);
        setCurrentIndex(findData(d.root));
        if (currentText() != before) emit Change();
        return;
    }
    rt::Raise(rt::errDeviceUnavailable, QString(), drive);
}

}  // namespace platform
