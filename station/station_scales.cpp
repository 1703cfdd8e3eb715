// The workstation's scales: the scale box, one connection per distinct port key, and the
// selected scale's connection.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "devices/ports.h"
#include "devices/scale_setup.h"
#include "forms/query_list.h"
#include "host/workstation.h"
#include "platform/io/network_link.h"
#include "platform/io/packet_framer.h"
#include "platform/io/serial_port.h"
#include "platform/ui/guard.h"
#include "station/login_window.h"
#include "station/messages.h"
#include "station/station_queries.h"
#include "station/station_window.h"

namespace veska::station {
namespace {

// Code 0 means no delimiter and gives an empty array; another code gives a single byte, so 2
// becomes the one byte 0x02.
QByteArray caracter(std::int32_t codigo) {
    return codigo ? QByteArray(1, static_cast<char>(codigo)) : QByteArray();
}

// The parameters of the scale item on the current row of the scale list.
devices::TParametrizacaoPeriferico parametrosDoItem(double empresa, db::Query& balancas) {
    // An empty scale list asks for item 0 instead of reading a field of a row that does not exist.
    const auto item = balancas.isEmpty()
                          ? 0
                          : static_cast<std::int32_t>(
                                balancas.fieldByName("ID_PARAMETRO_BALANCA_ITEM").asInteger());
    return devices::CarregaParametrosPeriferico(static_cast<std::int32_t>(empresa),
                                                host::NomeTerminal(), item);
}

}  // namespace

void TF_ImpressaoEtiquetas::abreBalancas() {
    qryBalanca.close();
    qryBalanca.setSql(sql::kBalancas);
    qryBalanca.setFloat("codigo_empresa", empresa());
    qryBalanca.setString("estacao", host::NomeTerminal());
    qryBalanca.open();
    // Remembered so that a line change rebuilds the scales only when the new line belongs to
    // another company.
    empresaBalancas_ = empresa();
    forms::preencheLista(*cmbBalanca, qryBalanca, "ID_PARAMETRO_BALANCA_ITEM", "DESCRICAO_BALANCA");
    B_Producao->setEnabled(!qryBalanca.isEmpty());
    if (qryBalanca.isEmpty())
        aviso(QCoreApplication::translate(
            "veska", "ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique."));
}

// Expects abreBalancas to have run: it takes the first row of that query, loads its parameters and
// prepares the packet delimiters. It opens no connection; configuraTerminal does that afterwards.
void TF_ImpressaoEtiquetas::selecionaBalanca() {
    qryBalanca.first();
    cmbBalanca->setCurrentIndex(qryBalanca.isEmpty() ? -1 : 0);
    AjustaSeletorBalanca();
    estado.parametroPeriferico = parametrosDoItem(empresa(), qryBalanca);
    estado.pesagem.parametroPeriferico = devices::leituraDaEstacao(estado.parametroPeriferico);
    ComDataPacketBalanca->setStartString(caracter(estado.parametroPeriferico.CaracterInicio));
    ComDataPacketBalanca->setStopString(caracter(estado.parametroPeriferico.CaracterFim));
    ComDataPacketBalanca->setIncludeStrings(true);
}

void TF_ImpressaoEtiquetas::configuraTerminal() {
    // A workstation without a serial port gets no reader, no connection list and no scale, and
    // parametrizado tells the weighing so.
    if (estado.parametroPeriferico.TerminalSemPortaSerial == 1) {
        b_Liga->hide();
        estado.pesagem.parametrizado = false;
        return;
    }
    ConfiguraLeitorSerial();
    b_Liga->setVisible(!login_->arquivo_balanca.empty());
    estado.pesagem.parametrizado = true;
    // The list must exist before connecting, because ConectaBalanca looks the connection up by its
    // index.
    CriaListaBalancas();
    ConectaBalanca(estado.parametroPeriferico);
}

void TF_ImpressaoEtiquetas::AjustaSeletorBalanca() {
    // Runs before the station loads its scale's parameters: the workstation's setting is the
    // one the login loaded.
    const bool semPorta = login_->parametroPeriferico.TerminalSemPortaSerial == 1;
    cmbBalanca->setVisible(!semPorta);
    lblBalanca->setVisible(!semPorta);
    // With a single scale there is nothing to choose, so the box is shown but locked.
    cmbBalanca->setEnabled(qryBalanca.recordCount() != 1);
}

// Builds the connections once; listaCriada makes later calls return at once until fechaBalancas
// resets it. A connection's place in the vector follows the row order and is what INDICE refers
// to, counting from zero, so no row may be skipped.
void TF_ImpressaoEtiquetas::CriaListaBalancas() {
    if (listaCriada) return;
    Q_ListaBalanca.close();
    Q_ListaBalanca.setSql(sql::kListaBalanca);
    Q_ListaBalanca.setFloat("codigo_empresa", empresa());
    Q_ListaBalanca.setString("estacao", host::NomeTerminal());
    Q_ListaBalanca.open();
    for (Q_ListaBalanca.first(); !Q_ListaBalanca.eof(); Q_ListaBalanca.next()) {
        const auto p = devices::CarregaParametrosPeriferico(
            static_cast<std::int32_t>(empresa()), host::NomeTerminal(),
            static_cast<std::int32_t>(
                Q_ListaBalanca.fieldByName("ID_PARAMETRO_BALANCA_ITEM").asInteger()));
        // "I" selects a network connection; other values fall to a serial port. ConectaBalanca
        // tests the same letter, and its cast gives null if the two disagree.
        if (p.balancaComunicacao == "I")
            FListaDeBalanca.push_back(new io::NetworkLink(login_));
        else
            FListaDeBalanca.push_back(new io::SerialPort(login_));
    }
    listaCriada = true;
}

// An index outside the list gives null, which ConectaBalanca takes as having no scale to connect.
QObject* TF_ImpressaoEtiquetas::BalancaDaLista(int indice) const {
    if (indice < 0 || indice >= static_cast<int>(FListaDeBalanca.size())) return nullptr;
    return FListaDeBalanca[static_cast<std::size_t>(indice)];
}

void TF_ImpressaoEtiquetas::ConectaBalanca(const devices::TParametrizacaoPeriferico& p) {
    QObject* entrada =
        qryBalanca.isEmpty()
            ? nullptr
            : BalancaDaLista(static_cast<int>(qryBalanca.fieldByName("INDICE").asInteger()));
    if (p.balancaComunicacao == "I") {
        auto* cliente = qobject_cast<io::NetworkLink*>(entrada);
        if (!cliente || cliente->isActive()) return;
        if (ComPortBalanca) ComPortBalanca->close();
        if (ClientBalanca != cliente) {
            if (ClientBalanca) ClientBalanca->disconnect(this);
            ClientBalanca = cliente;
            // Connected only when the client differs from the last one. ClientBalanca keeps its
            // pointer while a serial scale is in use, so coming back to the same client does not
            // add a second handler that would deliver each reading twice.
            connect(cliente, &io::NetworkLink::dataReceived, this,
                    ui::guarded([this](const QByteArray& b) {
                        // Refreshed at each arrival so the reading is handled with the product
                        // shown at that moment. The view passed next points into b and is valid
                        // only during the call.
                        estado.pesagem.descricaoProduto = Label5->text().toStdString();
                        leitores.ssClientBalancaRead(std::string_view(b.constData(), b.size()));
                    }));
        }
        devices::ConfiguraPortaBalanca(cliente, p);
        return;
    }
    // Closing the network scale first stops two scales from feeding the weighing at once.
    if (ClientBalanca) ClientBalanca->close();
    ComPortBalanca = qobject_cast<io::SerialPort*>(entrada);
    // Null when the list is empty, the index is out of range or the entry is a network link; the
    // network scale is already closed by then.
    if (!ComPortBalanca) return;
    ComDataPacketBalanca->setPort(ComPortBalanca);
    ComDataPacketBalanca->setStartString(caracter(p.CaracterInicio));
    ComDataPacketBalanca->setStopString(caracter(p.CaracterFim));
    // An open port is closed so that the new settings are applied from a closed state.
    if (ComPortBalanca->isOpen()) ComPortBalanca->close();
    devices::ConfiguraPortaBalanca(ComPortBalanca, p);
}

void TF_ImpressaoEtiquetas::ConfiguraLeitorSerial() {
    if (estado.parametroPeriferico.TipoLeitor != "S") return;
    devices::ConfiguraPortaLeitor(*ComPortLeitor, *ComDataPacketLeitor, estado.parametroPeriferico);
}

void TF_ImpressaoEtiquetas::ConfiguraBalancaGenerica() {
    estado.pesagem.balanca = devices::balancaDaEstacao(estado.parametroPeriferico);
}

void TF_ImpressaoEtiquetas::cmbBalancaClick() {
    // Detached first, so the previous scale's packets cannot arrive while the parameters are being
    // replaced.
    ComDataPacketBalanca->setPort(nullptr);
    // Moves the query to the chosen row; parametrosDoItem reads the current row, so this has to
    // come before it.
    forms::posiciona(qryBalanca, cmbBalanca->currentIndex());
    estado.parametroPeriferico = parametrosDoItem(empresa(), qryBalanca);
    estado.pesagem.parametroPeriferico = devices::leituraDaEstacao(estado.parametroPeriferico);
    if (estado.parametroPeriferico.TerminalSemPortaSerial == 1) return;
    if (estado.parametroPeriferico.TipoRotinaBalanca == "G") ConfiguraBalancaGenerica();
    ConectaBalanca(estado.parametroPeriferico);
    // Confirmation is locked and the gross weight zeroed because the weight on display came from
    // the previous scale.
    BitBtn3->setEnabled(false);
    acende(LedConfirma, false);
    lblPesoBruto->setText("0.00");
    armaPrix();
    passo(&PassosEstacao::pesoPadrao);
}

// Closes and deletes the connections this window created. The caller detaches the packet reader
// beforehand, since it may still refer to a deleted port. Clearing listaCriada lets
// CriaListaBalancas build anew, and the two current pointers are nulled because they pointed into
// the deleted list.
void TF_ImpressaoEtiquetas::fechaBalancas() {
    ComPortLeitor->close();
    for (QObject* conexao : FListaDeBalanca) {
        devices::FechaDispositivo(conexao);
        delete conexao;
    }
    FListaDeBalanca.clear();
    listaCriada = false;
    ComPortBalanca = nullptr;
    ClientBalanca = nullptr;
}

}  // namespace veska::station
