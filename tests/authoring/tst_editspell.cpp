// Editing a stored spelling list: the rows as read, the changed flags, the file after each kind
// of change byte for byte, "Save Changes?", writes that fail and leave the file whole, a list
// gone before the screen opens, Merlin's four buttons, and help.
#include "AuthoringFixture.h"
#include "FileLimits.h"
#include "authoring/Authoring.h"
#include "authoring/TestPronunciation.h"
#include "authoring/frmEdit.h"
#include "authoring/frmEditSpell.h"
#include "lists/ListFiles.h"
#include "runtime/AnsiText.h"
#include "runtime/Dialogs.h"
#include "shell/frmMenu1.h"
#include <QDir>
#include <QGroupBox>
#include <optional>

namespace {

// Every test reaches the editor through its one shared Instance, so OpenOn must set ListName on
// that same object before each opening.
frmEditSpell& Screen() { return frmEditSpell::Instance(); }

// The list as a file brings it: a word alone, a word with its pronunciation, a pronunciation
// holding a further "_", and a word followed by a lone "_".
const QByteArray kList("dog\r\ncolour_culler\r\nsea_see_sea\r\nbye_\r\n");

// Writes the list and opens the editor on it, as the chooser does.
bool OpenOn(AuthoringEnv& env, const QByteArray& bytes, const QString& name = QStringLiteral("Pets")) {
    // The file has to be in place before Open, because the screen reads the list when it opens;
    // ListName is set next, so the screen knows which file under Lists to read.
    env.WriteFile(QStringLiteral("Lists/") + name, bytes);
    Screen().ListName = name;
    // Returns what env.Open reports, so each caller wraps it in QVERIFY and stops at once if the
    // screen never came up.
    return env.Open(Screen());
}

// One step of the user's, by name.
void Do(AuthoringEnv& env, const QString& step) {
    // Each typing step replaces a box's whole text with fixed words: "dorg" for the Edit
    // pronunciation and "emu" for the Add spelling, and the refused entries carry an underscore.
    // The click steps always use row 0, which is "dog" in kList. An unknown step name ends the run
    // through qFatal, so a mistyped name in a data row cannot be skipped without notice.
    if (step == QLatin1String("type in Edit")) env.Type(Screen(), "txtEPronounce", QStringLiteral("dorg"));
    else if (step == QLatin1String("type in Add")) env.Type(Screen(), "txtASpell", QStringLiteral("emu"));
    else if (step == QLatin1String("type a refused word")) env.Type(Screen(), "txtASpell", QStringLiteral("e_mu"));
    else if (step == QLatin1String("type a refused correction")) env.Type(Screen(), "txtESpell", QStringLiteral("d_g"));
    else if (step == QLatin1String("empty Add")) env.Type(Screen(), "txtASpell", QString());
    else if (step == QLatin1String("double-click")) env.DoubleClickRow(Screen(), "List", 0);
    else if (step == QLatin1String("click")) env.ClickRow(Screen(), "List", 0);
    else if (step == QLatin1String("delete")) env.Click(Screen(), "cmdDelete");  // answered Yes
    else if (step == QLatin1String("add")) env.Click(Screen(), "cmdAdd");
    else if (step == QLatin1String("save")) env.Click(Screen(), "cmdSave");
    else qFatal("no step %s", qPrintable(step));
}

// The rows the file's lines make.
QStringList RowsOf(const QByteArray& bytes) {
    // Builds rows in the same "word|pronunciation" form that env.Rows returns, so the expected
    // bytes of a file can be compared with what the screen shows.
    QStringList rows;
    for (const QString& line : rt::SplitLines(bytes)) {
        const lists::SpellingEntry e = lists::SplitSpellingLine(line);
        rows << e.word + QLatin1Char('|') + e.pronunciation;
    }
    return rows;
}

}  // namespace

