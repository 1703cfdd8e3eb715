/*
 * Shows how much of one order's product is planned, produced and still missing, and refreshes the
 * figures while the window is visible. Showing the window starts the timer and hiding it stops it.
 * Each tick takes the order and product from the station's details query, runs the balance query
 * again and fills the labels from its row. The details query is held by reference, so it must
 * outlive this window.
 */
#include "station/balance_window.h"
#include "station/messages.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "labels/number_picture.h"
#include "platform/ui/guard.h"

namespace veska::station {
namespace {

// The inner select gives one row per order item and the outer one adds them up. Production is
// measured in the item's own unit: 'U' counts the lot entries, 'P' adds their weight, and the
// subquery for the other unit yields 0. An item of 100 'U' with 40 entries gives 40 + 0 produced
// and 60 missing; with 105 entries the missing quantity is -5. The left joins keep an order that
// has no contract or client.
const char* const kSaldoProducao =
    "SELECT /*+ rule*/ x.id_tabela_pcp ID_TABELA_PCP, x.contrato CONTRATO, x.cliente CLIENTE,\n"
    "       SUM(x.quantidade_produzir) QUANTIDADE_PRODUZIR,\n"
    "       SUM(NVL(x.quantidade_produzida_u, 0)) + SUM(NVL(x.quantidade_produzida_p, 0))\n"
    "         QUANTIDADE_PRODUZIDA,\n"
    "       SUM(x.quantidade_produzir) -\n"
    "       (SUM(NVL(x.quantidade_produzida_u, 0)) + SUM(NVL(x.quantidade_produzida_p, 0)))\n"
    "         FALTA_PRODUZIR\n"
    "  FROM (SELECT t.id_tabela_pcp,\n"
    "               c.id_contrato || ' - ' || c.descricao contrato,\n"
    "               cl.codigo_cliente || ' - ' || cl.razao_social cliente,\n"
    "               i.quantidade_produzir,\n"
    "               (SELECT COUNT(*) FROM VESKA_PCP.LOTE_ENTRADA le\n"
    "                 WHERE le.producao = 1\n"
    "                   AND le.sequencial_produto = i.sequencial_produto\n"
    "                   AND le.id_tabela_pcp = i.id_tabela_pcp\n"
    "                   AND le.id_item_tabela_pcp = i.id_item_tabela_pcp\n"
    "                   AND i.tipo_unidade_medida = 'U') quantidade_produzida_u,\n"
    "               (SELECT NVL(SUM(le.peso), 0) FROM VESKA_PCP.LOTE_ENTRADA le\n"
    "                 WHERE le.producao = 1\n"
    "                   AND le.sequencial_produto = i.sequencial_produto\n"
    "                   AND le.id_tabela_pcp = i.id_tabela_pcp\n"
    "                   AND le.id_item_tabela_pcp = i.id_item_tabela_pcp\n"
    "                   AND i.tipo_unidade_medida = 'P') quantidade_produzida_p\n"
    "          FROM VESKA_PCP.ITEM_TABELA_PCP i\n"
    "          JOIN VESKA_PCP.TABELA_PCP t ON t.id_tabela_pcp = i.id_tabela_pcp\n"
    "          LEFT JOIN VESKA_PCP.CONTRATO c ON c.id_contrato = t.id_contrato\n"
    "          LEFT JOIN VESKA_FIN.CLIENTE cl ON cl.codigo_cliente = c.codigo_cliente\n"
    "         WHERE i.id_tabela_pcp = :id_tabela_pcp\n"
    "           AND i.sequencial_produto = :sequencial_produto) x\n"
    " GROUP BY x.id_tabela_pcp, x.contrato, x.cliente";

// In milliseconds, as QTimer::setInterval expects.
constexpr int kIntervaloSaldo = 2000;

QLabel* legenda(QWidget* pai, const char* texto) {
    auto* l = new QLabel(pai);
    forms::setSourceText(*l, texto);
    return l;
}

QLabel* rotulo(QWidget* pai, const char* nome) {
    auto* l = new QLabel(pai);
    l->setObjectName(nome);
    return l;
}

// Hands the new value label back through the reference parameter, so the caller's member is set as
// a side effect. The label belongs to the group box, which deletes it.
QGroupBox* grupo(QWidget* pai, const char* nome, QLabel*& valor, const char* nomeValor) {
    auto* g = new QGroupBox(pai);
    g->setObjectName(nome);
    valor = rotulo(g, nomeValor);
    valor->setAlignment(Qt::AlignCenter);
    QFont f = valor->font();
    f.setPointSize(16);
    f.setBold(true);
    valor->setFont(f);
    (new QVBoxLayout(g))->addWidget(valor);
    return g;
}

}  // namespace

// Builds the widgets and wires the timer without starting it or running a query. Only a reference
// to the details query is kept, and it is first read on a tick.
TF_ImpressaoEtiquetaSaldoProducao::TF_ImpressaoEtiquetaSaldoProducao(
    const db::Query& detalhesProduto, QWidget* parent)
    : TF_Pesquisa5(parent), TimerSaldo(new QTimer(this)), detalhesProduto_(detalhesProduto) {
    setObjectName("TF_ImpressaoEtiquetaSaldoProducao");
    setCaption(QT_TRANSLATE_NOOP("veska", "Saldo Produção"));
    // Only the system menu icon.
    setWindowFlags((windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)) |
                   Qt::WindowSystemMenuHint);
    auto* dados = new QFormLayout;
    lblOrdem = rotulo(Panel_Client, "lblOrdem");
    lblContrato = rotulo(Panel_Client, "lblContrato");
    lblCliente = rotulo(Panel_Client, "lblCliente");
    lblQuantidade = rotulo(Panel_Client, "lblQuantidade");
    dados->addRow(legenda(Panel_Client, QT_TRANSLATE_NOOP("veska", "Ordem de Produção")), lblOrdem);
    dados->addRow(legenda(Panel_Client, QT_TRANSLATE_NOOP("veska", "Contrato")), lblContrato);
    dados->addRow(legenda(Panel_Client, QT_TRANSLATE_NOOP("veska", "Cliente")), lblCliente);
    dados->addRow(legenda(Panel_Client, QT_TRANSLATE_NOOP("veska", "Quantidade Estimada")),
                  lblQuantidade);
    clientLayout()->addLayout(dados);
    auto* grupos = new QHBoxLayout;
    gbProduzida = grupo(Panel_Client, "gbProduzida", lblProduzida, "lblProduzida");
    gbFalta = grupo(Panel_Client, "gbFalta", lblFalta, "lblFalta");
    grupos->addWidget(gbProduzida);
    grupos->addWidget(gbFalta);
    clientLayout()->addLayout(grupos);
    // Has to follow the creation of both group boxes, because it sets their titles through the
    // member pointers.
    textos();
    connect(Sair1, &QAction::triggered, this, &QWidget::close);
    TimerSaldo->setObjectName("TimerSaldo");
    TimerSaldo->setInterval(kIntervaloSaldo);
    // The handler takes no argument, so that a tick invoked by name runs it alike.
    connect(TimerSaldo, &QTimer::timeout, this,
            [this] { ui::guarded([this] { TimerSaldoTimer(); })(); });
}

