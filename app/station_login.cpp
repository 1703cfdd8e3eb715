/*
 * Opens the station's login through the library, finds it by object name among the visible
 * top-level windows and leaves filling it in to enterStation().
 */
#include "app/station_login.h"

#include <QApplication>

namespace veska::app {

bool openStation(const PluginLibrary& library, const StationLogin& login,
                 const std::function<void(QWidget& station)>& atStation) {
    library.openWindow("station", false);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "TF_ImpressaoEtiquetasLogin" && w->isVisible())
            return enterStation(*w, login, atStation);
    return false;
}

}  // namespace veska::app
