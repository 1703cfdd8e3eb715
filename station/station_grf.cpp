// The station's tools beside the weighing cycle: the GRF packages of the order's layouts
// and the production balance window.
#include <QLineEdit>
#include <QPushButton>

#include "host/session_helpers.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/guard.h"
#include "station/balance_window.h"
#include "station/grf_window.h"
#include "station/station_window.h"

namespace veska::station {
namespace {

// Gives one row per item of the orders listed under key 88. An item without its own main layout
// takes the material's. The inner joins drop items that have no product, material or company
// parameters.
const char* const kGrfDaOrdem =
    "SELECT I.ID_ITEM_TABELA_PCP, I.ID_TABELA_PCP,\n"
    "       NVL(I.ID_LAYOUT_EXP, M.ID_LAYOUT_EXP) ID_LAYOUT_EXP,\n"
    "       I.ID_LAYOUT_EXP_SECUNDARIO, I.ID_LAYOUT_EXP_REPROCESSO, I.ID_LAYOUT_ETIQUETA_PALLET,\n"
    "       PM.LAYOUT_PALLET_HOMOGENEO, I.SEQUENCIAL_PRODUTO, I.CODIGO_EMPRESA\n"
    "  FROM VESKA_PCP.LINHA_PRODUCAO LP\n"
    "  JOIN VESKA_PCP.TABELA_PCP T ON T.ID_LINHA_PRODUCAO = LP.ID_LINHA_PRODUCAO\n"
    "  JOIN VESKA_PCP.ITEM_TABELA_PCP I ON I.ID_TABELA_PCP = T.ID_TABELA_PCP\n"
    "  JOIN VESKA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    "  JOIN VESKA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL\n"
    "  JOIN VESKA_PCP.PARAMETROS PM ON PM.CODIGO_EMPRESA = LP.CODIGO_EMPRESA\n"
    " WHERE I.ID_TABELA_PCP IN (SELECT C.NUMERO FROM VESKA.CLAUSULA_IN C WHERE C.CHAVE = 88)";

// Must stay equal to the 88 written inside kGrfDaOrdem, or the query would look for the order
// under another key.
constexpr int kChaveOrdem = 88;
constexpr int kChaveLayouts = 99;

}  // namespace

// Has to run before the balance button can be used, because B_SaldoProducaoClick uses
// F_SaldoProducao without a null check.
void TF_ImpressaoEtiquetas::criaGrfESaldo() {
    F_SaldoProducao = new TF_ImpressaoEtiquetaSaldoProducao(Q_DetalhesProduto, this);
    connect(btnCarregarGRF, &QPushButton::clicked, this,
            ui::guarded([this] { btnCarregarGRFClick(); }));
    passos.saldoProducao = [](TF_ImpressaoEtiquetas& s) { s.B_SaldoProducaoClick(); };
}

void TF_ImpressaoEtiquetas::AbreGRF() {
    // Clearing comes before inserting so that the query sees the present order alone and not the
    // items of an earlier one too.
    host::LimpaClausulaIn(kChaveOrdem);
    host::InsereClausulaIn(kChaveOrdem, db::Variant(ordemAtual()));
    Q_GRF.close();
    Q_GRF.setSql(kGrfDaOrdem);
    Q_GRF.open();
    // Once shown, the button stays until the next line change.
    if (!Q_GRF.isEmpty()) btnCarregarGRF->show();
}

void TF_ImpressaoEtiquetas::btnCarregarGRFClick() {
    TF_ImpressaoEtiquetaInternaGRF grf;
    host::LimpaClausulaIn(kChaveLayouts);
    // Each row adds five entries and repeats are not filtered: 3 items give 15 inserts, even if
    // they share layouts.
    for (Q_GRF.first(); !Q_GRF.eof(); Q_GRF.next())
        for (const char* coluna :
             {"ID_LAYOUT_EXP", "ID_LAYOUT_EXP_SECUNDARIO", "ID_LAYOUT_EXP_REPROCESSO",
              "ID_LAYOUT_ETIQUETA_PALLET", "LAYOUT_PALLET_HOMOGENEO"}) {
            const db::Field campo = Q_GRF.fieldByName(coluna);
            // A missing layout goes in as 0, so each row still contributes an entry for each of
            // the five columns.
            host::InsereClausulaIn(kChaveLayouts,
                                   campo.isNull() ? db::Variant(std::int64_t{0}) : campo.value());
        }
    ui::dialogs().execModal(grf);
}

void TF_ImpressaoEtiquetas::B_SaldoProducaoClick() {
    // The balance window works on the product details query, so nothing opens until a product is
    // typed and that query is open.
    if (Edit2->text().isEmpty() || !Q_DetalhesProduto.active()) return;
    // A window already showing stays as it is.
    if (!F_SaldoProducao->isVisible()) F_SaldoProducao->show();
}

}  // namespace veska::station
