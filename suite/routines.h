#pragma once

#include "platform/db/connection.h"

namespace veska::suite {

// The suite's stored routines and package variables, registered on one connection of a
// suite database. Each gives the effect the library relies on and nothing more.

// VESKA.PKG_VESKA (company of the session, grid rights) and VESKA.SET_NLS_PARAMETERS.
void registerVeskaPackage(db::Connection& connection);
// VESKA.PKG_ERRO.MENSAGEM_ERRO.
void registerErrorPackage(db::Connection& connection);
// VESKA_FIS.PKG_INCONSISTENCIA_CONTABIL.
void registerAccountingPackage(db::Connection& connection);
// VESKA_VEN.PKG_LAYOUT_EXP, VESKA_PCP.PKG_PARAMETRO_BALANCA_ITEM and
// VESKA_VEN.PESO_BRUTO_PRODUTO.
void registerProductionPackages(db::Connection& connection);
// VESKA_PCP.PKG_HISTORICO_HORAS_TABELA_PCP and the other production order routines.
void registerProductionOrderPackages(db::Connection& connection);
// VESKA_PCP.PKG_LOTE_ENTRADA (with the delete rule of production entries) and
// VESKA_PCP.PKG_CONTA_CORRENTE_LOTE.
void registerProductionEntryPackages(db::Connection& connection);
// VESKA_PCP.SEQUENCE_ALPHANUMERICO (alphanumeric pre-label ids).
void registerPrelabelPackages(db::Connection& connection);
// VESKA_PCP.PKG_PALLET (the warehouse placement of a closed pallet).
void registerPalletPackages(db::Connection& connection);
// VESKA_PCP.PKG_LOTE_ENTRADA's reversal of a production entry and of its process records.
void registerReversalPackages(db::Connection& connection);

}  // namespace veska::suite