// Each slot builds its own AuthoringEnv, and each *_data slot feeds rows to the slot of the same
// name.
class TestEditSpell : public QObject {
    Q_OBJECT
private slots:
    // The screen opens on kList and shows it before any user step, and the checks cover the
    // titles, the three frame captions, both column headers and the rows.
    void screenShowsTheListAsRead() {
        AuthoringEnv env;
        QVERIFY(OpenOn(env, kList));
        QWidget* w = Screen().Window();
        QCOMPARE(w->windowTitle(), QStringLiteral("Edit Spelling List"));
        QVERIFY(w->isMaximized());
        QCOMPARE(env.Text(Screen(), "lblHead"), QStringLiteral("Edit Spelling List"));
        for (const auto& [frame, caption] : {std::pair{"Frame2", "Edit a Word"}, std::pair{"Frame1", "Delete a Word"},
                                            std::pair{"Frame3", "Add a Word"}})
            QCOMPARE(Screen().Control<QGroupBox>(QLatin1String(frame))->title(), QLatin1String(caption));
        auto* list = Screen().Control<QTreeWidget>(QStringLiteral("List"));
        QCOMPARE(list->headerItem()->text(0), QStringLiteral("Spell this way"));
        QCOMPARE(list->headerItem()->text(1), QStringLiteral("Say it this way"));
        // A word alone and a word with a lone underscore both show an empty second column.
        QCOMPARE(env.Rows(Screen(), "List"), (QStringList{"dog|", "colour|culler", "sea|see_sea", "bye|"}));
        // Both columns get half the list, less 100 twips, when the screen opens (the window may
        // settle a pixel or two later).
        QCOMPARE(list->columnWidth(1), list->columnWidth(0));
        // 100 twips is about 6 pixels at 15 twips per pixel, so on a list 800 pixels wide each
        // column should be about 394, give or take 2.
        QVERIFY(std::abs(list->width() / 2 - 6 - list->columnWidth(0)) <= 2);
        // A clean opening raises no message box at all.
        QCOMPARE(env.dialogs().Count(), 0);
    }

