#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <string_view>

#include "devices/device_parameters.h"

namespace veska::devices {
class ScaleReaders;
}

namespace veska::app {

// The line shown for a weight: "12.340 kg estável" or "3.500 kg oscilando".
QString weightLine(double kg, bool stable);

// A workstation's scale read as its station reads it while weighing a product: the scale is
// opened as the station opens it (serial port through the port map and framed by the
// scale's start and end characters, or network link), and what arrives goes to the
// station's scale readers. Each weight a reader shows is reported as a line; it is stable
// unless the reader refused the reading.
class ScaleWatch : public QObject {
    Q_OBJECT
  public:
    explicit ScaleWatch(const devices::TParametrizacaoPeriferico& parametros,
                        QObject* parent = nullptr);
    ~ScaleWatch() override;

    // False when the serial port cannot be opened or the network link cannot start; a link
    // that then fails to connect, or drops, is reported through failed().
    bool start();
    // The scale's port name or network address.
    QString address() const;

  Q_SIGNALS:
    void weightShown(const QString& line);
    void readerError(const QString& message);
    void failed(const QString& reason);

  private:
    struct Station;
    void read(void (devices::ScaleReaders::*reader)(std::string_view), const QByteArray& bytes);

    devices::TParametrizacaoPeriferico parametros_;
    std::unique_ptr<Station> station_;
};

}  // namespace veska::app
