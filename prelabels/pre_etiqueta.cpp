/*
 * Shows the pre-label balance per product for the production line chosen in a combo box, and opens
 * two modal windows that print labels. The current row of Q_Empresa is shared state: both child
 * windows read flags and layout ids from it through a reference to this window, so posicionaLinha
 * runs before either is opened. Showing the window loads the lines, fills in the port and then
 * runs the search, and picking another line runs it again. Neither child window opens while the
 * port is blank.
 */
#include "pre_etiqueta.h"
#include "forms/query_list.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "devices/print_port_file.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/guard.h"
#include "prelabels/grid_columns.h"
#include "prelabels/pre_etiqueta_produto.h"
#include "prelabels/pre_etiqueta_quantidade.h"
#include "prelabels/prelabel_statements.h"

namespace veska::prelabels {

TF_PreEtiqueta::TF_PreEtiqueta(QWidget* parent)
    : TF_EntryGrid5(parent),
      DBLookupComboBox1(new QComboBox(Panel_Client)),
      cbPorta(new QComboBox(Panel_Client)),
      F_PreEtiquetaProduto(nullptr),
      F_PreEtiquetaQuantidade(nullptr),
      colunas_(new ColunasGrade(
          DS_MainTable,
          {{"CODIGO_PRODUTO", QT_TRANSLATE_NOOP("veska", "Produto")},
           {"DESC_PRODUTO", QT_TRANSLATE_NOOP("veska", "Descrição")},
           {"DESC_FAMILIA", QT_TRANSLATE_NOOP("veska", "Família")},
           {"SOBRAS", QT_TRANSLATE_NOOP("veska", "Sobra"), FormatoColuna::Inteiro},
           {"GERADAS_HOJE", QT_TRANSLATE_NOOP("veska", "Geradas Hoje"), FormatoColuna::Inteiro},
           {"TOTAL", QT_TRANSLATE_NOOP("veska", "Total"), FormatoColuna::Inteiro},
           {"CONSUMIDAS", QT_TRANSLATE_NOOP("veska", "Consumidas"), FormatoColuna::Inteiro},
           {"SALDO", QT_TRANSLATE_NOOP("veska", "Saldo"), FormatoColuna::Inteiro}},
          this)) {
    setObjectName("F_PreEtiqueta");
    setCaption(QT_TRANSLATE_NOOP("veska", "Pré Etiqueta"));
    forms::setSourceText(*B_Pesquisa_Principal, QT_TRANSLATE_NOOP("veska", "Etiqueta Produto"));
    forms::setSourceText(*B_Filtro, QT_TRANSLATE_NOOP("veska", "Etiqueta Quantidade"));
    B_Pesquisa_Principal->setFixedWidth(110);
    B_Filtro->setFixedWidth(130);
    B_Pesquisa_Principal->show();
    DBLookupComboBox1->setObjectName("DBLookupComboBox1");
    DBLookupComboBox1->setMinimumWidth(260);
    cbPorta->setObjectName("cbPorta");
    cbPorta->setEditable(true);
    cbPorta->addItems(devices::PortasImpressaoOferecidas());
    // Adding items to an empty combo box selects the first one, so the selection is cleared here.
    // Otherwise portaEscolhida would accept a port nobody picked.
    cbPorta->setCurrentIndex(-1);
    auto* linha = new QHBoxLayout;
    auto* rotuloLinha = new QLabel(Panel_Client);
    auto* rotuloPorta = new QLabel(Panel_Client);
    forms::setSourceText(*rotuloLinha, QT_TRANSLATE_NOOP("veska", "Linha Produção"));
    forms::setSourceText(*rotuloPorta, QT_TRANSLATE_NOOP("veska", "Porta"));
    linha->addWidget(rotuloLinha);
    linha->addWidget(DBLookupComboBox1);
    linha->addSpacing(16);
    linha->addWidget(rotuloPorta);
    linha->addWidget(cbPorta);
    linha->addStretch();
    clientLayout()->insertLayout(0, linha);
    Grid->setModel(colunas_);

    Q_Empresa.setSql(sqlLinhasAutomatizadas());
    MainTable.setSql(sqlSaldoPreEtiquetas());
    MainTable.setFloat("id_linha_producao", 0);

    // The template's locate and filter buttons do this window's own work.
    disconnect(B_Localiza, &QPushButton::clicked, this, nullptr);
    // Both disconnects must come before the connects below: a null slot removes every clicked
    // connection from that button to this window, which would include the new ones.
    disconnect(B_Filtro, &QPushButton::clicked, this, nullptr);
    connect(B_Localiza, &QPushButton::clicked, this, ui::guarded([this] { B_LocalizaClick(); }));
    connect(B_Filtro, &QPushButton::clicked, this, ui::guarded([this] { B_FiltroClick(); }));
    connect(B_Pesquisa_Principal, &QPushButton::clicked, this,
            ui::guarded([this] { B_Pesquisa_PrincipalClick(); }));
    // activated fires on a user's choice and not when code changes the index, so filling the box
    // in abreLinhas does not start a search.
    connect(DBLookupComboBox1, qOverload<int>(&QComboBox::activated), this,
            ui::guarded([this](int) { DBLookupComboBox1CloseUp(); }));

    // Created last because each child keeps a reference to this window and uses its queries and
    // controls.
    F_PreEtiquetaQuantidade = new TF_PreEtiquetaQuantidade(*this);
    F_PreEtiquetaProduto = new TF_PreEtiquetaProduto(*this);
}

// The children are deleted here, while Q_Empresa and the other members they refer to still exist.
// Left to the QObject parent, they would be destroyed after those members. Deleting a child also
// takes it off the parent's list, so it is not deleted twice.
TF_PreEtiqueta::~TF_PreEtiqueta() {
    delete F_PreEtiquetaProduto;
    delete F_PreEtiquetaQuantidade;
}

QString TF_PreEtiqueta::porta() const {
    return cbPorta->currentText().trimmed();
}

void TF_PreEtiqueta::FormShow() {
    TF_EntryGrid5::FormShow();
    for (QPushButton* b : {B_Novo, B_Altera, B_Exclui, B_Print}) b->hide();
    Novo1->setEnabled(false);
    // The lines must be open before the next statement, which reads the quantity flag from the
    // current row.
    abreLinhas();
    B_Filtro->setEnabled(!Q_Empresa.isEmpty() &&
                         Q_Empresa.fieldByName("UTILIZA_PRE_ETQ_QUANTIDADE").asInteger() == 1);
    resize(670, height());
    setWindowState(windowState() | Qt::WindowMaximized);
    if (const auto lida = devices::LePortaImpressao()) cbPorta->setEditText(*lida);
    B_LocalizaClick();
}

void TF_PreEtiqueta::abreLinhas() {
    Q_Empresa.close();
    Q_Empresa.open();
    forms::preencheLista(*DBLookupComboBox1, Q_Empresa, "ID_LINHA_PRODUCAO", "DESCRICAO");
}

void TF_PreEtiqueta::posicionaLinha() {
    // The box index is used as the row number in Q_Empresa, so the box must keep the order in
    // which preencheLista filled it.
    forms::posiciona(Q_Empresa, DBLookupComboBox1->currentIndex());
}

void TF_PreEtiqueta::DBLookupComboBox1CloseUp() {
    posicionaLinha();
    B_Filtro->setEnabled(Q_Empresa.active() && !Q_Empresa.isEmpty() &&
                         Q_Empresa.fieldByName("UTILIZA_PRE_ETQ_QUANTIDADE").asInteger() == 1);
    if (B_Localiza->isEnabled()) B_LocalizaClick();
}

void TF_PreEtiqueta::B_LocalizaClick() {
    TF_EntryGrid5::B_LocalizaClick();
    posicionaLinha();
    MainTable.close();
    // The query is closed before its parameter changes and is then reopened. With no line
    // available the id is 0, the same value the constructor sets.
    MainTable.setVariant("id_linha_producao",
                         Q_Empresa.active() && !Q_Empresa.isEmpty()
                             ? Q_Empresa.fieldByName("ID_LINHA_PRODUCAO").value()
                             : db::Variant(0));
    MainTable.open();
    DS_MainTable.reload();
    colunas_->aplica(*Grid);
    Ativa_Desativa_Botoes();
}

bool TF_PreEtiqueta::portaEscolhida() {
    if (!porta().isEmpty()) return true;
    ui::dialogs().messageBox(ui::MessageKind::Error, QCoreApplication::translate("veska", "Erro"),
                             "A porta de impressão não foi selecionada!", ui::Ok);
    return false;
}

void TF_PreEtiqueta::B_Pesquisa_PrincipalClick() {
    if (!portaEscolhida()) return;
    // The product window reads its mode and layout from this row as well as taking the id, so the
    // row has to be right before execModal.
    posicionaLinha();
    F_PreEtiquetaProduto->setLinhaProducao(
        Q_Empresa.isEmpty() ? 0 : Q_Empresa.fieldByName("ID_LINHA_PRODUCAO").asFloat());
    ui::dialogs().execModal(*F_PreEtiquetaProduto);
}

void TF_PreEtiqueta::B_FiltroClick() {
    if (!portaEscolhida()) return;
    posicionaLinha();
    ui::dialogs().execModal(*F_PreEtiquetaQuantidade);
}

}  // namespace veska::prelabels
