#pragma once
#include <QMediaPlayer>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QVideoSink>

class FilmPicture;

// One showing of the film: the decoding pipeline with its threads, the sound output and the
// window. The film is made ready first (its first picture decoded, its sound output open), so the
// window opens on the first picture and the picture and the sound start together; the window
// stays until the last picture has been shown and the last sound played. Without a sound card the
// film plays silently.
//
// The pictures go to a plain video sink and are painted by the film's own window: a video widget
// would switch the pipeline over to another output when its window first shows, in the middle of
// the film's start, and draw through OpenGL.
class FilmShow : public QObject {
    Q_OBJECT
public:
    FilmShow(const QString& fileName, const QRect& screenArea, int volume);
    ~FilmShow() override;

    // The window's id on the display (0 for a film without pictures); the window exists from the
    // start, so it can be placed among other windows before it first shows.
    quint64 WindowId() const;
    // Opens the window on the first picture and starts the film, once it is ready (at once when
    // it is, else as soon as it is).
    void Start();

    // The pictures shown, and the film times of the first and the last (microseconds).
    int Pictures() const { return pictures_; }
    qint64 FirstPictureUs() const { return firstPictureUs_; }
    qint64 LastPictureUs() const { return lastPictureUs_; }

signals:
    void ready();
    void playing(const QRect& place);
    // The last picture has been shown and the last sound played; the window has gone.
    void ended();
    void failed();

private:
    enum class Phase { Opening, Ready, Playing, Over };
    void CheckReady();
    void Ended();
    void Failed();
    void Finish(bool played);
    // The player's reports are acted on a turn of the event loop later: nothing that ends the
    // show runs inside one of the player's own signals.
    void Later(void (FilmShow::*step)());

    QMediaPlayer player_;
    QVideoSink sink_;
    QPointer<FilmPicture> window_;
    Phase phase_ = Phase::Opening;
    bool loaded_ = false;  // the film is ready to start
    bool startWhenReady_ = false;
    int pictures_ = 0;
    qint64 firstPictureUs_ = -1, lastPictureUs_ = -1;
};
