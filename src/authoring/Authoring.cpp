#include "authoring/Authoring.h"
#include "authoring/frmList.h"
#include "platform/DisplayDevice.h"
#include "platform/FileControls.h"
#include "platform/ReSize.h"
#include "runtime/Dialogs.h"
#include "runtime/Form.h"
#include "runtime/RuntimeError.h"
#include "shell/Common.h"
#include "shell/Conventions.h"
#include "shell/frmMenu1.h"
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolButton>
#include <QTreeWidget>

namespace authoring {

void Trapped(const std::function<void()>& steps) {
    try {
        steps();
    } catch (const rt::RuntimeError& e) {
        Common::ProblemReport(e);
    }
}

const char* const FileNameMessage =
    "A file name cannot contain any of the following characters: / \\ : * ? \" <> | ";

bool IsRefusedListName(const QString& name) {
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    for (const QChar c : name)
        if (refused.contains(c)) return true;
    return name == QLatin1String(".") || name == QLatin1String("..");
}

bool SaveWholeList(lists::ListKind kind, QLineEdit* nameBox, const QString& emptyMessage, const QStringList& lines) {
    const QString name = nameBox->text();
    // A name of blanks only would be a list whose name nobody can see in the choosers.
    if (name.trimmed().isEmpty()) {
        rt::MsgBox(emptyMessage, rt::vbOKOnly);
        nameBox->setFocus();
        return false;
    }
    if (IsRefusedListName(name)) {
        rt::MsgBox(QString::fromLatin1(FileNameMessage), rt::vbOKOnly);
        nameBox->setFocus();
        return false;
    }
    try {
        const QString path = lists::ListPath(kind, name);
        if (QFileInfo::exists(path) &&
            rt::MsgBox(QStringLiteral("There is already a list called ") + name +
                           QStringLiteral(". Do you want to overwrite it with this list?"),
                       rt::vbYesNo, QStringLiteral("List Already Exists")) == rt::vbNo)
            return false;
        lists::WriteListFile(path, lines);
        return true;
    } catch (const rt::RuntimeError& e) {
        Common::ProblemReport(e);
        return false;
    }
}

void LeaveCreatingScreen(rt::Form& screen, bool changed, const std::function<bool()>& save, LeaveTo where) {
    Trapped([&] {
        if (changed) {
            switch (rt::MsgBox(QStringLiteral("Save list?"), rt::vbYesNoCancel)) {
            case rt::vbYes:
                if (!save()) return;
                break;
            case rt::vbNo: break;
            default: return;
            }
        }
        if (where == LeaveTo::MaintenanceMenu)
            NavigateTo(frmList::Instance(), screen);
        else
            NavigateTo(frmMenu1::Instance(), screen);
    });
}

QString CheckSpellingEntry(const QString& word, const QString& pronunciation, const QString& emptySpelling) {
    QString message;
    if (word.isEmpty())
        message += emptySpelling;
    else if (word.contains(QLatin1Char('_')))
        message += QStringLiteral("The spelling for the word cannot contain an underscore. ");
    else
        message += lists::CheckListText(word);
    if (pronunciation.contains(QLatin1Char('_')))
        message += QStringLiteral("The pronunciation for the word cannot contain an underscore. ");
    else
        message += lists::CheckListText(pronunciation);
    return message;
}

QString CheckQuizQuestion(const QString& question, const QStringList& answers, const QString& correct) {
    QString message;
    if (question.isEmpty())
        message += QStringLiteral("Please enter a question. ");
    else if (question.contains(QLatin1Char('_')))
        message += QStringLiteral("The question cannot contain an underscore. ");
    else
        message += lists::CheckListText(question);
    for (int k = 1; k <= answers.size(); ++k) {
        const QString& answer = answers[k - 1];
        if (answer.isEmpty())
            message += QStringLiteral("Please enter an answer %1. ").arg(k);
        else if (answer.contains(QLatin1Char('_')))
            message += QStringLiteral("Answer %1 cannot contain an underscore. ").arg(k);
        else
            message += lists::CheckListText(answer);
    }
    static const QStringList numbers = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    if (correct.isEmpty())
        message += QStringLiteral("Please enter the number of the correct answer. ");
    else if (!numbers.contains(correct))
        message += QStringLiteral("The number of the correct answer must be 1,2,3 or 4. ");
    return message;
}

QString LineBreaksToBlanks(const QString& text) {
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QString out = text;
    return out.replace(breaks, QStringLiteral(" "));
}

namespace {

float TwipsPerPixel(bool x) {
    platform::DisplayDevice& display = platform::Display();
    if (!display.Open()) return 15.0f;
    const int dpi = x ? display.LogPixelsX() : display.LogPixelsY();
    display.Close();
    return dpi > 0 ? 1440.0f / static_cast<float>(dpi) : 15.0f;
}

}  // namespace

float TwipsPerPixelX() { return TwipsPerPixel(true); }
float TwipsPerPixelY() { return TwipsPerPixel(false); }

QTreeWidget* MakeReportList(QWidget* parent, const QString& name, const QStringList& headings, const QRect& geometry) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setGeometry(geometry);
    list->setColumnCount(headings.size());
    list->setHeaderLabels(headings);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setAllColumnsShowFocus(true);
    list->setAlternatingRowColors(true);
    list->header()->setStretchLastSection(false);
    list->header()->setSectionsMovable(false);
    // The columns share the list's width between them; no sideways scrolling for a pixel or two.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return list;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry, double pointSize,
                  bool bold) {
    auto* label = new QLabel(text, parent);
    if (!name.isEmpty()) label->setObjectName(name);
    label->setGeometry(geometry);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    label->setFont(f);
    return label;
}

