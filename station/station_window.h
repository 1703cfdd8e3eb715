#pragma once

#include <QPointer>
#include <memory>
#include <vector>

#include "devices/scale_readers.h"
#include "forms/single_form.h"
#include "labels/label_request.h"
#include "platform/db/query.h"
#include "station/slaughter_lots.h"
#include "station/station_state.h"
#include "station/station_steps.h"

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QDoubleSpinBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QSpinBox;
class QTableWidget;
class QTimer;
class QWidget;

namespace veska::host {
class TF_ImpressaoEtiquetasMensagem;
class TF_MensagemPadrao;
}  // namespace veska::host

namespace veska::io {
class NetworkLink;
class PacketFramer;
class SerialPort;
}  // namespace veska::io

namespace veska::station {

class TF_ImpressaoEtiquetasDetalhe;
class TF_ImpressaoEtiquetasLogin;
class TF_ImpressaoEtiquetaQuantidade;
class TF_ImpressaoEtiquetaSaldoProducao;
class GradeLoteAbate;
struct LoteInformado;

// The production label station ("Saída da Produção"): created by its login, which it reads
// for line, process, rights and printer port. It owns its state, the scale connections of
// the workstation and the four timers; the weighing cycle and the other steps of the station
// are its `passos`.
class TF_ImpressaoEtiquetas : public forms::TF_Single_Form5, public devices::WeighingView {
    Q_OBJECT

  public:
    explicit TF_ImpressaoEtiquetas(TF_ImpressaoEtiquetasLogin& login);
    ~TF_ImpressaoEtiquetas() override;

    TF_ImpressaoEtiquetasLogin& login() const { return *login_; }
    EstadoEstacao estado;
    PassosEstacao passos;

    // Top tool bar.
    QPushButton* B_SaldoProducao;
    QPushButton* btnEtqPallet;
    QPushButton* btnCarregarGRF;
    QPushButton* btnLerPreEtiqueta;
    // Right summary panel.
    QFrame* PnlResumo;
    QWidget* DBCtrlGrid1;
    QFrame* pnlResumoLote;
    QFrame* PnlPallet;
    QPushButton* btnEncerrarPallet;
    QPushButton* btnReabrirPallet;
    // Left product-progress panel.
    QFrame* pnlProdutosProcessos;
    QComboBox* cmbItens;
    QComboBox* cmbClassificar;
    QWidget* ctrlProdutos;
    QProgressBar* pbProduzido;
    QLabel* lblPercentual;
    // Header.
    QFrame* Panel3;
    QGroupBox* gbRastreabilidadePc;
    QComboBox* DBLookupComboBox2;
    QFrame* pnlProcesso;
    QComboBox* cmbProcessoDetalhe;
    QLabel* lblBalanca;
    QComboBox* cmbBalanca;
    QFrame* StatusBalanca;
    QComboBox* cmbPrioridadeOP;
    QFrame* pnlEtiquetaOP;
    QLineEdit* edtEtiqueta;
    QLabel* Label22;  // lot number
    QLabel* Label16;  // lot description
    QLabel* Label14;  // user
    QLabel* Label15;  // origin
    // Entry group.
    QGroupBox* GroupBox2;
    QSpinBox* AdrockSpinEdit1;
    QLineEdit* Edit2;
    QPushButton* SpeedButton1;
    QDateTimeEdit* AdrockDateTimeEdit1;
    QCheckBox* Checkbox_Data;
    QCheckBox* cbDataFixa;
    QLabel* Label5;
    QGroupBox* gbTaras;
    QFrame* pnlDataAbate;
    QFrame* pnlLoteAbate;
    // Weights.
    QFrame* PnlPesos;
    QLabel* lblPesoBruto;
    QLabel* lblTara;
    QLabel* lblPesoLiq;
    QCheckBox* CheckBox5;  // "Peso Padrão"
    QCheckBox* CheckBox2;  // "&Pesagem Automática"
    QCheckBox* CheckBox1;  // "&Múltiplas Etiquetas"
    QCheckBox* cbPesoPadraoVariavel;
    QDoubleSpinBox* ndtPesoPadrao;
    QPushButton* BitBtn3;  // confirm
    QCheckBox* b_Liga;     // weighing switch
    QFrame* LedConfirma;
    QFrame* pnlEtiquetaExpedida;
    QLabel* lblEtiquetaExpedida;
    // Bottom tool bar.
    QPushButton* B_Producao;
    QPushButton* btnProduto;
    QPushButton* btnUltimaEtiqueta;
    QPushButton* btnSegundaVia;
    QPushButton* btnEstorno;
    QPushButton* btnEstornoUltima;
    QPushButton* B_Tara;
    QPushButton* B_Lote;
    QFrame* pnlParar;
    QPushButton* btnParar;

