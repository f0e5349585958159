#pragma once
#include "platform/Help.h"
#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTextBrowser>
#include <QWidget>
#include <memory>
#include <optional>

struct chmFile;
class QPushButton;

namespace platform {

// A compiled help file (.chm) opened for reading its pages and pictures.
class ChmArchive {
public:
    explicit ChmArchive(const QString& path);
    ~ChmArchive();
    ChmArchive(const ChmArchive&) = delete;
    ChmArchive& operator=(const ChmArchive&) = delete;

    bool IsOpen() const { return file_ != nullptr; }
    // name is a path inside the file ("/Introduction.htm"); letter case does not matter.
    bool Contains(const QString& name) const;
    std::optional<QByteArray> Read(const QString& name) const;

private:
    chmFile* file_ = nullptr;
};

// The page view of a help window: every link and picture is read out of the help file, so links
// between topics work like in the compiled file. Pages are addressed as chm:/<topic>.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    HelpBrowser(std::shared_ptr<ChmArchive> archive, QWidget* parent);
    static QUrl TopicUrl(const QString& topic);
    QVariant loadResource(int type, const QUrl& name) override;

private:
    std::shared_ptr<ChmArchive> archive_;
};

// One help window: Back and Forward over the page view. It belongs to no screen.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    HelpWindow(const QString& helpFile, std::shared_ptr<ChmArchive> archive);
    const QString& HelpFile() const { return helpFile_; }
    HelpBrowser* Browser() const { return browser_; }
    void ShowTopic(const QString& topic);

protected:
    // Escape closes the window: without a window manager it has no close button.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void UpdateTitle();
    QString helpFile_;
    HelpBrowser* browser_;
    QPushButton* back_;
    QPushButton* forward_;
};

// The help service of the program: one window per help file, reused for every further topic of
// that file; CloseAll closes every window it opened.
class HelpViewer : public HelpService {
public:
    ~HelpViewer() override;
    void DisplayTopic(const QString& helpFile, const QString& topic) override;
    void CloseAll() override;
    int OpenWindowCount() const override;
    QList<HelpWindow*> Windows() const;

private:
    QList<QPointer<HelpWindow>> windows_;
};

}  // namespace platform
