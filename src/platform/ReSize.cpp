/*
 * Scales a form's controls to the form's size. The constructor walks the widget tree once and
 * records each design control's geometry and font size, then installs itself as an event filter on
 * the window. Every resize event then runs Apply, which scales the recorded values by the window's
 * size against the design size, passes them through the optional per-control handler, and sets
 * them on each control. TypeName supplies the type name that the handler receives and that decides
 * which widgets are searched for inner controls.
 */
#include "platform/ReSize.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QWidget>
#include <cmath>

namespace platform {

// The property "vbType" wins over every class test. After that the order matters: QRadioButton and
// QCheckBox are also QAbstractButtons, and QListWidget is also a QAbstractItemView, so the
// narrower test comes first.
QString ReSize::TypeName(const QWidget* c) {
    const QVariant own = c->property("vbType");
    if (own.isValid()) return own.toString();
    if (qobject_cast<const QRadioButton*>(c)) return QStringLiteral("OptionButton");
    if (qobject_cast<const QCheckBox*>(c)) return QStringLiteral("CheckBox");
    if (qobject_cast<const QAbstractButton*>(c)) return QStringLiteral("CommandButton");
    if (auto* l = qobject_cast<const QLabel*>(c)) {
        const bool picture = !l->pixmap().isNull();
        return picture ? QStringLiteral("Image") : QStringLiteral("Label");
    }
    if (qobject_cast<const QLineEdit*>(c) || qobject_cast<const QTextEdit*>(c) || qobject_cast<const QPlainTextEdit*>(c))
        return QStringLiteral("TextBox");
    if (qobject_cast<const QGroupBox*>(c)) return QStringLiteral("Frame");
    if (qobject_cast<const QComboBox*>(c)) return QStringLiteral("ComboBox");
    if (qobject_cast<const QListWidget*>(c)) return QStringLiteral("ListBox");
    if (qobject_cast<const QAbstractItemView*>(c)) return QStringLiteral("ListView");
    // Any widget that none of the tests names counts as a picture box, so the constructor also
    // collects its named children as controls.
    return QStringLiteral("PictureBox");
}

ReSize::ReSize(QWidget* window, QSize designSize) : QObject(window), window_(window), design_(designSize) {
    setObjectName(QStringLiteral("ReSize1"));
    // Only the controls of the design: direct children and the children of frames and pictures,
    // not the inner parts of compound widgets (a list view's viewport, a scroll bar).
    std::function<void(QWidget*)> collect = [&](QWidget* parent) {
        for (QObject* o : parent->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            // Skips top-level widgets parented to the form, unnamed widgets, and widgets whose
            // names start with "qt_".
            if (!w || w->isWindow() || w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
                continue;
            entries_.append(Entry{w, w->geometry(), w->font().pointSizeF()});
            const QString type = TypeName(w);
            if (type == QLatin1String("Frame") || type == QLatin1String("PictureBox")) collect(w);
        }
    };
    collect(window);
    window->installEventFilter(this);
}

bool ReSize::eventFilter(QObject* watched, QEvent* event) {
    // The base result is returned, so the resize still reaches the window.
    if (watched == window_ && event->type() == QEvent::Resize) Apply();
    return QObject::eventFilter(watched, event);
}

void ReSize::Apply() {
    // An empty design size would divide by zero below.
    if (!window_ || design_.isEmpty()) return;
    const double xf = static_cast<double>(window_->width()) / design_.width();
    const double yf = static_cast<double>(window_->height()) / design_.height();
    // Fonts follow the smaller factor so text fits both ways. For a 400x300 design shown at
    // 800x450: xf is 2, yf is 1.5 and ff is 1.5, so a control at (10,20) sized 100x30 with an
    // 8-point font becomes (20,30), 200x45, 12 points.
    const double ff = std::min(xf, yf);
    for (Entry& e : entries_) {
        QWidget* c = e.control;
        // A control deleted since it was recorded reads as null through its QPointer.
        if (!c) continue;
        const int left = static_cast<int>(std::lround(e.design.x() * xf));
        int top = static_cast<int>(std::lround(e.design.y() * yf));
        int width = static_cast<int>(std::lround(e.design.width() * xf));
        int height = static_cast<int>(std::lround(e.design.height() * yf));
        // -1 marks a control that had no point size; unless the handler sets a positive value, its
        // font is left alone.
        double font = e.designFont > 0 ? e.designFont * ff : -1;
        // The handler may change top, width, height and font but not left. Its width and height
        // are clamped to 0 below and its font to at least 1 point.
        if (handler_) handler_(TypeName(c), top, width, height, font, c);
        c->setGeometry(left, top, std::max(0, width), std::max(0, height));
        if (font > 0) {
            QFont f = c->font();
            f.setPointSizeF(std::max(1.0, font));
            c->setFont(f);
        }
    }
}

}  // namespace platform
