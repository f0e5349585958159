#pragma once
// A world for the list-authoring tests: a fresh program folder, scripted boxes and characters,
// a recording help service, and ways to drive the authoring screens through their controls.
#include "RecordingHelp.h"
#include "TestEnv.h"
#include "platform/FileControls.h"
#include "platform/Help.h"
#include "runtime/Form.h"
#include "shell/Common.h"
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

class AuthoringEnv : public TestEnv {
public:
    AuthoringEnv() {
        auto h = std::make_unique<RecordingHelp>();
        help = h.get();
        platform::SetHelp(std::move(h));
    }
    ~AuthoringEnv() { platform::SetHelp(nullptr); }

    // The characters as the main menu leaves them when it opens the maintenance menu: loaded
    // into a control that stays connected.
    void CharactersFromTheMenu() {
        Common::AgentCtl = Common::NewAgentControl();
        Common::LoadCharacters();
        agents().ClearLog();
    }

    // Shows a screen and waits until its activation has run.
    static bool Open(rt::Form& form) {
        form.Show();
        return Until([&] { return rt::Form::ActiveForm() == &form; });
    }

    static void Click(rt::Form& form, const char* name) {
        auto* b = form.Control<QAbstractButton>(QLatin1String(name));
        if (!b) qFatal("no button %s", name);
        QTest::mouseClick(b, Qt::LeftButton);
        Settle();
    }

    static void Type(rt::Form& form, const char* name, const QString& text) {
        QWidget* w = form.Control<QWidget>(QLatin1String(name));
        if (auto* line = qobject_cast<QLineEdit*>(w))
            line->setText(text);
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
            plain->setPlainText(text);
        else
            qFatal("no text box %s", name);
    }

    static QString Text(rt::Form& form, const char* name) {
        QWidget* w = form.Control<QWidget>(QLatin1String(name));
        if (auto* line = qobject_cast<QLineEdit*>(w)) return line->text();
        if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) return plain->toPlainText();
        if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
        return QStringLiteral("(no such control)");
    }

    // The rows of a report list, each as its texts joined by "|".
    static QStringList Rows(rt::Form& form, const char* list) {
        QStringList out;
        auto* tree = form.Control<QTreeWidget>(QLatin1String(list));
        for (int i = 0; tree && i < tree->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < tree->columnCount(); ++c) cells << tree->topLevelItem(i)->text(c);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    static void SelectRow(rt::Form& form, const char* list, int row) {
        auto* tree = form.Control<QTreeWidget>(QLatin1String(list));
        tree->clearSelection();
        if (row >= 0) tree->topLevelItem(row)->setSelected(true);
    }

    // Clicks or double-clicks a row of a report list with the mouse, as the user does; row -1
    // is the empty part of the list below its rows.
    static void ClickRow(rt::Form& form, const char* list, int row) {
        auto* tree = form.Control<QTreeWidget>(QLatin1String(list));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, RowPoint(tree, row));
        Settle();
    }
    static void DoubleClickRow(rt::Form& form, const char* list, int row) {
        auto* tree = form.Control<QTreeWidget>(QLatin1String(list));
        const QPoint at = RowPoint(tree, row);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, at);
        Settle();
    }
    static QPoint RowPoint(QTreeWidget* tree, int row) {
        if (row < 0) return QPoint(5, tree->viewport()->height() - 5);
        tree->scrollToItem(tree->topLevelItem(row));
        return tree->visualItemRect(tree->topLevelItem(row)).center();
    }

    static platform::FileListBox* Files(rt::Form& form) {
        return form.Control<platform::FileListBox>(QStringLiteral("File1"));
    }
    static QStringList Listing(rt::Form& form) {
        QStringList out;
        platform::FileListBox* files = Files(form);
        for (int i = 0; files && i < files->ListCount(); ++i) out << files->List(i);
        return out;
    }
    // Clicks a name in the file list box, as the user does.
    static void ChooseFile(rt::Form& form, const QString& name) {
        platform::FileListBox* files = Files(form);
        for (int i = 0; i < files->ListCount(); ++i) {
            if (files->List(i) != name) continue;
            QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(files->item(i)).center());
            return;
        }
        qFatal("no file %s", qPrintable(name));
    }

    // The character calls, as "Merlin.Speak(text)", of Merlin's Show, MoveTo and Speak only.
    QStringList MerlinActions() {
        QStringList out;
        for (const auto& c : agents().calls)
            if (c.character == QLatin1String("Merlin") &&
                (c.action == QLatin1String("Show") || c.action == QLatin1String("MoveTo") || c.action == QLatin1String("Speak")))
                out << c.Text();
        return out;
    }

    QStringList Prompts() { return dialogs().Prompts(); }

    RecordingHelp* help = nullptr;
};

// The problem report for an error number.
inline bool IsProblemReport(const QString& text, int32_t number) {
    return text.startsWith(QStringLiteral("Glimmerword has detected a problem.")) &&
           text.contains(QStringLiteral(" %1 ").arg(number));
}
