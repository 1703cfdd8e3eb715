#pragma once

#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <thread>

#include "automation/box_source.h"
#include "automation/error_label.h"
#include "automation/reading_state.h"
#include "automation/window_rows.h"

namespace veska::db {
class Query;
}

namespace veska::labels {
class MensagensGravadas;
}

namespace veska::automation {

// What the reading thread tells its creator. Each is called on the reading thread; the
// creator queues it to its own thread (they touch its controls).
struct AvisosLeitura {
    std::function<void()> ExecutaBotaoAtualizar;  // the window's refresh button
    std::function<void()> ExecutarDepoisThread;   // the thread has ended
};

// The reading thread of an automated line: takes each box's PLC string from its link,
// checks it, records the production entry and the automation record, prints the label and
// answers the conveyor; a refused box gets an error record, an error label when the line
// asks for one, and the error answer. It reads its own copy of the window's rows and runs
// only its own queries.
//
// Destroy it only after ExecutarDepoisThread (or before start): the destructor waits for the
// thread, and a label job in progress may be handing a step to the window thread.
class TThreadLeitura : public ConsultasLeitura {
  public:
    TThreadLeitura(DadosJanela janela, FonteCaixas& fonte, AvisosLeitura avisos);
    ~TThreadLeitura() override;
    TThreadLeitura(const TThreadLeitura&) = delete;
    TThreadLeitura& operator=(const TThreadLeitura&) = delete;

    void start();
    // Asks the loop to end at its next check; never waits.
    void Terminate();
    // Releases the link (called by the window when it stops the process).
    void DesconectarThread();

    // What the link borrows while it reads a box (on this thread).
    std::optional<PreEtiquetaLida> preEtiquetaPorAlfa(const QString& idAlfa) override;
    std::optional<PreEtiquetaLida> preEtiquetaPorId(qint64 idPreEtiqueta) override;
    bool verificaLinha(int idLinhaProducao) override;
    int limitePesagemMs() const override { return e.vLimite; }

  private:
    struct Consultas;

    void Execute(std::stop_token stop);
    void CriarConsultas();
    void LimparLeitura();
    void trataCaixa(const RetornoLeitura& caixa);

    // Box steps (box_steps.cpp); each sets e.vERRO when it refuses the box.
    void passosCaixa();
    void leProdutoEPreEtiqueta();
    void verificaPreEtiqueta();
    void lePesoEPecas();
    void classifica();
    void defineAlmoxarifado();
    void verificaPecas();
    void verificaPeso();
    void verificaMateriaPrima();
    void localizaProduto();
    double idPreEtiqueta() const;  // the pre-label field as a number

    // Look-ups (product_lookup.cpp, order_lookup.cpp, box_lookups.cpp).
    void LocalizarProduto(const std::string& codigoProduto);
    void LocalizarOrdemProducao(const std::string& codigoProduto);
    db::TDateTime diaProducao();
    void abreDetalhesProduto(const db::Variant& ordem, const db::Variant& item);
    void CarregarDatas();
    void CalcularTara();
    void verificaControlePecas();
    std::string GerarNumeroCaixa();
    double BuscarLayout();
    db::Variant detalhe(const char* coluna) const;
    bool temDetalhes() const;

    // Separation lots and sampling (separation_lots.cpp).
    struct LoteCaixa;
    void SeparacaoLote();
    void abreLoteSeparacao(LoteCaixa& l, double idLote);
    void abreVistaLotes(const LoteCaixa& l, double produto, double preEtiqueta, double ordem);
    void verificaCotaOrdem(const LoteCaixa& l);
    void escolheLote(LoteCaixa& l);
    void abreNovoLote(LoteCaixa& l);
    bool amostraDoLote(const LoteCaixa& l) const;
    void gravaPreEtiquetaLote(const LoteCaixa& l);

    // Records (box_records.cpp).
    void gravaCaixa(const RetornoLeitura& caixa);
    bool caixaJaUtilizada();
    void InsereLoteEntrada();
    bool VerificaQuantidadeProduzida();
    double insereProducaoAutomatica(bool sucesso);
    void desfazCaixa(double idRegistro, bool itemFechado, const std::string& motivo);
    void caminhoErro(const RetornoLeitura& caixa);

    // Labels (label_printing.cpp).
    bool ImprimirEtiqueta(int quantidade, const std::string& numeroCaixa, std::string& falha);
    DadosEtiquetaErro dadosEtiquetaErro() const;

    const DadosJanela janela_;
    FonteCaixas& fonte_;
    const AvisosLeitura avisos_;
    EstadoLeitura e;
    std::unique_ptr<Consultas> q_;
    std::jthread thread_;
};

}  // namespace veska::automation
