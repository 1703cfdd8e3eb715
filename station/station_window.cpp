/*
 * Builds the station window in code and ties its controls to the shared state and to replaceable
 * steps. The constructor creates timers, ports and packet framers, then the panels, then the
 * connections, and only then calls the install functions that receive the finished window. A
 * button click goes through liga to passo, which runs the matching entry of `passos`. A scale
 * packet goes from the framer to `leitores`, which works on `estado.pesagem`. The number
 * separators are changed while the window exists, and the destructor sets them again after closing
 * the scales.
 */
#include "station_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "host/standard_message.h"
#include "host/station_message.h"
#include "platform/db/format_settings.h"
#include "platform/io/network_link.h"
#include "platform/io/packet_framer.h"
#include "platform/io/serial_port.h"
#include "platform/ui/guard.h"
#include "station/label_readings.h"
#include "station/login_window.h"
#include "station/messages.h"
#include "station/product_entry.h"
#include "station/production_stops.h"

namespace veska::station {
namespace {

// Also decides the narrow window width: mostraEtapas subtracts this panel's width from 1035, which
// gives 785.
constexpr int kLarguraProgresso = 250;
constexpr int kAlturaBotoes = 50;

// Creates a widget as a child of `pai`. Qt deletes children with their parent, so the raw pointers
// kept by the window must not be deleted by hand. The object name lets findChild and style sheets
// reach the widget.
template <typename T>
T* cria(QWidget* pai, const char* nome) {
    auto* w = new T(pai);
    w->setObjectName(nome);
    return w;
}

QFrame* painel(QWidget* pai, const char* nome) {
    auto* p = cria<QFrame>(pai, nome);
    p->setFrameShape(QFrame::StyledPanel);
    return p;
}

QPushButton* botao(QWidget* pai, const char* nome, const char* texto) {
    auto* b = cria<QPushButton>(pai, nome);
    // In a QDialog, an auto-default button can be clicked by pressing Enter in another field.
    // Turning this off keeps Enter in an entry field from starting a station step.
    b->setAutoDefault(false);
    // QT_TRANSLATE_NOOP only marks a literal for the translation tools and returns it unchanged,
    // so what arrives here is the source text and not a translated one.
    forms::setSourceText(*b, texto);
    return b;
}

QLabel* rotulo(QWidget* pai, const char* nome, const char* texto) {
    auto* l = cria<QLabel>(pai, nome);
    forms::setSourceText(*l, texto);
    return l;
}

QCheckBox* marca(QWidget* pai, const char* nome, const char* texto) {
    auto* c = cria<QCheckBox>(pai, nome);
    forms::setSourceText(*c, texto);
    return c;
}

// The timer is returned stopped and repeating, as QTimer does by default. Whoever needs it must
// call start; the constructor does so for Timer1 only.
QTimer* temporizador(QObject* pai, const char* nome, int ms) {
    auto* t = new QTimer(pai);
    t->setObjectName(nome);
    t->setInterval(ms);
    return t;
}

}  // namespace

// Reads the current settings, changes the two separators and writes the whole set back, so the
// other format fields keep their values. With the station open, 1234.5 with both separators is
// 1,234.5; after it closes, 1.234,5. The closing call sets this fixed pair and does not restore
// what was there before.
void separadoresDaEstacao(bool estacaoAberta) {
    auto formato = db::formatSettings();
    formato.decimalSeparator = estacaoAberta ? '.' : ',';
    formato.thousandSeparator = estacaoAberta ? ',' : '.';
    db::setFormatSettings(formato);
}

// `leitores` receives `estado.pesagem` and the window itself while the window is still being
// built, so `estado` must be declared before `leitores` in the class. The timers, ports and
// framers take the window as parent and are deleted with it.
TF_ImpressaoEtiquetas::TF_ImpressaoEtiquetas(TF_ImpressaoEtiquetasLogin& login)
    : TF_Single_Form5(&login),
      F_MensagemPadrao(new host::TF_MensagemPadrao(this)),
      F_ImpressaoEtiquetasMensagem(new host::TF_ImpressaoEtiquetasMensagem(this)),
      Timer1(temporizador(this, "Timer1", 500)),
      Timer2(temporizador(this, "Timer2", 500)),
      TimerEtiquetaLida(temporizador(this, "TimerEtiquetaLida", 4000)),
      TimerLeitorUSB(temporizador(this, "TimerLeitorUSB", 200)),
      ComPortLeitor(new io::SerialPort(this)),
      ComDataPacketBalanca(new io::PacketFramer(this)),
      ComDataPacketLeitor(new io::PacketFramer(this)),
      leitores(estado.pesagem, *this),
      login_(&login) {
    setObjectName("TF_ImpressaoEtiquetas");
    setCaption(QT_TRANSLATE_NOOP("veska", "Saída da Produção"));
    // The window's width follows the line (1023, or narrower without the progress panel).
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    resize(1023, 720);
    // The bar is built first but added to the layout last, which puts it below the body.
    // criaBarras also fills the button pointers that later code uses.
    QFrame* botoes = criaBarras();
    auto* corpo = new QHBoxLayout;
    criaProgresso();
    corpo->addWidget(pnlProdutosProcessos);
    auto* centro = new QVBoxLayout;
    criaCabecalho();
    criaEntrada();
    criaLoteAbate();
    criaPesos();
    // Panel3, GroupBox2 and PnlPesos are assigned by criaCabecalho, criaEntrada and criaPesos, so
    // these lines must stay after those calls. The stretch of 1 gives spare height to the entry
    // group.
    centro->addWidget(Panel3);
    centro->addWidget(GroupBox2, 1);
    centro->addWidget(PnlPesos);
    corpo->addLayout(centro, 1);
    criaResumo();
    corpo->addWidget(PnlResumo);
    clientLayout()->addLayout(corpo, 1);
    clientLayout()->addWidget(botoes);
    addPopupItem("N1", "-", QKeySequence())->setSeparator(true);
    addPopupItem("Replicar1", QT_TRANSLATE_NOOP("veska", "Replicar"), Qt::ALT | Qt::Key_F3);

    estado.vPreEtiquetasID = 0;
    estado.gerandoCaixaEmLoteEspecificadoPeloUsuario = false;
    separadoresDaEstacao(true);
    connect(Timer1, &QTimer::timeout, this, ui::guarded([this] { Timer1Timer(); }));
    // The panel disappears four seconds after the timer is started. Code that shows it again
    // should call start again, which restarts the count; otherwise a timeout already under way
    // hides it early.
    connect(TimerEtiquetaLida, &QTimer::timeout, pnlEtiquetaExpedida, &QWidget::hide);
    connect(ComDataPacketBalanca, &io::PacketFramer::packet, this,
            ui::guarded([this](const QByteArray& p) {
                // The description is copied from the screen before each packet, so the reader
                // works with the product shown at that moment and not with the one from an earlier
                // weighing.
                estado.pesagem.descricaoProduto = Label5->text().toStdString();
                // The view points into the packet's own bytes and is valid only during this call,
                // so text that must last has to be copied. Passing the size keeps zero bytes
                // inside a packet from cutting it short.
                leitores.ComDataPacketBalancaPacket(std::string_view(p.constData(), p.size()));
            }));
    ligaPesagem();
    ligaPallets();
    ligaEtiquetasMultiplas();
    ligaEstornos();
    // The first tick comes after 500 ms, so the scale lamp has no colour from Timer1Timer until
    // then.
    Timer1->start();
    qApp->installEventFilter(this);  // key preview: the window's handler sees every key first
    // The install functions take the whole window, so they come after the panels and their widgets
    // exist. Moving them up would let them meet pointers that are not yet set.
    instalaEntradaProduto(*this);
    instalaControleParadas(*this);
    criaGrfESaldo();
    instalaLeiturasEtiquetas(*this);
    criaVisaoEtiqueta();
}

// The framer lets go of its port first, so it no longer refers to one when fechaBalancas closes
// the scales. The child widgets still exist here, because the QObject base deletes them only after
// this body has run.
TF_ImpressaoEtiquetas::~TF_ImpressaoEtiquetas() {
    ComDataPacketBalanca->setPort(nullptr);
    fechaBalancas();
    separadoresDaEstacao(false);
}

// Makes two groups of buttons: those handed to addButton, and the row of tall ones in the returned
// bar, which the constructor places at the bottom.
QFrame* TF_ImpressaoEtiquetas::criaBarras() {
    B_SaldoProducao = addButton("B_SaldoProducao", QT_TRANSLATE_NOOP("veska", "Saldo &Produção"));
    btnEtqPallet = addButton("btnEtqPallet", QT_TRANSLATE_NOOP("veska", "Etq. Pallet"));
    btnCarregarGRF = addButton("btnCarregarGRF", QT_TRANSLATE_NOOP("veska", "&Carregar GRF"));
    btnLerPreEtiqueta =
        addButton("btnLerPreEtiqueta", QT_TRANSLATE_NOOP("veska", "<F9> &Ler Pré-Etiqueta"));
    for (QPushButton* b : {B_SaldoProducao, btnEtqPallet, btnCarregarGRF, btnLerPreEtiqueta})
        b->setFixedWidth(150);
    // Starts disabled and is enabled separately from being shown: mostraEtapas changes only its
    // visibility.
    B_SaldoProducao->setEnabled(false);
    btnEtqPallet->hide();
    btnCarregarGRF->hide();
    btnLerPreEtiqueta->setEnabled(false);
    liga(B_SaldoProducao, &PassosEstacao::saldoProducao);
    liga(btnLerPreEtiqueta, &PassosEstacao::lerPreEtiqueta);

    auto* barra = painel(Panel_Client, "pnlBotoes");
    auto* linha = new QHBoxLayout(barra);
    B_Producao = botao(barra, "B_Producao", QT_TRANSLATE_NOOP("veska", "<F1> Pr&odução"));
    btnProduto = botao(barra, "btnProduto", QT_TRANSLATE_NOOP("veska", "<F2> Produto"));
    btnUltimaEtiqueta =
        botao(barra, "btnUltimaEtiqueta", QT_TRANSLATE_NOOP("veska", "<F8> Última Etq"));
    btnSegundaVia = botao(barra, "btnSegundaVia", QT_TRANSLATE_NOOP("veska", "<F10>2ª &Via"));
    btnEstorno = botao(barra, "btnEstorno", QT_TRANSLATE_NOOP("veska", "<F11>&Estorno"));
    btnEstornoUltima =
        botao(barra, "btnEstornoUltima", QT_TRANSLATE_NOOP("veska", "<Alt+F11>&Est. Última"));
    B_Tara = botao(barra, "B_Tara", QT_TRANSLATE_NOOP("veska", "<Alt+F6>Tara"));
    B_Lote = botao(barra, "B_Lote", QT_TRANSLATE_NOOP("veska", "<Alt+F9>&Lote"));
    pnlParar = painel(barra, "pnlParar");
    btnParar = botao(pnlParar, "btnParar", QT_TRANSLATE_NOOP("veska", "<F12> Parar"));
    (new QHBoxLayout(pnlParar))->addWidget(btnParar);
    // The stop button is a child of pnlParar, so hiding or showing the panel does the same to the
    // button without touching its own state.
    pnlParar->hide();
    // btnParar is left out because it already sits in pnlParar's layout. Adding it to this row
    // would take it out of the panel, and hiding the panel would no longer hide it.
    for (QPushButton* b : {B_Producao, btnProduto, btnUltimaEtiqueta, btnSegundaVia, btnEstorno,
                           btnEstornoUltima, B_Tara, B_Lote}) {
        b->setFixedHeight(kAlturaBotoes);
        linha->addWidget(b);
    }
    btnParar->setFixedHeight(kAlturaBotoes);
    linha->addWidget(pnlParar);
    liga(B_Producao, &PassosEstacao::producao);
    liga(btnProduto, &PassosEstacao::produto);
    liga(btnUltimaEtiqueta, &PassosEstacao::ultimaEtiqueta);
    liga(btnSegundaVia, &PassosEstacao::segundaVia);
    liga(btnEstorno, &PassosEstacao::estorno);
    liga(btnEstornoUltima, &PassosEstacao::estornoUltima);
    liga(B_Tara, &PassosEstacao::tara);
    liga(B_Lote, &PassosEstacao::lote);
    liga(btnParar, &PassosEstacao::parar);
    return barra;
}

void TF_ImpressaoEtiquetas::criaResumo() {
    PnlResumo = painel(Panel_Client, "PnlResumo");
    PnlResumo->setFixedWidth(260);
    auto* coluna = new QVBoxLayout(PnlResumo);
    DBCtrlGrid1 = cria<QWidget>(PnlResumo, "DBCtrlGrid1");
    pnlResumoLote = painel(PnlResumo, "pnlResumoLote");
    PnlPallet = painel(PnlResumo, "PnlPallet");
    btnEncerrarPallet =
        botao(PnlPallet, "btnEncerrarPallet", QT_TRANSLATE_NOOP("veska", "<F4>Encerrar"));
    btnReabrirPallet =
        botao(PnlPallet, "btnReabrirPallet", QT_TRANSLATE_NOOP("veska", "<F6> Reabrir"));
    auto* pallet = new QHBoxLayout(PnlPallet);
    pallet->addWidget(btnEncerrarPallet);
    pallet->addWidget(btnReabrirPallet);
    // Hides both pallet buttons together. A hidden widget takes no room in a layout, so the grid
    // above, which has the stretch, gets the space.
    PnlPallet->hide();
    liga(btnEncerrarPallet, &PassosEstacao::encerraPallet);
    liga(btnReabrirPallet, &PassosEstacao::reabrePallet);
    coluna->addWidget(DBCtrlGrid1, 1);
    coluna->addWidget(pnlResumoLote);
    coluna->addWidget(PnlPallet);
}

void TF_ImpressaoEtiquetas::criaProgresso() {
    pnlProdutosProcessos = painel(Panel_Client, "pnlProdutosProcessos");
    // Fixed so that the width read in mostraEtapas stays the same whatever the window's size, even
    // while the panel is hidden.
    pnlProdutosProcessos->setFixedWidth(kLarguraProgresso);
    auto* coluna = new QVBoxLayout(pnlProdutosProcessos);
    cmbItens = cria<QComboBox>(pnlProdutosProcessos, "cmbItens");
    cmbItens->addItems({"Todos", "Minha Estação"});
    cmbClassificar = cria<QComboBox>(pnlProdutosProcessos, "cmbClassificar");
    cmbClassificar->addItems({"Descrição", "Código Produto", "Mais Produzido"});
    ctrlProdutos = cria<QWidget>(pnlProdutosProcessos, "ctrlProdutos");
    pbProduzido = cria<QProgressBar>(ctrlProdutos, "pbProduzido");
    lblPercentual = cria<QLabel>(ctrlProdutos, "lblPercentual");
    coluna->addWidget(
        rotulo(pnlProdutosProcessos, "lblItens", QT_TRANSLATE_NOOP("veska", "Itens a Produzir")));
    coluna->addWidget(cmbItens);
    coluna->addWidget(rotulo(pnlProdutosProcessos, "lblClassificar",
                             QT_TRANSLATE_NOOP("veska", "Classificar por")));
    coluna->addWidget(cmbClassificar);
    // Takes the height left over by the two selectors. resizeEvent works out the number of rows
    // from this widget's height.
    coluna->addWidget(ctrlProdutos, 1);
}

void TF_ImpressaoEtiquetas::criaCabecalho() {
    Panel3 = painel(Panel_Client, "Panel3");
    auto* coluna = new QVBoxLayout(Panel3);
    gbRastreabilidadePc = cria<QGroupBox>(Panel3, "gbRastreabilidadePc");
    gbRastreabilidadePc->setTitle(QCoreApplication::translate("veska", "Rastreabilidade Peças"));
    gbRastreabilidadePc->hide();
    auto* linha = new QHBoxLayout;
    DBLookupComboBox2 = cria<QComboBox>(Panel3, "DBLookupComboBox2");
    lblBalanca = rotulo(Panel3, "lblBalanca", QT_TRANSLATE_NOOP("veska", "Balança"));
    cmbBalanca = cria<QComboBox>(Panel3, "cmbBalanca");
    StatusBalanca = painel(Panel3, "StatusBalanca");
    StatusBalanca->setFixedSize(18, 18);
    cmbPrioridadeOP = cria<QComboBox>(Panel3, "cmbPrioridadeOP");
    cmbPrioridadeOP->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{DBLookupComboBox2, lblBalanca, cmbBalanca,
                                                      StatusBalanca, cmbPrioridadeOP})
        linha->addWidget(w);
    pnlProcesso = painel(Panel3, "pnlProcesso");
    // ajustaCabecalho subtracts this height, and the equal one of pnlEtiquetaOP, when the panel is
    // hidden. Changing either changes the header's total, so the base height there must be
    // adjusted as well.
    pnlProcesso->setFixedHeight(36);
    cmbProcessoDetalhe = cria<QComboBox>(pnlProcesso, "cmbProcessoDetalhe");
    (new QHBoxLayout(pnlProcesso))->addWidget(cmbProcessoDetalhe);
    pnlEtiquetaOP = painel(Panel3, "pnlEtiquetaOP");
    pnlEtiquetaOP->setFixedHeight(36);
    edtEtiqueta = cria<QLineEdit>(pnlEtiquetaOP, "edtEtiqueta");
    auto* op = new QHBoxLayout(pnlEtiquetaOP);
    op->addWidget(
        rotulo(pnlEtiquetaOP, "lblEtiquetaOP", QT_TRANSLATE_NOOP("veska", "Etiqueta O.P(F7)")));
    op->addWidget(edtEtiqueta);
    auto* rotulos = new QHBoxLayout;
    Label22 = cria<QLabel>(Panel3, "Label22");
    Label16 = cria<QLabel>(Panel3, "Label16");
    Label14 = cria<QLabel>(Panel3, "Label14");
    Label15 = cria<QLabel>(Panel3, "Label15");
    rotulos->addWidget(rotulo(Panel3, "lblLote", QT_TRANSLATE_NOOP("veska", "Lote")));
    rotulos->addWidget(Label22);
    rotulos->addWidget(Label16);
    rotulos->addWidget(rotulo(Panel3, "lblUsuario", QT_TRANSLATE_NOOP("veska", "Usuário")));
    rotulos->addWidget(Label14);
    rotulos->addWidget(rotulo(Panel3, "lblOrigem", QT_TRANSLATE_NOOP("veska", "Origem")));
    rotulos->addWidget(Label15);
    coluna->addWidget(gbRastreabilidadePc);
    coluna->addLayout(linha);
    coluna->addWidget(pnlProcesso);
    coluna->addWidget(pnlEtiquetaOP);
    coluna->addLayout(rotulos);
    // `activated` is sent when the user picks an entry, even the one already chosen, but not when
    // code sets the index. Code that selects an entry itself must call the handler if it wants the
    // same effect. The two connections below work the same way.
    connect(DBLookupComboBox2, &QComboBox::activated, this,
            ui::guarded([this] { DBLookupComboBox2CloseUp(); }));
    connect(cmbProcessoDetalhe, &QComboBox::activated, this,
            ui::guarded([this] { cmbProcessoDetalheCloseUp(); }));
    connect(cmbBalanca, &QComboBox::activated, this, ui::guarded([this] { cmbBalancaClick(); }));
}

