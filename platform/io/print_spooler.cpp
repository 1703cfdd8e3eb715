/*
 * Sends one raw document to a printer through CUPS, step by step in SpoolJob and behind the
 * PrinterChannel interface in SpoolChannel. The steps run in the order openDestination(),
 * create(), startDocument(), write(), finish(), because each needs the connection or job id that
 * earlier ones left in Cups. spoolerChannel() connects before it returns the channel, so an
 * unreachable destination shows before open() is called.
 */
#include "print_spooler.h"

#include <cups/cups.h>

namespace veska::io {
namespace {

// Longest wait for a connection, in milliseconds.
constexpr int kWaitMs = 30000;

// IPP puts its success codes lowest: 1 (attributes ignored or substituted) still counts as
// success, 0x0400 (bad request) does not.
bool succeeded(ipp_status_t status) {
    return status <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

}  // namespace

struct SpoolJob::Cups {
    cups_dest_t* dest = nullptr;
    http_t* http = nullptr;
    cups_dinfo_t* info = nullptr;
    int jobId = 0;
    bool documentStarted = false;

    // Cancelling comes first because it needs the connection and the destination, which are
    // released below. The tests cover an openDestination() that stopped halfway.
    ~Cups() {
        if (jobId > 0 && !documentStarted) cupsCancelDestJob(http, dest, jobId);
        if (info) cupsFreeDestInfo(info);
        if (http) httpClose(http);
        if (dest) cupsFreeDests(1, dest);
    }
};

SpoolJob::SpoolJob() : cups_(std::make_unique<Cups>()) {}
SpoolJob::~SpoolJob() = default;

// The result is false in every case, so a step can end in "ok || failed(code)": the error is
// recorded only when the step went wrong.
bool SpoolJob::failed(int fallbackCode) {
    // Read before another CUPS call can replace the last status.
    const ipp_status_t status = cupsLastError();
    // Some failures (no default destination set at all) leave no status behind.
    code_ = status == IPP_STATUS_OK ? fallbackCode : static_cast<int>(status);
    error_ = QString::fromUtf8(cupsLastErrorString());
    return false;
}

bool SpoolJob::openDestination(const QString& name) {
    // A name of blanks becomes empty here and so means the default destination.
    const QByteArray utf8 = name.trimmed().toUtf8();
    // A printer named by its address has no server in between: it is reached as a device.
    const bool direct = utf8.startsWith("ipp://") || utf8.startsWith("ipps://");
    cups_->dest = direct ? cupsGetDestWithURI(nullptr, utf8.constData())
                         : cupsGetNamedDest(CUPS_HTTP_DEFAULT,
                                            utf8.isEmpty() ? nullptr : utf8.constData(), nullptr);
    if (!cups_->dest) return failed(IPP_STATUS_ERROR_NOT_FOUND);
    // The connect call fills this in; the later steps work from the destination and do not use it.
    char resource[1024];
    cups_->http =
        cupsConnectDest(cups_->dest, direct ? CUPS_DEST_FLAGS_DEVICE : CUPS_DEST_FLAGS_NONE,
                        kWaitMs, nullptr, resource, sizeof resource, nullptr, nullptr);
    if (!cups_->http) return failed(IPP_STATUS_ERROR_SERVICE_UNAVAILABLE);
    cups_->info = cupsCopyDestInfo(cups_->http, cups_->dest);
    return cups_->info || failed(IPP_STATUS_ERROR_SERVICE_UNAVAILABLE);
}

bool SpoolJob::create(const QString& title) {
    // The job id is written into Cups, where the destructor finds it if the document never starts.
    const ipp_status_t status =
        cupsCreateDestJob(cups_->http, cups_->dest, cups_->info, &cups_->jobId,
                          title.toUtf8().constData(), 0, nullptr);
    return succeeded(status) || failed(IPP_STATUS_ERROR_INTERNAL);
}

bool SpoolJob::startDocument() {
    // The 1 marks this as the job's last document. HTTP "continue" means the server is ready for
    // the bytes.
    const http_status_t status =
        cupsStartDestDocument(cups_->http, cups_->dest, cups_->info, cups_->jobId, nullptr,
                              CUPS_FORMAT_RAW, 0, nullptr, 1);
    // A job whose document never started is cancelled when the job object goes.
    cups_->documentStarted = status == HTTP_STATUS_CONTINUE;
    return cups_->documentStarted || failed(IPP_STATUS_ERROR_INTERNAL);
}

bool SpoolJob::write(const QByteArray& bytes) {
    // Can be called repeatedly; the bytes of successive calls form one document.
    const http_status_t status =
        cupsWriteRequestData(cups_->http, bytes.constData(), static_cast<size_t>(bytes.size()));
    return status == HTTP_STATUS_CONTINUE || failed(IPP_STATUS_ERROR_INTERNAL);
}

bool SpoolJob::finish() {
    const ipp_status_t status = cupsFinishDestDocument(cups_->http, cups_->dest, cups_->info);
    return succeeded(status) || failed(IPP_STATUS_ERROR_INTERNAL);
}

namespace {

class SpoolChannel : public PrinterChannel {
  public:
    explicit SpoolChannel(QString title) : title_(std::move(title)) {}

    SpoolJob& job() { return job_; }
    // The document is started only if the job was created, since it needs the job's id.
    bool open() override { return job_.create(title_) && job_.startDocument(); }
    bool write(const QByteArray& bytes) override { return job_.write(bytes); }
    // Has to be called to complete the job: destroying the channel does not finish the document.
    bool close() override { return job_.finish(); }
    QString errorString() const override { return job_.errorString(); }

  private:
    SpoolJob job_;
    QString title_;
};

}  // namespace

std::unique_ptr<PrinterChannel> spoolerChannel(const QString& destination, const QString& title,
                                               QString& error) {
    auto channel = std::make_unique<SpoolChannel>(title);
    if (channel->job().openDestination(destination)) return channel;
    // Copied out before the return destroys the channel that holds it.
    error = channel->job().errorString();
    return nullptr;
}

}  // namespace veska::io