QLabel* MakeStepNumber(QWidget* parent, int step, const QPoint& at) {
    auto* label = new QLabel(QString::number(step), parent);
    label->setObjectName(QStringLiteral("lblStep%1").arg(step));
    label->setGeometry(QRect(at, QSize(30, 40)));
    label->setAlignment(Qt::AlignCenter);
    label->setFont(QFont(QStringLiteral("Comic Sans MS"), 24));
    label->setStyleSheet(QStringLiteral("color: rgb(40, 40, 170); background: transparent;"));
    return label;
}

void DeleteSelectedRow(QTreeWidget* list, const QString& before, const QString& after, QTreeWidgetItem*& newItem) {
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty()) rt::Raise(rt::errObjectNotSet);
    QTreeWidgetItem* row = selected.first();
    if (rt::MsgBox(before + row->text(0) + after, rt::vbYesNo) != rt::vbYes) return;
    if (newItem == row) newItem = nullptr;
    delete row;
}

QLineEdit* MakeTextBox(QWidget* parent, const QString& name, const QRect& geometry, double pointSize) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(pointSize);
    box->setFont(f);
    return box;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry,
                        double pointSize, bool bold) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    button->setFont(f);
    return button;
}

QGroupBox* MakeStepFrame(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* frame = new QGroupBox(parent);
    frame->setObjectName(name);
    frame->setGeometry(geometry);
    frame->setStyleSheet(QStringLiteral("QGroupBox#%1 { background: rgb(192, 192, 255); border: 2px solid rgb(120, 120, 200);"
                                        " border-radius: 10px; margin-top: 0px; }")
                             .arg(name));
    return frame;
}

QToolButton* MakeWideButton(QWidget* parent, const QString& name, const QString& caption,
                            PictureButtons::Picture picture, const QRect& geometry) {
    QToolButton* button = PictureButtons::Make(parent, name, caption, picture, geometry);
    const int icon = std::max(16, geometry.height() - 16);
    button->setIcon(QIcon(PictureButtons::Draw(picture, icon)));
    button->setIconSize(QSize(icon, icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QFont f(QStringLiteral("MS Sans Serif"), 12);
    f.setBold(true);
    button->setFont(f);
    return button;
}

QWidget* MakeChooserWindow(rt::Form& form, const QString& caption, const QString& heading,
                           const QVector<ChooserButton>& buttons) {
    auto* w = new QWidget;
    w->setWindowTitle(caption);
    w->resize(800, 600);
    PictureButtons::SetBackColor(w, PictureButtons::LightBlue());

    auto* shape = new QFrame(w);
    shape->setObjectName(QStringLiteral("Shape1"));
    shape->setProperty("vbType", QStringLiteral("Shape"));
    shape->setGeometry(30, 20, 490, 530);
    shape->setStyleSheet(QStringLiteral("QFrame#Shape1 { border: 3px solid rgb(90, 70, 190); border-radius: 18px; "
                                        "background: rgb(225, 225, 255); }"));

    auto* head = new QLabel(heading, w);
    head->setObjectName(QStringLiteral("lblHead"));
    head->setGeometry(50, 32, 450, 50);
    head->setAlignment(Qt::AlignCenter);
    QFont headFont(QStringLiteral("Comic Sans MS"), 20);
    headFont.setBold(true);
    head->setFont(headFont);

    auto* files = new platform::FileListBox(w);
    files->setObjectName(QStringLiteral("File1"));
    files->setGeometry(60, 92, 430, 440);
    files->setFont(QFont(QStringLiteral("Comic Sans MS"), 14));

    int top = 220;
    for (const ChooserButton& b : buttons) {
        QToolButton* button = PictureButtons::Make(w, QString::fromLatin1(b.name), QString::fromLatin1(b.caption),
                                                   b.picture, QRect(595, top, 130, 76));
        form.OnClick(button, b.onClick);
        top += 84;
    }
    return w;
}

QWidget* MakeEditorWindow(rt::Form& form, const QString& caption, const QString& heading,
                          const std::function<void()>& back, const std::function<void()>& menu) {
    auto* w = new QWidget;
    w->setWindowTitle(caption);
    w->resize(800, 600);
    PictureButtons::SetBackColor(w, PictureButtons::LightBlue());
    QLabel* head = MakeLabel(w, QStringLiteral("lblHead"), heading, QRect(20, 10, 500, 40), 18, true);
    head->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form.OnClick(PictureButtons::Make(w, QStringLiteral("cmdBack"), QStringLiteral("&Back"), PictureButtons::Picture::Back,
                                      QRect(470, 500, 130, 76)),
                 back);
    form.OnClick(PictureButtons::Make(w, QStringLiteral("cmdMenu"), QStringLiteral("&Main Menu"),
                                      PictureButtons::Picture::MainMenu, QRect(640, 500, 130, 76)),
                 menu);
    new platform::ReSize(w, QSize(800, 600));
    return w;
}

}  // namespace authoring
