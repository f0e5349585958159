/*
 * Shows topics of compiled help files in top-level windows. ChmArchive opens a file through
 * chm_lib and reads named objects out of it, and HelpBrowser loads every page, style sheet and
 * picture from that archive under the chm scheme. HelpWindow puts Back and Forward buttons over a
 * HelpBrowser. HelpViewer tracks its windows through QPointer, reusing a visible window for the
 * same file or creating and placing a new one. Windows delete themselves when closed, so the list
 * can hold null pointers, which each method skips.
 */
#include "platform/HelpViewer.h"
#include "platform/Platform.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QVBoxLayout>
#include <chm_lib.h>

namespace platform {
namespace {

const QString kScheme = QStringLiteral("chm");

}  // namespace

ChmArchive::ChmArchive(const QString& path) {
    // Only a regular file is handed to chm_open; otherwise file_ stays null and every lookup
    // returns nothing.
    if (QFileInfo(path).isFile()) file_ = chm_open(QFile::encodeName(path).constData());
}

ChmArchive::~ChmArchive() {
    if (file_) chm_close(file_);
}

bool ChmArchive::Contains(const QString& name) const {
    if (!file_) return false;
    chmUnitInfo info;
    return chm_resolve_object(file_, name.toUtf8().constData(), &info) == CHM_RESOLVE_SUCCESS;
}

std::optional<QByteArray> ChmArchive::Read(const QString& name) const {
    if (!file_) return std::nullopt;
    chmUnitInfo info;
    if (chm_resolve_object(file_, name.toUtf8().constData(), &info) != CHM_RESOLVE_SUCCESS) return std::nullopt;
    QByteArray data;
    // The buffer gets the object's full length up front, and the loop fills it in pieces because
    // chm_retrieve_object may return fewer bytes than asked for.
    data.resize(static_cast<qsizetype>(info.length));
    LONGINT64 done = 0;
    while (done < static_cast<LONGINT64>(info.length)) {
        const LONGINT64 got = chm_retrieve_object(file_, &info, reinterpret_cast<unsigned char*>(data.data()) + done,
                                                  static_cast<LONGUINT64>(done), static_cast<LONGINT64>(info.length) - done);
        // A zero or negative count means the read failed or stalled, so the partial data is
        // dropped rather than returned as a short page.
        if (got <= 0) return std::nullopt;
        done += got;
    }
    return data;
}

HelpBrowser::HelpBrowser(std::shared_ptr<ChmArchive> archive, QWidget* parent)
    : QTextBrowser(parent), archive_(std::move(archive)) {
    setObjectName(QStringLiteral("HelpBrowser"));
    setOpenLinks(true);
    setOpenExternalLinks(false);
}

QUrl HelpBrowser::TopicUrl(const QString& topic) {
    QUrl url;
    url.setScheme(kScheme);
    // Topic "intro.htm" gives chm:/intro.htm; an empty topic gives chm:/, the root that serves as
    // base for relative names.
    url.setPath(QLatin1Char('/') + topic);
    return url;
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    // Relative names (a picture of the page, a link) are taken relative to the page shown.
    QUrl url = name;
    if (url.isRelative()) {
        // Before any page is shown, source() is empty and the root is the base; "pic.gif" resolved
        // against chm:/dir/page.htm gives chm:/dir/pic.gif.
        const QUrl base = source().isValid() && !source().isEmpty() ? source() : TopicUrl(QString());
        url = base.resolved(name);
    }
    // Other schemes such as http or file get an empty result, so nothing outside the archive is
    // loaded here.
    if (url.scheme() != kScheme) return QVariant();
    const std::optional<QByteArray> data = archive_->Read(url.path());
    if (!data) return QVariant();
    switch (type) {
    case QTextDocument::ImageResource: {
        QImage image;
        // A picture that does not decode gives an empty result.
        if (!image.loadFromData(*data)) return QVariant();
        return image;
    }
    case QTextDocument::StyleSheetResource: return QString::fromUtf8(*data);
    default: return *data;  // pages name their own character set
    }
}

HelpWindow::HelpWindow(const QString& helpFile, std::shared_ptr<ChmArchive> archive)
    : QWidget(nullptr), helpFile_(helpFile) {
    setObjectName(QStringLiteral("HelpWindow"));
    // The mark makes IsMessageWindow count it among the windows that stand above the characters.
    MarkAsMessageWindow(this);
    // The window frees itself on close, and HelpViewer's QPointer entries for it then read null.
    setAttribute(Qt::WA_DeleteOnClose, true);
    resize(680, 560);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    auto* bar = new QHBoxLayout;
    back_ = new QPushButton(QStringLiteral("< &Back"), this);
    back_->setObjectName(QStringLiteral("cmdHelpBack"));
    forward_ = new QPushButton(QStringLiteral("&Forward >"), this);
    forward_->setObjectName(QStringLiteral("cmdHelpForward"));
    back_->setEnabled(false);
    forward_->setEnabled(false);
    bar->addWidget(back_);
    bar->addWidget(forward_);
    bar->addStretch(1);
    layout->addLayout(bar);
    browser_ = new HelpBrowser(std::move(archive), this);
    layout->addWidget(browser_, 1);
    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    // The buttons follow the browser's history; they start disabled because there is no history
    // yet.
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QPushButton::setEnabled);
    // Following a link changes the source without ShowTopic, so the title is also updated here.
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] { UpdateTitle(); });
}

