#include "app/station_login.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

namespace veska::app {
namespace {

QWidget* topLevel(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

}  // namespace

bool loginAndPictureStation(const PluginLibrary& library, const StationLogin& login) {
    library.openWindow("station", false);
    QWidget* window = topLevel("TF_ImpressaoEtiquetasLogin");
    if (!window) return false;
    if (!login.line.isEmpty()) {
        auto* lines = window->findChild<QComboBox*>("DBLookupComboBox2");
        const int i = lines->findData(login.line);
        if (i < 0) return false;
        lines->setCurrentIndex(i);
        Q_EMIT lines->activated(i);
    }
    if (!login.printer.isEmpty())
        window->findChild<QComboBox*>("ComboBox1")->setEditText(login.printer);
    window->findChild<QLineEdit*>("Edit2")->setText(login.password);
    bool saved = false;
    // The station shows modally inside OK: the picture is taken from its own event loop.
    auto* poll = new QTimer(window);
    QObject::connect(poll, &QTimer::timeout, [&saved, &login, poll] {
        QWidget* station = topLevel("TF_ImpressaoEtiquetas");
        if (!station) return;
        poll->stop();
        QTimer::singleShot(700, station, [&saved, &login, station] {
            saved = station->grab().save(login.picture);
            station->close();
        });
    });
    poll->start(100);
    window->findChild<QAbstractButton*>("SpeedButton2")->click();
    poll->stop();
    return saved;
}

}  // namespace veska::app
