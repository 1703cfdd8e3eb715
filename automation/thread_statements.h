#pragma once

// The reading thread's own statements of the box cycle; the order, details, tare and layout
// statements it shares with the station are in labels/order_statements.h.
namespace veska::automation::sql {

extern const char* const kCaixaUtilizada;   // the used-box check
extern const char* const kPreEtiqueta;      // the pre-label and its line's company
extern const char* const kPreEtiquetaAlfa;  // the same by the alphanumeric id
extern const char* const kLinhaProducao;    // Q_LinhaProducao
extern const char* const kHoraInicioDia;    // the company's day start
extern const char* const kSituacaoItem;     // the order item's state
extern const char* const
    kUtilizaControlePecaOrdem;  // piece control of the sales order's destination
extern const char* const kUtilizaControlePecaInterno;  // piece control of the domestic destination
extern const char* const kInsereLoteEntrada;           // Q_InsereLoteEntrada
extern const char* const kInsereProducaoAutomatica;    // Q_InsereProducao_Automatica
extern const char* const kApagaProducaoAutomatica;     // a success record whose label failed
extern const char* const kReabreItem;                  // an item closed by a box whose label failed

}  // namespace veska::automation::sql
