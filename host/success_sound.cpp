/*
 * Picks the success sound's file: VESKA_SUCCESS_SOUND when it is set, even to nothing, otherwise a
 * fixed path.
 */
#include "success_sound.h"

#include <cstdlib>

namespace veska::host {

QString successSoundFile() {
    const char* setting = std::getenv("VESKA_SUCCESS_SOUND");
    return setting ? QString::fromLocal8Bit(setting)
                   : QStringLiteral("/usr/share/sounds/veska/Ok.wav");
}

}  // namespace veska::host
