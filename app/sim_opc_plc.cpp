/*
 * Answers one-line text requests over TCP from a table of named string values. The constructor
 * lists the names once, and a client's handle is the place in names_ plus 1, so the order of that
 * list must stay fixed while clients hold handles. offer() and setValue() change what a later READ
 * returns; a WRITE stores the client's text first and then calls the written_ callback.
 */
#include "sim_opc_plc.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace veska::sim {

namespace {
constexpr int kItensDados = 32;
}

OpcPlcServer::OpcPlcServer(OpcTags tags, QObject* parent)
    : QObject(parent), tags_(std::move(tags)), server_(new QTcpServer(this)) {
    names_ << tags_.identificador << tags_.escrita;
    for (int i = 0; i < kItensDados; ++i) names_ << tags_.leitura + "[" + QString::number(i) + "]";
    for (const QString& name : names_) values_[name] = QStringLiteral("0");
    connect(server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* client = server_->nextPendingConnection())
            connect(client, &QTcpSocket::readyRead, this, [this, client] { read(client); });
    });
}

bool OpcPlcServer::listen(const QHostAddress& address, quint16 port) {
    return server_->listen(address, port);
}

quint16 OpcPlcServer::port() const {
    return server_->serverPort();
}

void OpcPlcServer::offer(const QString& plc) {
    const QByteArray bytes = plc.toLatin1();
    // All 32 items are rewritten, so nothing of a longer string offered before remains; characters
    // past the 32nd are dropped. The unsigned cast keeps Latin-1 codes above 127 positive, such as
    // 233 instead of -23.
    for (int i = 0; i < kItensDados; ++i)
        values_[tags_.leitura + "[" + QString::number(i) + "]"] =
            QString::number(i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0);
    values_[tags_.identificador] = QStringLiteral("1");
}

void OpcPlcServer::setValue(const QString& item, const QString& value) {
    values_[item] = value;
}

QString OpcPlcServer::value(const QString& item) const {
    return values_.value(item);
}

void OpcPlcServer::dropClients() {
    // Sockets from nextPendingConnection() are children of the server, which is how they are found
    // here.
    for (QTcpSocket* client : server_->findChildren<QTcpSocket*>()) client->abort();
}

void OpcPlcServer::read(QTcpSocket* client) {
    // One readyRead can bring several lines or half of one; an unfinished line stays buffered
    // until its end comes.
    while (client->canReadLine()) {
        const QString request = QString::fromUtf8(client->readLine()).chopped(1);
        client->write(answer(request).toUtf8() + "\n");
    }
}

QString OpcPlcServer::answer(const QString& request) {
    const QString verb = request.section(' ', 0, 0);
    const QString rest = request.section(' ', 1);
    // toInt() gives 0 for text that is no number, which makes the handle unknown.
    const int handle = rest.section(' ', 0, 0).toInt();
    const bool known = handle >= 1 && handle <= names_.size();
    if (verb == "CONNECT") return rest == tags_.server ? "OK" : "ERR";
    if (verb == "COUNT") return QString::number(names_.size());
    if (verb == "NAME") return names_.value(rest.toInt());
    if (verb == "ADD") return QString::number(names_.indexOf(rest) + 1);  // 0: unknown item
    if (verb == "REMOVE") return known ? "OK" : "ERR";
    if (!known) return "ERR";
    const QString& name = names_[handle - 1];
    if (verb == "READ") return "OK 192 " + values_.value(name);
    if (verb == "WRITE") {
        // Everything after the handle is the value, blanks included: "WRITE 2 a b" stores "a b" in
        // the second item.
        values_[name] = rest.section(' ', 1);
        if (written_) written_(name, values_[name]);
        return "OK";
    }
    return "ERR";
}

}  // namespace veska::sim
