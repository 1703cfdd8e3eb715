#pragma once

#include <QByteArray>
#include <QDialog>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace veska::app {

// The demo's devices as veska-sim processes: a Toledo scale on a pseudo-terminal and a raw
// label printer on loopback that keeps each label as a file. Both stamp what they do with the
// machine's monotonic clock, so a caller knows which frames were sent and when each label's
// last byte came in.
class Simulators {
  public:
    struct Frame {
        bool stable;
        double kg;
        double atMs;
    };
    struct Job {
        QString file;
        double lastByteMs;
    };

    // Starts both in `folder` (the scale's link and the printer's files); throws
    // std::runtime_error when one does not start.
    Simulators(const QString& simulator, const QString& folder, int frameIntervalMs);
    ~Simulators();
    Simulators(const Simulators&) = delete;
    Simulators& operator=(const Simulators&) = delete;

    QString scaleDevice() const { return folder_ + "/balanca"; }
    QString printerPort() const { return printerPort_; }
    // What the scale shows from now on: "12.345", "~12.345" (oscillating) or "0".
    void scale(const QString& command);
    const std::vector<Frame>& frames() const { return frames_; }
    const std::vector<Job>& jobs() const { return jobs_; }
    QByteArray label(std::size_t job) const;  // the bytes the printer kept

  private:
    void start(QProcess& process, const QStringList& arguments, const std::function<bool()>& ready,
               const char* what);
    void readScale();
    void readPrinter();

    QString folder_;
    QString printerPort_;
    QProcess scale_, printer_;
    std::vector<Frame> frames_;
    std::vector<Job> jobs_;
};

// Writes the workstation's port map ([Mapa] of PORT.INI in the account's settings folder), as
// a person setting up the workstation would, so that `port` leads to `device`.
void mapPort(const QString& port, const QString& device);

// What the station's login is filled with.
struct StationLogin {
    QString password;
    QString line;     // the line's id; empty keeps the default line
    QString printer;  // empty keeps the workstation's port
};

// Fills the station's login shown in `login` by its controls' names, presses OK and, once the
// station shows (modally, inside OK), hands it to `atStation`, then closes it. False when the
// line is not offered or the station did not show.
bool enterStation(QWidget& login, const StationLogin& fields,
                  const std::function<void(QWidget& station)>& atStation);

// The product the operator scans.
struct ScenarioProduct {
    QString gtin;
    QString code;
};

// An operator at the station: keys, a keyboard barcode reader, the scale and the printer of
// the simulators. Message windows are read and answered with OK as they come (a message
// service that answers them itself passes them to `noteMessage`).
class OperatorSession {
  public:
    OperatorSession(QWidget& station, Simulators& devices);
    ~OperatorSession();

    QWidget& station() const { return station_; }
    Simulators& devices() const { return devices_; }
    template <typename T>
    T* control(const char* name) const {
        return station_.findChild<T*>(name);
    }

    // F1; true once the product box takes a product.
    bool startProduction();
    // The keyboard reader scans `product`'s GTIN-13; true once its code and description show.
    bool enterProduct(const ScenarioProduct& product);
    // Ticks "&Pesagem Automática" when it is not: true when the scale's stable weight prints
    // by itself ("Peso Padrão" unticked).
    bool weighOnScale();
    void key(int key);                    // a key pressed at the station
    void scan(const QString& code);       // the reader types the code and Enter at once
    void leave(const char* controlName);  // a click into a control, then Tab
    // Runs the event loop until `done` holds or `ms` pass.
    static bool waitFor(const std::function<bool()>& done, int ms);
    // A box on the scale: waits until it gives a label or a message; false when neither came.
    // `refused` tells which; a refused box's first message is kept.
    bool weigh(const QString& command, bool& refused);
    const QStringList& refusals() const { return refusals_; }
    // Puts `command` on the scale and waits until the gross weight shows one of `weights`.
    bool showsGross(const QString& command, const QStringList& weights);
    // Waits until the simulator has sent `count` frames after this call.
    bool framesSent(std::size_t count);

    // A window is noted once, whichever of the two answers it first.
    void noteMessage(const QString& text, QDialog* window = nullptr);
    const QStringList& messages() const { return messages_; }

  private:
    void answerMessages();

    QWidget& station_;
    Simulators& devices_;
    QStringList messages_;
    QStringList refusals_;
    QList<QPointer<QDialog>> answered_;
    std::unique_ptr<QObject> watcher_;
};

}  // namespace veska::app
