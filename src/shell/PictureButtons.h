#pragma once
// The picture buttons and light-blue backgrounds that the set-up and list screens share.

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QString>

class QToolButton;
class QWidget;

namespace PictureButtons {

enum class Picture { Next, Back, MainMenu, Help, Delete };

// Our own small pictures, drawn to the size asked for.
QPixmap Draw(Picture picture, int size);

// A command button with its picture above its caption; the caption's "&" marks the access key.
QToolButton* Make(QWidget* parent, const QString& name, const QString& caption, Picture picture, const QRect& geometry);

// A colour written as the classic &HBBGGRR number (&HFFC0C0 is red 192, green 192, blue 255).
QColor FromBgr(unsigned int bgr);
// The window's background colour.
void SetBackColor(QWidget* window, const QColor& colour);
// The light blue of the set-up and list screens.
inline QColor LightBlue() { return FromBgr(0xFFC0C0); }

}  // namespace PictureButtons
