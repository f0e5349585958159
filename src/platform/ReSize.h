#pragma once
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>
#include <functional>

class QWidget;

namespace platform {

// The form-resizing control: it records every control's design geometry and font size when it
// is attached, and whenever the form's size changes it scales each control's position and size
// in proportion to the form and its font size in proportion. Before it applies the values to a
// control it calls the form's per-control handler with the control's type name and the proposed
// top, width, height and font size, which the handler may change.
//
// Type names are the classic ones: "CommandButton", "Label", "TextBox", "Frame", "ListView",
// "PictureBox", "Image", "Shape", "OptionButton", "CheckBox", "ListBox", "ComboBox". A widget can
// name its own type with the dynamic property "vbType" (a QLabel showing a picture is an "Image").
class ReSize : public QObject {
    Q_OBJECT
public:
    using ControlHandler =
        std::function<void(const QString& typeName, int& top, int& width, int& height, double& fontSize, QWidget* control)>;

    // Attach after the window's controls exist; designSize is the size they were laid out for.
    ReSize(QWidget* window, QSize designSize);

    void OnResizeControl(ControlHandler handler) { handler_ = std::move(handler); }
    // Scales every control to the window's current size (also runs on every resize).
    void Apply();

    static QString TypeName(const QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QPointer<QWidget> control;
        QRect design;
        double designFont;
    };
    QPointer<QWidget> window_;
    QSize design_;
    QVector<Entry> entries_;
    ControlHandler handler_;
};

}  // namespace platform
