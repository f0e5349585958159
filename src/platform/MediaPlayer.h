#pragma once
#include <QString>
#include <QWidget>

namespace platform {

// The film player control of a form. Its settings are fixed: setting the file does not start
// it; it shows no control bar or panel around the picture; the picture is stretched to fill its
// area; a click does nothing; it plays the film once and rewinds at the end; its volume is
// -340 hundredths of a decibel.
//
// A form starts the film and hides the control at once, so the film is seen in a frameless
// window of the player's own that covers the control's place on the screen: above the form
// (and below the characters, which stay above every window). The film is made ready first (its
// first picture decoded, its sound output open), so the window opens on the first picture and
// the picture and the sound start together; the window stays until the last picture has been
// shown and the last sound played, then it closes. Nothing waits for it. A missing or
// unplayable film shows nothing and raises nothing. Without a sound card the film plays
// silently.
//
// Everything a show needs (the decoding pipeline and its threads, the sound output, the window)
// is built when it starts and let go when it ends, fails or is stopped, so a film that is over
// holds no memory.
class MediaPlayer : public QWidget {
    Q_OBJECT
public:
    enum class PlayState { Stopped, Opening, Playing };
    // Hundredths of a decibel below full volume.
    static constexpr int kVolume = -340;

    explicit MediaPlayer(QWidget* parent);
    ~MediaPlayer() override;

    const QString& FileName() const { return fileName_; }
    void SetFileName(const QString& fileName);
    int Volume() const { return kVolume; }
    // The linear gain of a volume in hundredths of a decibel (0 is full volume).
    static double Gain(int volume);

    // Before the other controls of the form.
    void BringToFront() { raise(); }
    void Play();

    PlayState State() const { return state_; }
    // The window that shows the film, while it does.
    QWidget* FilmWindow() const;

signals:
    void stateChanged(platform::MediaPlayer::PlayState state);

private:
    class Show;
    void SetState(PlayState state);
    void Begin();
    // The film has ended, failed or is stopped: everything the show held goes.
    void Finish();

    QString fileName_;
    PlayState state_ = PlayState::Stopped;
    Show* show_ = nullptr;
};

}  // namespace platform
