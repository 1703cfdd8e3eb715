// A label's unit of work: its box number, validation writes, production entry and the entry's
// companions are committed together before the print, or none of them is.
#include <exception>

#include "labels/label_engine.h"
#include "platform/db/session.h"

namespace veska::labels {

namespace {

// Rolls the unit back when the label did not pass; not an error of the job.
struct EtiquetaRecusada {};

}  // namespace

void TGeraEtiquetaTesteira::gravaEtiqueta(bool numera) {
    auto& etq = etiqueta;
    if (!etq.validaTesteira && !etq.geraLoteEntrada && etq.atualizaLoteAbate != 1 &&
        !etq.atualizaPrateleira) {
        if (numera) numeraCaixa();
        return;
    }
    // The unit holds the connection's lock: a message shown now would keep the operator's
    // window thread, which may be waiting for that lock, from ever showing it.
    mensagensRetidas_.emplace();
    try {
        // The box number is drawn in the unit too, so a label commits once; a refused
        // label's number was never printed, and drawing it again is harmless.
        db::Session::defaultSession().connection(dataBaseNameThread)->atomically([&] {
            if (numera) numeraCaixa();
            if (!validouEtq) throw EtiquetaRecusada();
            if (etq.validaTesteira) ValidaEtiqueta();
            if (validouEtq && etq.geraLoteEntrada) {
                etq.producao = 1;
                InsereLoteEntrada();
            }
            if (etq.atualizaLoteAbate == 1) VinculaLotesAbate();
            if (validouEtq && etq.atualizaPrateleira) AtualizaPrateleira();
            if (!validouEtq) throw EtiquetaRecusada();
        });
    } catch (const EtiquetaRecusada&) {
        etq.idLoteEntradaGerado = db::Variant();  // rolled back with the rest
        etiquetasInternasVinculadas = false;
    } catch (...) {
        entregaMensagensRetidas();
        throw;
    }
    entregaMensagensRetidas();
}

void TGeraEtiquetaTesteira::entregaMensagensRetidas() {
    const std::vector<MensagemEtiqueta> retidas = std::move(*mensagensRetidas_);
    mensagensRetidas_.reset();
    for (const MensagemEtiqueta& mensagem : retidas) saidaMensagens_->mostra(mensagem);
}

}  // namespace veska::labels
