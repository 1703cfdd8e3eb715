// Industrial containers and rods: products weighed in a container hanging on rods carry both
// in their tare.
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "forms/query_list.h"
#include "host/session_helpers.h"
#include "platform/ui/guard.h"
#include "station/control_events.h"
#include "station/login_window.h"
#include "station/station_window.h"

namespace veska::station {
namespace {

// ConfiguraRecipiente fixes the tare group at one of these two heights; the 30 pixels between them
// make room for the container row.
constexpr int kAlturaTaras = 144;
constexpr int kAlturaTarasComRecipiente = 174;

// The combo is filled from these rows in this order, and its index is later used as a row position
// in the same query, so the list and the open query must stay in step.
const char* const kRecipientes =
    "SELECT /*PRG# 4902*/ codigo, descricao, peso, id_recipiente_industrial\n"
    "  FROM VESKA_PCP.RECIPIENTE_INDUSTRIAL\n"
    " ORDER BY codigo";

// The container and rods of this product's latest box of the day on an order of the line.
const char* const kUltimoRecipiente =
    "SELECT /*PRG# 4902*/ le.id_recipiente_industrial, le.qtde_vara\n"
    "  FROM VESKA_PCP.LOTE_ENTRADA le\n"
    "  JOIN VESKA_PCP.TABELA_PCP t ON t.id_tabela_pcp = le.id_tabela_pcp\n"
    "  JOIN VESKA_VEN.PRODUTO p ON p.sequencial_produto = le.sequencial_produto\n"
    " WHERE p.codigo_produto = :codigo_produto\n"
    "   AND le.data_producao = TRUNC(SYSDATE)\n"
    "   AND t.id_linha_producao = :id_linha_producao\n"
    " ORDER BY le.id_lote_entrada DESC";

}  // namespace

// Builds the container row once, hidden, and registers the steps that the rest of the station
// calls through passos. ConfiguraRecipiente shows the row when a product needs it.
void TF_ImpressaoEtiquetas::criaRecipiente() {
    pnlRecipiente = new QFrame(gbTaras);
    pnlRecipiente->setObjectName("pnlRecipiente");
    auto* linha = new QHBoxLayout(pnlRecipiente);
    cmbRecipienteIndustrial = new QComboBox(pnlRecipiente);
    cmbRecipienteIndustrial->setObjectName("cmbRecipienteIndustrial");
    edtVaras = new QSpinBox(pnlRecipiente);
    edtVaras->setObjectName("edtVaras");
    edtVaras->setRange(0, 9999);
    lblPesoRecipiente = new QLabel("0.000", pnlRecipiente);
    lblTaraVaras = new QLabel("0.000", pnlRecipiente);
    for (QWidget* w : std::initializer_list<QWidget*>{cmbRecipienteIndustrial, lblPesoRecipiente,
                                                      edtVaras, lblTaraVaras})
        linha->addWidget(w);
    gbTaras->layout()->addWidget(pnlRecipiente);
    pnlRecipiente->hide();
    // The activated signal comes from a choice by the operator, not from setCurrentIndex. A
    // selection made in code therefore has to be followed by its own call to
    // CalculaTaraRecipiente.
    connect(cmbRecipienteIndustrial, &QComboBox::activated, this,
            ui::guarded([this] { CalculaTaraRecipiente(); }));
    const auto recalcula = [this] { CalculaTaraRecipiente(); };
    // Entering and leaving the rods box both recalculate the tare. Enter moves to the container
    // combo when it can take the focus, and that move is itself a leave that recalculates;
    // otherwise Enter recalculates directly. The filter belongs to the window, so nothing here
    // deletes it.
    new FocoDoControle(*this, edtVaras, recalcula, recalcula, [this] {
        if (cmbRecipienteIndustrial->isEnabled() && cmbRecipienteIndustrial->isVisible())
            cmbRecipienteIndustrial->setFocus();
        else
            CalculaTaraRecipiente();
    });
    passos.tara = [](TF_ImpressaoEtiquetas& w) { w.cmbRecipienteIndustrial->setFocus(); };
    // The order matters: the first step opens the container query and fills the combo, the second
    // looks for the last container among those rows, and the third reads the selected row's
    // weight.
    passos.recipiente = [](TF_ImpressaoEtiquetas& w) {
        w.ConfiguraRecipiente(w.Edit2->text().trimmed().toStdString());
        w.BuscaUltimoRecipiente();
        w.CalculaTaraRecipiente();
    };
}

// Reads from the product whether it uses a container. If not, the rod tare becomes 0 and the
// method returns with the previous list still loaded; the hidden panel keeps that list out of the
// calculation.
void TF_ImpressaoEtiquetas::ConfiguraRecipiente(const std::string& codigoProduto) {
    const auto coluna = [&codigoProduto](const char* nome) {
        return host::BuscaValor("VESKA_VEN.PRODUTO", nome, "CODIGO_PRODUTO",
                                db::Variant(codigoProduto), "");
    };
    const bool usa = coluna("UTILIZA_RECIPIENTE_INDUSTRIAL").toInt() == 1;
    pnlRecipiente->setVisible(usa);
    gbTaras->setFixedHeight(usa ? kAlturaTarasComRecipiente : kAlturaTaras);
    B_Tara->setEnabled(usa);
    estado.vtaraVara = usa ? coluna("TARA_VARA").toDouble() : 0.0;
    if (!usa) return;
    Q_RecipienteIndustrial.close();
    Q_RecipienteIndustrial.setSql(kRecipientes);
    Q_RecipienteIndustrial.open();
    forms::preencheLista(*cmbRecipienteIndustrial, Q_RecipienteIndustrial, "CODIGO", "DESCRICAO");
}

// Proposes the container and rods of the newest matching box: the query sorts by descending id and
// only its first row is read. isHidden looks at the panel's own flag, so the search also runs
// while a parent widget is not yet shown.
void TF_ImpressaoEtiquetas::BuscaUltimoRecipiente() {
    if (pnlRecipiente->isHidden()) return;
    db::Query q;
    q.setSql(kUltimoRecipiente);
    q.setString("codigo_produto", Edit2->text().trimmed().toStdString());
    q.setVariant("id_linha_producao", login_->linha("ID_LINHA_PRODUCAO"));
    q.open();
    // Row 0 is proposed when there is no earlier box, its container is null, or its id is no
    // longer listed. With listed ids 7, 9 and 12 and a last box in 9, the loop leaves index 1.
    int indice = 0;
    if (!q.isEmpty() && !q.field(0).isNull()) {
        edtVaras->setValue(static_cast<int>(q.field(1).asInteger()));
        const double id = q.field(0).asFloat();
        int i = 0;
        for (Q_RecipienteIndustrial.first(); !Q_RecipienteIndustrial.eof();
             Q_RecipienteIndustrial.next(), ++i)
            if (Q_RecipienteIndustrial.fieldByName("ID_RECIPIENTE_INDUSTRIAL").asFloat() == id)
                indice = i;
    }
    // An empty list selects -1, which CalculaTaraRecipiente treats as no container.
    cmbRecipienteIndustrial->setCurrentIndex(cmbRecipienteIndustrial->count() ? indice : -1);
}

// Adds rods and container into the total tare. With 12 rods at 0.350 and a container of 2.500, the
// rods give 4.200 and the total is 6.700. Without a visible panel, an open list with rows and a
// selection, the parts and the total are 0 and the rods box is reset.
void TF_ImpressaoEtiquetas::CalculaTaraRecipiente() {
    const bool aberto = Q_RecipienteIndustrial.active() && !Q_RecipienteIndustrial.isEmpty() &&
                        pnlRecipiente->isVisible() && cmbRecipienteIndustrial->currentIndex() >= 0;
    double peso = 0;
    if (aberto) {
        forms::posiciona(Q_RecipienteIndustrial, cmbRecipienteIndustrial->currentIndex());
        peso = Q_RecipienteIndustrial.fieldByName("PESO").asFloat();
        estado.vTaraTotalVara = edtVaras->value() * estado.vtaraVara;
    } else {
        estado.vTaraTotalVara = 0;
        edtVaras->setValue(0);
    }
    estado.vTaraTotalRecipiente = estado.vTaraTotalVara + peso;
    lblPesoRecipiente->setText(QString::number(peso, 'f', 3));
    lblTaraVaras->setText(QString::number(estado.vTaraTotalVara, 'f', 3));
    // Called after both totals are stored, and also when they are 0, so that a container from the
    // previous product does not linger in the tare.
    Atualiza_Tara();
}

}  // namespace veska::station
