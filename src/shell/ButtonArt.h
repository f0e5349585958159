#pragma once
#include <QPixmap>

// The pictures on the main menu's buttons, drawn at any size.
namespace ButtonArt {

enum class Picture { Spelling, Quiz, Lists, Settings, Help, About, Quit };

QPixmap Draw(Picture picture, int size);

}  // namespace ButtonArt
