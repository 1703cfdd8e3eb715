#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QSoundEffect;

namespace veska::host {

// The error sound's file. The windows used a fixed path of the workstation; here it is a
// setting: the environment variable VESKA_ERROR_SOUND, else "/usr/share/sounds/veska/Erro.wav".
QString errorSoundFile();

enum class ErrorSoundOutcome { Played, Beeped };

// Called after every sound step with what it did; tests watch the sound through it.
using ErrorSoundObserver = std::function<void(ErrorSoundOutcome, const QString& fileName)>;
// Replaces the observer (none by default); the previous one is returned.
ErrorSoundObserver setErrorSoundObserver(ErrorSoundObserver observer);

// The hidden media player of the message windows (PlayerErro). It is enabled exactly when
// its file exists; enabled, it starts the file and returns without waiting for the end,
// otherwise it sounds the system's default beep.
class ErrorSoundPlayer : public QObject {
    Q_OBJECT

  public:
    explicit ErrorSoundPlayer(QObject* parent);

    const QString& FileName() const { return fileName_; }
    void setFileName(const QString& fileName) { fileName_ = fileName; }
    bool Enabled() const;

    // Any error is swallowed: a sound never stops a message.
    void play() noexcept;

  private:
    ErrorSoundOutcome start();

    QString fileName_;
    QSoundEffect* effect_ = nullptr;  // created on the first play of an existing file
};

}  // namespace veska::host