    host::TF_MensagemPadrao* F_MensagemPadrao;
    host::TF_ImpressaoEtiquetasMensagem* F_ImpressaoEtiquetasMensagem;

    QTimer* Timer1;
    QTimer* Timer2;
    QTimer* TimerEtiquetaLida;
    QTimer* TimerLeitorUSB;

    db::Query Q_Parametros;
    db::Query qryBalanca;
    db::Query Q_ListaBalanca;
    db::Query Q_ParametroNumeroEtiqueta;
    db::Query Q_Usuario;

    // The scale connection of each distinct port key, by INDICE; owned by the login window.
    std::vector<QObject*> FListaDeBalanca;
    bool listaCriada = false;
    io::SerialPort* ComPortBalanca = nullptr;  // the selected serial scale
    io::NetworkLink* ClientBalanca = nullptr;  // the selected network scale
    io::SerialPort* ComPortLeitor;
    io::PacketFramer* ComDataPacketBalanca;
    io::PacketFramer* ComDataPacketLeitor;
    devices::ScaleReaders leitores;

    // Panels of the line (called by the login when its line changes).
    void mostraEtapas(bool possuiEtapas);
    void ajustaCabecalho(bool localizaOP);
    // The process box lists the login's processes, on the login's current one.
    void preencheProcessos();

    void Habilita_Desabilita_Botoes(bool situacao);
    void AjustaSeletorBalanca();
    void CriaListaBalancas();
    QObject* BalancaDaLista(int indice) const;
    void ConectaBalanca(const devices::TParametrizacaoPeriferico& parametros);
    void ConfiguraLeitorSerial();
    void ConfiguraBalancaGenerica();
    void Q_ParametrosAfterOpen();
    void DBLookupComboBox2CloseUp();
    void cmbProcessoDetalheCloseUp();
    void cmbBalancaClick();
    void habilitaEstorno();
    void Timer1Timer();

    // The weighing view of the scale readers.
    void exibePeso(double peso, std::string_view formato) override;
    void rearmaPesagem(double peso) override;
    void aceitaLeitura() override;
    void recusaLeitura() override;
    void confirmaPesagem() override;
    void mostraErro(const std::string& mensagem) override;

    // Product entry and production orders.
    db::Query Q_DetalhesProduto;
    db::Query Q_OrdemProducao;
    db::Query Q_OrdemProducaoDefault;
    db::Query Q_Prioridade_OP;
    db::Query Q_CodigoBarra;
    db::Query Q_Resumo;
    db::Query qOrdem;  // the order-state read, the item closing and the order closing
    db::Query Q_SaldoProducao;
    db::Query Q_Processo;  // the selected process step of the line
    db::Query Q_VerificaPrateleira;
    db::Query Q_PrateleiraProduto;
    void AtualizaProgressoProdutos();
    double buscaLayoutImpressaoSecundario();  // 0 when none or inactive
    void VerificaPrateleira();                // shelf mode of the next box
    void abreProcessoEstacao();
    double processoSelecionado() const;                 // 0 on lines without process steps
    std::string produtoAceito, itemAceito, gtinAceito;  // the last accepted entry
    void B_ProducaoClick();
    void Edit2Enter();
    void Edit2Change();
    bool Edit2KeyPress(QChar tecla);  // false when the key is discarded or used up
    void Edit2KeyDown(int tecla);
    void Edit2Exit();
    void TimerLeitorUSBTimer();
    void ComDataPacketLeitorPacket(const QByteArray& pacote);
    void SpeedButton1Click();  // the product search
    void AdrockSpinEdit1Enter();
    void AdrockDateTimeEdit1Exit();
    void alteraEntrada();  // a changed count or date
    bool IdentificaPorCodigoBarras() const;
    void LocalizaProdutoGTIN(const std::string& codigo);
    void LocalizaOrdemProducao(const std::string& codigo_produto);
    void LocalizaProximaOrdem();
    void VerificaQuantidadeProduzida();
    void BuscaResumoProducao(const std::string& NomeUser, double vIdOp);
    void CalculaDataProducao();
    double ordemAtual() const;  // ID_TABELA_PCP of the order list's row, 0 when none
    db::TDateTime diaProducaoDaLinha();
    void verificaSituacaoOrdem(const std::string& codigo_produto);
    void cmbPrioridadeOPClick();
    void abreDetalhesProduto(double ordem, const db::Variant& item, const std::string& produto);
    void mostraDescricao();
    bool recusaProduto(const QString& mensagem);  // always false
    bool aceitaProdutoNovo(const std::string& produto);
    // The station message window; true after "&OK" or "&Sim".
    bool mensagemEstacao(const QString& texto, int fonte, bool simNao = false);

