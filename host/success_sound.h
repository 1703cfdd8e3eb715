#pragma once

#include <QString>

namespace veska::host {

// The success sound's file, a setting as the error sound's is: the environment variable
// VESKA_SUCCESS_SOUND, else "/usr/share/sounds/veska/Ok.wav". A player of the message
// windows' kind (ErrorSoundPlayer) sounds the system beep while the file is absent.
QString successSoundFile();

}  // namespace veska::host
