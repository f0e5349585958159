/*
 * Shared helpers for the list-making screens: checks on list names and on spelling and quiz
 * entries, saving a whole list with an overwrite question, leaving a screen with a save question,
 * and builders for the widgets these screens share. Runtime errors raised inside Trapped or
 * SaveWholeList are shown through Common::ProblemReport and go no further. Quiz column widths are
 * stored in hundredths of a millimetre, turned into twips and then into pixels using the display's
 * twips per pixel, with 15 when the display cannot tell. The quiz image list and the quiz rows
 * keep a fixed order that the other helpers rely on.
 */
#include "authoring/Authoring.h"
#include "authoring/frmEdit.h"
#include "authoring/frmList.h"
#include "game/GameWidgets.h"
#include "platform/DisplayDevice.h"
#include "platform/FileControls.h"
#include "platform/ReSize.h"
#include "runtime/Dialogs.h"
#include "runtime/Form.h"
#include "runtime/Numeric.h"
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
#include <QPainter>
#include <QRegularExpression>
#include <QToolButton>
#include <QTreeWidget>

namespace authoring {

// Only rt::RuntimeError is caught and reported; any other exception still leaves the function.
void Trapped(const std::function<void()>& steps) {
    try {
        steps();
    } catch (const rt::RuntimeError& e) {
        Common::ProblemReport(e);
    }
}

const char* const FileNameMessage =
    "A file name cannot contain any of the following characters: / \\ : * ? \" <> | ";

// A name is refused if it holds any character from FileNameMessage, or if it is exactly "." or
// "..", which as path parts name the folder itself or its parent.
bool IsRefusedListName(const QString& name) {
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    for (const QChar c : name)
        if (refused.contains(c)) return true;
    return name == QLatin1String(".") || name == QLatin1String("..");
}

// Returns true only when the file was written. It returns false for a blank name, a refused name,
// a declined overwrite or a reported runtime error. The untrimmed name is what gets saved, so "
// a" is kept as typed.
bool SaveWholeList(lists::ListKind kind, QLineEdit* nameBox, const QString& emptyMessage, const QStringList& lines) {
    const QString name = nameBox->text();
    // A name of blanks only would be a list whose name nobody can see in the choosers.
    if (name.trimmed().isEmpty()) {
        rt::MsgBox(emptyMessage, rt::vbOKOnly);
        nameBox->setFocus();
        return false;
    }
    // Focus goes back to the name box on either name problem, so the user can correct it at once.
    if (IsRefusedListName(name)) {
        rt::MsgBox(QString::fromLatin1(FileNameMessage), rt::vbOKOnly);
        nameBox->setFocus();
        return false;
    }
    try {
        const QString path = lists::ListPath(kind, name);
        // The question is asked only when the file already exists; any answer other than No goes
        // on to overwrite.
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

// With changes, Yes saves and goes on only if save() returns true, No leaves without saving, and
// Cancel stays on the screen. Without changes it leaves straight away.
void LeaveCreatingScreen(rt::Form& screen, bool changed, const std::function<bool()>& save, LeaveTo where) {
    Trapped([&] {
        if (changed) {
            switch (rt::MsgBox(QStringLiteral("Save list?"), rt::vbYesNoCancel)) {
            case rt::vbYes:
                // This return ends only the lambda, so Trapped finishes and no navigation happens.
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

void BackToChooser(rt::Form& screen, const QString& listType) {
    frmEdit::Instance().ListType = listType;
    NavigateTo(frmEdit::Instance(), screen);
}

// One message per field at most: the underscore check replaces CheckListText for that field. An
// empty word gets the caller's own text. An empty pronunciation raises no message of its own here.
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
    // Answers are numbered from 1 in the messages, so an empty second answer adds "Please enter an
    // answer 2. ". Any count of answers is checked.
    for (int k = 1; k <= answers.size(); ++k) {
        const QString& answer = answers[k - 1];
        if (answer.isEmpty())
            message += QStringLiteral("Please enter an answer %1. ").arg(k);
        else if (answer.contains(QLatin1Char('_')))
            message += QStringLiteral("Answer %1 cannot contain an underscore. ").arg(k);
        else
            message += lists::CheckListText(answer);
    }
    // The correct answer must equal one of these four strings exactly, so " 1" or "01" gets the
    // second message.
    static const QStringList numbers = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    if (correct.isEmpty())
        message += QStringLiteral("Please enter the number of the correct answer. ");
    else if (!numbers.contains(correct))
        message += QStringLiteral("The number of the correct answer must be 1,2,3 or 4. ");
    return message;
}

// "\r\n" is tried first and counts as a single break, so "a\r\nb" becomes "a b" rather than "a
// b".
QString LineBreaksToBlanks(const QString& text) {
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QString out = text;
    return out.replace(breaks, QStringLiteral(" "));
}

namespace {

// 15, the value at 96 pixels per inch, when the display cannot tell.
float TwipsPerPixel(bool x) {
    const double twips = platform::TwipsPerPixel(x);
    return twips > 0 ? static_cast<float>(twips) : 15.0f;
}

}  // namespace

float TwipsPerPixelX() { return TwipsPerPixel(true); }
float TwipsPerPixelY() { return TwipsPerPixel(false); }

// Rows are flat and one at a time can be selected. The header columns can neither move nor
// stretch, so the caller must set every column width.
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

// Plain text keeps list text that looks like markup from being rendered. An empty name leaves the
// object name unset.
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

// The object name follows the step, so step 2 gives "lblStep2" in a 30 by 40 box whose top left is
// at.
QLabel* MakeStepNumber(QWidget* parent, int step, const QPoint& at, double pointSize) {
    auto* label = new QLabel(QString::number(step), parent);
    label->setObjectName(QStringLiteral("lblStep%1").arg(step));
    label->setGeometry(QRect(at, QSize(30, 40)));
    label->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("Comic Sans MS"));
    f.setPointSizeF(pointSize);
    label->setFont(f);
    label->setStyleSheet(QStringLiteral("color: rgb(40, 40, 170); background: transparent;"));
    return label;
}

// Raises errObjectNotSet when nothing is selected, so callers inside Trapped get a problem report
// rather than a null row.
QTreeWidgetItem* SelectedRow(const QTreeWidget* list) {
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty()) rt::Raise(rt::errObjectNotSet);
    return selected.first();
}

// The question is before, then the row's first column, then after. newItem is cleared when it
// points at the deleted row, so the caller is not left holding a deleted item.
void DeleteSelectedRow(QTreeWidget* list, const QString& before, const QString& after, QTreeWidgetItem*& newItem) {
    QTreeWidgetItem* row = SelectedRow(list);
    if (rt::MsgBox(before + row->text(0) + after, rt::vbYesNo) != rt::vbYes) return;
    if (newItem == row) newItem = nullptr;
    delete row;
}

namespace {

// Picture 5 of the quiz screens' image list: a red question mark on a white disc.
QPixmap QuestionPicture(int size) {
    // At size 48 the pen is about 3.4 px wide, the disc spans 2.88 to 45.12 px, and the "?" is 31
    // px high, drawn on a transparent background.
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    p.setPen(QPen(QColor(200, 40, 40), s / 14));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(s * 0.06, s * 0.06, s * 0.88, s * 0.88));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(static_cast<int>(s * 0.66));
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(215, 30, 30));
    p.drawText(QRectF(0, 0, s, s * 0.98), Qt::AlignCenter, QStringLiteral("?"));
    return pm;
}

// A column width stored with the form, in hundredths of a millimetre, in pixels.
int StoredWidth(int hundredthsOfMm) {
    // Multiplying by 1440/2540 turns hundredths of a millimetre into twips (1440 per inch, 2540
    // per inch), and the result is then divided by twips per pixel. For example, 2540 gives 1440
    // twips, which is 96 px at 15.
    return static_cast<int>(rt::RoundHalfEven(hundredthsOfMm * 1440.0 / 2540.0 / TwipsPerPixelX()));
}

}  // namespace

// The order gives digits 1 to 4 as pictures 1 to 4 and the question mark as picture 5.
game::ImageList* MakeQuizImages(QWidget* parent) {
    QVector<QPixmap> pictures;
    for (int k = 1; k <= 4; ++k) pictures << game::DigitPicture(k, 48);
    pictures << QuestionPicture(48);
    return new game::ImageList(parent, QStringLiteral("ImageList1"), pictures);
}

QTreeWidget* MakeQuizList(QWidget* parent, const QRect& geometry, double pointSize) {
    QTreeWidget* list = MakeReportList(parent, QStringLiteral("lvwList"),
                                       {QStringLiteral("Question"), QStringLiteral("Answer 1"), QStringLiteral("Answer 2"),
                                        QStringLiteral("Answer 3"), QStringLiteral("Answer 4"), QStringLiteral("Correct")},
                                       geometry);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(pointSize);
    list->setFont(f);
    list->setIconSize(QSize(16, 16));
    const int widths[] = {6068, 2540, 2540, 2540, 2540, 776};
    // At 15 twips per pixel these come to 229, four columns of 96, and 29 px (776 gives 439.9
    // twips, then 29.3).
    for (int c = 0; c < 6; ++c) list->setColumnWidth(c, StoredWidth(widths[c]));
    return list;
}

// Takes the list width minus the question column in twips, splits it evenly over columns 1 to 5
// with integer division (any remainder is dropped), turns each share back into pixels, and returns
// the twips total. For example, 760 px and 229 px at 15 give 7965, 1593 each, and 106 px per
// column.
int ShareQuizColumns(QTreeWidget* list) {
    const float tx = TwipsPerPixelX();
    const int rest = static_cast<int>(
        rt::RoundHalfEven(static_cast<float>(list->width()) * tx - static_cast<float>(list->columnWidth(0)) * tx));
    for (int c = 1; c <= 5; ++c) list->setColumnWidth(c, static_cast<int>(rt::RoundHalfEven(static_cast<float>(rest / 5) / tx)));
    return rest;
}

// The columns run question, answers 1 to 4, then number; QuizRowOf reads them back in the same
// order, so the two must change together. row.answers needs at least four entries.
QTreeWidgetItem* AppendQuizRow(QTreeWidget* list, const lists::QuizRow& row, const QPixmap& icon) {
    auto* item = new QTreeWidgetItem(list, QStringList{row.question, row.answers[0], row.answers[1], row.answers[2],
                                                       row.answers[3], row.number});
    item->setIcon(0, QIcon(icon));
    return item;
}

lists::QuizRow QuizRowOf(const QTreeWidgetItem* item) {
    return {item->text(0), {item->text(1), item->text(2), item->text(3), item->text(4)}, item->text(5)};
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

// Without a caption the frame has no top margin and keeps its font. With one, a 12 px margin makes
// room for the bold title set in the top border.
QGroupBox* MakeStepFrame(QWidget* parent, const QString& name, const QRect& geometry, const QString& caption) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    frame->setGeometry(geometry);
    if (caption.isEmpty()) {
        frame->setStyleSheet(QStringLiteral("QGroupBox#%1 { background: rgb(192, 192, 255); border: 2px solid rgb(120, 120, "
                                            "200); border-radius: 10px; margin-top: 0px; }")
                                 .arg(name));
        return frame;
    }
    // The caption sits in the top border, so the steps start below it.
    QFont f(QStringLiteral("MS Sans Serif"), 12);
    f.setBold(true);
    frame->setFont(f);
    frame->setStyleSheet(QStringLiteral("QGroupBox#%1 { background: rgb(192, 192, 255); border: 2px solid rgb(120, 120, 200);"
                                        " border-radius: 10px; margin-top: 12px; }"
                                        " QGroupBox#%1::title { subcontrol-origin: margin; left: 12px; padding: 0 4px;"
                                        " background: rgb(192, 192, 255); color: rgb(40, 40, 140); }")
                             .arg(name));
    return frame;
}

// The icon side is the button height minus 16, but never under 16, so a 56 px button gets a 40 px
// icon.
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

// All four buttons sit on the row at y 504. The caller names the tips and menu buttons, while Help
// and Back always take fixed names.
SpellingFoot MakeSpellingFoot(QWidget* parent, const QString& tipsName, const QString& menuName) {
    return {MakeButton(parent, tipsName, QStringLiteral("? &Tips on Pronunciation"), QRect(8, 504, 250, 56), 12, true),
            MakeWideButton(parent, QStringLiteral("cmdHelp"), QStringLiteral("&Help !"), PictureButtons::Picture::Help,
                           QRect(292, 504, 150, 56)),
            MakeWideButton(parent, QStringLiteral("cmdBack"), QStringLiteral("&Back"), PictureButtons::Picture::Back,
                           QRect(466, 504, 150, 56)),
            MakeWideButton(parent, menuName, QStringLiteral("&Main Menu"), PictureButtons::Picture::MainMenu,
                           QRect(640, 504, 152, 56))};
}

// The window has no parent, so the caller owns it. Each button's click is wired through
// form.OnClick, and names and captions are read as Latin-1.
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

    // Buttons 76 px high stack every 84 px from y 220 (an 8 px gap), so the third one sits at 388.
    int top = 220;
    for (const ChooserButton& b : buttons) {
        QToolButton* button = PictureButtons::Make(w, QString::fromLatin1(b.name), QString::fromLatin1(b.caption),
                                                   b.picture, QRect(595, top, 130, 76));
        form.OnClick(button, b.onClick);
        top += 84;
    }
    return w;
}

}  // namespace authoring
