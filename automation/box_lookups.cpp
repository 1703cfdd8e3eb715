// The box number and the label layout of the box.
#include "automation/reading_thread.h"
#include "automation/thread_queries.h"
#include "labels/box_number.h"
#include "labels/order_statements.h"

namespace veska::automation {

std::string TThreadLeitura::GerarNumeroCaixa() {
    return labels::geraNumeroCaixa("Data_Base", e.vLinhaProducao).numero;
}

// The order item's layout, else the product material's while it is active.
double TThreadLeitura::BuscarLayout() {
    if (!e.layout_padrao) return e.layout_impressao;
    if (e.Operacao == "RE") return 0;
    const bool reprocesso =
        janela_.Q_Parametros["informar_layout_reprocesso"].toInt() == 1 && e.Operacao == "RP";
    db::Query& ordem = q_->Q_Layout_Ordem;
    ordem.close();
    ordem.setString("layout_reprocesso", reprocesso ? "S" : "N");
    ordem.setString("codigo_produto", e.FCodigoProduto);
    ordem.setVariant("id_tabela_pcp", detalhe("id_tabela_pcp"));
    ordem.open();
    if (!ordem.isEmpty()) return ordem.fieldByName("id_layout_exp").asFloat();
    db::Query& material = q_->Q_Layout;
    material.close();
    material.setString("codigo_produto", e.FCodigoProduto);
    material.open();
    if (material.isEmpty() || material.fieldByName("ativo").asInteger() == 0) return 0;
    return material.fieldByName("id_layout_exp").asFloat();
}

}  // namespace veska::automation