void TF_ImpressaoEtiquetas::criaEntrada() {
    GroupBox2 = cria<QGroupBox>(Panel_Client, "GroupBox2");
    auto* grade = new QGridLayout(GroupBox2);
    AdrockSpinEdit1 = cria<QSpinBox>(GroupBox2, "AdrockSpinEdit1");
    Edit2 = cria<QLineEdit>(GroupBox2, "Edit2");
    SpeedButton1 = botao(GroupBox2, "SpeedButton1", QT_TRANSLATE_NOOP("veska", "Pesquisa Produto"));
    AdrockDateTimeEdit1 = cria<QDateTimeEdit>(GroupBox2, "AdrockDateTimeEdit1");
    AdrockDateTimeEdit1->setDisplayFormat("dd/MM/yyyy");
    AdrockDateTimeEdit1->setEnabled(false);
    // The printed date's check boxes carry their captions apart, as the line may hide them.
    Checkbox_Data = cria<QCheckBox>(GroupBox2, "Checkbox_Data");
    cbDataFixa = cria<QCheckBox>(GroupBox2, "cbDataFixa");
    lblDataImpressao =
        rotulo(GroupBox2, "lblDataImpressao", QT_TRANSLATE_NOOP("veska", "&Data Impressão"));
    lblFixar = rotulo(GroupBox2, "lblFixar", QT_TRANSLATE_NOOP("veska", "&Fixar"));
    Label5 = cria<QLabel>(GroupBox2, "Label5");
    gbTaras = cria<QGroupBox>(GroupBox2, "gbTaras");
    gbTaras->setTitle(QCoreApplication::translate("veska", "Taras"));
    pnlDataAbate = painel(GroupBox2, "pnlDataAbate");
    (new QHBoxLayout(pnlDataAbate))
        ->addWidget(
            rotulo(pnlDataAbate, "lblDataAbate", QT_TRANSLATE_NOOP("veska", "Data Abate(Rep.)")));
    pnlDataAbate->hide();
    pnlLoteAbate = painel(GroupBox2, "pnlLoteAbate");
    pnlLoteAbate->hide();
    grade->addWidget(rotulo(GroupBox2, "lblPecas", QT_TRANSLATE_NOOP("veska", "Peças (F3)")), 0, 0);
    grade->addWidget(AdrockSpinEdit1, 0, 1);
    grade->addWidget(rotulo(GroupBox2, "lblProduto", QT_TRANSLATE_NOOP("veska", "Produto")), 1, 0);
    grade->addWidget(Edit2, 1, 1);
    grade->addWidget(SpeedButton1, 1, 2);
    grade->addWidget(AdrockDateTimeEdit1, 2, 1);
    auto* datas = new QHBoxLayout;
    for (QWidget* w :
         std::initializer_list<QWidget*>{Checkbox_Data, lblDataImpressao, cbDataFixa, lblFixar})
        datas->addWidget(w);
    grade->addLayout(datas, 2, 2, 1, 2);
    grade->addWidget(Label5, 3, 0, 1, 4);
    grade->addWidget(gbTaras, 4, 0, 1, 4);
    grade->addWidget(pnlDataAbate, 5, 0, 1, 2);
    // Shares row 5 with pnlDataAbate: that one covers columns 0 and 1, this one columns 2 and 3,
    // so both can be shown at once.
    grade->addWidget(pnlLoteAbate, 5, 2, 1, 2);
    // Runs the same step as the <F2> button, so replacing `passos.produto` changes both.
    liga(SpeedButton1, &PassosEstacao::produto);
}

