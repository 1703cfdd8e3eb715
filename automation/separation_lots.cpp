// Separation lots of a slaughter destination: the order's weight quota, the lot the box goes
// into, and whether the box is taken as a sample; all of it recorded on the box's pre-label.
#include <cmath>

#include "automation/error_catalogue.h"
#include "automation/reading_thread.h"
#include "automation/separation_statements.h"
#include "automation/thread_queries.h"
#include "host/session_helpers.h"
#include "labels/number_picture.h"

namespace veska::automation {
namespace {

// An empty result reads as 0, which the code below takes as no lot, a zero weight or a switch that
// is off.
double campo(const db::Query& q, const char* nome) {
    return q.isEmpty() ? 0 : q.fieldByName(nome).asFloat();
}

// Halves to the even neighbour.
double arredondaPar(double valor) {
    // Relies on the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(valor);
}

std::string erro0022(const std::string& ordem, double restante) {
    return "ERROR_0022: Operação não permitida! A O.P ( " + ordem + " ), falta pesar " +
           labels::formataNumero(restante, "#,##0.00") + " Kg, é necessário concluir a mesma!";
}

}  // namespace

// What the step knows of the box's lot while it decides.
struct TThreadLeitura::LoteCaixa {
    double ordem = 0;
    db::TDateTime dia;
    double peso = 0;         // the box's net weight
    double media = 0;        // the lot average
    double totalPeso = 0;    // net weight of the latest lot's labels
    double qtdAmostras = 0;  // samples taken in the current lot
    double quantidade = 0;   // the order item's quantity in kg
    // 0 while there is no lot to continue.
    double idLote = 0;
    double posicao = 0;
    double amostrasAutomaticas = 0;
    double pesoProduzido = 0;  // P: the lot's weight before the box (the box's in a new lot)
    double limite = 0;
};

// Settles the box's lot in a fixed order: read the destination and the current lot, check the
// quota, choose or open the lot, write the pre-label. The queries opened here stay open for the
// later methods, which read their columns directly. Returning with vERRO empty and nothing written
// means the box needs no lot or already has one.
void TThreadLeitura::SeparacaoLote() {
    auto& c = *q_;
    LoteCaixa l;
    l.ordem = detalhe("id_tabela_pcp").toDouble();
    l.dia = e.data_producao.value_or(host::DataHoraServidor()).datePart();
    l.peso = e.Peso_Gravar;
    db::Query& destino = c.Q_DestinoOP;
    destino.close();
    destino.setFloat("id_tabela_pcp", l.ordem);
    destino.setFloat("sequencial_produto", e.FSequencialProduto);
    destino.open();
    if (destino.isEmpty() || campo(destino, "UTILIZA_SEPARACAO_LOTE") != 1) return;
    // A box placed in a lot before (a collected sample, a box refused after the step) keeps
    // its lot and position and is not counted again.
    db::Query& anterior = c.Q_Aux;
    anterior.close();
    anterior.setSql(sql::kLoteDaPreEtiqueta);
    anterior.setFloat("id_pre_etiqueta", idPreEtiqueta());
    anterior.open();
    if (!anterior.isEmpty() && !anterior.fieldByName("ID_LOTE_SEPARACAO").isNull()) return;

    abreLoteSeparacao(l, 0);
    l.idLote = campo(c.Q_LoteSeparacao, "ID_LOTE_SEPARACAO");
    db::Query& amostras = c.Q_PreEtiquetaQtdAmostra;
    amostras.close();
    amostras.setFloat("id_lote_separacao", l.idLote);
    amostras.open();
    l.qtdAmostras = campo(amostras, "QTD_AMOSTRAS");
    abreVistaLotes(l, e.FSequencialProduto, 0, l.ordem);
    // Copied now, because gravaPreEtiquetaLote() reopens this query for the box's own pre-label.
    l.media = campo(c.Q_PreEtiqueta, "MEDIA_PESO_LIQUIDO");
    l.totalPeso = campo(c.Q_PreEtiqueta, "TOTAL_PESO_LIQUIDO");
    l.quantidade = campo(destino, "QUANTIDADE_PRODUZIR");
    if (campo(destino, "CONTROLE_LOTE_POR_OP") == 1) {
        // Runs before any lot row is changed, so a refused box adds no weight.
        verificaCotaOrdem(l);
        if (!e.vERRO.empty()) return;
    }
    escolheLote(l);
    gravaPreEtiquetaLote(l);
}

void TThreadLeitura::abreLoteSeparacao(LoteCaixa& l, double idLote) {
    db::Query& lote = q_->Q_LoteSeparacao;
    lote.close();
    lote.setDate("data_producao", l.dia);
    lote.setFloat("sequencial_produto", e.FSequencialProduto);
    lote.setFloat("id_lote_separacao", idLote);
    lote.open();
}

// Callers give either the product and order or the pre-label alone, with 0 in the places not used.
void TThreadLeitura::abreVistaLotes(const LoteCaixa& l, double produto, double preEtiqueta,
                                    double ordem) {
    db::Query& vista = q_->Q_PreEtiqueta;
    vista.close();
    vista.setFloat("SEQUENCIAL_PRODUTO", produto);
    vista.setFloat("ID_PRE_ETIQUETA", preEtiqueta);
    vista.setFloat("ID_TABELA_PCP", ordem);
    vista.setDate("DATA_PRODUCAO", l.dia);
    vista.open();
}

// The order's quota: the box must fit in what its order still has to weigh, and no other
// open order of the product and destination may be left unfinished.
void TThreadLeitura::verificaCotaOrdem(const LoteCaixa& l) {
    // Only an existing lot is checked here: 980 kg plus a 25 kg box is refused against 1000 kg,
    // while 20 kg would just pass.
    if (l.idLote != 0 && gramas(l.totalPeso + l.peso) > gramas(l.quantidade)) {
        e.vERRO = erros::kErro0021;
        return;
    }
    db::Query& abertas = q_->Q_BuscaOPAtiva;
    abertas.close();
    abertas.setFloat("id_destino_abate", campo(q_->Q_DestinoOP, "ID_DESTINO_ABATE"));
    abertas.setFloat("id_linha_producao", e.vLinhaProducao);
    abertas.setFloat("sequencial_produto", e.FSequencialProduto);
    abertas.setDate("data_producao", l.dia);
    abertas.open();
    std::string mensagem;
    for (abertas.first(); !abertas.eof(); abertas.next()) {
        const double ordem = abertas.fieldByName("ID_TABELA_PCP").asFloat();
        const double restante = abertas.fieldByName("RESTANTE").asFloat();
        // The box's own order has to hold it: with 20 kg left, a 25 kg box is refused at once.
        if (ordem == l.ordem && gramas(restante - l.peso) < 0) {
            e.vERRO = erros::kErro0021;
            return;
        }
        // Another order blocks the box only if it has been started and lacks more than an average
        // box. With 100 kg left and an average of 25 it does; with 20 left it counts as finished.
        // The loop carries on so that the own order's check can still win, and the last such order
        // is the one named.
        if (gramas(restante - l.media) > 0 && abertas.fieldByName("PESO_LIQUIDO").asFloat() > 0 &&
            ordem != l.ordem)
            mensagem = erro0022(db::floatToText(ordem), restante);
    }
    e.vERRO = mensagem;
}

// Keeps the current lot while the box fits (or its samples are incomplete) and the line did
// not pause too long; otherwise closes it and opens the next lot of the day.
void TThreadLeitura::escolheLote(LoteCaixa& l) {
    auto& c = *q_;
    const db::Query& destino = c.Q_DestinoOP;
    const db::Query& vista = c.Q_PreEtiqueta;
    const double t = l.totalPeso + l.peso;
    // No earlier label means no pause. Otherwise this is a difference of date values, so
    // TEMPO_PARADA_LOTE must use the same unit.
    const double pausa =
        vista.isEmpty() || vista.fieldByName("DATA_CRIACAO").isNull()
            ? 0
            : host::DataHoraServidor().value - vista.fieldByName("DATA_CRIACAO").asDateTime().value;
    const double limiteAtual = campo(c.Q_LoteSeparacao, "PESO_LIMITE_LOTE");
    // Missing samples keep a lot open past its limit: at 1010 of 1000 kg with 2 of 3 samples
    // taken, the box still goes in.
    const bool cabe = gramas(t) <= gramas(limiteAtual) ||
                      campo(c.Q_LoteSeparacao, "TOTAL_AMOSTRAS") != l.qtdAmostras;
    db::Query& q = c.Q_Aux;
    if (l.idLote != 0 && cabe && pausa <= campo(destino, "TEMPO_PARADA_LOTE")) {
        l.posicao = campo(vista, "ULTIMA_SEQUENCIA") + 1;
        l.amostrasAutomaticas = campo(vista, "TOTAL_AMOSTRA_AUTOMATICA");
        // Read before the update below, so amostraDoLote() sees the lot's weight without this box.
        l.pesoProduzido = campo(c.Q_LoteSeparacao, "PESO_PRODUZIDO");
        l.limite = limiteAtual;
        q.close();
        q.setSql(sql::kAtualizaLoteSeparacao);
        q.setFloat("peso_produzido", l.pesoProduzido + l.peso);
        // Closes the lot along with this box when an average one would no longer fit: limit 1000,
        // t 980 and average 25 give 1005 and "F", while t 975 gives exactly 1000 and "A".
        q.setString("situacao", gramas(limiteAtual) < gramas(t + l.media) ? "F" : "A");
        q.setFloat("id_lote_separacao", l.idLote);
        q.exec();
        return;
    }
    if (l.idLote != 0) {
        q.close();
        q.setSql(sql::kFechaLoteSeparacao);
        q.setFloat("id_lote_separacao", l.idLote);
        q.exec();
    }
    abreNovoLote(l);
}

void TThreadLeitura::abreNovoLote(LoteCaixa& l) {
    auto& c = *q_;
    const db::Query& destino = c.Q_DestinoOP;
    db::Query& q = c.Q_Aux;
    q.close();
    q.setSql(sql::kProximaSequenciaLote);
    q.setDate("data_lote", l.dia);
    q.open();
    const double sequencia = campo(q, "SEQUENCIA_LOTE");
    l.idLote = host::ProximoSequencial("VESKA_PCP.SQ_LOTE_SEPARACAO");
    // When lots follow the order, the whole order quantity is one lot's limit.
    l.limite = campo(destino, "CONTROLE_LOTE_POR_OP") == 1 ? l.quantidade
                                                           : campo(destino, "QTDE_MAXIMA_KG_LOTE");
    db::Query& novo = c.Q_InsereLoteSeparacao;
    novo.setFloat("id_lote_separacao", l.idLote);
    novo.setFloat("codigo_empresa", e.codigoEmpresaLinha);
    novo.setDate("data_lote", l.dia);
    novo.setFloat("sequencial_produto", e.FSequencialProduto);
    novo.setFloat("sequencia_lote", sequencia);
    novo.setFloat("peso_limite_lote", l.limite);
    novo.setFloat("peso_produzido", l.peso);
    // Two switches and a count: first, last and 3 more make 5.
    novo.setFloat("total_amostras", campo(destino, "COLETA_PRIMEIRA_CAIXA_LOTE") +
                                        campo(destino, "COLETA_ULTIMA_CAIXA_LOTE") +
                                        campo(destino, "QTDE_CAIXA_COLETA_LOTE"));
    novo.exec();
    l.posicao = 1;
    l.amostrasAutomaticas = 0;
    // Reopened so that Q_LoteSeparacao describes the new lot, whose produced weight already
    // includes this box.
    abreLoteSeparacao(l, l.idLote);
    l.pesoProduzido = campo(c.Q_LoteSeparacao, "PESO_PRODUZIDO");
}

// First box, last box or a box spread over the lot; any other box passes unsampled.
bool TThreadLeitura::amostraDoLote(const LoteCaixa& l) const {
    const db::Query& d = q_->Q_DestinoOP;
    const double primeira = campo(d, "COLETA_PRIMEIRA_CAIXA_LOTE");
    const double ultima = campo(d, "COLETA_ULTIMA_CAIXA_LOTE");
    const double pesoComMedia = l.pesoProduzido + l.media;
    // The last box is predicted from the average: with the last-box switch on, 975 kg produced, an
    // average of 25 and a limit of 1000, this box is taken.
    if ((primeira == 1 && l.posicao == 1) ||
        (ultima == 1 && (gramas(pesoComMedia) == gramas(l.limite) ||
                         gramas(pesoComMedia) >= gramas(l.quantidade))))
        return true;
    if (campo(d, "COLETA_ALEATORIA_CAIXA_LOTE") != 1) return false;
    // Spreads the samples by weight. With first, last and 3 more the divisor is 4, so a 1000 kg
    // lot has an interval of 250. After one automatic sample k is 1 and the next is due at 250 kg,
    // after two at 500, after three at 750.
    const double divisor = primeira + ultima + campo(d, "QTDE_CAIXA_COLETA_LOTE") - 1;
    // A first-box sample alone gives 1 + 0 + 0 - 1 = 0, and there is nothing to spread.
    if (divisor == 0) return false;
    const double intervalo = arredondaPar(l.limite / divisor);
    const double k = l.amostrasAutomaticas - primeira + 1;
    const double limiar = k > 1 ? intervalo * k : intervalo;
    return arredondaPar(l.pesoProduzido) >= limiar;
}

void TThreadLeitura::gravaPreEtiquetaLote(const LoteCaixa& l) {
    auto& c = *q_;
    // From here Q_PreEtiqueta holds the box's own pre-label, whose automatic mark, separation date
    // and user are written back unchanged unless the box is sampled.
    abreVistaLotes(l, 0, idPreEtiqueta(), 0);
    const db::Query& propria = c.Q_PreEtiqueta;
    const auto atual = [&propria](const char* nome) {
        return propria.isEmpty() ? db::Variant() : propria.fieldByName(nome).value();
    };
    db::Variant automatica = atual("AMOSTRA_AUTOMATICA");
    db::Variant dataSeparacao = atual("DATA_SEPARACAO_AMOSTRA");
    db::Variant usuarioSeparacao = atual("USER_SEPARACAO_AMOSTRA");
    std::string amostra = "N";
    const double pesoComMedia = l.pesoProduzido + l.media;
    if (campo(c.Q_DestinoOP, "UTILIZA_COLETA_LOTE") == 1 && amostraDoLote(l)) {
        amostra = "S";
        automatica = db::Variant(1);
        dataSeparacao = db::Variant(host::DataHoraServidor());
        usuarioSeparacao = db::Variant(host::UsuarioBanco());
        // Diverts a sampled box to the error path, so it is not recorded as produced now. The
        // pre-label is still written below, and on the next reading its lot id makes
        // SeparacaoLote() return early.
        e.vERRO = erros::kErro0020;
    }
    // Also set when the produced weight plus one average box reaches the order's quantity.
    const bool ultima = l.qtdAmostras == campo(c.Q_LoteSeparacao, "TOTAL_AMOSTRAS") ||
                        gramas(pesoComMedia) >= gramas(l.quantidade);
    db::Query& q = c.Q_AlteraPreEtiqueta;
    q.setFloat("peso_liquido", l.peso);
    q.setFloat("tara", e.p_tara);
    q.setInteger("pecas", e.pecas);
    q.setFloat("id_lote_separacao", l.idLote);
    q.setDateTime("data_criacao", host::DataHoraServidor());
    q.setFloat("sequencia_etiqueta", l.posicao);
    q.setString("amostra", amostra);
    q.setVariant("amostra_automatica", automatica);
    q.setVariant("user_separacao_amostra", usuarioSeparacao);
    q.setVariant("data_separacao_amostra", dataSeparacao);
    q.setInteger("ultima_etiqueta_lote", ultima ? 1 : 0);
    q.setFloat("id_tabela_pcp", l.ordem);
    q.setFloat("id_pre_etiqueta", idPreEtiqueta());
    q.exec();
}

}  // namespace veska::automation