    // The flags after each situation, from a new screen on a list.
    void changedFlags_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("editLoaded");
        QTest::addColumn<bool>("editChanged");
        QTest::addColumn<bool>("addChanged");
        // A new screen starts with all three flags false.
        QTest::newRow("screen shown") << QStringList() << false << false << false;
        QTest::newRow("typing in an Edit box") << QStringList{"type in Edit"} << false << true << false;
        QTest::newRow("typing in an Add box") << QStringList{"type in Add"} << false << false << true;
        // A double-click loads the row, which clears EditChanged even though "dorg" was typed
        // first; AddChanged stays true because the Add box still holds "emu".
        QTest::newRow("row double-clicked") << QStringList{"type in Add", "type in Edit", "double-click"} << true << false << true;
        // Clicking a row while a word is loaded empties the Edit boxes, and the table counts that
        // emptying as an edit change.
        QTest::newRow("row clicked, the loaded word emptied") << QStringList{"double-click", "click"} << false << true << false;
        QTest::newRow("row clicked, Edit boxes empty") << QStringList{"click"} << false << false << false;
        QTest::newRow("word deleted, the loaded word emptied") << QStringList{"double-click", "delete"} << false << true << false;
        QTest::newRow("word deleted, Edit boxes empty") << QStringList{"click", "delete"} << false << false << false;
        // An add click, whether refused or made, leaves EditLoaded false and EditChanged true.
        // Only a refused add keeps AddChanged, because its typing stays in the box.
        QTest::newRow("refused add") << QStringList{"double-click", "type a refused word", "add"} << false << true << true;
        QTest::newRow("successful add") << QStringList{"double-click", "type in Add", "add"} << false << true << false;
        // After the save, the Add box still holds "emu", so AddChanged stays true.
        QTest::newRow("successful save") << QStringList{"type in Add", "double-click", "type in Edit", "save"} << false << true
                                         << true;
    }
    // The steps run in order on a fresh environment, and then the screen's three public flags are
    // read.
    void changedFlags() {
        QFETCH(QStringList, steps);
        QFETCH(bool, editLoaded);
        QFETCH(bool, editChanged);
        QFETCH(bool, addChanged);
        AuthoringEnv env;
        QVERIFY(OpenOn(env, kList));
        for (const QString& step : steps) Do(env, step);
        QCOMPARE(Screen().EditLoaded, editLoaded);
        QCOMPARE(Screen().EditChanged, editChanged);
        QCOMPARE(Screen().AddChanged, addChanged);
    }

    void fileAfterEachChange_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("spelling");
        QTest::addColumn<QString>("pronunciation");
        QTest::addColumn<QByteArray>("after");
        // An addition is appended: the lines before it stay exactly as they were.
        QTest::newRow("add with a pronunciation") << kList << "add" << -1 << "emu" << " ee mew " << kList + "emu_ ee mew \r\n";
        QTest::newRow("add without") << kList << "add" << -1 << "emu" << "" << kList + "emu\r\n";
        // A last line with no line end gets "\r\n" before the new entry, so "dog" and "emu" do not
        // run together.
        QTest::newRow("add to a file whose last line has no line end")
            << QByteArray("cat\r\ndog") << "add" << -1 << "emu" << "" << QByteArray("cat\r\ndog\r\nemu\r\n");
        // A correction or a deletion writes every row anew, in place; the lone "_" goes.
        QTest::newRow("correct a word") << kList << "edit" << 0 << "dig" << " dug "
                                        << QByteArray("dig_ dug \r\ncolour_culler\r\nsea_see_sea\r\nbye\r\n");
        QTest::newRow("take a pronunciation away")
            << kList << "edit" << 1 << "colour" << "" << QByteArray("dog\r\ncolour\r\nsea_see_sea\r\nbye\r\n");
        QTest::newRow("delete a word") << kList << "delete" << 1 << "" << "" << QByteArray("dog\r\nsea_see_sea\r\nbye\r\n");
        // Deleting the last word leaves a file of zero bytes, not a bare line end.
        QTest::newRow("delete the only word") << QByteArray("dog\r\n") << "delete" << 0 << "" << "" << QByteArray();
    }
    void fileAfterEachChange() {
        QFETCH(QByteArray, before);
        QFETCH(QString, change);
        QFETCH(int, row);
        QFETCH(QString, spelling);
        QFETCH(QString, pronunciation);
        QFETCH(QByteArray, after);
        AuthoringEnv env;
        QVERIFY(OpenOn(env, before));
        // A successful add empties both Add boxes.
        if (change == QLatin1String("add")) {
            env.Type(Screen(), "txtASpell", spelling);
            env.Type(Screen(), "txtAPronounce", pronunciation);
            env.Click(Screen(), "cmdAdd");
            QCOMPARE(env.Text(Screen(), "txtASpell"), QString());
            QCOMPARE(env.Text(Screen(), "txtAPronounce"), QString());
        } else if (change == QLatin1String("edit")) {
            env.DoubleClickRow(Screen(), "List", row);
            env.Type(Screen(), "txtESpell", spelling);
            env.Type(Screen(), "txtEPronounce", pronunciation);
            env.Click(Screen(), "cmdSave");
            QCOMPARE(env.Text(Screen(), "txtESpell"), QString());
        } else {
            // The Yes is queued before the click, because the confirmation is asked during
            // cmdDelete.
            env.ClickRow(Screen(), "List", row);
            env.dialogs().QueueAnswer(rt::vbYes);
            env.Click(Screen(), "cmdDelete");
            // The question names only the spelling part of the row, taken before the "|".
            QCOMPARE(env.Prompts(), QStringList{"Are you sure you want to delete " +
                                                RowsOf(before).at(row).section(QLatin1Char('|'), 0, 0) + " from the list?"});
            // The low three bits of the style hold the button set, so masking with 7 ignores any
            // icon or default-button bits.
            QCOMPARE(env.dialogs().boxes.first().style & 7, int(rt::vbYesNo));
            env.dialogs().Clear();
        }
        // For an add or an edit, no message box of any kind may appear.
        QCOMPARE(env.dialogs().Count(), 0);
        QCOMPARE(env.ReadFile(QStringLiteral("Lists/Pets")), after);
        // The list stays the working copy of the file, in the same order.
        QCOMPARE(env.Rows(Screen(), "List"), RowsOf(after));
    }

    // Row 2 is "sea". Answering No must leave both the file and the four rows as they were.
    void deleteAnsweredNo() {
        AuthoringEnv env;
        QVERIFY(OpenOn(env, kList));
        env.ClickRow(Screen(), "List", 2);
        env.dialogs().QueueAnswer(rt::vbNo);
        env.Click(Screen(), "cmdDelete");
        QCOMPARE(env.Prompts(), QStringList{"Are you sure you want to delete sea from the list?"});
        QCOMPARE(env.ReadFile(QStringLiteral("Lists/Pets")), kList);
        QCOMPARE(env.Rows(Screen(), "List").size(), 4);
    }

    void refusedEntries_data() {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("spelling");
        QTest::addColumn<QString>("pronunciation");
        QTest::addColumn<QString>("message");
        // An empty spelling together with an underscored pronunciation gives one box holding both
        // sentences, each ending in a space.
        const QString both = QStringLiteral("Please enter the spelling for the new word. The pronunciation for the word cannot "
                                            "contain an underscore. ");
        QTest::newRow("add: both complaints in one box") << "Add" << "" << "cul_ler" << both;
        QTest::newRow("edit: the same sentences") << "Edit" << "" << "cul_ler" << both;
        QTest::newRow("edit: underscore in the spelling")
            << "Edit" << "col_our" << "" << "The spelling for the word cannot contain an underscore. ";
        // Pasted lines: a line feed ends an entry in the file as a carriage return does.
        const QString lineBreak = QStringLiteral("A list entry cannot contain a line break. ");
        // A line feed counts as a line break just as a carriage return does, because either one
        // would split the entry across lines of the file.
        QTest::newRow("add: pasted lines") << "Add" << "apple\nbanana\ncherry" << "" << lineBreak;
        QTest::newRow("edit: a line feed in the pronunciation") << "Edit" << "colour" << "cul\nler" << lineBreak;
        QTest::newRow("edit: a carriage return") << "Edit" << "col\rour" << "" << lineBreak;
    }
    void refusedEntries() {
        QFETCH(QString, frame);
        QFETCH(QString, spelling);
        QFETCH(QString, pronunciation);
        QFETCH(QString, message);
        AuthoringEnv env;
        QVERIFY(OpenOn(env, kList));
        // The Edit cases first load row 1, "colour_culler", so the typed values replace the loaded
        // text.
        const bool add = frame == QLatin1String("Add");
        if (!add) env.DoubleClickRow(Screen(), "List", 1);
        env.Type(Screen(), add ? "txtASpell" : "txtESpell", spelling);
        env.Type(Screen(), add ? "txtAPronounce" : "txtEPronounce", pronunciation);
        env.Click(Screen(), add ? "cmdAdd" : "cmdSave");
        // Exactly one message is shown for the refusal.
        QCOMPARE(env.Prompts(), QStringList{message});
        // The refusal box has an empty title.
        QCOMPARE(env.dialogs().boxes.first().title, QString());
        QCOMPARE(env.ReadFile(QStringLiteral("Lists/Pets")), kList);
        QCOMPARE(env.Rows(Screen(), "List"), RowsOf(kList));
        // The boxes keep the typing, so the user can put it right and try again.
        QCOMPARE(env.Text(Screen(), add ? "txtAPronounce" : "txtEPronounce"), pronunciation);
        // EditLoaded stays true only for the Edit cases, since the Add cases never loaded a row.
        QCOMPARE(Screen().EditLoaded, !add);
    }

    void saveChanges_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("steps");
        // A value of 0 means leaving the screen should not ask "Save Changes?" at all.
        QTest::addColumn<int>("answer");  // 0: no question expected
        QTest::addColumn<QStringList>("messages");  // after "Save Changes?"
        QTest::addColumn<bool>("leaves");
        QTest::addColumn<QByteArray>("file");
        const QByteArray added = kList + "emu\r\n";
        // With nothing typed, both Back and Menu leave at once.
        QTest::newRow("nothing typed") << "cmdBack" << QStringList() << 0 << QStringList() << true << kList;
        // Loading a row by double-click is not a change, so Menu asks nothing.
        QTest::newRow("a double-click only") << "cmdMenu" << QStringList{"double-click"} << 0 << QStringList() << true << kList;
        // Typing that the user then clears does not count as a change.
        QTest::newRow("typing the user took back") << "cmdBack" << QStringList{"type in Add", "empty Add"} << 0 << QStringList()
                                                   << true << kList;
        // A successful add empties the Add boxes, so no question follows and the file already
        // holds "emu".
        QTest::newRow("after a successful add") << "cmdBack" << QStringList{"type in Add", "add"} << 0 << QStringList() << true
                                                << added;
        // Answering Yes with Edit text but no loaded row gives the double-click message, and the
        // screen stays.
        QTest::newRow("typing in Edit without a double-click, Yes")
            << "cmdBack" << QStringList{"type in Edit"} << int(rt::vbYes)
            << QStringList{"You need to double click on a word from the list before you can edit it. "} << false << kList;
        // The edit is refused, the add is still made (the refused correction stays in the Edit
        // frame), and the screen stays.
        QTest::newRow("a refused edit and a good add, Yes")
            << "cmdMenu" << QStringList{"double-click", "type a refused correction", "type in Add"} << int(rt::vbYes)
            << QStringList{"The spelling for the word cannot contain an underscore. "} << false << added;
        // Both changes are saved. The edit rewrites every row, so "bye_" becomes "bye", and "emu"
        // comes after it.
        QTest::newRow("a good edit and a good add, Yes")
            << "cmdBack" << QStringList{"double-click", "type in Edit", "type in Add"} << int(rt::vbYes) << QStringList()
            << true << QByteArray("dog_dorg\r\ncolour_culler\r\nsea_see_sea\r\nbye\r\nemu\r\n");
        // No leaves the screen without writing anything, even though both frames hold changes.
        QTest::newRow("No") << "cmdMenu" << QStringList{"double-click", "type in Edit", "type in Add"} << int(rt::vbNo)
                            << QStringList() << true << kList;
        // Cancel keeps the screen and leaves the file untouched.
        QTest::newRow("Cancel") << "cmdBack" << QStringList{"type in Add"} << int(rt::vbCancel) << QStringList() << false << kList;
    }
    void saveChanges() {
        QFETCH(QString, button);
        QFETCH(QStringList, steps);
        QFETCH(int, answer);
        QFETCH(QStringList, messages);
        QFETCH(bool, leaves);
        QFETCH(QByteArray, file);
        AuthoringEnv env;
        QVERIFY(OpenOn(env, kList));
        for (const QString& step : steps) Do(env, step);
        // Clearing drops any boxes raised by the steps, so Prompts holds only what the leaving
        // click raises.
        env.dialogs().Clear();
        if (answer) env.dialogs().QueueAnswer(answer);
        env.Click(Screen(), button.toLatin1().constData());
        // The expected prompts are "Save Changes?" followed by any messages from the save it
        // starts.
        QCOMPARE(env.Prompts(), answer ? QStringList{"Save Changes?"} + messages : QStringList());
        if (answer) {
            // The question offers Yes, No and Cancel, and it has no title.
            QCOMPARE(env.dialogs().boxes.first().style & 7, int(rt::vbYesNoCancel));
            QCOMPARE(env.dialogs().boxes.first().title, QString());
        }
        QCOMPARE(env.ReadFile(QStringLiteral("Lists/Pets")), file);
        // When the screen leaves, it is unloaded, so Exists tells whether the screen stayed.
        QCOMPARE(frmEditSpell::Exists(), !leaves);
        if (!leaves) {
            // Only the refused-correction row checks that "d_g" stays loaded in Edit while the Add
            // box, whose word was saved, is empty.
            if (messages.size() == 1 && messages.first().startsWith(QLatin1String("The spelling"))) {
                QCOMPARE(env.Text(Screen(), "txtESpell"), QStringLiteral("d_g"));
                QVERIFY(Screen().EditLoaded);
                QCOMPARE(env.Text(Screen(), "txtASpell"), QString());
            }
            return;
        }
        // Back returns to the list chooser set for spelling lists, and Menu returns to the main
        // menu.
        if (button == QLatin1String("cmdBack")) {
            QVERIFY(frmEdit::Instance().IsLoaded());
            QCOMPARE(frmEdit::Instance().ListType, QStringLiteral("Spell"));
        } else {
            QVERIFY(frmMenu1::Instance().IsLoaded());
        }
    }

    void failedWritesChangeNothing_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("error");
        // Every disk-full case expects errPathFileAccess, whichever change is made.
        QTest::newRow("correction, disk full part way") << "edit" << "disk" << int(rt::errPathFileAccess);
        QTest::newRow("deletion, disk full part way") << "delete" << "disk" << int(rt::errPathFileAccess);
        QTest::newRow("addition, disk full part way") << "add" << "disk" << int(rt::errPathFileAccess);
        // There the list is written in place: the longer list stops past its old end.
        QTest::newRow("correction, disk full part way in a folder refusing new files")
            << "edit" << "disk, locked folder" << int(rt::errPathFileAccess);
        // A list deleted after the screen read it gives errFileNotFound instead.
        QTest::newRow("addition, the list gone meanwhile") << "add" << "gone" << int(rt::errFileNotFound);
    }
    void failedWritesChangeNothing() {
        QFETCH(QString, change);
        QFETCH(QString, failure);
        QFETCH(int, error);
        AuthoringEnv env;
        QByteArray list;
        // There are 40 lines of 20 or 21 bytes, 830 bytes in all, well past the 256-byte limit
        // used for rewrites.
        for (int i = 0; i < 40; ++i) list += "elephant" + QByteArray::number(i) + "_ellefant\r\n";
        QVERIFY(OpenOn(env, list));
        const QStringList rows = env.Rows(Screen(), "List");
        // This pronunciation is 11 bytes longer than "ellefant", so the rewritten list is longer
        // than the old one.
        const QString longer = QStringLiteral("elly fant elly fant");
        if (change == QLatin1String("edit")) {
            env.DoubleClickRow(Screen(), "List", 3);
            env.Type(Screen(), "txtEPronounce", longer);
        } else if (change == QLatin1String("delete")) {
            env.ClickRow(Screen(), "List", 3);
        } else {
            env.Type(Screen(), "txtASpell", QStringLiteral("emu"));
        }
        const char* button = change == QLatin1String("edit") ? "cmdSave" : change == QLatin1String("delete") ? "cmdDelete" : "cmdAdd";
        if (failure == QLatin1String("gone")) {
            // The file is removed after the screen has read it, so the screen still shows the full
            // list.
            QVERIFY(QFile::remove(env.Path(QStringLiteral("Lists/Pets"))));
            env.Click(Screen(), button);
        } else {
            // The folder lock exists only for the locked-folder row and is released when this
            // block ends.
            std::optional<FolderRefusingNewFiles> locked;
            if (failure.endsWith(QLatin1String("locked folder"))) {
                locked.emplace(env.Path(QStringLiteral("Lists")));
                QVERIFY(locked->Holds());
            }
            // The list is longer than 256 bytes; an added word, or a list written in place, gets
            // 2 bytes past the list's end ("emu" less its last letter).
            const FileSizeLimit full(change == QLatin1String("add") || locked ? list.size() + 2 : 256);
            QVERIFY(full.Set());
            env.Click(Screen(), button);
        }
        const QStringList prompts = env.Prompts();
        // The failure is reported by the last prompt, as a problem report carrying the expected
        // error code.
        QVERIFY(IsProblemReport(prompts.last(), error));
        if (failure == QLatin1String("gone")) {
            // A failed append to a missing list must not create the file again.
            QVERIFY(!QFileInfo::exists(env.Path(QStringLiteral("Lists/Pets"))));  // not made anew
        } else {
            // The old list is whole and no temporary file is left beside it.
            QCOMPARE(env.ReadFile(QStringLiteral("Lists/Pets")), list);
            // Hidden files are counted too, so a temporary file left behind, hidden or not, would
            // raise the count above 5.
            QCOMPARE(QDir(env.Path(QStringLiteral("Lists"))).entryList(QDir::Files | QDir::Hidden).size(), 5);
        }
        QCOMPARE(env.Rows(Screen(), "List"), rows);
        // The typing stays for another try.
        if (change == QLatin1String("edit")) {
            QCOMPARE(env.Text(Screen(), "txtEPronounce"), longer);
            QVERIFY(Screen().EditLoaded);
        }
        if (change == QLatin1String("add")) QCOMPARE(env.Text(Screen(), "txtASpell"), QStringLiteral("emu"));
        // A list that is gone cannot be written again, so the retry is skipped.
        if (failure == QLatin1String("gone")) return;
        // With room again, the same click makes the change: the list is still the one the screen
        // read, so nothing says another program changed it.
        env.dialogs().Clear();
        // full and locked went out of scope with the else block, so this click runs with room
        // again.
        env.Click(Screen(), button);
        // Only delete confirmations may appear, so any problem report or warning about the file
        // fails the test with its text.
        for (const QString& prompt : env.Prompts()) QVERIFY2(prompt.startsWith(QLatin1String("Are you sure")), qPrintable(prompt));
        QVERIFY(env.ReadFile(QStringLiteral("Lists/Pets")) != list);
    }

    void nothingSelected_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("double-click in an empty list") << "double-click";
        QTest::newRow("delete in an empty list") << "delete";
    }
    void nothingSelected() {
        QFETCH(QString, action);
        AuthoringEnv env;
        // An empty file gives an empty list, so no row can be chosen.
        QVERIFY(OpenOn(env, QByteArray()));
        if (action == QLatin1String("delete")) env.Click(Screen(), "cmdDelete");
        else env.DoubleClickRow(Screen(), "List", -1);
        QCOMPARE(env.dialogs().Count(), 1);
        // Acting on no row is reported as errObjectNotSet in a single box, and nothing is written.
        QVERIFY(IsProblemReport(env.Prompts().first(), rt::errObjectNotSet));
        QVERIFY(!Screen().EditLoaded);
        QCOMPARE(env.ReadFile(QStringLiteral("Lists/Pets")), QByteArray());
    }

    void aListGoneBeforeTheScreenOpens() {
        AuthoringEnv env;
        // Show is called directly rather than through OpenOn, so no file named "Not there" is
        // written first.
        Screen().ListName = QStringLiteral("Not there");
        Screen().Show();
        // Leaving for the chooser happens after Show returns, so the test waits until the chooser
        // is the active form.
        QVERIFY(env.Until([] { return frmEdit::Exists() && rt::Form::ActiveForm() == &frmEdit::Instance(); }));
        QCOMPARE(env.dialogs().Count(), 1);
        QVERIFY(IsProblemReport(env.Prompts().first(), rt::errFileNotFound));
        QVERIFY(!frmEditSpell::Exists());
        QCOMPARE(frmEdit::Instance().ListType, QStringLiteral("Spell"));
        // The missing list is not created by the failed opening.
        QVERIFY(!QFileInfo::exists(env.Path(QStringLiteral("Lists/Not there"))));
    }

    void merlinSaysTheWords_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("speech");
        // In each speech, the first quoted text is the spelling or pronunciation being tested, and
        // the second is always the spelling.
        QTest::newRow("Add, spelling") << "cmdATest" << "\\Map=\"emu\"=\"emu\"\\.";
        QTest::newRow("Add, pronunciation") << "cmdATest2" << "\\Map=\"ee mew\"=\"emu\"\\.";
        QTest::newRow("Edit, spelling") << "cmdETest" << "\\Map=\"colour\"=\"colour\"\\.";
        QTest::newRow("Edit, pronunciation") << "cmdETest2" << "\\Map=\"culler\"=\"colour\"\\.";
    }
    void merlinSaysTheWords() {
        QFETCH(QString, button);
        QFETCH(QString, speech);
        AuthoringEnv env;
        // The characters are set up as if coming from the menu, so only a Speak is expected here,
        // unlike in firstTestBringsMerlinBesideTheList.
        env.CharactersFromTheMenu();
        QVERIFY(OpenOn(env, kList));
        // Row 1 loads "colour" and "culler" into the Edit boxes, while the Add boxes hold "emu"
        // and "ee mew", so all four buttons have words to say.
        env.DoubleClickRow(Screen(), "List", 1);
        env.Type(Screen(), "txtASpell", QStringLiteral("emu"));
        env.Type(Screen(), "txtAPronounce", QStringLiteral("ee mew"));
        env.Click(Screen(), button.toLatin1().constData());
        // Each button gives exactly one Speak and no message box.
        QCOMPARE(env.MerlinActions(), QStringList{"Merlin.Speak(" + speech + ")"});
        QCOMPARE(env.dialogs().Count(), 0);
        // Testing writes nothing and leaves the boxes as they were.
        QCOMPARE(env.ReadFile(QStringLiteral("Lists/Pets")), kList);
        QCOMPARE(env.Text(Screen(), "txtEPronounce"), QStringLiteral("culler"));
        QVERIFY(Screen().EditLoaded);
    }

    void firstTestBringsMerlinBesideTheList() {
        AuthoringEnv env;
        // Coming from the chooser, whose way in let go of the shared characters.
        QVERIFY(OpenOn(env, kList));
        env.Type(Screen(), "txtASpell", QStringLiteral("emu"));
        env.Click(Screen(), "cmdATest");
        // The expected position comes from the same placement function the screen uses for the
        // edit screen.
        const QPoint at = authoring::PlacementOf(authoring::Placement::EditScreen, Screen());
        // On the first test the order is fixed: show, move, the long hint, and then the word
        // itself.
        QCOMPARE(env.MerlinActions(),
                 (QStringList{"Merlin.Show()", QStringLiteral("Merlin.MoveTo(%1,%2)").arg(at.x()).arg(at.y()),
                              "Merlin.Speak(" + QString::fromLatin1(authoring::LongHint) + ")",
                              "Merlin.Speak(\\Map=\"emu\"=\"emu\"\\.)"}));
        // He stands over the lower left of the list.
        const QRect list = Screen().Control<QWidget>(QStringLiteral("List"))->geometry();
        QVERIFY(at.x() > list.left() && at.x() < list.center().x());
        QVERIFY(at.y() > list.top() && at.y() < list.bottom());
        // After the first test, the shared character control is the one belonging to this screen.
        QCOMPARE(Common::AgentCtl, Screen().Agent1());
    }

    void help_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("topic");
        QTest::newRow("Help") << "cmdHelp" << "Edit a Spelling List.htm";
        QTest::newRow("Tips") << "cmdTips" << "Tips on Pronunciation.htm";
    }
    void help() {
        QFETCH(QString, button);
        QFETCH(QString, topic);
        AuthoringEnv env;
        env.CharactersFromTheMenu();
        QVERIFY(OpenOn(env, kList));
        env.Click(Screen(), button.toLatin1().constData());
        // Each button opens exactly one topic.
        QCOMPARE(env.help->topics, QStringList{topic});
        env.Click(Screen(), "cmdBack");
        // Leaving through Back closes all help windows once.
        QCOMPARE(env.help->closeAlls, 1);
        // Leaving lets go of the shared characters.
        QVERIFY(Common::AgentCtl.IsNothing());
    }
};

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(TestEditSpell)
#include "tst_editspell.moc"
