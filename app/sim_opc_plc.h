#pragma once

#include <QHostAddress>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QTcpServer;
class QTcpSocket;

namespace veska::sim {

// The items of an Asuan line's PLC: the identifier ("1" while a box waits), the write item
// the workstation signals on ("0" processing, "1" waiting) and 32 data items holding the
// box's PLC string as character codes, 0 after its end.
struct OpcTags {
    QString server = QStringLiteral("Veska.PLC");
    QString identificador = QStringLiteral("PLC.Identificador");
    QString escrita = QStringLiteral("PLC.Escrita");
    QString leitura = QStringLiteral("PLC.Dados");
};

// The PLC as the OPC stand-in library reaches it: a TCP server answering one text line per
// request (CONNECT, COUNT, NAME, ADD, READ, WRITE, REMOVE).
class OpcPlcServer : public QObject {
  public:
    using Written = std::function<void(const QString& item, const QString& value)>;

    explicit OpcPlcServer(OpcTags tags, QObject* parent = nullptr);
    void onWritten(Written written) { written_ = std::move(written); }

    bool listen(const QHostAddress& address, quint16 port);
    quint16 port() const;

    // Puts a box's PLC string in the data items and raises the identifier.
    void offer(const QString& plc);
    void setValue(const QString& item, const QString& value);
    QString value(const QString& item) const;
    void dropClients();  // as a PLC that goes off the network

  private:
    QString answer(const QString& request);
    void read(QTcpSocket* client);

    OpcTags tags_;
    QStringList names_;  // item handle - 1
    QMap<QString, QString> values_;
    QTcpServer* server_;
    Written written_;
};

}  // namespace veska::sim
