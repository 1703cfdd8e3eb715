#pragma once

// The conveyor simulator's PLC for the Asuan link's tests, on a thread of its own: the link's
// calls into the OPC client library block until the PLC answers.
#include <QThread>
#include <mutex>
#include <vector>

#include "app/sim_opc_plc.h"

namespace veska::test {

// Every write the PLC took is kept as "ITEM=VALUE".
class PlcSimulado {
  public:
    PlcSimulado() : plc_(new sim::OpcPlcServer(sim::OpcTags{})) {
        plc_->moveToThread(&thread_);
        QObject::connect(&thread_, &QThread::finished, plc_, &QObject::deleteLater);
        thread_.start();
        em([this] {
            plc_->listen(QHostAddress::LocalHost, 0);
            plc_->onWritten([this](const QString& item, const QString& valor) {
                std::lock_guard lock(mutex_);
                escritas_.push_back(item + "=" + valor);
            });
        });
    }
    ~PlcSimulado() {
        thread_.quit();
        thread_.wait();
    }
    template <typename F>
    void em(F f) {
        QMetaObject::invokeMethod(plc_, f, Qt::BlockingQueuedConnection);
    }
    quint16 porta() {
        quint16 p = 0;
        em([&] { p = plc_->port(); });
        return p;
    }
    void oferece(const QString& plc) {
        em([&] { plc_->offer(plc); });
    }
    void identificador(const char* valor) {
        em([&] { plc_->setValue(sim::OpcTags{}.identificador, valor); });
    }
    void cai() {
        em([&] { plc_->dropClients(); });
    }
    std::vector<QString> escritas() {
        std::lock_guard lock(mutex_);
        return escritas_;
    }

  private:
    QThread thread_;
    sim::OpcPlcServer* plc_;
    std::mutex mutex_;
    std::vector<QString> escritas_;
};

}  // namespace veska::test