    // Weight, tare, standard weight, confirmation, label request and the production lot.
    db::Query Q_BuscaLote;
    db::Query Q_ParametroLote;
    db::Query Q_Tara;
    db::Variant detalhe(const char* coluna) const;  // null when closed, empty or absent
    void ligaPesagem();  // fills the weighing and confirmation steps and their signals
    bool prix() const { return estado.parametroPeriferico.protocoloBalancaPrix == 1; }
    void Liga();
    void Desliga();
    void DisparaImpressao();
    void Timer2Timer();
    void LeArquivoPeso(const std::string& linha);
    void Atualiza_Tara();
    void AtualizaPesoPadrao();
    void AplicaPesoPadrao();
    void CheckBox5Click();
    void BitBtn3Click();
    void ConfirmaImpressao(bool daBalanca);
    std::string ImprimeEtiqueta(int qtdEtq, const std::string& numeroCaixa, bool somenteImpressao);
    bool ImprimirEtiqueta(const std::string& codigoProduto);
    double BuscaLayoutImpressao();
    double BuscaPesoLiquidoProduto(const std::string& codigoProduto);
    void BuscaLote();
    void CarregaParametroLote();
    QFrame* pnlRecipiente = nullptr;
    QComboBox* cmbRecipienteIndustrial = nullptr;
    QSpinBox* edtVaras = nullptr;
    QLabel* lblPesoRecipiente = nullptr;
    QLabel* lblTaraVaras = nullptr;
    db::Query Q_RecipienteIndustrial;
    void criaRecipiente();
    void ConfiguraRecipiente(const std::string& codigoProduto);
    void BuscaUltimoRecipiente();
    void CalculaTaraRecipiente();
    enum class Desfecho { recusada, interrompida, semEtiqueta, etiqueta };
    Desfecho confirmaCaixa();
    bool recusaCaixa(const QString& mensagem, int fonte);
    bool dataDentroDoLimite();
    bool pesoConfere();
    void multiplasEtiquetas();
    void rearmaDepoisDaEtiqueta();
    void fimDaConfirmacao();
    std::string novoNumeroCaixa(labels::TEtiqueta& etq);
    void pedidoDaEstacao(labels::TEtiqueta& etq, bool somenteImpressao);
    void reabreParametroLote();
    void pesosDoPedido(labels::TEtiqueta& etq) const;
    void datasDoPedido(labels::TEtiqueta& etq, const std::string& produto);
    db::TDateTime dataValidade(const std::string& produto, bool tendal);
    void movimento(labels::TEtiqueta& etq);
    bool estocaNaLinha() const;

    // The pieces box, the printed date's check boxes with their captions, and the piece
    // traceability group (produced, remaining, total and group pieces).
    QLabel* lblDataImpressao;  // "&Data Impressão"
    QLabel* lblFixar;          // "&Fixar"
    QLabel* lblPecasProduzidas = nullptr;
    QLabel* lblPecasRestantes = nullptr;
    QLabel* lblPecasTotal = nullptr;
    QLabel* lblPecasGrupo = nullptr;
    void AdrockSpinEdit1Change();
    void Checkbox_DataClick();
    void criaRastreabilidade();
    void mostraRastreabilidade();

    // The tare group: packaging weights of Q_Tara, trolley and hook.
    QLabel* lblPesoEmbalagem = nullptr;
    QLabel* lblPesoEmbalagemPlastica = nullptr;
    QLabel* lblEmbalagemIndividual = nullptr;
    QLabel* lblEmbalagemColetiva = nullptr;
    QLabel* lblCarretilha = nullptr;
    QLabel* lblGancheira = nullptr;
    void criaTaras();

