/*
 * Prepares and confirms the printing of pre-labels. layoutAtivo runs the layout query for an id
 * and leaves it open, so the same query can then supply the fields that pedidoPreEtiqueta reads.
 * Its warning and the print question go through ui::dialogs(), so a scripted or unattended service
 * can answer them.
 */
#include "layout_check.h"

#include <QCoreApplication>

#include "host/session_helpers.h"
#include "platform/db/query.h"
#include "platform/ui/dialog_service.h"

namespace veska::prelabels {

labels::TEtiqueta pedidoPreEtiqueta(const db::Query& layout, const QString& porta) {
    labels::TEtiqueta etq;
    etq.imprimeTesteira = true;
    etq.geraLoteEntrada = false;
    etq.validaTesteira = false;
    etq.atualizaPrateleira = false;
    etq.usaSpoolImpressora = false;
    etq.validaPeso = false;
    etq.validaPcPrdRastreabilidade = false;
    etq.atualizaLoteAbate = 0;
    etq.sqlFixaImpressao.clear();
    etq.portaImpressora = porta.trimmed().toStdString();
    // Read from the query's current row, so `layout` must already be open on the wanted layout.
    etq.idLayoutImpressao = layout.fieldByName("ID_LAYOUT_EXP").asFloat();
    etq.idIdioma = layout.fieldByName("ID_IDIOMA").value();
    etq.codigoEmpresa = host::EmpresaAtual();
    etq.qtdEtiquetas = 1;
    return etq;
}

bool layoutAtivo(db::Query& Q_Layout, const db::Variant& idLayout) {
    // The query may still be open for an earlier id; reopening it runs it with the new one.
    Q_Layout.close();
    Q_Layout.setVariant("id_layout_exp", idLayout);
    Q_Layout.open();
    // Emptiness is tested first, so ATIVO is read just when there is a row. A missing layout gets
    // the same message as an inactive one.
    if (!Q_Layout.isEmpty() && Q_Layout.fieldByName("ATIVO").asInteger() != 0) return true;
    const QString texto = "Layout (" + QString::fromStdString(idLayout.toString()) +
                          ") encontra-se Inativo! Alterar o layout no Produto Origem para "
                          "prosseguir com a copia!";
    ui::dialogs().messageBox(ui::MessageKind::Warning,
                             QCoreApplication::translate("veska", "Aviso"), texto, ui::Ok);
    return false;
}

bool confirmaEnvioImpressora() {
    // Closing the box counts as No, its escape button; an unattended run answers Yes, which it
    // tries before No.
    return ui::dialogs().messageBox(
               ui::MessageKind::Question, QCoreApplication::translate("veska", "Confirmação"),
               "Deseja enviar os dados para impressora?", ui::Yes | ui::No) == ui::Yes;
}

}  // namespace veska::prelabels