void TF_ImpressaoEtiquetas::criaPesos() {
    PnlPesos = painel(Panel_Client, "PnlPesos");
    auto* grade = new QGridLayout(PnlPesos);
    lblPesoBruto = cria<QLabel>(PnlPesos, "lblPesoBruto");
    lblTara = cria<QLabel>(PnlPesos, "lblTara");
    lblPesoLiq = cria<QLabel>(PnlPesos, "lblPesoLiq");
    const char* titulos[] = {QT_TRANSLATE_NOOP("veska", "Peso Bruto"),
                             QT_TRANSLATE_NOOP("veska", "Tara"),
                             QT_TRANSLATE_NOOP("veska", "Peso Líquido")};
    QLabel* pesos[] = {lblPesoBruto, lblTara, lblPesoLiq};
    // The two arrays are paired by position, so their order must match. For i = 1 the caption
    // "Tara" goes to row 0, column 1, and lblTara goes right below it in row 1.
    for (int i = 0; i < 3; ++i) {
        grade->addWidget(rotulo(PnlPesos, "", titulos[i]), 0, i);
        // Three decimals and a point match the separators the constructor sets for the open
        // station, and the three decimals of ndtPesoPadrao.
        pesos[i]->setText("0.000");
        QFont fonte = pesos[i]->font();
        fonte.setPointSize(24);
        pesos[i]->setFont(fonte);
        grade->addWidget(pesos[i], 1, i);
    }
    CheckBox5 = marca(PnlPesos, "CheckBox5", QT_TRANSLATE_NOOP("veska", "Peso Padrão"));
    CheckBox2 = marca(PnlPesos, "CheckBox2", QT_TRANSLATE_NOOP("veska", "&Pesagem Automática"));
    // The caption was already set by `marca`; this second call passes null in its place and
    // supplies only the longer explanation.
    forms::setSourceText(
        *CheckBox2, nullptr,
        QT_TRANSLATE_NOOP("veska",
                          "Registra a pesagem automaticamente assim que a balança é estabilizada"));
    CheckBox1 = marca(PnlPesos, "CheckBox1", QT_TRANSLATE_NOOP("veska", "&Múltiplas Etiquetas"));
    cbPesoPadraoVariavel = marca(PnlPesos, "cbPesoPadraoVariavel",
                                 QT_TRANSLATE_NOOP("veska", "&Peso Padrão Variável"));
    ndtPesoPadrao = cria<QDoubleSpinBox>(PnlPesos, "ndtPesoPadrao");
    ndtPesoPadrao->setDecimals(3);
    BitBtn3 =
        botao(PnlPesos, "BitBtn3", QT_TRANSLATE_NOOP("veska", "Confirma Impressão da Etiqueta"));
    b_Liga = cria<QCheckBox>(PnlPesos, "b_Liga");
    LedConfirma = painel(PnlPesos, "LedConfirma");
    LedConfirma->setFixedSize(18, 18);
    pnlEtiquetaExpedida = painel(PnlPesos, "pnlEtiquetaExpedida");
    lblEtiquetaExpedida = cria<QLabel>(pnlEtiquetaExpedida, "lblEtiquetaExpedida");
    (new QHBoxLayout(pnlEtiquetaExpedida))->addWidget(lblEtiquetaExpedida);
    // Stays hidden until a label message is to be shown; the timeout of TimerEtiquetaLida hides it
    // again.
    pnlEtiquetaExpedida->hide();
    grade->addWidget(CheckBox5, 2, 0);
    grade->addWidget(CheckBox2, 2, 1);
    grade->addWidget(CheckBox1, 2, 2);
    grade->addWidget(cbPesoPadraoVariavel, 3, 0);
    grade->addWidget(ndtPesoPadrao, 3, 1);
    grade->addWidget(b_Liga, 3, 2);
    grade->addWidget(BitBtn3, 4, 0, 1, 2);
    grade->addWidget(LedConfirma, 4, 2);
    grade->addWidget(pnlEtiquetaExpedida, 5, 0, 1, 3);
    liga(BitBtn3, &PassosEstacao::confirma);
}

