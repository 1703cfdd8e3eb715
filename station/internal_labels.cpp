// The internal labels of a box: the buffer the label request hands to the engine, and the
// check window that fills it.
#include <QLineEdit>
#include <QSpinBox>

#include "platform/ui/dialog_service.h"
#include "station/label_check_statements.h"
#include "station/label_check_window.h"
#include "station/label_readings.h"
#include "station/station_window.h"

namespace veska::station {
namespace {

// Rows appended to the buffer stay in memory: its updates touch nothing.
const db::UpdateSql kNadaGrava{"select 1 from dual", "select 1 from dual", "select 1 from dual"};

// Adds the label without any check; the tests on length, duplicates, product and order are made
// only for codes that go through the window's confere.
void acrescenta(db::Query& etq, const TEtiquetaInterna& e) {
    etq.append();
    etq.setFieldValue("CODBAR_ETIQUETA", db::Variant(e.CODIGO_BARRA));
    etq.setFieldValue("CODIGO_PRODUTO", db::Variant(e.CODIGO_PRODUTO));
    etq.setFieldValue("ID", db::Variant(e.ID));
    etq.post();
}

std::vector<TEtiquetaInterna> lidas(db::Query& etq) {
    std::vector<TEtiquetaInterna> etiquetas;
    for (etq.first(); !etq.eof(); etq.next())
        etiquetas.push_back({etq.fieldByName("ID").asFloat(),
                             etq.fieldByName("CODIGO_PRODUTO").asFloat(),
                             etq.fieldByName("CODBAR_ETIQUETA").asString()});
    return etiquetas;
}

}  // namespace

void instalaLeiturasEtiquetas(TF_ImpressaoEtiquetas& e) {
    // The SQL and the update statements go in before abreEtiquetasLidas, which opens the query
    // with them.
    e.qEtq.setSql(leituras::kBufferEtiquetas);
    e.qEtq.setUpdateSql(kNadaGrava);
    e.abreEtiquetasLidas();
    e.passos.etiquetaInterna = [](TF_ImpressaoEtiquetas& s) { s.VerificaEtiquetaInterna(); };
    e.passos.lerPreEtiqueta = [](TF_ImpressaoEtiquetas& s) { s.btnLerPreEtiquetaClick(); };
    instalaEtiquetaOrdem(e);
}

// Reopening is how the labels read are dropped: the appended rows go with the close and the select
// returns none.
void TF_ImpressaoEtiquetas::abreEtiquetasLidas() {
    qEtq.close();
    qEtq.open();
}

// The result tells whether the product requires internal labels, not whether they were confirmed:
// after a cancel it is still true, with estado.etiquetaInterna empty.
bool TF_ImpressaoEtiquetas::VerificaEtiquetaInterna() {
    const bool exige = detalhe("EXIGE_ETIQUETA_INTERNA").toInt() == 1;
    estado.vProdutoExigeLeituraEtiqueta = exige;
    if (!exige) return false;
    abreEtiquetasLidas();
    TF_ImpressaoEtiquetaConferencia janela(*this);
    const bool temOrdem = Q_OrdemProducao.active() && !Q_OrdemProducao.isEmpty();
    // Must be set before any code is checked, because confere refuses a label whose item differs
    // from it; without an order it is 0.
    janela.vIdItemTabelaPCP =
        temOrdem ? Q_OrdemProducao.fieldByName("id_item_tabela_pcp").asFloat() : 0;
    std::exception_ptr falha;
    try {
        // Labels already held go back into the buffer emptied above, so new readings add to them.
        for (const TEtiquetaInterna& etiqueta : estado.etiquetaInterna) acrescenta(qEtq, etiqueta);
        // A code read beforehand takes the same checks as a typed one; the window is not shown
        // yet, so the exit handler is called directly.
        if (estado.codigoProtudoEtiquetaInterna.size() == 22) {
            janela.edtCodBarManual->setText(
                QString::fromStdString(estado.codigoProtudoEtiquetaInterna));
            janela.edtCodBarManualExit();
        }
        estado.pesagem.pesagemAtiva = false;
        // The station's reader stays closed until production starts again or the line changes.
        if (estado.parametroPeriferico.TipoLeitor == "S") fechaLeitorEstacao();
        ui::dialogs().execModal(janela);
    } catch (...) {
        // Held back so that the state below is settled first, then rethrown at the end.
        falha = std::current_exception();
    }
    if (janela.vConfirmado) {
        // The quantity becomes the number of labels, 3 for three rows, and is locked so that it
        // cannot drift from them.
        AdrockSpinEdit1->setValue(qEtq.recordCount());
        AdrockSpinEdit1Exit();
        AdrockSpinEdit1->setReadOnly(true);
        AdrockSpinEdit1->setStyleSheet("background: #c0c0c0; color: #808080;");
        estado.etiquetaInterna = lidas(qEtq);
    } else {
        // A cancel empties both the state's list and the buffer, which must agree.
        estado.etiquetaInterna.clear();
        abreEtiquetasLidas();
    }
    estado.codigoProtudoEtiquetaInterna.clear();
    if (Edit2->isEnabled() && Edit2->isVisible()) Edit2->setFocus();
    if (falha) std::rethrow_exception(falha);
    return exige;
}

}  // namespace veska::station
