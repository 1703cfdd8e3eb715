// Which standard-weight and automatic-weighing check boxes a product offers, by the user's
// right, the product's kind of standard weight and the lot.
#include <QCheckBox>
#include <QLineEdit>

#include "platform/ui/guard.h"
#include "station/login_window.h"
#include "station/product_entry.h"
#include "station/station_window.h"

namespace veska::station {
namespace {

void mostra(QCheckBox* c, bool marcada, bool habilitada, bool visivel) {
    c->setChecked(marcada);
    c->setEnabled(habilitada);
    c->setVisible(visivel);
}

}  // namespace

void instalaPesoPadrao(TF_ImpressaoEtiquetas& e) {
    // toggled also fires when code changes a tick, so each change of either box recomputes
    // replicar, and it comes from CheckBox1 alone.
    for (QCheckBox* c : {e.CheckBox1, e.CheckBox2})
        QObject::connect(c, &QCheckBox::toggled, &e,
                         [&e] { e.estado.replicar = e.CheckBox1->isChecked() ? 1 : 0; });
    e.passos.pesoPadrao = [](TF_ImpressaoEtiquetas& s) { s.ConfiguraPesoPadrao(false); };
}

// Sorts the product into automatic standard weight ("A"), variable ("V") or none. fromEntry counts
// only for a variable product of origin "I": there CheckBox2 is reloaded from the parameters only
// when the call comes from the entry.
void TF_ImpressaoEtiquetas::ConfiguraPesoPadrao(bool fromEntry) {
    const bool usuario = Q_Usuario.active() && !Q_Usuario.isEmpty() &&
                         Q_Usuario.fieldByName("UTILIZA_PESO_PADRAO").asInteger() == 1;
    const bool detalhes = Q_DetalhesProduto.active() && !Q_DetalhesProduto.isEmpty();
    const bool permite = detalhe("permite_peso_padrao").toInt() == 1;
    const std::string tipo = detalhe("tipo_peso_padrao").toString();
    // A surplus lot weighs products of automatic standard weight on the scale.
    const bool sobra = permite && tipo == "A" && estado.loteSobra == 1;
    // With a surplus lot a type "A" product fails here and falls to the else branch, which leaves
    // CheckBox5 visible but unticked and disabled.
    const bool oferece = usuario && detalhes && !sobra && permite;
    // Must be read before mostra changes the box, or the comparison at the end would find no
    // change and skip the click.
    const bool eraPadrao = CheckBox5->isChecked();
    if (oferece && tipo == "A") {
        const bool porcionado = estado.leituraEtiquetaPorcionado;
        mostra(CheckBox5, true, !porcionado, true);
        if (porcionado) {
            CheckBox2->setEnabled(!prix());
        } else {
            CheckBox2->setEnabled(false);
            CheckBox2->setChecked(false);
        }
        CheckBox1->setEnabled(true);
        mostra(cbPesoPadraoVariavel, false, cbPesoPadraoVariavel->isEnabled(), false);
    } else {
        const bool variavel = oferece && tipo == "V";
        mostra(CheckBox5, false, false, !variavel);
        CheckBox2->setEnabled(!prix());
        // Calling again for the product and item already accepted gives false, so the operator's
        // own choice in CheckBox2 survives a repeated call.
        const bool mudou = estado.codigo_produto_new != produtoAceito ||
                           estado.id_item_tabela_pcp_new != itemAceito;
        if (prix())
            CheckBox2->setChecked(false);
        else if (variavel ? (login_->v_origem != "I" || fromEntry) : mudou && Edit2->isEnabled())
            CheckBox2->setChecked(pesagemAutomaticaDaOrigem());
        CheckBox1->setEnabled(false);
        // A variable product keeps whatever tick CheckBox1 had, though the box is disabled.
        if (!variavel) CheckBox1->setChecked(false);
        mostra(cbPesoPadraoVariavel, variavel, false, variavel);
    }
    // Ticking or unticking "Peso Padrão" runs its click, as the operator's click would.
    if (CheckBox5->isChecked() != eraPadrao) CheckBox5Click();
}

}  // namespace veska::station