// Stores which member of PassosEstacao to run, not a copy of the function. The entry is looked up
// at each click, so a step assigned or replaced after the button was connected takes effect at
// once. For example, B_Tara runs whatever `passos.tara` holds when it is pressed.
void TF_ImpressaoEtiquetas::liga(QPushButton* b, PassosEstacao::Passo PassosEstacao::*p) {
    connect(b, &QPushButton::clicked, this, ui::guarded([this, p] { passo(p); }));
}

// The test is needed because calling an empty std::function throws std::bad_function_call. The
// step receives the window itself and can reach its state and widgets through it.
void TF_ImpressaoEtiquetas::passo(PassosEstacao::Passo PassosEstacao::*p) {
    if (passos.*p) (passos.*p)(*this);
}

// Keeps the lamp's state in the property "acesa", so other code can read it without parsing the
// colour. setStyleSheet replaces the frame's whole style sheet, so any other style set on a lamp
// is lost here.
void TF_ImpressaoEtiquetas::acende(QFrame* luz, bool acesa) {
    luz->setProperty("acesa", acesa);
    luz->setStyleSheet(acesa ? "background: #20c020;" : "background: #404040;");
}

// Runs twice a second and asks the connections afresh, so the lamp follows a lost link without any
// signal from it. The scale may be on a serial port or on a network client; either one being open
// lights the lamp. Each pointer is tested first because it may be null.
void TF_ImpressaoEtiquetas::Timer1Timer() {
    acende(StatusBalanca, (ComPortBalanca && ComPortBalanca->isOpen()) ||
                              (ClientBalanca && ClientBalanca->isActive()));
}

