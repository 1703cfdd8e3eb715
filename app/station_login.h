#pragma once

#include <QString>

#include "app/plugin_library.h"

namespace veska::app {

// What an operator would type in the station's login.
struct StationLogin {
    QString password;
    QString line;     // the line's id; empty keeps the default line
    QString printer;  // empty keeps the workstation's port
    QString picture;  // the station is saved to this file, then closed
};

// Opens the station's login through the library, fills it in by its controls' names as an
// operator would, presses OK and saves a picture of the station once it shows. False when
// the login or the station did not show.
bool loginAndPictureStation(const PluginLibrary& library, const StationLogin& login);

}  // namespace veska::app
