/*
 * Plays a sound file for an error, or beeps when the file does not exist, and then tells an
 * optional observer which of the two happened. The observer is shared by all players and guarded
 * by a mutex.
 */
#include "error_sound.h"

#include <QApplication>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace veska::host {
namespace {

std::mutex observerMutex;
ErrorSoundObserver observer;

void notify(ErrorSoundOutcome outcome, const QString& fileName) {
    // The observer is copied under the lock and called after its release, so it may replace itself
    // without a deadlock.
    ErrorSoundObserver current;
    {
        std::lock_guard lock(observerMutex);
        current = observer;
    }
    if (current) current(outcome, fileName);
}

}  // namespace

QString errorSoundFile() {
    const char* setting = std::getenv("VESKA_ERROR_SOUND");
    // A variable set to an empty text is kept as it is; Enabled then returns false and the player
    // beeps.
    return setting ? QString::fromLocal8Bit(setting)
                   : QStringLiteral("/usr/share/sounds/veska/Erro.wav");
}

ErrorSoundObserver setErrorSoundObserver(ErrorSoundObserver replacement) {
    std::lock_guard lock(observerMutex);
    return std::exchange(observer, std::move(replacement));
}

ErrorSoundPlayer::ErrorSoundPlayer(QObject* parent) : QObject(parent), fileName_(errorSoundFile()) {
    setObjectName("PlayerErro");
}

bool ErrorSoundPlayer::Enabled() const {
    // The disk is checked at each call, so a file that appears or vanishes later changes the next
    // play.
    return !fileName_.isEmpty() && QFileInfo(fileName_).isFile();
}

void ErrorSoundPlayer::play() noexcept {
    try {
        // If start throws, the observer is not called.
        notify(start(), fileName_);
    } catch (...) {
        // Nothing is reported: the message goes on without its sound.
    }
}

ErrorSoundOutcome ErrorSoundPlayer::start() {
    if (!Enabled()) {
        QApplication::beep();
        return ErrorSoundOutcome::Beeped;
    }
    if (!effect_) effect_ = new QSoundEffect(this);
    effect_->setSource(QUrl::fromLocalFile(fileName_));
    effect_->play();  // a source still loading starts once it is loaded
    return ErrorSoundOutcome::Played;
}

}  // namespace veska::host