// Switches the window between its two forms. With stages, the process selector and the progress
// panel appear and the balance button goes; without them, the reverse. Only the width changes; the
// current height is kept.
void TF_ImpressaoEtiquetas::mostraEtapas(bool possuiEtapas) {
    pnlProcesso->setVisible(possuiEtapas);
    pnlProdutosProcessos->setVisible(possuiEtapas);
    B_SaldoProducao->setVisible(!possuiEtapas);
    if (possuiEtapas) {
        preencheProcessos();
        resize(1023, height());
    } else {
        // With the progress panel's fixed width of 250 this gives 1035 - 250 = 785. The panel is
        // hidden by now but still reports its width.
        resize(1035 - pnlProdutosProcessos->width(), height());
    }
}

// Fits the header to the panels it shows: 195 with both, 195 - 36 = 159 with one, 123 with
// neither. Call it after mostraEtapas, which decides whether pnlProcesso is shown; otherwise the
// height follows the earlier choice.
void TF_ImpressaoEtiquetas::ajustaCabecalho(bool localizaOP) {
    pnlEtiquetaOP->setVisible(localizaOP);
    int altura = 195;
    // isHidden looks at the panel's own setting. isVisible would also be false while the window
    // itself is not yet on screen, and both heights would then be taken off.
    if (pnlEtiquetaOP->isHidden()) altura -= pnlEtiquetaOP->height();
    if (pnlProcesso->isHidden()) altura -= pnlProcesso->height();
    Panel3->setFixedHeight(altura);
}

