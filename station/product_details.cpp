// The details of the product entered: the product with its packaging, weights, layout and
// sales line, and the order item it is produced for with its lot, label data and limits.
#include "labels/order_statements.h"
#include "station/station_window.h"

namespace veska::station {
void TF_ImpressaoEtiquetas::abreDetalhesProduto(double ordem, const db::Variant& item,
                                                const std::string& produto) {
    Q_DetalhesProduto.close();
    Q_DetalhesProduto.setSql(ordens::kDetalhesProduto);
    Q_DetalhesProduto.setFloat("ordem_producao", ordem);
    Q_DetalhesProduto.setVariant("id_item_tabela_pcp", item);
    Q_DetalhesProduto.setString("codigo_produto", produto);
    Q_DetalhesProduto.setString("origem", estado.Origem);
    Q_DetalhesProduto.open();
    auto& p = estado.pesagem;
    p.detalhesProdutoAbertos = Q_DetalhesProduto.active();
    p.limite_peso = Q_DetalhesProduto.isEmpty() ? 0 : detalhe("limite_peso").toDouble();
}

}  // namespace veska::station
