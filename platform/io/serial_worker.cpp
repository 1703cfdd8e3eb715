/*
 * Joins a serial port to a framer and passes each packet to the sink, reporting a refusal by
 * signal. start() builds both objects and stop() deletes them, so a later start() begins afresh.
 */
#include "serial_worker.h"

#include "packet_framer.h"

namespace veska::io {

SerialWorker::SerialWorker(SerialWorkerSettings settings, FrameSink sink)
    : settings_(std::move(settings)), sink_(std::move(sink)) {}

SerialWorker::~SerialWorker() = default;

QString SerialWorker::start() {
    port_ = new SerialPort(this);
    port_->settings() = settings_.serial;
    framer_ = new PacketFramer(this);
    framer_->setStartString(settings_.start);
    framer_->setStopString(settings_.stop);
    framer_->setIncludeStrings(settings_.includeMarks);
    framer_->setPort(port_);
    connect(framer_, &PacketFramer::packet, this, [this](const QByteArray& packet) {
        if (!sink_({packet, 0})) Q_EMIT frameRefused();
    });
    connect(port_, &SerialPort::lost, this, &SerialWorker::lost);
    if (!port_->open(settings_.map)) return port_->errorString();
    // Bytes that waited from before the start would otherwise run into the first packet.
    port_->clear();
    return {};
}

void SerialWorker::stop() {
    // The framer was given the port, so it goes first.
    delete framer_;
    delete port_;
    framer_ = nullptr;
    port_ = nullptr;
}

void SerialWorker::clear() {
    if (port_ && port_->isOpen()) port_->clear();
    if (framer_) framer_->reset();
}

}  // namespace veska::io
