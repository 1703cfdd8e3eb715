// The pieces box and the production-date editor of the station's entry, with the printed
// date's check boxes and their captions.
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "host/session_helpers.h"
#include "host/standard_message.h"
#include "platform/io/serial_port.h"
#include "platform/ui/guard.h"
#include "station/control_events.h"
#include "station/product_entry.h"
#include "station/station_window.h"

namespace veska::station {

// The handlers hold the window by reference, so it must outlive them; the Qt connections use it as
// their context and end with it.
void instalaPecasEDatas(TF_ImpressaoEtiquetas& e) {
    new FocoDoControle(
        e, e.AdrockSpinEdit1, [&e] { e.AdrockSpinEdit1Enter(); }, [&e] { e.AdrockSpinEdit1Exit(); },
        [&e] { e.Edit2->setFocus(); });
    new FocoDoControle(e, e.AdrockDateTimeEdit1, {}, [&e] { e.AdrockDateTimeEdit1Exit(); }, {});
    QObject::connect(e.AdrockSpinEdit1, &QSpinBox::valueChanged, &e,
                     ui::guarded([&e] { e.AdrockSpinEdit1Change(); }));
    QObject::connect(e.AdrockDateTimeEdit1, &QDateTimeEdit::dateTimeChanged, &e,
                     ui::guarded([&e] { e.alteraEntrada(); }));
    QObject::connect(e.Checkbox_Data, &QCheckBox::toggled, &e,
                     ui::guarded([&e] { e.Checkbox_DataClick(); }));
    ligaLegenda(e.lblDataImpressao, e.Checkbox_Data);
    ligaLegenda(e.lblFixar, e.cbDataFixa);
    e.criaRastreabilidade();
}

void TF_ImpressaoEtiquetas::AdrockSpinEdit1Enter() {
    if (!Edit2->text().isEmpty()) return;
    host::ExibeMensagemPadrao("Operação não permitida!\rInforme o produto que será produzido.", 15,
                              false);
    Edit2->setFocus();
}

// A changed count or date waits for a new weight.
void TF_ImpressaoEtiquetas::alteraEntrada() {
    // A reading taken before the change must not count for the new entry. Leaving either field
    // sets pesagemAtiva again when arquivo_balanca is empty.
    estado.pesagem.pesagemAtiva = false;
    if (ComPortBalanca && ComPortBalanca->isOpen()) ComPortBalanca->clear();
}

// The printed date is the operator's only while "Data Impressão" is ticked.
void TF_ImpressaoEtiquetas::Checkbox_DataClick() {
    // Only the enabled state changes; the date in the editor stays as it was.
    const bool marcada = Checkbox_Data->isChecked();
    AdrockDateTimeEdit1->setEnabled(marcada);
    cbDataFixa->setEnabled(marcada);
}

// Compares whole days, so a later hour of the current day is accepted and only a later day is
// refused.
void TF_ImpressaoEtiquetas::AdrockDateTimeEdit1Exit() {
    if (estado.pesagem.arquivo_balanca.empty()) estado.pesagem.pesagemAtiva = true;
    if (ComPortBalanca && ComPortBalanca->isOpen()) ComPortBalanca->clear();
    const db::TDateTime agora = host::DataHoraServidor();
    // The value counts days from 30 December 1899, with the time as the fraction: 1.5 is noon on
    // the 31st. The cast drops the fraction.
    const QDate hoje = QDate(1899, 12, 30).addDays(static_cast<qint64>(agora.value));
    if (AdrockDateTimeEdit1->date() <= hoje) return;
    // The fraction becomes milliseconds of the day, so 0.5 gives 43200000, which is 12:00.
    const qint64 ms = std::llround((agora.value - std::floor(agora.value)) * 86400000.0);
    // Putting the date back fires dateTimeChanged and so alteraEntrada, which clears pesagemAtiva
    // again; after a refused date, weighing waits until the field is left once more.
    AdrockDateTimeEdit1->setDateTime(
        QDateTime(hoje, QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms))));
    AdrockDateTimeEdit1->setFocus();
    throw std::runtime_error(" Data Não Pode Ser Maior Que A Atual !");
}

}  // namespace veska::station
