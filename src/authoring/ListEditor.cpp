#include "authoring/ListEditor.h"
#include "authoring/Authoring.h"
#include "lists/ListFiles.h"
#include "runtime/Dialogs.h"
#include "runtime/Form.h"
#include "runtime/RuntimeError.h"
#include "shell/Common.h"
#include <QFileInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>

namespace authoring {
namespace {

// Where a row keeps the text of its line that its fields do not show.
constexpr int kUnshownRole = Qt::UserRole + 1;

// A click and a double-click anywhere on a list, as the user makes them, from the mouse on its
// viewport: a press and its release make a click, and a double-click comes after the click of its
// first press (its own release makes none). Each handler runs once the list has taken the mouse,
// so the selection is already the new one.
class ListClicks : public QObject {
public:
    ListClicks(rt::Form& form, QTreeWidget* list, std::function<void()> click, std::function<void()> doubleClick)
        : QObject(list), form_(&form), click_(std::move(click)), doubleClick_(std::move(doubleClick)) {
        list->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* mouse = dynamic_cast<QMouseEvent*>(event);
        if (!mouse || mouse->button() != Qt::LeftButton) return QObject::eventFilter(watched, event);
        switch (event->type()) {
        case QEvent::MouseButtonPress: pressed_ = true; break;
        case QEvent::MouseButtonRelease:
            if (pressed_) Later(click_);
            pressed_ = false;
            break;
        case QEvent::MouseButtonDblClick:
            pressed_ = false;
            Later(doubleClick_);
            break;
        default: break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // After the list has handled the event; not at all when the screen has gone meanwhile.
    void Later(const std::function<void()>& handler) {
        QPointer<rt::Form> form(form_);
        const int generation = form_->LoadGeneration();
        QTimer::singleShot(0, form_, [form, generation, handler] {
            if (form && form->StillLoaded(generation)) rt::Form::Run(handler);
        });
    }

    QPointer<rt::Form> form_;
    std::function<void()> click_;
    std::function<void()> doubleClick_;
    bool pressed_ = false;
};

// The text of a one-line or a multi-line text box, and setting it. A box that already holds the
// text is left alone, so that only a real change counts as one.
QString BoxText(const QWidget* box) {
    if (auto* line = qobject_cast<const QLineEdit*>(box)) return line->text();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(box)) return plain->toPlainText();
    rt::Raise(rt::errTypeMismatch, QString(), box ? box->objectName() : QString());
}

void SetBoxText(QWidget* box, const QString& text) {
    if (BoxText(box) == text) return;
    if (auto* line = qobject_cast<QLineEdit*>(box)) line->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) plain->setPlainText(text);
}

}  // namespace

ListEditor::ListEditor(rt::Form& form, Kind kind, Flags flags) : form_(form), kind_(std::move(kind)), flags_(flags) {}

void ListEditor::Attach(QWidget* window, QAbstractButton* add, QAbstractButton* save, QAbstractButton* remove) {
    new ListClicks(form_, window->findChild<QTreeWidget*>(kind_.list), [this] { Click(); }, [this] { DoubleClick(); });
    form_.OnClick(add, [this] { Add(); });
    form_.OnClick(save, [this] { SaveEdit(); });
    form_.OnClick(remove, [this] { Delete(); });
    const auto watch = [&](const QStringList& boxes, bool* flag) {
        for (const QString& name : boxes) {
            QWidget* box = window->findChild<QWidget*>(name);
            if (auto* line = qobject_cast<QLineEdit*>(box))
                QObject::connect(line, &QLineEdit::textChanged, &form_, [flag] { *flag = true; });
            else if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
                QObject::connect(plain, &QPlainTextEdit::textChanged, &form_, [flag] { *flag = true; });
        }
    };
    watch(kind_.editBoxes, &flags_.editChanged);
    watch(kind_.addBoxes, &flags_.addChanged);
}

void ListEditor::Reset() {
    flags_.editLoaded = false;
    flags_.editChanged = false;
    flags_.addChanged = false;
    path.clear();
    known_.clear();
}

QTreeWidget* ListEditor::List() const { return form_.Control<QTreeWidget>(kind_.list); }

QStringList ListEditor::Texts(const QStringList& boxes) const {
    QStringList texts;
    for (const QString& name : boxes) texts << BoxText(form_.Control<QWidget>(name));
    return texts;
}

void ListEditor::Empty(const QStringList& boxes) {
    for (const QString& name : boxes) SetBoxText(form_.Control<QWidget>(name), QString());
}

bool ListEditor::Unsaved(bool changed, const QStringList& boxes) const {
    if (!changed) return false;
    for (const QString& text : Texts(boxes))
        if (!text.isEmpty()) return true;
    return false;
}

void ListEditor::AppendRow(const QStringList& fields, const QString& unshown) {
    auto* item = new QTreeWidgetItem(List(), fields);
    if (!rowIcon.isNull()) item->setIcon(0, rowIcon);
    if (!unshown.isEmpty()) item->setData(0, kUnshownRole, unshown);
}

bool ListEditor::Open(const std::function<void()>& read, const QString& listType) {
    if (!path.isEmpty()) return false;
    read_ = read;
    listType_ = listType;
    try {
        read();
        return true;
    } catch (const rt::RuntimeError& e) {
        Common::ProblemReport(e);
        BackToChooser(form_, listType);
        return false;
    }
}

QStringList ListEditor::ReadFile(const QString& listPath) {
    const QByteArray bytes = lists::ReadListBytes(listPath);
    const QStringList lines = lists::ListLines(bytes, listPath);
    known_ = bytes;
    return lines;
}

bool ListEditor::AsRead() {
    const QString name = QFileInfo(path).fileName();
    try {
        if (lists::ReadListBytes(path) == known_) return true;
    } catch (const rt::RuntimeError& e) {
        if (e.Number() != rt::errFileNotFound) throw;
        rt::MsgBox(QStringLiteral("The %1 \"%2\" was removed by another program, so your change was not saved. ")
                       .arg(kind_.noun, name),
                   rt::vbOKOnly);
        BackToChooser(form_, listType_);
        return false;
    }
    // Read first, so that the message stands over the list as it is now.
    ReadAgain();
    if (form_.IsLoaded())
        rt::MsgBox(QStringLiteral("The %1 \"%2\" was changed by another program, so your change was not saved. The %1 "
                                  "is shown again as it is now. ")
                       .arg(kind_.noun, name),
                   rt::vbOKOnly);
    return false;
}

void ListEditor::ReadAgain() {
    QTreeWidget* list = List();
    QTreeWidgetItem* selected = list->selectedItems().value(0);
    const int place = selected ? list->indexOfTopLevelItem(selected) : -1;
    const QStringList entry = selected ? EntryOf(selected) : QStringList();
    list->clear();  // the selected row goes with the others
    try {
        read_();
    } catch (const rt::RuntimeError& e) {
        flags_.editLoaded = false;
        Common::ProblemReport(e);
        BackToChooser(form_, listType_);
        return;
    }
    QTreeWidgetItem* again = place >= 0 ? FindEntry(entry, place) : nullptr;
    if (!again) {
        flags_.editLoaded = false;
        return;
    }
    list->setCurrentItem(again);
    list->scrollToItem(again);
}

QStringList ListEditor::EntryOf(const QTreeWidgetItem* row) const {
    QStringList entry;
    for (int c = 0; c < kind_.editBoxes.size(); ++c) entry << row->text(c);
    return entry << row->data(0, kUnshownRole).toString();
}

QTreeWidgetItem* ListEditor::FindEntry(const QStringList& entry, int place) const {
    const QTreeWidget* list = List();
    QTreeWidgetItem* there = list->topLevelItem(place);
    if (there && EntryOf(there) == entry) return there;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (EntryOf(list->topLevelItem(i)) == entry) return list->topLevelItem(i);
    return nullptr;
}

void ListEditor::CheckRewrite(const QTreeWidgetItem* row) const {
    if (checkRewrite) checkRewrite();
    const QTreeWidget* list = List();
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        if (item != row && !item->data(0, kUnshownRole).toString().isEmpty())
            rt::Raise(rt::errPathFileAccess, kind_.longerLine.arg(i + 1).arg(QFileInfo(path).fileName()), path);
    }
}