// Clears the weighing flag before the reader's port is closed and before the base class handles
// the event. The reader's port is closed only for type "S". The scale connections are not closed
// here but in the destructor, through fechaBalancas.
void TF_ImpressaoEtiquetas::closeEvent(QCloseEvent* event) {
    estado.pesagem.pesagemAtiva = false;
    if (estado.parametroPeriferico.TipoLeitor == "S") ComPortLeitor->close();
    TF_Single_Form5::closeEvent(event);
}

void TF_ImpressaoEtiquetas::resizeEvent(QResizeEvent* event) {
    TF_Single_Form5::resizeEvent(event);
    // Counts rows of 50 pixels and leaves one out, with integer division: a height of 620 gives 12
    // - 1 = 11. ctrlProdutos must exist by then, which holds because Qt delays the event of the
    // constructor's resize until the window is shown.
    ctrlProdutos->setProperty("RowCount", ctrlProdutos->height() / 50 - 1);
}

// Turns off the confirm button and its lamp together, so the two do not disagree. Nothing here
// turns them on again; the code that accepts a reading has to do that for both.
void TF_ImpressaoEtiquetas::recusaLeitura() {
    BitBtn3->setEnabled(false);
    acende(LedConfirma, false);
}

// Hands the confirmation to the step table, so it does nothing while that step is empty.
void TF_ImpressaoEtiquetas::confirmaPesagem() {
    passo(&PassosEstacao::confirmaPesagem);
}

// fromStdString reads the bytes as UTF-8, so messages must be in that encoding for accented
// letters to show correctly.
void TF_ImpressaoEtiquetas::mostraErro(const std::string& mensagem) {
    erro(QString::fromStdString(mensagem));
}

// Asks the login window on each call and keeps no copy, so a changed value is seen at once.
// `login_` is a plain pointer to the object given to the constructor, which must outlive this
// window.
double TF_ImpressaoEtiquetas::empresa() const {
    return login_->empresaLinha();
}

}  // namespace veska::station
