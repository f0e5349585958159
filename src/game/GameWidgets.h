#pragma once
// The game form's own small controls and pictures: the backdrop, the star decoration, the image
// list with the answer numbers, and the pictures of the "Play Again" and "Exit Game" buttons.
// All drawn here.

#include <QObject>
#include <QPixmap>
#include <QString>
#include <QVector>
#include <QWidget>

namespace game {

// The backdrop: a sky with clouds over green hills, drawn to whatever size the form has.
class Backdrop : public QWidget {
public:
    explicit Backdrop(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A row of bright stars on a soft panel.
class StarRibbon : public QWidget {
public:
    explicit StarRibbon(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// An image list: pictures numbered from 1.
class ImageList : public QObject {
    Q_OBJECT
public:
    ImageList(QObject* parent, const QString& name, QVector<QPixmap> images);
    int Count() const { return images_.size(); }
    // Picture k (1 to Count); an empty picture for any other k.
    QPixmap ListImage(int k) const;

private:
    QVector<QPixmap> images_;
};

// The answer number k (1 to 4) as a bright round badge.
QPixmap DigitPicture(int k, int size);
// A round arrow: play the same list once more.
QPixmap PlayAgainPicture(int size);
// An open door with an arrow leading out: the end of the game.
QPixmap ExitPicture(int size);

}  // namespace game