    // Shared by product entry, the pieces box and the confirmation: the standard-weight check
    // boxes, the printed date, piece traceability, the pre-label key and Prix arming.
    db::Query Q_Rastreabilidade;
    void ConfiguraPesoPadrao(bool fromEntry);
    void ConfiguraDataImpressao();
    void AbreRastreabilidade(const db::Variant& item, const std::string& produto);
    void AjustaLeituraPreEtiqueta();
    void armaPrix();             // a Prix scale waits for the confirm button's request
    void AdrockSpinEdit1Exit();  // the pieces box's exit checks

    // Pallets, shared with the confirmation and the reversals.
    db::Query Q_BuscaPallet;
    void habilitarPallet(int ativa);
    void ConcluirPallet(double nId_Pallet);
    void ImprimeEtiquetaPallet(double id_pallet);

    // The pallet panel, the open pallet's steps and the multiple-label dialog.
    QLabel* lb_Pallet = nullptr;
    QLabel* lb_Programado = nullptr;
    QLabel* lb_Produzido = nullptr;
    QLabel* lb_Saldo = nullptr;
    QLabel* lb_UndProgramado = nullptr;
    QLabel* lb_UndProduzido = nullptr;
    QLabel* lb_UndSaldo = nullptr;
    db::Query Q_BuscaPalletAnterior;
    db::Query Q_LayoutPallet;
    db::Query Q_Arquivos;
    std::shared_ptr<labels::TGeraEtiquetaTesteira> etiquetaPallet;  // the last pallet label
    int palletsEncerrados = 0;  // pallets this station has closed
    TF_ImpressaoEtiquetaQuantidade* F_ImpressaoEtiquetaQuantidade = nullptr;
    void ligaPallets();
    void ligaEtiquetasMultiplas();
    void criaPallet();
    double almoxarifadoDoPallet() const;
    bool abreAnterior(double idPallet);  // true when the item has a pallet before it
    void ofereceAnterior();
    void retomaAnterior();
    void reabrePalletAnterior(double atual, double anterior);
    void Q_BuscaPalletAfterOpen();
    void Q_OrdemProducaoAfterOpen();
    double AbrePallet(const std::string& codigoProduto, double almoxarifado, double item);
    void abreLayoutPallet();
    double layoutDoPallet();
    void encerraPallet(double idPallet);
    void encerraPalletCheio();
    void b_palletClick();
    void b_reabrirpalletClick();
    void barrasDaQuantidade(labels::TEtiqueta& etq) const;  // a multiple-label run's progress

    // Reversals and reprints: the box they handle (Q_Produto), the rights, the steps.
    db::Query Q_Produto;
    void ligaEstornos();
    void B_EstornoClick();
    void b_EstornaUltimaEtiquetaClick();
    void B_SegundaViaClick();
    void B_UltimaEtiquetaClick();
    bool PermiteSegundaVia(const std::string& usuario);
    bool PermiteReimpressao(const std::string& usuario);
    void EstornaLoteEntrada(const db::Variant& id, const db::Variant& motivo,
                            bool registroAutomatico);
    std::string formaLeitura() const;
    void suspendePesagem();
    void retomaPesagem();
    void fechaLeitorEstacao();
    void limpaOperacoes();
    void iniciaEstorno();
    void estadoDeEspera();
    std::unique_ptr<TF_ImpressaoEtiquetasDetalhe> criaDetalhe(const char* titulo,
                                                              const std::string& origem);
    bool abreProdutoDaCaixa(const std::string& caixa);
    bool caixaEstornavel();
    void estornaEscolhida(TF_ImpressaoEtiquetasDetalhe& d);
    bool estornaUltima();  // false when there was no last label
    void atualizaDepoisDoEstorno();
    void segundaVia();
    void ultimaEtiqueta();
    void reimprimeUltima();
    labels::TEtiqueta pedidoDeReimpressao(const db::Variant& motivo);

    // Product acceptance after the order look-up: the details, the proposals and the weighing.
    void semProduto();
    bool descartaEtiquetasLidas(const std::string& produto);  // false: the operator kept them
    void produtoForaDaOrdem();
    bool aceitaDetalhes();  // false when the entry stops
    void propoePecas(bool tendal);
    bool loteDosDetalhes();
    void limpaLote();
    void concluiEntrada();
    void controlePecas();
    void finalizaEntrada();
    bool arquivoNaEstacao() const;
    bool pesagemAutomaticaDaOrigem() const;