void HelpWindow::keyPressEvent(QKeyEvent* e) {
    // Only a bare Escape closes; other keys, and Escape with modifiers, get the default handling.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void HelpWindow::ShowTopic(const QString& topic) {
    browser_->setSource(HelpBrowser::TopicUrl(topic));
    UpdateTitle();
}

void HelpWindow::UpdateTitle() {
    const QString title = browser_->documentTitle();
    // An untitled page gives the bare title; otherwise the page title follows a dash.
    setWindowTitle(title.isEmpty() ? QStringLiteral("Glimmerword Help") : QStringLiteral("Glimmerword Help - ") + title);
}

HelpViewer::~HelpViewer() {
    // At the very end of the program the windows may already be gone with the application.
    if (!QCoreApplication::instance()) return;
    for (const QPointer<HelpWindow>& w : windows_)
        if (w) delete w.data();
}

void HelpViewer::DisplayTopic(const QString& helpFile, const QString& topic) {
    // A missing file or topic shows nothing; the caller is never told.
    windows_.removeIf([](const QPointer<HelpWindow>& w) { return w.isNull(); });
    // An empty topic, or one ending in '/', is ignored without opening the file.
    if (topic.isEmpty() || topic.endsWith(QLatin1Char('/'))) return;
    auto archive = std::make_shared<ChmArchive>(helpFile);
    // The archive is opened anew on each call and is discarded here when the file is missing or
    // lacks the topic; a reused window keeps the archive it was created with.
    if (!archive->Contains(QLatin1Char('/') + topic)) return;
    // The absolute path is the key, so "help.chm" and "./help.chm" reach the same window.
    const QString key = QFileInfo(helpFile).absoluteFilePath();
    HelpWindow* window = nullptr;
    for (const QPointer<HelpWindow>& w : windows_)
        if (w && w->isVisible() && w->HelpFile() == key) window = w;
    if (!window) {
        window = new HelpWindow(key, std::move(archive));
        windows_.append(window);
        // On the right-hand part of the screen, beside the buttons the screens keep on their left.
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            // The width stays between 420 and 680 and leaves 320 pixels on the left: a 1024-wide
            // area gives 704, capped to 680; a 640-wide area gives 320, raised to 420.
            const int width = std::min(680, std::max(420, area.width() - 320));
            // Below its top gap there is room for its title bar and border too (at 800 x 600 the
            // bottom edge went past the screen).
            const int height = std::min(560, std::max(300, area.height() - 100));
            window->resize(width, height);
            // The window ends 8 pixels before the area's last column but never starts left of the
            // area: for columns 0..1023 and width 680, x is 335.
            window->move(std::max(area.left(), area.right() - width - 8), area.top() + 40);
        }
    }
    window->ShowTopic(topic);
    window->show();
    // On the offscreen platform the raise is skipped, but activateWindow is still called.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) window->raise();
    window->activateWindow();
}

void HelpViewer::CloseAll() {
    // The list is copied and cleared before any window closes, so calls made while they close see
    // an empty list.
    const QList<QPointer<HelpWindow>> windows = windows_;
    windows_.clear();
    for (const QPointer<HelpWindow>& w : windows)
        if (w) w->close();  // deletes itself
}

int HelpViewer::OpenWindowCount() const {
    int n = 0;
    for (const QPointer<HelpWindow>& w : windows_)
        if (w && w->isVisible()) ++n;
    return n;
}

QList<HelpWindow*> HelpViewer::Windows() const {
    QList<HelpWindow*> out;
    for (const QPointer<HelpWindow>& w : windows_)
        if (w && w->isVisible()) out.append(w);
    return out;
}

}  // namespace platform
