// The tare of the box on the scale and the standard weight that replaces weighing.
#include <QCheckBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "forms/base_window.h"
#include "labels/number_picture.h"
#include "labels/order_statements.h"
#include "platform/io/serial_port.h"
#include "platform/ui/guard.h"
#include "station/login_window.h"
#include "station/messages.h"
#include "station/station_window.h"
#include "station/weighing_queries.h"
#include "station/weights.h"

namespace veska::station {
namespace {

// Takes kilograms and writes three decimals, so 10.35 becomes "10.350". QString::number ignores
// the locale: the decimal mark is a point and no thousands separator appears.
QString kg(double valor) {
    return QString::number(valor, 'f', 3);
}

// The position comes from the widgets already in the grid: each call adds two, and a row holds two
// pairs. The fifth call finds 8 widgets, so i is 4 and the pair goes to row 2, columns 0 and 1.
// Any other widget put in this grid would shift the pairs that follow.
QLabel* valorDaTara(QGroupBox* grupo, QGridLayout* grade, const char* nome, const char* legenda) {
    const int i = grade->count() / 2;
    auto* titulo = new QLabel(grupo);
    forms::setSourceText(*titulo, legenda);
    auto* numero = new QLabel("0.000", grupo);
    numero->setObjectName(nome);
    grade->addWidget(titulo, i / 2, (i % 2) * 2);
    grade->addWidget(numero, i / 2, (i % 2) * 2 + 1);
    return numero;
}

}  // namespace

void TF_ImpressaoEtiquetas::criaTaras() {
    auto* coluna = new QVBoxLayout(gbTaras);
    auto* grade = new QGridLayout;
    coluna->addLayout(grade);
    lblPesoEmbalagem =
        valorDaTara(gbTaras, grade, "lblPesoEmbalagem", QT_TRANSLATE_NOOP("veska", "Embalagem"));
    lblPesoEmbalagemPlastica = valorDaTara(gbTaras, grade, "lblPesoEmbalagemPlastica",
                                           QT_TRANSLATE_NOOP("veska", "Emb. Plástica"));
    lblEmbalagemIndividual = valorDaTara(gbTaras, grade, "lblEmbalagemIndividual",
                                         QT_TRANSLATE_NOOP("veska", "Emb. Individual"));
    lblEmbalagemColetiva = valorDaTara(gbTaras, grade, "lblEmbalagemColetiva",
                                       QT_TRANSLATE_NOOP("veska", "Emb. Coletiva"));
    lblCarretilha =
        valorDaTara(gbTaras, grade, "lblCarretilha", QT_TRANSLATE_NOOP("veska", "Carretilha"));
    lblGancheira =
        valorDaTara(gbTaras, grade, "lblGancheira", QT_TRANSLATE_NOOP("veska", "Gancheira"));
    // The four packaging labels are filled by the opening of Q_Tara itself. The trolley and hook
    // labels are left to Atualiza_Tara, which takes their weights from leTara.
    Q_Tara.on(db::DatasetEvent::AfterOpen, [this](db::Query& q) {
        const auto mostra = [&q](QLabel* rotulo, const char* coluna) {
            rotulo->setText(QString::fromStdString(
                labels::formataNumero(q.fieldByName(coluna).asFloat(), "###,###,###,##0.000")));
        };
        mostra(lblPesoEmbalagem, "PESO_EMBALAGEM");
        mostra(lblPesoEmbalagemPlastica, "PESO_EMBALAGEM_PLASTICA");
        mostra(lblEmbalagemIndividual, "EMBALAGEM_INDIVIDUAL");
        mostra(lblEmbalagemColetiva, "EMBALAGEM_COLETIVA");
    });
}

// Callers need not check the query first. Atualiza_Tara binds the result directly, so an absent
// item id reaches the tare query as null.
db::Variant TF_ImpressaoEtiquetas::detalhe(const char* coluna) const {
    if (!Q_DetalhesProduto.active() || Q_DetalhesProduto.isEmpty()) return {};
    const auto campo = Q_DetalhesProduto.findField(coluna);
    return campo ? campo->value() : db::Variant();
}

// Rebuilds the tare from zero on each call, so closed product details or an empty Q_Tara leave
// only the container's share, vTaraTotalRecipiente. Run it before anything that reads p_tara, such
// as AtualizaPesoPadrao.
void TF_ImpressaoEtiquetas::Atualiza_Tara() {
    auto& e = estado;
    e.pesagem.p_tara = 0;
    e.p_pesoCarretilha = 0;
    e.p_pesoGancheira = 0;
    e.peso_embalagem_externa = 0;
    e.tara_embalagem = 0;
    e.peso_embalagem_agregado = 0;
    e.taraAgregada = 0;
    if (e.pesagem.detalhesProdutoAbertos) {
        Q_Tara.close();
        Q_Tara.setSql(ordens::kTara);
        // A disabled pieces box leaves the count of the last reading.
        if (AdrockSpinEdit1->isEnabled() || Q_Tara.param("p_qtd_pc").isNull())
            Q_Tara.setFloat("p_qtd_pc", AdrockSpinEdit1->value());
        Q_Tara.setVariant("id_item_tabela_pcp", detalhe("ID_ITEM_TABELA_PCP"));
        Q_Tara.setString("codigo_produto", Edit2->text().trimmed().toStdString());
        Q_Tara.open();
        if (!Q_Tara.isEmpty()) {
            // leTara also gets a look-up into the current row of Q_Parametros, so that query has
            // to be open by now.
            const ordens::TaraEmbalagem t = ordens::leTara(
                Q_Tara, [this](const char* c) { return Q_Parametros.fieldByName(c).asFloat(); });
            e.vUtilizaEmbalagemPlastica = t.vUtilizaEmbalagemPlastica;
            e.peso_embalagem_externa = t.peso_embalagem_externa;
            e.tara_embalagem = t.tara_embalagem;
            e.peso_embalagem_agregado = t.peso_embalagem_agregado;
            e.taraAgregada = t.taraAgregada;
            e.pesagem.p_tara = t.p_tara;
            e.p_pesoCarretilha = t.p_pesoCarretilha;
            e.p_pesoGancheira = t.p_pesoGancheira;
        }
    }
    // Until here p_tara holds only what leTara returned. With 0.350 from it, a trolley of 2.100,
    // no hook and a container of 1.500, the total becomes 3.950.
    e.pesagem.p_tara += e.p_pesoCarretilha + e.p_pesoGancheira + e.vTaraTotalRecipiente;
    if (gramas(e.pesagem.p_tara) < 0) {
        aviso(QCoreApplication::translate(
            "veska",
            "O valor da tara não pode ser menor que zero! Verifique no cadastro do produto os "
            "pesos das embalagens e taras cadastradas!"));
        // The exception also leaves the caller, so CheckBox5Click does not change mode on a
        // negative tare.
        throw ui::Abort();
    }
    lblCarretilha->setText(kg(e.p_pesoCarretilha));
    lblGancheira->setText(kg(e.p_pesoGancheira));
    lblTara->setText(kg(e.pesagem.p_tara));
}

// Switches between standard weight and the scale. The tare comes first because AtualizaPesoPadrao
// adds it to the net weight, and because an abort there must leave the mode as it was.
void TF_ImpressaoEtiquetas::CheckBox5Click() {
    Atualiza_Tara();
    const bool padrao = CheckBox5->isChecked();
    estado.pesagem.pesoPadrao = padrao;
    const bool arquivo = !login_->arquivo_balanca.empty();
    if (padrao) {
        ndtPesoPadrao->show();
        // Confirmation starts locked; AplicaPesoPadrao unlocks it according to the value in the
        // standard-weight box.
        BitBtn3->setEnabled(false);
        b_Liga->setChecked(false);
        b_Liga->setEnabled(false);
        acende(LedConfirma, false);
        CheckBox2->setEnabled(false);
        CheckBox2->setChecked(false);
        AtualizaPesoPadrao();
        // When the login names a scale file, pesagemAtiva is left alone, both here and on the way
        // back to weighing.
        if (!arquivo) estado.pesagem.pesagemAtiva = false;
        ndtPesoPadrao->setFocus();
        return;
    }
    ndtPesoPadrao->hide();
    // Without open product details AtualizaPesoPadrao returns before writing the box, so an old
    // value left here would reappear at the next tick.
    ndtPesoPadrao->setValue(0);
    lblPesoBruto->setText("0.000");
    lblPesoLiq->setText("0.000");
    b_Liga->setEnabled(true);
    b_Liga->setChecked(true);
    // Automatic weighing is neither offered nor ticked on a Prix scale; on the others the tick
    // returns to the setting of the origin.
    CheckBox2->setEnabled(!prix());
    BitBtn3->setEnabled(false);
    acende(LedConfirma, false);
    if (!arquivo) {
        estado.pesagem.pesagemAtiva = true;
        // Drops what the port received while the standard weight was in use, so that it is not
        // read as the weight of the next box.
        if (ComPortBalanca && ComPortBalanca->isOpen()) ComPortBalanca->clear();
    }
    CheckBox2->setChecked(!prix() && pesagemAutomaticaDaOrigem());
}

// Proposes the gross weight, net plus tare: a product of 10.000 net with a tare of 0.350 puts
// 10.350 in the box. AplicaPesoPadrao later takes the same tare off again, so p_tara must not
// change between the two without a new call here.
void TF_ImpressaoEtiquetas::AtualizaPesoPadrao() {
    if (!CheckBox5->isChecked() || !estado.pesagem.detalhesProdutoAbertos) return;
    const double tara = estado.pesagem.p_tara;
    // A portioned label brings its own net weight, so the product's is not looked up. The box is
    // hidden but still filled, because AplicaPesoPadrao reads the weight from it.
    if (estado.leituraEtiquetaPorcionado) {
        auto& porcionado = estado.etiquetaPorcionado;
        porcionado.pesoBruto = porcionado.pesoLiquido + tara;
        ndtPesoPadrao->hide();
        ndtPesoPadrao->setValue(porcionado.pesoBruto);
        return;
    }
    const double liquido = BuscaPesoLiquidoProduto(Edit2->text().trimmed().toStdString());
    ndtPesoPadrao->show();
    ndtPesoPadrao->setValue(liquido + tara);
    lblPesoBruto->setText(kg(liquido + tara));
    lblPesoLiq->setText(kg(liquido));
}

// The button and its light follow the box value even when CheckBox5 is not ticked; the weights are
// touched only in standard-weight mode.
void TF_ImpressaoEtiquetas::AplicaPesoPadrao() {
    const double valor = ndtPesoPadrao->value();
    BitBtn3->setEnabled(gramas(valor) != 0);
    acende(LedConfirma, gramas(valor) != 0);
    if (!CheckBox5->isChecked() || gramas(valor) <= 0) return;
    // The box holds gross weight and the net is what gets stored: 10.350 less a tare of 0.350
    // gives 10.000.
    estado.Peso_Gravar = valor - estado.pesagem.p_tara;
    const bool plastico = estado.vUtilizaEmbalagemPlastica == 1;
    // With plastic packaging the gross shown has peso_embalagem_agregado replaced by taraAgregada:
    // 10.350 - 0.200 + 0.050 shows 10.200. Only the label changes; Peso_Gravar keeps the full tare
    // deduction.
    lblPesoBruto->setText(
        kg(plastico ? valor - estado.peso_embalagem_agregado + estado.taraAgregada : valor));
    lblPesoLiq->setText(kg(estado.Peso_Gravar));
}

}  // namespace veska::station