    // The confirmation's re-read of the order, slaughter lots, pallet and portioned reset, the
    // label layout, and the request's links to the screen, the process and the traced origin.
    QPushButton* b_confirmaLote = nullptr;  // "Confirma (F5)" of the slaughter-lot grid
    LotesAbateCaixa lotesAbate;
    db::Query Q_Layout_Ordem;
    db::Query Q_Layout;
    void criaLoteAbate();
    bool loteAbatePendente() const;  // the lots must be confirmed before the box
    bool enviaLotesAbate() const;    // the order prints slaughter lots and the panel shows them
    bool lotesAbateConferem();
    void listaLotesAbate(labels::TEtiqueta& etq);
    void releOrdemProducao();
    void reiniciaPorcionado();
    bool possuiEtapas() const;
    bool imprimePallet() const;  // the order item prints pallet labels
    void ligaPedido(labels::TEtiqueta& etq);
    void origemRecebida(labels::TEtiqueta& etq);
    void mostraCaixaNoResumo(const std::string& numeroCaixa, double peso);

    // The picture of the last label printed, opened with Ctrl+I (last_label_view.cpp).
    QPointer<QDialog> dlgUltimaEtiquetaImpressa;
    void criaVisaoEtiqueta();

    // GRF packages of the order's layouts and the production balance (station_grf.cpp).
    db::Query Q_GRF;
    TF_ImpressaoEtiquetaSaldoProducao* F_SaldoProducao = nullptr;
    void criaGrfESaldo();  // the balance window, the GRF button and the balance step
    void AbreGRF();        // the order's layouts; shows "&Carregar GRF" when the order has items
    void btnCarregarGRFClick();
    void B_SaldoProducaoClick();

    // The operator's production lot and the slaughter-lot grid with its summary
    // (lot_change.cpp, slaughter_lot_box.cpp, slaughter_lot_panel.cpp).
    GradeLoteAbate* gradeLoteAbate = nullptr;
    QTableWidget* DBCtrlGrid2 = nullptr;  // the slaughter lots of the newest box
    db::Query Q_ValidaLote;
    db::Query Q_Funcionario;
    db::Query Q_LoteAbateOrdemProducao;
    db::Query Q_UltimoLoteInformado;
    db::Query Q_ResumoLote;
    void B_LoteClick();
    bool podeAlterarLote();
    void aplicaLoteDoOperador(const LoteInformado& lote, bool definitivo);
    void criaResumoLote();
    void AjustaPainelLoteAbate();
    bool DestinoExigeLoteAbate(double idOrdemVenda);
    void PreparaLoteAbate(double ordem);
    void SugereUltimoLoteAbate();
    void SomaPecasLoteAbate();
    bool ValidaLoteOP(LoteAbateCaixa& linha);
    bool antesDePostarLoteAbate(LoteAbateCaixa& linha, bool nova);
    void entraGrupoLoteAbate();
    void b_confirmaLoteClick();
    void teclaF3LoteAbate();
    void abreResumoLote();

    // Label checks and readings: internal labels, pre-labels and the order label.
    db::Query qEtq;  // the internal labels read for the box, kept in memory only
    db::Query Q_BuscaOP;
    void abreEtiquetasLidas();  // empties qEtq
    bool VerificaEtiquetaInterna();
    void btnLerPreEtiquetaClick();
    void edtEtiquetaExit();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* alvo, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QFrame* criaBarras();  // the top tool bar's buttons; returns the bottom one
    void criaResumo();
    void criaProgresso();
    void criaCabecalho();
    void criaEntrada();
    void criaPesos();
    void liga(QPushButton* botao, PassosEstacao::Passo PassosEstacao::*passo);
    void passo(PassosEstacao::Passo PassosEstacao::*passo);

    void FormShow();
    void reiniciaEntrada();
    void reiniciaPelaOrigem();
    void abreQ_Parametros();
    void abreBalancas();
    void selecionaBalanca();
    void configuraTerminal();
    void travaConfirmacao();
    void aplicaOrigem();
    void ajustaUsuario();
    void abreNumeroEtiqueta();
    void reiniciaOrdem();
    void fechaBalancas();
    void acende(QFrame* luz, bool acesa);
    bool teclaTratada(int tecla, Qt::KeyboardModifiers mods);
    void teclaF3();
    double empresa() const;

    TF_ImpressaoEtiquetasLogin* login_;
    QString textoLinhaAnterior_;
    double empresaBalancas_ = 0;  // the company the scale list was opened for
};

// The process-wide number format of the station: "." decimal and "," thousands while it
// exists; "," and "." after.
void separadoresDaEstacao(bool estacaoAberta);

}  // namespace veska::station
