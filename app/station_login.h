#pragma once

#include <QWidget>
#include <functional>

#include "app/plugin_library.h"
#include "app/station_session.h"

namespace veska::app {

// Opens the station's login through the library, fills it in as an operator would and hands
// the station, once it shows, to `atStation`; the station is closed after. False when the
// login or the station did not show.
bool openStation(const PluginLibrary& library, const StationLogin& login,
                 const std::function<void(QWidget& station)>& atStation);

}  // namespace veska::app