bool ListEditor::Rewrite(const QTreeWidgetItem* row, const std::optional<QString>& line) {
    CheckRewrite(row);
    if (!AsRead()) return false;
    const QTreeWidget* list = List();
    QStringList lines;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        if (item == row) {
            if (line) lines << *line;
            continue;
        }
        QStringList fields;
        for (int c = 0; c < kind_.editBoxes.size(); ++c) fields << item->text(c);
        lines << kind_.line(fields);
    }
    known_ = lists::WriteListFile(path, lines);
    return true;
}

void ListEditor::Click() {
    Trapped([this] {
        Empty(kind_.editBoxes);
        flags_.editLoaded = false;
    });
}

void ListEditor::DoubleClick() {
    Trapped([this] {
        const QTreeWidgetItem* row = SelectedRow(List());
        for (int c = 0; c < kind_.editBoxes.size(); ++c) SetBoxText(form_.Control<QWidget>(kind_.editBoxes[c]), row->text(c));
        flags_.editLoaded = true;
        flags_.editChanged = false;
    });
}

bool ListEditor::Add() {
    bool added = false;
    Trapped([&] {
        // An entry loaded for correcting is dropped first, also when the new one is then refused;
        // a correction typed into it stays, with its row, to be saved on its own.
        if (!Unsaved(flags_.editChanged, kind_.editBoxes)) {
            flags_.editLoaded = false;
            Empty(kind_.editBoxes);
        }
        const QStringList fields = kind_.stored(Texts(kind_.addBoxes));
        QString message = kind_.check(fields);
        // The list as it is now, which another program may have made longer.
        if (message.isEmpty()) message = lists::CheckRoom(kind_.file, lists::CountEntries(lists::ReadListBytes(path)));
        if (!message.isEmpty()) {
            rt::MsgBox(message, rt::vbOKOnly);
            return;
        }
        const QByteArray appended = lists::AppendListLine(path, kind_.line(fields));
        Empty(kind_.addBoxes);
        flags_.addChanged = false;
        added = true;
        // The new entry ends the rows, unless another program changed the list meanwhile: then
        // the rows are read again, the new entry with them.
        const QByteArray now = lists::ReadListBytes(path);
        if (now == known_ + appended) {
            AppendRow(fields);
            known_ = now;
        } else {
            ReadAgain();
        }
    });
    return added;
}