// A title set here is plain text already translated, so it does not follow a language switch by
// itself; changeEvent calls this again for that.
void TF_ImpressaoEtiquetaSaldoProducao::textos() {
    gbProduzida->setTitle(traduz("Produzida"));
    gbFalta->setTitle(traduz("Falta Produzir"));
}

void TF_ImpressaoEtiquetaSaldoProducao::changeEvent(QEvent* event) {
    TF_Pesquisa5::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) textos();
}

void TF_ImpressaoEtiquetaSaldoProducao::showEvent(QShowEvent* event) {
    TF_Pesquisa5::showEvent(event);
    // The first tick comes a full interval after showing. Until then the labels are empty, or keep
    // the values from the last time the window was shown.
    TimerSaldo->start();
}

void TF_ImpressaoEtiquetaSaldoProducao::hideEvent(QHideEvent* event) {
    // A hidden window would otherwise go on querying the database every two seconds.
    TimerSaldo->stop();
    TF_Pesquisa5::hideEvent(event);
}

void TF_ImpressaoEtiquetaSaldoProducao::TimerSaldoTimer() {
    // The query object is reused, so the previous result is closed before the text and parameters
    // are set again.
    Q_SaldoProducao.close();
    Q_SaldoProducao.setSql(kSaldoProducao);
    // Both ids are read afresh on each tick, which lets the window follow the station to another
    // order or product. A null id equals nothing in SQL, so the result is then empty and the
    // labels are cleared.
    Q_SaldoProducao.setVariant("id_tabela_pcp",
                               detalhesProduto_.fieldByName("ID_TABELA_PCP").value());
    Q_SaldoProducao.setVariant("sequencial_produto",
                               detalhesProduto_.fieldByName("SEQUENCIAL_PRODUTO").value());
    Q_SaldoProducao.open();
    mostraSaldo();
}

void TF_ImpressaoEtiquetaSaldoProducao::mostraSaldo() {
    // An empty result gives an empty text instead of reading a field, so figures of the previous
    // product do not stay on screen.
    const auto texto = [this](const char* coluna) {
        return Q_SaldoProducao.isEmpty()
                   ? QString()
                   : QString::fromStdString(Q_SaldoProducao.fieldByName(coluna).asString());
    };
    // An empty result shows blank, not zero, which keeps "nothing found" apart from a real 0. The
    // picture prints three decimals for counted units as well as for weights.
    const auto quantidade = [this](const char* coluna) {
        return Q_SaldoProducao.isEmpty()
                   ? QString()
                   : QString::fromStdString(labels::formataNumero(
                         Q_SaldoProducao.fieldByName(coluna).asFloat(), "###,###,###,##0.000"));
    };
    // Taking a single row is enough: the query is limited to one order, and the contract and
    // client it groups by come from that order.
    lblOrdem->setText(texto("ID_TABELA_PCP"));
    lblContrato->setText(texto("CONTRATO"));
    lblCliente->setText(texto("CLIENTE"));
    lblQuantidade->setText(quantidade("QUANTIDADE_PRODUZIR"));
    lblProduzida->setText(quantidade("QUANTIDADE_PRODUZIDA"));
    lblFalta->setText(quantidade("FALTA_PRODUZIR"));
}

}  // namespace veska::station
