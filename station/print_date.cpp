// The printed date of the box: piece traceability, whether the operator may change the date,
// and the date a portioned code or the slaughter date fixes; and the pre-label key.
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "host/session_helpers.h"
#include "station/login_window.h"
#include "station/station_window.h"

namespace veska::station {
namespace {

QDate dia(db::TDateTime data) {
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(data.value));
}

}  // namespace

void TF_ImpressaoEtiquetas::ConfiguraDataImpressao() {
    gbRastreabilidadePc->setVisible(estado.utilizaControlePC);
    if (estado.utilizaControlePC) {
        try {
            AbreRastreabilidade(detalhe("id_item_tabela_pcp"),
                                Edit2->text().trimmed().toStdString());
        } catch (const std::exception&) {
            // Traceability is shown when it can be read; the box goes on without it.
        }
    }
    estado.permite_alterar_data_impressa =
        Q_Usuario.active() && !Q_Usuario.isEmpty() &&
        Q_Usuario.fieldByName("PERMITE_ALTERAR_DATA_IMPRESSA").asInteger() == 1;
    const bool bloqueada =
        login_->v_origem != "T" && login_->linha("PERMITE_ALT_DT_IMPRES_SD_PRD").toInt() == 0;
    const bool altera = !bloqueada && detalhe("data_etiqueta").isNull() &&
                        estado.permite_alterar_data_impressa && !estado.DataProducaoDataAbate &&
                        !estado.leituraEtiquetaPorcionado;
    Checkbox_Data->setEnabled(altera);
    if (Checkbox_Data->isChecked() != altera) {
        // Its click: the date and "Fixar" may be changed while it is ticked.
        Checkbox_Data->setChecked(altera);
        AdrockDateTimeEdit1->setEnabled(altera);
        cbDataFixa->setEnabled(altera);
    }
    if (estado.leituraEtiquetaPorcionado) {
        AdrockDateTimeEdit1->setDate(dia(estado.etiquetaPorcionado.dataProducao));
        AdrockDateTimeEdit1->setEnabled(false);
        cbDataFixa->setChecked(true);
    } else if (estado.DataProducaoDataAbate) {
        const db::Variant abate = detalhe("data_abate");
        AdrockDateTimeEdit1->setDate(
            dia(abate.isNull() ? host::DataHoraServidor() : abate.toDateTime()));
    }
}

void TF_ImpressaoEtiquetas::AjustaLeituraPreEtiqueta() {
    if (btnLerPreEtiqueta->isVisibleTo(this))
        btnLerPreEtiqueta->setEnabled(estado.pesagem.pesagemAtiva);
    if (estado.vUtilizaPrePesagem) AdrockSpinEdit1->setReadOnly(true);
}

}  // namespace veska::station