bool ListEditor::SaveEdit() {
    bool saved = false;
    Trapped([&] {
        if (!flags_.editLoaded) {
            rt::MsgBox(kind_.doubleClickFirst, rt::vbOKOnly);
            return;
        }
        if (!AsRead()) return;
        CheckRewrite(List()->selectedItems().value(0));
        const QStringList fields = kind_.stored(Texts(kind_.editBoxes));
        const QString message = kind_.check(fields);
        if (!message.isEmpty()) {
            rt::MsgBox(message, rt::vbOKOnly);
            return;
        }
        // The correction goes to the selected row: the double-clicked one, unless the selection
        // was moved with the keyboard since.
        QTreeWidgetItem* row = SelectedRow(List());
        if (!Rewrite(row, kind_.line(fields))) return;
        for (int c = 0; c < fields.size(); ++c) row->setText(c, fields[c]);
        row->setData(0, kUnshownRole, QVariant());
        flags_.editLoaded = false;
        if (!kind_.editChangedClearedLast) flags_.editChanged = false;
        Empty(kind_.editBoxes);
        if (kind_.editChangedClearedLast) flags_.editChanged = false;
        saved = true;
    });
    return saved;
}

void ListEditor::Delete() {
    Trapped([this] {
        QTreeWidgetItem* row = SelectedRow(List());
        // Asked before the question, so that nobody confirms a deletion that cannot be made; the
        // file is looked at again when it is written.
        if (!AsRead()) return;
        CheckRewrite(row);
        if (rt::MsgBox(kind_.deleteBefore + row->text(0) + kind_.deleteAfter, rt::vbYesNo) != rt::vbYes) return;
        if (!Rewrite(row, std::nullopt)) return;
        delete row;
        Empty(kind_.editBoxes);
        flags_.editLoaded = false;
    });
}

void ListEditor::Leave(const std::function<void()>& go) {
    Trapped([&] {
        const auto editUnsaved = [this] { return Unsaved(flags_.editChanged, kind_.editBoxes); };
        const auto addUnsaved = [this] { return Unsaved(flags_.addChanged, kind_.addBoxes); };
        if (editUnsaved() || addUnsaved()) {
            switch (rt::MsgBox(QStringLiteral("Save Changes?"), rt::vbYesNoCancel)) {
            case rt::vbYes: {
                // Both are tried, the addition also when the correction was refused; each is
                // asked anew, since an addition may empty the Edit frame. A list removed meanwhile
                // has sent the screen back to the chooser.
                const bool edited = !editUnsaved() || SaveEdit();
                if (!form_.IsLoaded()) return;
                const bool added = !addUnsaved() || Add();
                if (!form_.IsLoaded() || !edited || !added) return;
                break;
            }
            case rt::vbNo: break;
            default: return;
            }
        }
        go();
    });
}

}  // namespace authoring
