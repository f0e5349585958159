// The resize control: classic type names, and the per-control handler seeing the proposed values
// before they are applied.
#include "TestEnv.h"
#include "platform/ReSize.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

using platform::ReSize;

namespace {

// Records what the resize handler was given for one control, so the test can check it after Apply.
struct Proposal {
    QString type;
    int top, width, height;
    double font;
    QRect geometryThen;  // the control's geometry when the handler ran
};

}  // namespace

class TestReSize : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a kind of widget built by the test with the classic type name ReSize must
    // report for it.
    void typeNames_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("type");
        QTest::newRow("button") << "button" << "CommandButton";
        QTest::newRow("label") << "label" << "Label";
        // A label showing a pixmap is an Image, while a label showing text is a Label.
        QTest::newRow("picture label") << "picture" << "Image";
        QTest::newRow("image by name") << "image" << "Image";
        QTest::newRow("line edit") << "lineedit" << "TextBox";
        QTest::newRow("text edit") << "textedit" << "TextBox";
        QTest::newRow("group box") << "group" << "Frame";
        QTest::newRow("tree") << "tree" << "ListView";
        QTest::newRow("shape by name") << "shape" << "Shape";
        // A plain widget with no "vbType" property is a PictureBox.
        QTest::newRow("plain widget") << "widget" << "PictureBox";
        QTest::newRow("option") << "radio" << "OptionButton";
        QTest::newRow("check") << "check" << "CheckBox";
        QTest::newRow("list") << "list" << "ListBox";
        QTest::newRow("combo") << "combo" << "ComboBox";
    }
    void typeNames() {
        QFETCH(QString, kind);
        QFETCH(QString, type);
        QWidget parent;
        QWidget* w = nullptr;
        // Each widget is a child of parent, so it is deleted with it at the end of the row.
        if (kind == QLatin1String("button")) w = new QPushButton(QStringLiteral("&Go"), &parent);
        else if (kind == QLatin1String("label")) w = new QLabel(QStringLiteral("Hello"), &parent);
        else if (kind == QLatin1String("picture")) {
            auto* l = new QLabel(&parent);
            QPixmap pm(8, 8);
            pm.fill(Qt::red);
            l->setPixmap(pm);
            w = l;
        } else if (kind == QLatin1String("image")) {
            w = new QLabel(&parent);  // no picture yet: it is still an Image
            // The "vbType" property decides the name even when the widget class alone would give
            // another.
            w->setProperty("vbType", QStringLiteral("Image"));
        } else if (kind == QLatin1String("lineedit")) w = new QLineEdit(&parent);
        else if (kind == QLatin1String("textedit")) w = new QTextEdit(&parent);
        else if (kind == QLatin1String("group")) w = new QGroupBox(QStringLiteral("Frame"), &parent);
        else if (kind == QLatin1String("tree")) w = new QTreeWidget(&parent);
        else if (kind == QLatin1String("shape")) {
            w = new QWidget(&parent);
            // Without this property a plain QWidget would be a PictureBox.
            w->setProperty("vbType", QStringLiteral("Shape"));
        } else if (kind == QLatin1String("widget")) w = new QWidget(&parent);
        else if (kind == QLatin1String("radio")) w = new QRadioButton(&parent);
        else if (kind == QLatin1String("check")) w = new QCheckBox(&parent);
        else if (kind == QLatin1String("list")) w = new QListWidget(&parent);
        else if (kind == QLatin1String("combo")) w = new QComboBox(&parent);
        // An unmatched kind leaves w null and fails here instead of crashing in TypeName.
        QVERIFY(w);
        QCOMPARE(ReSize::TypeName(w), type);
    }

    void handlerSeesProposedValuesBeforeTheyApply() {
        QWidget window;
        window.resize(800, 600);
        auto* button = new QPushButton(QStringLiteral("&Go"), &window);
        button->setObjectName(QStringLiteral("cmdGo"));
        button->setGeometry(100, 200, 200, 50);
        QFont f = button->font();
        f.setPointSizeF(12);
        button->setFont(f);
        auto* frame = new QGroupBox(QStringLiteral("Frame1"), &window);
        frame->setObjectName(QStringLiteral("Frame1"));
        frame->setGeometry(400, 100, 300, 300);
        auto* inner = new QLabel(QStringLiteral("Inside"), frame);
        inner->setObjectName(QStringLiteral("Label1"));
        inner->setGeometry(20, 40, 100, 30);

        QHash<QString, Proposal> seen;
        // The design size is 800 by 600. Once the window shrinks to 400 by 300, every value scales
        // by 0.5.
        ReSize resize(&window, QSize(800, 600));
        // The handler gets top, width, height and font by reference, so whatever it writes back is
        // what Apply uses.
        resize.OnResizeControl([&](const QString& type, int& top, int& width, int& height, double& font, QWidget* c) {
            seen.insert(c->objectName(), Proposal{type, top, width, height, font, c->geometry()});
            if (type == QLatin1String("CommandButton")) width = 150;  // the handler's word is final
        });
        window.resize(400, 300);
        resize.Apply();

        const Proposal p = seen.value(QStringLiteral("cmdGo"));
        QCOMPARE(p.type, QStringLiteral("CommandButton"));
        // Worked through at 0.5: top 200 gives 100, width 200 gives 100, height 50 gives 25, and
        // font 12 gives 6.
        QCOMPARE(p.top, 100);
        QCOMPARE(p.width, 100);
        QCOMPARE(p.height, 25);
        QCOMPARE(p.font, 6.0);
        QCOMPARE(p.geometryThen, QRect(100, 200, 200, 50));  // not applied yet
        // The left edge 100 scales to 50, but the width is the handler's 150, not the proposed
        // 100.
        QCOMPARE(button->geometry(), QRect(50, 100, 150, 25));
        QCOMPARE(button->font().pointSizeF(), 6.0);
        // Controls inside a frame scale with it.
        QCOMPARE(seen.value(QStringLiteral("Label1")).type, QStringLiteral("Label"));
        // The label inside the frame halves relative to the frame: (20, 40, 100, 30) becomes (10,
        // 20, 50, 15).
        QCOMPARE(inner->geometry(), QRect(10, 20, 50, 15));
        // The frame itself halves from (400, 100, 300, 300) to (200, 50, 150, 150).
        QCOMPARE(frame->geometry(), QRect(200, 50, 150, 150));
    }
};

QTEST_MAIN(TestReSize)
#include "tst_resize.moc"
