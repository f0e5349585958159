#pragma once
#include <QRect>
#include <QString>
#include <QWidget>

class QProcess;

namespace platform {

// The film player control of a form. Its settings are fixed: setting the file does not start
// it; it shows no control bar or panel around the picture; the picture is stretched to fill its
// area; a click does nothing; it plays the film once and rewinds at the end; its volume is
// -340 hundredths of a decibel.
//
// A form starts the film and hides the control at once, so the film is seen in a frameless
// window that covers the control's place on the screen: above the form and below the characters
// (and so below every window that asks or tells something). The window opens on the first
// picture, the picture and the sound start together, and the window stays until the last picture
// has been shown and the last sound played. Nothing waits for it. A missing or unplayable film
// shows nothing and raises nothing. Without a sound card the film plays silently.
//
// The film plays in a short-lived process of its own, the film player (platform/FilmProtocol.h):
// the decoders, their threads and their buffers are never loaded into the program, all of it goes
// when the film is over, and a decoder that fails takes nothing else down. The control follows
// the player: Opening while it gets the film ready, Playing once the picture shows, Stopped once
// the player has ended. The player is stopped when the control goes (the form unloads), and it
// ends by itself when the program does, however the program ends.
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

    // What the film player told of the show in progress or the last one.
    struct Report {
        quint64 window = 0;  // its window on the display
        QRect place;         // where that window showed the film
        int pictures = 0;    // once ended: the pictures shown, the film times of the first and
        qint64 firstPictureUs = -1, lastPictureUs = -1;  // the last, and the player's peak
        long peakKb = -1;                                // resident memory
    };
    const Report& LastReport() const { return report_; }
    // The film player's process while there is one; 0 otherwise.
    qint64 PlayerProcessId() const;

    // The film player program: the one beside this program, unless set otherwise ("" puts it back).
    static void SetPlayerProgram(const QString& path);
    static QString PlayerProgram();

signals:
    void stateChanged(platform::MediaPlayer::PlayState state);

private:
    void SetState(PlayState state);
    void ReadReports();
    // The player has ended (or could not start): nothing of the show is left.
    void PlayerEnded();
    void StopPlayer();
    // The player process, no longer followed.
    QProcess* TakePlayer();

    QString fileName_;
    PlayState state_ = PlayState::Stopped;
    QProcess* player_ = nullptr;
    bool ready_ = false;
    Report report_;
};

}  // namespace platform
