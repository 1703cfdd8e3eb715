/*
 * Lets the user type pairs of NUMERO and GERAR into a grid and prints one lot per complete pair,
 * showing the outcome of each in SITUACAO. The rows live only in the open query: its select
 * returns none, novaLinha appends them, and opening or closing the window discards them. The grid
 * keeps a blank row at the end, and completing it adds the next. imprimeEtiquetas builds the lots
 * with the layout and port of the main window, and the series reports back by row number.
 */
#include "pre_etiqueta_quantidade.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTableView>

#include "platform/ui/dialog_service.h"
#include "platform/ui/guard.h"
#include "prelabels/grid_columns.h"
#include "prelabels/layout_check.h"
#include "prelabels/pre_etiqueta.h"
#include "prelabels/prelabel_statements.h"
#include "prelabels/print_run.h"

namespace veska::prelabels {
namespace {

constexpr const char* kNaoEnviado = "Não enviado";

// Tests the text and not a number: " 5 " counts as filled in, while blank text and " 0 " do not.
// Zero is what novaLinha writes, so an untouched row counts as empty.
bool preenchido(const QString& valor) {
    const QString t = valor.trimmed();
    return !t.isEmpty() && t != "0";
}

}  // namespace

// The list has the shape of the IN-list table and never reads its rows.
TF_PreEtiquetaQuantidade::TF_PreEtiquetaQuantidade(TF_PreEtiqueta& principal)
    : TF_EntryGrid5(&principal),
      principal_(principal),
      colunas_(new ColunasGrade(
          DS_MainTable,
          {{"NUMERO", QT_TRANSLATE_NOOP("veska", "Número Peças"), FormatoColuna::Inteiro, true},
           {"GERAR", QT_TRANSLATE_NOOP("veska", "Gerar"), FormatoColuna::Inteiro, true},
           {"SITUACAO", QT_TRANSLATE_NOOP("veska", "Status")}},
          this)) {
    setObjectName("F_PreEtiquetaQuantidade");
    setCaption(QT_TRANSLATE_NOOP("veska", "Pré Etiqueta Quantidade"));
    forms::setSourceText(*B_Print, QT_TRANSLATE_NOOP("veska", "&Imprimir"));
    Grid->setModel(colunas_);
    DS_MainTable.setEditable(true);
    // The condition is false for every row, so the query supplies the columns and no data.
    MainTable.setSql(
        "SELECT numero, chave, 0 gerar, caracter situacao FROM veska.clausula_in WHERE 1 = 0");
    Q_Layout.setSql(sqlLayout());
    connect(B_Print, &QPushButton::clicked, this, ui::guarded([this] { B_PrintClick(); }));
    // A typed row that is complete makes room for the next one.
    connect(&DS_MainTable, &QAbstractItemModel::dataChanged, this, ui::guarded([this] {
        // The check looks at the last row whichever row was edited. Correcting an earlier row
        // therefore adds nothing while the blank row at the end is still incomplete.
        MainTable.last();
        if (preenchido(QString::fromStdString(MainTable.fieldByName("NUMERO").asString())) &&
            preenchido(QString::fromStdString(MainTable.fieldByName("GERAR").asString())))
            novaLinha();
    }));
}

void TF_PreEtiquetaQuantidade::FormShow() {
    TF_EntryGrid5::FormShow();
    for (QPushButton* b : {B_Novo, B_Altera, B_Exclui, B_Filtro, B_Localiza}) b->hide();
    Filtro1->setEnabled(false);
    // The query must be open and empty before novaLinha can append the first row.
    limparClausula();
    novaLinha();
    B_Print->setEnabled(true);
}

void TF_PreEtiquetaQuantidade::done(int result) {
    TF_EntryGrid5::done(result);
    limparClausula();
}

void TF_PreEtiquetaQuantidade::limparClausula() {
    MainTable.close();
    MainTable.open();
    DS_MainTable.reload();
    colunas_->aplica(*Grid);
}

void TF_PreEtiquetaQuantidade::novaLinha() {
    MainTable.append();
    MainTable.setFieldValue("SITUACAO", std::string(kNaoEnviado));
    // Zeros make preenchido false for the new row, so adding it cannot set off the adding of
    // another.
    MainTable.setFieldValue("NUMERO", 0);
    MainTable.setFieldValue("CHAVE", 0);
    MainTable.setFieldValue("GERAR", 0);
    MainTable.post();
    DS_MainTable.reload();
}

// Fills the blank last row from code and appends the next one, as typing in the grid would. If
// either value is blank or "0" it returns false and changes nothing.
bool TF_PreEtiquetaQuantidade::gravaLinha(const QString& numero, const QString& gerar) {
    if (!preenchido(numero) || !preenchido(gerar)) return false;
    MainTable.last();
    MainTable.edit();
    MainTable.setFieldValue("NUMERO", numero.trimmed().toStdString());
    MainTable.setFieldValue("GERAR", gerar.trimmed().toStdString());
    MainTable.post();
    novaLinha();
    return true;
}

void TF_PreEtiquetaQuantidade::situacao(int linha, const char* texto) {
    // A run may report after the window was closed. By then limparClausula has left 0 rows, so a
    // report for row 0 is dropped here instead of writing to a missing record.
    if (!MainTable.active() || linha >= MainTable.recordCount()) return;
    DS_MainTable.moveTo(linha);
    MainTable.edit();
    MainTable.setFieldValue("SITUACAO", std::string(texto));
    MainTable.post();
    DS_MainTable.reload();
}

void TF_PreEtiquetaQuantidade::B_PrintClick() {
    imprimeEtiquetas();
}

// Rows still at 0 pieces or 0 labels were never posted and print nothing.
void TF_PreEtiquetaQuantidade::imprimeEtiquetas() {
    dropFocus();
    if (!confirmaEnvioImpressora()) return;
    std::vector<LoteImpressao> lotes;
    for (int linha = 0; linha < MainTable.recordCount(); ++linha) {
        DS_MainTable.moveTo(linha);
        const std::string numero = MainTable.fieldByName("NUMERO").asString();
        const std::string gerar = MainTable.fieldByName("GERAR").asString();
        if (!preenchido(QString::fromStdString(numero)) ||
            !preenchido(QString::fromStdString(gerar)))
            continue;
        if (!layoutAtivo(
                Q_Layout,
                principal_.Q_Empresa.fieldByName("ID_LAYOUT_PRE_ETQ_QUANTIDADE").value())) {
            // A refused layout marks this row and the loop goes on, so every complete row ends up
            // with a visible status.
            situacao(linha, "Falha no envio");
            continue;
        }
        LoteImpressao lote;
        // The position in the grid, not in the list of lots, since skipped rows make the two
        // differ.
        lote.linha = linha;
        // Each row is one lot of quantity 1, and the typed values travel in the request: NUMERO 12
        // with GERAR 5 gives numeroCaixa "12" and qtdPC 5. preEtiqueta is left unset here.
        lote.quantidade = 1;
        lote.pedido = pedidoPreEtiqueta(Q_Layout, principal_.porta());
        lote.pedido.qtdPC = static_cast<std::int32_t>(MainTable.fieldByName("GERAR").asInteger());
        lote.pedido.numeroCaixa = numero;
        lotes.push_back(std::move(lote));
    }
    if (lotes.empty()) {
        impressaoTerminada();
        return;
    }
    // Disabled before the series starts, so a second click cannot send the same rows again;
    // impressaoTerminada enables it once more.
    B_Print->setEnabled(false);
    ImpressaoEmSerie::inicia(std::move(lotes), this,
                             {[this](int linha, int, bool impressa) {
                                  situacao(linha, impressa ? "Enviado" : "Falha no envio");
                              },
                              [this](int) { impressaoTerminada(); }});
}

// Reached from the end of a series and also directly when there was nothing to print, so the
// message appears in both cases.
void TF_PreEtiquetaQuantidade::impressaoTerminada() {
    B_Print->setEnabled(true);
    ui::dialogs().messageBox(ui::MessageKind::Information,
                             QCoreApplication::translate("veska", "Informação"),
                             "Impressão finalizada", ui::Ok);
}

}  // namespace veska::prelabels
