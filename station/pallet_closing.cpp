// Closing a pallet: the automatic closing of a full pallet, "<F4>Encerrar", the warehouse
// placement, the pallet label through the engine, "<F6> Reabrir" and the pallet set-up of
// the order list.
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include "host/session_helpers.h"
#include "host/standard_message.h"
#include "labels/label_engine.h"
#include "labels/number_picture.h"
#include "platform/db/session.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/guard.h"
#include "station/login_window.h"
#include "station/messages.h"
#include "station/pallet_statements.h"
#include "station/station_window.h"

namespace veska::station {
namespace {}  // namespace

void TF_ImpressaoEtiquetas::ligaPallets() {
    criaPallet();
    passos.encerraPallet = [](TF_ImpressaoEtiquetas& s) { s.b_palletClick(); };
    passos.reabrePallet = [](TF_ImpressaoEtiquetas& s) { s.b_reabrirpalletClick(); };
    passos.palletCompleto = [](TF_ImpressaoEtiquetas& s) { s.encerraPalletCheio(); };
    Q_OrdemProducao.on(db::DatasetEvent::AfterOpen,
                       [this](db::Query&) { Q_OrdemProducaoAfterOpen(); });
    // "Etq. Pallet" is shown for palletised items; pressing it does nothing.
    Q_OrdemProducao.on(db::DatasetEvent::AfterScroll,
                       [this](db::Query&) { btnEtqPallet->setVisible(imprimePallet()); });
}

void TF_ImpressaoEtiquetas::Q_OrdemProducaoAfterOpen() {
    if (!imprimePallet()) {
        habilitarPallet(0);
        estado.nId_Pallet = 0;
        return;
    }
    if (!Q_OrdemProducao.fieldByName("id_layout_etiqueta_pallet").isNull()) {
        habilitarPallet(1);
        return;
    }
    abreLayoutPallet();
    if (!Q_LayoutPallet.isEmpty() &&
        !Q_LayoutPallet.fieldByName("layout_pallet_homogeneo").isNull() &&
        Q_LayoutPallet.fieldByName("ativo_homogeneo").asInteger() != 0) {
        habilitarPallet(1);
        return;
    }
    host::ExibeMensagemPadrao(
        traduz("Não existe Layout Pallet Homogêneo configurado nos parametros "
               "de produção ou o mesmo encontra-se Inativo!"),
        15, false);
    Habilita_Desabilita_Botoes(false);
    throw ui::Abort();
}

void TF_ImpressaoEtiquetas::abreLayoutPallet() {
    Q_LayoutPallet.close();
    Q_LayoutPallet.setFloat("codigo_empresa", login_->empresaLinha());
    Q_LayoutPallet.open();
}

// The pallet label's layout: the item's, else the company's homogeneous one. An inactive
// or unknown layout is refused with its error box.
double TF_ImpressaoEtiquetas::layoutDoPallet() {
    if (!Q_LayoutPallet.active()) abreLayoutPallet();
    // A reversal may print a pallet's label while no order list is open.
    const db::Variant doItem =
        Q_OrdemProducao.active() && !Q_OrdemProducao.isEmpty()
            ? Q_OrdemProducao.fieldByName("id_layout_etiqueta_pallet").value()
            : db::Variant();
    const double layout = !doItem.isNull() ? doItem.toDouble()
                          : Q_LayoutPallet.isEmpty()
                              ? 0
                              : Q_LayoutPallet.fieldByName("layout_pallet_homogeneo").asFloat();
    Q_Arquivos.close();
    Q_Arquivos.setFloat("ID_LAYOUT", layout);
    Q_Arquivos.open();
    if (Q_Arquivos.isEmpty() || Q_Arquivos.fieldByName("ATIVO").asInteger() == 0) {
        erro(traduz("O Layout (") + QString::fromStdString(labels::formataNumero(layout, "0")) +
             traduz(") encontra-se inativo! Por favor, verifique! "));
        throw ui::Abort();
    }
    return layout;
}

// Placement and closing stand or fall together: a pallet is never closed without the
// placement its item asks for.
void TF_ImpressaoEtiquetas::ConcluirPallet(double nId_Pallet) {
    const auto& ordem = Q_OrdemProducao;
    db::Session::defaultSession().connection("Data_Base")->atomically([&] {
        if (ordem.fieldByName("enderecar_automaticamente").asInteger() == 1) {
            const db::Variant endereco = ordem.fieldByName("id_endereco_almoxarifado").value();
            db::Query aloca;
            aloca.setSql(pallets::kAlocaPallet);
            aloca.setFloat("id_pallet", nId_Pallet);
            aloca.setVariant("id_endereco_almoxarifado", endereco);
            aloca.setVariant("id_camara",
                             host::BuscaValor("VESKA_MAT.ENDERECO_ALMOXARIFADO", "ID_CAMARA",
                                              "ID_ENDERECO_ALMOXARIFADO", endereco, ""));
            aloca.exec();
        }
        db::Query fecha;
        fecha.setSql(pallets::kFechaPallet);
        fecha.setFloat("id_pallet", nId_Pallet);
        fecha.exec();
    });
}

void TF_ImpressaoEtiquetas::ImprimeEtiquetaPallet(double id_pallet) {
    labels::TEtiqueta etq;
    etq.idLayoutImpressao = layoutDoPallet();
    etq.imprimeTesteira = true;
    etq.geraLoteEntrada = false;
    etq.validaTesteira = false;
    etq.qtdEtiquetas = 1;
    etq.sqlFixaImpressao.clear();
    etq.portaImpressora = login_->ComboBox1->currentText().trimmed().toStdString();
    etq.BarraProgressao = nullptr;
    etq.BarraStatus = nullptr;
    etq.idLinhaProducao = login_->linha("ID_LINHA_PRODUCAO").toDouble();
    etq.idPallet = id_pallet;
    etq.codigoEmpresa = db::Variant(login_->empresaLinha());
    etq.numeroCaixa = "ISENTO";
    etiquetaPallet = labels::TGeraEtiquetaTesteira::CriarEtq(etq, false);
}

// A full pallet: its layout is checked first, so that no pallet is closed without its
// label; then it closes, its label prints and the next pallet opens.
void TF_ImpressaoEtiquetas::encerraPallet(double idPallet) {
    layoutDoPallet();
    ConcluirPallet(idPallet);
    ++palletsEncerrados;
    ImprimeEtiquetaPallet(idPallet);
    habilitarPallet(1);
}

// Before a box: the open pallet of a palletised item closes when it is full, and only when
// boxes fill it.
void TF_ImpressaoEtiquetas::encerraPalletCheio() {
    if (!imprimePallet() || !Q_BuscaPallet.active() || Q_BuscaPallet.isEmpty()) return;
    if (Q_BuscaPallet.fieldByName("saldo").asFloat() <= 0 &&
        Q_BuscaPallet.fieldByName("quantidade_produzida").asFloat() > 0)
        encerraPallet(Q_BuscaPallet.fieldByName("id_pallet").asFloat());
}

void TF_ImpressaoEtiquetas::b_palletClick() {
    if (!Q_BuscaPallet.active() || Q_BuscaPallet.isEmpty() ||
        Q_BuscaPallet.fieldByName("quantidade_produzida").asFloat() <= 0) {
        host::ExibeMensagemPadrao(traduz("Atenção! Não é possível encerrar um pallet que ainda não "
                                         "começou a ser produzido!"),
                                  15, false);
        throw ui::Abort();
    }
    if (!pergunta(traduz("Deseja encerrar o Pallet: ") + lb_Pallet->text() +
                  traduz(" e emitir a etiqueta do mesmo?")))
        return;
    encerraPallet(estado.nId_Pallet);
}

void TF_ImpressaoEtiquetas::b_reabrirpalletClick() {
    const QString anterior =
        QString::fromStdString(labels::formataNumero(estado.nId_PalletAnterior, "0"));
    if (!pergunta(traduz("Deseja reabrir o Pallet: ") + anterior + " ?")) return;
    reabrePalletAnterior(estado.nId_Pallet, estado.nId_PalletAnterior);
    lb_Pallet->setText(anterior);
    estado.nId_Pallet = estado.nId_PalletAnterior;
    Q_BuscaPallet.close();
    Q_BuscaPallet.open();
}

}  // namespace veska::station
