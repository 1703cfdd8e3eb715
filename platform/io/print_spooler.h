#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

#include "printer_port.h"

namespace veska::io {

// One raw print job on a spooler destination through CUPS, in the steps a caller may need
// to tell apart. Each step returns false with errorCode() (the status CUPS gave, in IPP's
// numbering) and errorString() set; the steps after a failure are not to be run. A job that
// was created but got no document is cancelled when the object goes. CUPS keeps its state
// per thread: an object stays on the thread that made it.
class SpoolJob {
  public:
    SpoolJob();
    ~SpoolJob();
    SpoolJob(const SpoolJob&) = delete;
    SpoolJob& operator=(const SpoolJob&) = delete;

    // An empty name is the default destination; "ipp://HOST:PORT/PATH" (or ipps://) is a
    // printer reached directly by its address; any other name is a destination of the
    // CUPS server. Connects to it.
    bool openDestination(const QString& name);
    bool create(const QString& title);
    // Starts the job's only document, whose bytes reach the printer unchanged.
    bool startDocument();
    bool write(const QByteArray& bytes);
    // Ends the document and waits for the printer's answer: true when it took the job.
    bool finish();

    int errorCode() const { return code_; }
    QString errorString() const { return error_; }

  private:
    struct Cups;
    bool failed(int fallbackCode);

    std::unique_ptr<Cups> cups_;
    int code_ = 0;
    QString error_;
};

// The raw channel of a spooler destination (empty: the default one): opening creates the
// job titled `title`, writing sends its document, closing finishes it. Null, with `error`,
// when the destination cannot be reached.
std::unique_ptr<PrinterChannel> spoolerChannel(const QString& destination, const QString& title,
                                               QString& error);

}  // namespace veska::io
