#pragma once

#include <QByteArray>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <string>
#include <vector>

namespace veska::test {

// A raw network label printer on 127.0.0.1: every connection is one job, kept in the order
// the connections came, complete once the sender has closed it.
class ImpressoraTcp : public QObject {
  public:
    ImpressoraTcp() {
        servidor_.listen(QHostAddress::LocalHost);
        QObject::connect(&servidor_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = servidor_.nextPendingConnection()) {
                const std::size_t job = jobs_.size();
                jobs_.emplace_back();
                completos_.push_back(false);
                QObject::connect(s, &QTcpSocket::readyRead, this,
                                 [this, s, job] { jobs_[job] += s->readAll(); });
                QObject::connect(s, &QTcpSocket::disconnected, this, [this, s, job] {
                    completos_[job] = true;
                    s->deleteLater();
                });
            }
        });
    }
    std::string porta() const {
        return "tcp://127.0.0.1:" + std::to_string(servidor_.serverPort());
    }
    std::size_t completos() const {
        std::size_t n = 0;
        for (const bool c : completos_) n += c ? 1 : 0;
        return n;
    }
    const std::vector<QByteArray>& jobs() const { return jobs_; }

  private:
    // The server goes first, with its connections, while the jobs are still there.
    std::vector<QByteArray> jobs_;
    std::vector<bool> completos_;
    QTcpServer servidor_;
};

}  // namespace veska::test
