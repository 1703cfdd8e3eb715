#pragma once

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/variant.h"

class QProgressBar;
class QStatusBar;
class QTimer;
class QWidget;

namespace veska::db {
class Query;
}

namespace veska::labels {

class SaidaMensagens;

// A slaughter lot and the pieces of one box that come from it.
struct TLoteAbate {
    db::Variant idLoteAbate;
    db::Variant quantidadePeca;
};

// One entry of a request's slaughter lot list: the text shown to the operator and its lot.
struct TLoteAbateItem {
    std::string texto;
    TLoteAbate lote;
};

// The label request that every front end fills and hands to the label engine, by value.
// Screen objects are the caller's and may be null; the engine only refreshes them on the
// window thread. Fields keep the order and meaning of the suite's record; the last ones are
// this library's own.
struct TEtiqueta {
    QProgressBar* BarraProgressao = nullptr;
    QStatusBar* BarraStatus = nullptr;
    db::Query* Q_Rastreabilidade = nullptr;
    db::Query* Q_Resumo = nullptr;
    db::Query* Q_BuscaPallet = nullptr;
    db::Query* Q_SaldoProducao = nullptr;
    std::int32_t iteracaoEtiquetas = 0;
    bool geraLoteEntrada = false;
    bool geraProducaoAutomatica = false;
    bool validaTesteira = false;
    bool seta2ViaImpressa = false;
    db::Variant idMotivoSegundaVia;
    bool validaPcPrdRastreabilidade = false;
    bool atualizaPrateleira = false;
    bool usaSpoolImpressora = false;
    bool imprimeTesteira = false;
    bool utilizaRendimento = false;
    bool OrdemProducaoGenerica = false;
    bool retornoValidacaoTesteira = false;
    std::int32_t qtdEtiquetas = 0;
    bool validaQtdMinima = false;
    std::int32_t qtdPcMinima = 0;
    bool validaQtdMaxima = false;
    std::int32_t qtdPcMaxima = 0;
    bool validaPesoMinimoMaximo = false;
    long double pesoMinimo = 0;
    long double pesoMaximo = 0;
    bool ImprimePallet = false;
    double PreEtiquetaID = 0;
    double PreEtiquetaQtdePecas = 0;
    std::string PreEtiquetasLeitura;
    db::Variant idLoteEntradaGerado;
    std::string origemProcessoLinha;
    std::string operacaoProcessoTela;
    double sequencialProduto = 0;
    std::string codigoProduto;
    std::string unidadeMedidaProduto;
    std::string tipoPrateleira;
    std::string portaImpressora;
    std::int32_t qtdPC = 0;
    bool validaTara = false;
    long double tara = 0;
    long double taraEmbalagem = 0;
    long double taraCaixa = 0;
    bool validaPeso = false;
    long double pesoLiquido = 0;
    long double pesoBruto = 0;
    db::TDateTime dataProducao;
    db::TDateTime dataImpressa;
    bool validarDataValidade = false;
    db::TDateTime dataValidade;
    db::Variant dataAbate;
    db::Variant dataCongelamento;
    db::Variant sexo;
    std::int32_t producao = 0;
    std::int32_t reimpressao = 0;
    std::int32_t reprocessamento = 0;
    std::int32_t reclassificacao = 0;
    double tipoMovimento = 0;
    std::string especieMovimento;
    std::string numeroCaixa;
    std::string codigoSif;
    double numeroLote = 0;
    double idParametroLote = 0;
    db::Variant idLocalProducao;
    db::Variant tipoEmbalagem;
    db::Variant idOrdemVenda;
    db::Variant idTabelaPcp;
    db::Variant idItemTabelaPcp;
    db::Variant idLoteAnteriorRep;
    std::string cracha;
    db::Variant idCarcacaPesagem;
    db::Variant idLoteEntrada;
    std::int32_t banda = 0;
    long double idLinhaProducao = 0;
    db::Variant codigoEmpresa;
    bool validaIdiomaProduto = false;
    db::Variant idIdioma;
    double idLayoutImpressao = 0;
    double idLayoutImpressaoSecundaria = 0;
    bool imprimeCodigoFabricaCodBar = false;
    std::string codigoFabricaCodBar;
    std::string sqlFixaImpressao;
    db::Variant codigoCliente;
    db::Variant codigoProdutoSimilar;
    db::Variant sequencialProdutoSimilar;
    db::Variant idPallet;
    db::Variant idGancheira;
    std::int16_t atualizaLoteAbate = 0;
    std::string nomeTerminal;
    // The engine takes the list over and consumes it on the first label that links it;
    // no value means the request carries no list.
    std::optional<std::vector<TLoteAbateItem>> listaLoteAbate;
    double pesoPadraoReal = 0;
    bool utilizaProcessoProducao = false;
    double idProcesso = 0;
    std::string agruparProcesso;
    QWidget* pnlConfirmaPesagem = nullptr;
    QTimer* TimerConfirmaPesagem = nullptr;
    double qtdeVara = 0;
    double idRecipienteIndustrial = 0;
    double taraTotalVara = 0;
    double pesoRecipiente = 0;
    db::Query* Q_EtiquetaInterna = nullptr;
    std::string rastreabilidade;
    db::Query* Q_ParametrosAdicionais = nullptr;
    bool etiquetaInterna = false;
    bool atualizarQuantidadeEtiquetasInternasImpressas = false;
    std::string dataBaseName;
    bool setaImpressaoClassificacaoFinalRastreabilidade = false;
    std::string codigoBarrasEtiquetaInterna;
    db::Variant idRecepcaoOrigem;
    db::Variant idRastreioOrigem;

    // The owner of the caller's queries above (the window that holds them). It must be set
    // when any of them is: the engine reopens them on the window thread only while it lives.
    QPointer<QObject> donoConsultas;
    // What the job reads of the caller's queries, by value, so that its thread never reads
    // them: the ID column of every row of an open Q_EtiquetaInterna and the (parametro, valor)
    // rows of Q_ParametrosAdicionais. The engine takes them from those queries when it is
    // created (on the caller's thread); a caller without such queries may fill them itself.
    std::vector<db::Variant> idsEtiquetasInternas;
    std::vector<std::pair<std::string, std::string>> parametrosAdicionais;
    // The box number picture of the run's further labels when the company has none: the one
    // the caller drew the first number with, so that every number of a run has one length.
    std::string formatoNumeroCaixaPadrao;
    // Where the job's operator messages go; none means the standard message windows.
    std::shared_ptr<SaidaMensagens> saidaMensagens;
};

}  // namespace veska::labels
