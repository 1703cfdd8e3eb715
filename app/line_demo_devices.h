#pragma once

#include <QProcess>
#include <QString>
#include <string>

#include "platform/db/connection.h"

namespace veska::app {

// The demo's workstation of the automated lines (ESTACAO-AUTOMATICA) and a line of it, pointed
// at this run's simulators in the demo's own copy of the plant.
class LineDemoDevices {
  public:
    LineDemoDevices(db::Connection& connection, std::string line, std::string supplier);
    ~LineDemoDevices();
    LineDemoDevices(const LineDemoDevices&) = delete;
    LineDemoDevices& operator=(const LineDemoDevices&) = delete;

    // The printer simulator keeping its files in `folder`, as the workstation's label printer;
    // only the boxes' own labels are printed, so that its files count the labels.
    bool startPrinter(const QString& folder);
    // Where `veska-sim conveyor` connects or listens (a free port on loopback), as the
    // line's (and the Asuan workstation's PLC) address.
    QString conveyorAddress();
    // The reader-and-scale line: a generic scale simulator on a pseudo-terminal in `folder`,
    // steady at a weight that every product of the demo line accepts, on the workstation's
    // default scale, now a serial one; the reader's port (as configured) leads to
    // `readerLink`, where `veska-sim conveyor reader` makes its pseudo-terminal. The line
    // weighs each box for half a second.
    bool startScale(const QString& folder, const QString& readerLink);
    // The longest a box may take once its message came.
    int boxMs() const;
    void stop();

  private:
    db::Connection& connection_;
    std::string line_;
    std::string supplier_;
    QProcess printer_;
    QProcess scale_;
};

// The `veska-sim` beside the host.
QString simulatorProgram();

}  // namespace veska::app
