/*
 * Finds one label from a scanned or typed code, shows its data and enables OK only once a row was
 * found. Serial packets reach ComDataPacketLeitorPacket and typed text reaches LocalizaEtiqueta;
 * both run abreEtiqueta, whose open Q_Etiqueta then feeds the details, the checks on OK and the
 * results the caller reads. The caller sets origemChamada and v_OrigemEstorno before either runs,
 * since the visible panels and the checks follow from them. Showing the window reloads the device
 * parameters and opens the serial reader where one is set up; closing or destroying the window
 * closes it.
 */
#include "station/label_detail.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "devices/ports.h"
#include "forms/search_dialog.h"
#include "host/error_sound.h"
#include "host/session_helpers.h"
#include "host/success_sound.h"
#include "host/workstation.h"
#include "platform/io/packet_framer.h"
#include "platform/io/serial_port.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/guard.h"
#include "station/label_detail_queries.h"
#include "station/login_window.h"
#include "station/messages.h"
#include "station/station_window.h"

namespace veska::station {
namespace {

QLabel* rotulo(QFormLayout* f, const char* texto, const char* nome) {
    auto* valor = new QLabel;
    valor->setObjectName(nome);
    auto* legenda = new QLabel;
    forms::setSourceText(*legenda, texto);
    f->addRow(legenda, valor);
    return valor;
}

void cinza(QLineEdit* e, bool somenteLeitura) {
    e->setReadOnly(somenteLeitura);
    e->setStyleSheet(somenteLeitura ? "background: #d4d0c8;" : QString());
}

// A null column gives an empty text instead of a zero weight; 12.5 with "%.3f" gives "12.500".
QString numero(const db::Field& f, const char* formato) {
    return f.isNull() ? QString() : QString::asprintf(formato, f.asFloat());
}

}  // namespace

TF_ImpressaoEtiquetasDetalhe::TF_ImpressaoEtiquetasDetalhe(TF_ImpressaoEtiquetas& estacao)
    : TFilter5(&estacao),
      empresaLinha(host::EmpresaAtual()),
      ComPortLeitor(new io::SerialPort(this)),
      ComDataPacketLeitor(new io::PacketFramer(this)),
      PlayerOk(new host::ErrorSoundPlayer(this)),
      estacao_(estacao) {
    setObjectName("TF_ImpressaoEtiquetasDetalhe");
    setCaption(QT_TRANSLATE_NOOP("veska", "Informe o Número da Etiqueta...."));
    forms::setSourceText(*SpeedButton2, QT_TRANSLATE_NOOP("veska", "<F5> &OK"));
    forms::setSourceText(*SpeedButton1, QT_TRANSLATE_NOOP("veska", "<F4> &Cancel"));
    // Drops the connections already made from these buttons to this window, so that a click runs
    // only the handlers connected next.
    disconnect(SpeedButton2, &QPushButton::clicked, this, nullptr);
    disconnect(SpeedButton1, &QPushButton::clicked, this, nullptr);
    connect(SpeedButton2, &QPushButton::clicked, this, ui::guarded([this] { B_OkClick(); }));
    connect(SpeedButton1, &QPushButton::clicked, this, ui::guarded([this] { B_CancelaClick(); }));
    // These calls fix the order of the groups in the client layout, and they must all run before
    // FormShow, which uses the widgets they create.
    criaEntrada();
    criaDetalhes();
    criaMotivos();
    connect(ComDataPacketLeitor, &io::PacketFramer::packet, this,
            ui::guarded([this](const QByteArray& p) {
                // Null characters go first because the length of the text selects the barcode
                // layout. An exception in the handling leaves before the port is cleared.
                ComDataPacketLeitorPacket(QString::fromLatin1(p).remove(QChar('\0')));
                ComPortLeitor->clear();
            }));
}

TF_ImpressaoEtiquetasDetalhe::~TF_ImpressaoEtiquetasDetalhe() {
    fechaLeitor();
}

void TF_ImpressaoEtiquetasDetalhe::criaEntrada() {
    auto* forma = new QGroupBox(Panel_Client);
    forms::setSourceText(*forma, QT_TRANSLATE_NOOP("veska", "Forma de Entrada"));
    auto* linhaForma = new QHBoxLayout(forma);
    AdrockRadioButton1 = new QRadioButton(forma);
    AdrockRadioButton2 = new QRadioButton(forma);
    forms::setSourceText(*AdrockRadioButton1, QT_TRANSLATE_NOOP("veska", "Leitor"));
    forms::setSourceText(*AdrockRadioButton2, QT_TRANSLATE_NOOP("veska", "Manual"));
    for (QRadioButton* r : {AdrockRadioButton1, AdrockRadioButton2}) {
        r->setStyleSheet("QRadioButton:focus { color: red; }");
        linhaForma->addWidget(r);
    }
    // clicked comes from a user's click but not from setChecked, so FormShow has to call the
    // handler or marca itself when it switches the mode.
    connect(AdrockRadioButton1, &QRadioButton::clicked, this,
            ui::guarded([this] { AdrockRadioButton1Click(); }));
    connect(AdrockRadioButton2, &QRadioButton::clicked, this,
            ui::guarded([this] { AdrockRadioButton2Click(); }));
    clientLayout()->addWidget(forma);

    auto* grade = new QFormLayout;
    CheckBox1 = new QCheckBox(Panel_Client);
    CheckBox2 = new QCheckBox(Panel_Client);
    CheckBox3 = new QCheckBox;
    forms::setSourceText(*CheckBox1, QT_TRANSLATE_NOOP("veska", "Etiqueta"));
    forms::setSourceText(*CheckBox2, QT_TRANSLATE_NOOP("veska", "Produto"));
    forms::setSourceText(*CheckBox3, QT_TRANSLATE_NOOP("veska", "Pré-Etiqueta"));
    Edit1 = new QLineEdit(Panel_Client);
    Edit2 = new QLineEdit(Panel_Client);
    Edit4 = new QLineEdit;
    Edit1->setObjectName("Edit1");
    Edit2->setObjectName("Edit2");
    Edit4->setObjectName("Edit4");
    grade->addRow(CheckBox1, Edit1);
    grade->addRow(CheckBox2, Edit2);
    // Takes CheckBox3 and Edit4 as its children through the layout, so hiding this one frame
    // removes the whole pre-label entry.
    pnlPreEtiqueta = new QFrame(Panel_Client);
    auto* linhaPre = new QHBoxLayout(pnlPreEtiqueta);
    linhaPre->addWidget(CheckBox3);
    linhaPre->addWidget(Edit4);
    grade->addRow(pnlPreEtiqueta);
    clientLayout()->addLayout(grade);
    for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3})
        connect(c, &QCheckBox::clicked, this, ui::guarded([this, c] { marca(c); }));
    // editingFinished comes on Enter and when the field loses focus, so leaving the field is
    // enough to start the look-up. Edit2 has no such connection.
    for (QLineEdit* e : {Edit1, Edit4})
        connect(e, &QLineEdit::editingFinished, this, ui::guarded([this] { LocalizaEtiqueta(); }));
}

void TF_ImpressaoEtiquetasDetalhe::criaDetalhes() {
    auto* grupo = new QGroupBox(Panel_Client);
    forms::setSourceText(*grupo, QT_TRANSLATE_NOOP("veska", "Detalhes da Etiqueta"));
    auto* f = new QFormLayout(grupo);
    Label4 = rotulo(f, QT_TRANSLATE_NOOP("veska", "Produto"), "Label4");
    Label6 = rotulo(f, QT_TRANSLATE_NOOP("veska", "Data de Produção"), "Label6");
    Label8 = rotulo(f, QT_TRANSLATE_NOOP("veska", "Quantidade"), "Label8");
    Label10 = rotulo(f, QT_TRANSLATE_NOOP("veska", "Número de Série"), "Label10");
    Label14 = rotulo(f, QT_TRANSLATE_NOOP("veska", "Peso Bruto"), "Label14");
    Label15 = rotulo(f, QT_TRANSLATE_NOOP("veska", "Tara"), "Label15");
    Label16 = rotulo(f, QT_TRANSLATE_NOOP("veska", "Peso Líquido"), "Label16");
    Label18 = rotulo(f, QT_TRANSLATE_NOOP("veska", "Lote"), "Label18");
    Label20 = rotulo(f, QT_TRANSLATE_NOOP("veska", "Usuário"), "Label20");
    pnlIDPreEtiqueta = new QFrame(grupo);
    auto* linha = new QFormLayout(pnlIDPreEtiqueta);
    Label33 = rotulo(linha, QT_TRANSLATE_NOOP("veska", "ID Pré-Etiqueta"), "Label33");
    f->addRow(pnlIDPreEtiqueta);
    clientLayout()->addWidget(grupo);
}

void TF_ImpressaoEtiquetasDetalhe::criaMotivos() {
    // Builds one reason row and writes the new widgets into the members passed by reference. The
    // click handler keeps the sql pointer, so the text must live as long as the window; the query
    // constants do.
    const auto painel = [this](const char* legenda, QLineEdit*& edit, QLabel*& descricao,
                               const char* sql) {
        auto* p = new QFrame(Panel_Client);
        auto* linha = new QHBoxLayout(p);
        auto* texto = new QLabel(p);
        forms::setSourceText(*texto, legenda);
        edit = new QLineEdit(p);
        auto* botao = new QPushButton("...", p);
        botao->setFocusPolicy(Qt::NoFocus);
        descricao = new QLabel(p);
        for (QWidget* w : std::initializer_list<QWidget*>{texto, edit, botao, descricao})
            linha->addWidget(w);
        QLineEdit* e = edit;
        connect(botao, &QPushButton::clicked, this,
                ui::guarded([this, e, sql] { pesquisaMotivo(e, sql); }));
        clientLayout()->addWidget(p);
        return p;
    };
    pnlMotivoEstorno = painel(QT_TRANSLATE_NOOP("veska", "Motivo Estorno"), edtMotivoEstorno,
                              lblMotivoEstorno, detalhe::kPesquisaMotivoEstorno);
    pnlMotivoSegundaVia = painel(QT_TRANSLATE_NOOP("veska", "Motivo"), Edit3, Label21,
                                 detalhe::kPesquisaMotivoSegundaVia);
    edtMotivoEstorno->setObjectName("edtMotivoEstorno");
    Edit3->setObjectName("Edit3");
    connect(edtMotivoEstorno, &QLineEdit::editingFinished, this,
            ui::guarded([this] { edtMotivoEstornoExit(); }));
    connect(Edit3, &QLineEdit::editingFinished, this, ui::guarded([this] { Edit3Exit(); }));
}

// Runs the set-up at each show event. Exceptions are reported here because they must not pass
// through Qt's event delivery.
void TF_ImpressaoEtiquetasDetalhe::showEvent(QShowEvent* event) {
    TFilter5::showEvent(event);
    try {
        FormShow();
    } catch (...) {
        ui::reportUnhandled(std::current_exception());
    }
}

void TF_ImpressaoEtiquetasDetalhe::FormShow() {
    cancelou = false;
    // Loaded before anything that depends on the reader: abreLeitor and leitorSerial both work
    // from TipoLeitor.
    parametroPeriferico = devices::CarregaParametrosPeriferico(
        static_cast<std::int32_t>(empresaLinha.toInt()), host::NomeTerminal(), 0);
    // A third value of origemChamada shows neither reason panel, and B_OkClick then asks for no
    // reason.
    pnlMotivoEstorno->setVisible(origemChamada == "ESTORNO_PRODUCAO");
    pnlMotivoSegundaVia->setVisible(origemChamada == "NORMAL");
    pnlPreEtiqueta->setVisible(estacao_.estado.vUtilizaPrePesagem ||
                               estacao_.login().linha("UTILIZA_ESTEIRA_AUTOMATIZADA").toInt() == 1);
    if (parametroPeriferico.TerminalSemPortaSerial != 1) abreLeitor();
    PlayerOk->setFileName(host::successSoundFile());
    limpaDetalhes();
    AdrockRadioButton1Click();
    // Without a serial reader only typing is left. Manual has to be checked before marca runs,
    // since marca returns early in reader mode and Edit1 would stay read-only.
    if (!leitorSerial()) {
        if (AdrockRadioButton1->isEnabled()) {
            AdrockRadioButton1->setEnabled(false);
            AdrockRadioButton2->setEnabled(true);
            AdrockRadioButton2->setChecked(true);
        }
        marca(CheckBox1);
        Edit1->setFocus();
    } else if (AdrockRadioButton1->isEnabled()) {
        AdrockRadioButton1->setChecked(true);
    } else if (AdrockRadioButton2->isEnabled()) {
        AdrockRadioButton2->setChecked(true);
        marca(CheckBox1);
        Edit1->setFocus();
    }
    // OK stays off until mostraDetalhes has a label to show.
    SpeedButton2->setEnabled(false);
}

void TF_ImpressaoEtiquetasDetalhe::abreLeitor() {
    if (!leitorSerial()) return;
    devices::ConfiguraPortaLeitor(*ComPortLeitor, *ComDataPacketLeitor, parametroPeriferico);
    // Set after ConfiguraPortaLeitor, which also gets the framer, so these are the delimiters in
    // force: no start mark, and a packet ends at carriage return and line feed.
    ComDataPacketLeitor->setStartString({});
    ComDataPacketLeitor->setStopString("\r\n");
}

void TF_ImpressaoEtiquetasDetalhe::fechaLeitor() {
    devices::FechaDispositivo(ComPortLeitor);
}

void TF_ImpressaoEtiquetasDetalhe::closeEvent(QCloseEvent* event) {
    fechaLeitor();
    TFilter5::closeEvent(event);
}

// marca only sets the check boxes while Manual is off, so the read-only state and the clearing are
// done here.
void TF_ImpressaoEtiquetasDetalhe::AdrockRadioButton1Click() {
    marca(CheckBox1);
    for (QLineEdit* e : {Edit1, Edit4}) {
        e->clear();
        e->setReadOnly(true);
    }
    Edit2->clear();
    cinza(Edit2, true);
    Edit2->setFocusPolicy(Qt::ClickFocus);
    limpaDetalhes();
}

void TF_ImpressaoEtiquetasDetalhe::AdrockRadioButton2Click() {
    marca(CheckBox1);
    // The reversals and the second copy identify a box by its label only.
    CheckBox2->setEnabled(!estacao_.estado.segunda_via && !estacao_.estado.Estorno);
    limpaDetalhes();
    if (isActiveWindow()) Edit1->setFocus();
}

// Keeps one of the three boxes checked and, in manual mode, only its edit writable. Choosing
// "Pré-Etiqueta" empties Edit1 and opens Edit4; choosing "Produto" empties Edit4 but leaves the
// text of Edit1. setChecked emits no clicked, so this does not call itself again.
void TF_ImpressaoEtiquetasDetalhe::marca(QCheckBox* escolhida) {
    for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3}) c->setChecked(c == escolhida);
    if (!AdrockRadioButton2->isChecked()) return;
    cinza(Edit1, escolhida != CheckBox1);
    cinza(Edit4, escolhida != CheckBox3);
    cinza(Edit2, escolhida != CheckBox2);
    Edit2->setFocusPolicy(escolhida == CheckBox2 ? Qt::StrongFocus : Qt::ClickFocus);
    if (escolhida != CheckBox3) Edit4->clear();
    if (escolhida == CheckBox3) Edit1->clear();
    if (escolhida != CheckBox3) pnlIDPreEtiqueta->hide();
}

// Clears the display alone: Q_Etiqueta stays open and the OK button keeps its state.
void TF_ImpressaoEtiquetasDetalhe::limpaDetalhes() {
    for (QLabel* l : {Label4, Label6, Label8, Label10, Label18, Label20, Label33}) l->clear();
    for (QLabel* l : {Label14, Label15, Label16}) l->setText("0.0");
    pnlIDPreEtiqueta->hide();
}

void TF_ImpressaoEtiquetasDetalhe::mensagem(const QString& texto) {
    estacao_.mensagemEstacao(texto, 15);
}

bool TF_ImpressaoEtiquetasDetalhe::ComDataPacketLeitorPacket(const QString& pacote) {
    // Both edits are emptied before the look-up. LocalizaEtiqueta relies on this: an edit still
    // empty after a true result means the code was refused and the message already given.
    for (QLineEdit* e : {Edit1, Edit4}) e->clear();
    limpaDetalhes();
    DadosEntrada = pacote.trimmed().toStdString();
    Q_ParametoCodigoBarras.close();
    Q_ParametoCodigoBarras.setSql(detalhe::kParametoCodigoBarras);
    // The layout is chosen by the number of characters: a code of 20 characters finds the layouts
    // whose campo_chave is 20.
    Q_ParametoCodigoBarras.setInteger("campo_chave",
                                      static_cast<std::int64_t>(DadosEntrada.size()));
    Q_ParametoCodigoBarras.setString("coluna_relacionada", "");
    Q_ParametoCodigoBarras.open();
    const std::string dados = std::exchange(DadosEntrada, {});
    if (Q_ParametoCodigoBarras.isEmpty()) return false;  // not a barcode of ours
    // Tells whether the company digits count as part of the box number, which widens the cut; a
    // company without a row counts as no.
    db::Query empresa;
    empresa.setSql(detalhe::kImprimeEmpresa);
    empresa.setFloat("codigo_empresa", empresaLinha.toDouble());
    empresa.open();
    const bool imprimeEmpresa =
        !empresa.isEmpty() && empresa.fieldByName("imprime_empresa").asInteger() == 1;
    const auto corte = detalhe::corteDoLayout(Q_ParametoCodigoBarras, imprimeEmpresa);
    const std::string caixa = corte ? detalhe::cortaNumeroCaixa(dados, *corte) : std::string();
    if (caixa.empty()) {
        mensagem(traduz("Código de barra inválido !"));
        // True although the code was refused: a layout matched its length, so LocalizaEtiqueta
        // must not try the same text as a box number.
        return true;
    }
    if (!abreEtiqueta(caixa)) {
        mensagem(traduz("Número de Etiqueta inexistente !"));
        SpeedButton2->setEnabled(false);
        return true;
    }
    (CheckBox3->isChecked() ? Edit4 : Edit1)->setText(QString::fromStdString(caixa));
    mostraDetalhes();
    PlayerOk->play();
    return true;
}

// Looks the text up as a box number or, with CheckBox3 checked, as a pre-label id; the same
// parameter carries either. The query is left open on the found row, which mostraDetalhes,
// B_OkClick, numeroCaixa and idLoteEntrada read afterwards.
bool TF_ImpressaoEtiquetasDetalhe::abreEtiqueta(const std::string& texto) {
    Q_Etiqueta.close();
    Q_Etiqueta.setSql(detalhe::kEtiqueta);
    Q_Etiqueta.setInteger("PRE_ETIQUETA", CheckBox3->isChecked() ? 1 : 0);
    Q_Etiqueta.setString("numero_caixa", texto);
    Q_Etiqueta.open();
    return !Q_Etiqueta.isEmpty();
}

void TF_ImpressaoEtiquetasDetalhe::mostraDetalhes() {
    const auto c = [this](const char* coluna) { return Q_Etiqueta.fieldByName(coluna); };
    Label4->setText(
        QString::fromStdString(c("cod_produto").asString() + " - " + c("descricao").asString()));
    Label18->setText(QString::fromStdString(c("numero_lote").asString()));
    Label6->setText(QString::fromStdString(c("data_producao").asString()));
    Label8->setText(QString::fromStdString(c("quantidade").asString()));
    Label10->setText(QString::fromStdString(c("numero_caixa").asString()));
    Label14->setText(numero(c("PESO_BRUTO"), "%.3f"));
    Label15->setText(numero(c("tara_total"), "%.3f"));
    Label16->setText(numero(c("PESO_LIQUIDO"), "%.3f"));
    Label20->setText(QString::fromStdString(c("usuario_criacao").asString()));
    idiomaEtiqueta = c("id_idioma").asFloat();
    // Later checks in LocalizaEtiqueta can turn OK off again, so they have to run after this call.
    SpeedButton2->setEnabled(true);
}

void TF_ImpressaoEtiquetasDetalhe::LocalizaEtiqueta() {
    // Focus lost while the window is being cancelled also ends the editing; cancelou keeps that
    // from starting a look-up. Reader mode and the product choice have none here.
    if (cancelou || !AdrockRadioButton2->isChecked() || CheckBox2->isChecked()) return;
    const bool pre = CheckBox3->isChecked();
    QLineEdit* edit = pre ? Edit4 : Edit1;
    QString texto = edit->text().trimmed();
    limpaDetalhes();
    if (texto.isEmpty()) return;
    // A reader that types: a barcode of a known layout leaves its box number in the edit.
    if (parametroPeriferico.TipoLeitor == "L") {
        // Kept because ComDataPacketLeitorPacket empties the edits. False puts the text back and
        // it is looked up as typed; true leaves either the box number cut from the barcode or
        // nothing.
        const QString lido = texto;
        if (ComDataPacketLeitorPacket(lido))
            texto = edit->text().trimmed();
        else
            edit->setText(lido);
        if (texto.isEmpty()) return;
    }
    if (!abreEtiqueta(texto.toStdString())) {
        mensagem(pre ? traduz("Pré-etiqueta não possui produção relacionada.!")
                     : traduz("Número de Etiqueta inexistente ou já expedida!\rCaso a etiqueta for "
                              "expedida, utilize a reimpressão."));
        SpeedButton2->setEnabled(false);
        return;
    }
    // In seconds, like the label's age it is compared with: with a limit of 300, an age of 300
    // passes and 301 is refused.
    const double limite =
        estacao_.Q_Parametros.fieldByName("limite_tempo_estorno_etiqueta").asFloat();
    if (v_OrigemEstorno == "ULTIMA_ETIQUETA" &&
        limite < Q_Etiqueta.fieldByName("limite_segundos_etiqueta").asFloat()) {
        ui::dialogs().messageBox(
            ui::MessageKind::Warning, traduz("Atenção"),
            traduz("ATENÇÃO: Não foi possível estornar a útlima etiqueta produzida.\rA mesma "
                   "ultrapassou o limite de ") +
                QString::number(limite) +
                traduz(" segundos parametrizados. Data Produção Etiqueta: ") +
                QString::fromStdString(Q_Etiqueta.fieldByName("data_etiqueta").asString()) + "!",
            ui::Ok);
        // Leaves by exception rather than by return, so a caller that uses the look-up directly
        // does not go on with the reversal.
        throw ui::Abort();
    }
    // A pre-label whose production entry does not exist still gives a row, with null entry
    // columns; its last error, if stored, goes into the message.
    if (Q_Etiqueta.fieldByName("id_lote_entrada").isNull()) {
        const std::string erro = Q_Etiqueta.fieldByName("mensagem_erro").asString();
        mensagem(traduz("Pré-etiqueta não possui produção relacionada!") +
                 (erro.empty()
                      ? QString()
                      : "\r" + traduz("Última ocorrência: ") + QString::fromStdString(erro)));
        SpeedButton2->setEnabled(false);
        return;
    }
    mostraDetalhes();
    const db::Field pre_id = Q_Etiqueta.fieldByName("id_pre_etiqueta");
    pnlIDPreEtiqueta->setVisible(!pre_id.isNull());
    Label33->setText(QString::fromStdString(pre_id.asString()));
    if (origemChamada != "ESTORNO_PRODUCAO") return;
    db::Query ordem;
    ordem.setSql(detalhe::kSituacaoOrdem);
    // A reversal needs an order with status "A"; another value turns OK off while the details stay
    // visible. An order that is not found does not block.
    ordem.setFloat("id_tabela_pcp", Q_Etiqueta.fieldByName("id_tabela_pcp").asFloat());
    ordem.open();
    if (!ordem.isEmpty() && ordem.fieldByName("situacao").asString() != "A") {
        mensagem(traduz("A Ordem de Produção ") +
                 QString::fromStdString(Q_Etiqueta.fieldByName("id_tabela_pcp").asString()) +
                 traduz(" já foi encerrada."));
        SpeedButton2->setEnabled(false);
    }
}

// Only shows the description for the typed code; whether the code is acceptable is decided by
// confereMotivo on OK.
void TF_ImpressaoEtiquetasDetalhe::edtMotivoEstornoExit() {
    lblMotivoEstorno->setText(QString::fromStdString(
        host::BuscaValor("VESKA_PCP.MOTIVO_ESTORNO_PRODUCAO", "DESCRICAO", "ID_MOTIVO_ESTORNO",
                         db::Variant(edtMotivoEstorno->text().trimmed().toStdString()), "")
            .toString()));
}

void TF_ImpressaoEtiquetasDetalhe::Edit3Exit() {
    Label21->setText(QString::fromStdString(
        host::BuscaValor("VESKA_PCP.MOTIVO_SEGUNDA_VIA", "DESCRICAO", "ID_MOTIVO_SEGUNDA_VIA",
                         db::Variant(Edit3->text().trimmed().toStdString()), "")
            .toString()));
}

void TF_ImpressaoEtiquetasDetalhe::pesquisaMotivo(QLineEdit* edit, const char* sql) {
    forms::TF_PesquisaGlobal5 pesquisa(this);
    db::Variant escolhido;
    pesquisa.Open(sql, 1, escolhido, "Código", forms::pgStyle::pgWordSearch, 0, 2);
    if (escolhido.isNull()) return;
    // setText emits no editingFinished, so the matching exit handler is called by hand to refresh
    // the description.
    edit->setText(QString::fromStdString(escolhido.toString()));
    (edit == Edit3) ? Edit3Exit() : edtMotivoEstornoExit();
}

// Collects the complaint in falta: an empty text means the reason is accepted, otherwise the
// message is shown and the focus goes back to the edit. The key is looked up by itself, so a null
// result means that no such row exists.
bool TF_ImpressaoEtiquetasDetalhe::confereMotivo(QLineEdit* edit, const char* tabela,
                                                 const char* chave, bool estorno) {
    const QString codigo = edit->text().trimmed();
    QString falta;
    if (codigo.isEmpty())
        falta = estorno ? traduz("É necessário informar o motivo do Estorno!")
                        : traduz("É necessário informar o motivo!");
    else if (host::BuscaValor(tabela, chave, chave, db::Variant(codigo.toStdString()), "").isNull())
        falta = traduz("O Motivo de Estorno informado(") + codigo + traduz(") não foi encontrado!");
    if (falta.isEmpty()) return true;
    mensagem(falta);
    edit->setFocus();
    return false;
}

void TF_ImpressaoEtiquetasDetalhe::B_OkClick() {
    if (!SpeedButton2->isEnabled()) return;
    dropFocus();
    if (origemChamada == "ESTORNO_PRODUCAO") {
        // A cancelled label is refused unless its weighing carries the automatic-process flag:
        // cancelado 1 with flag 0 stops here, cancelado 1 with flag 1 goes on to the reason.
        if (Q_Etiqueta.active() && !Q_Etiqueta.isEmpty() &&
            Q_Etiqueta.fieldByName("cancelado").asInteger() == 1 &&
            Q_Etiqueta.fieldByName("pesagem_gerada_processo_autom").asInteger() == 0) {
            mensagem(traduz("Etiqueta está Cancelada!"));
            return;
        }
        if (!confereMotivo(edtMotivoEstorno, "VESKA_PCP.MOTIVO_ESTORNO_PRODUCAO",
                           "ID_MOTIVO_ESTORNO", true))
            return;
    } else if (origemChamada == "NORMAL" && !confereMotivo(Edit3, "VESKA_PCP.MOTIVO_SEGUNDA_VIA",
                                                           "ID_MOTIVO_SEGUNDA_VIA", false)) {
        return;
    }
    accept();
}

void TF_ImpressaoEtiquetasDetalhe::B_CancelaClick() {
    // Set before reject, because closing can take the focus from an edit and so raise
    // editingFinished.
    cancelou = true;
    reject();
}

void TF_ImpressaoEtiquetasDetalhe::keyPressEvent(QKeyEvent* event) {
    const auto f3 = [this](QLineEdit* e, const char* sql) {
        if (e->hasFocus()) pesquisaMotivo(e, sql);
    };
    ui::guarded([&] {
        switch (event->key()) {
            case Qt::Key_F5:
                // click does nothing on a disabled button, so F5 follows the same condition as the
                // mouse.
                SpeedButton2->click();
                break;
            case Qt::Key_F4:
                SpeedButton1->click();
                break;
            case Qt::Key_F9:
                LocalizaEtiqueta();
                break;
            case Qt::Key_F3:
                f3(edtMotivoEstorno, detalhe::kPesquisaMotivoEstorno);
                f3(Edit3, detalhe::kPesquisaMotivoSegundaVia);
                break;
            default:
                TFilter5::keyPressEvent(event);
        }
    })();
}

// With a pre-label, Edit4 holds the id and not the box number, so the number comes from the found
// row and is empty if there is none. Otherwise the text of Edit1 counts, typed or put there by the
// reader.
std::string TF_ImpressaoEtiquetasDetalhe::numeroCaixa() const {
    if (CheckBox3->isChecked())
        return Q_Etiqueta.active() && !Q_Etiqueta.isEmpty()
                   ? QString::fromStdString(Q_Etiqueta.fieldByName("numero_caixa").asString())
                         .trimmed()
                         .toStdString()
                   : std::string();
    return Edit1->text().trimmed().toStdString();
}

db::Variant TF_ImpressaoEtiquetasDetalhe::idLoteEntrada() const {
    if (!Q_Etiqueta.active() || Q_Etiqueta.isEmpty()) return {};
    return Q_Etiqueta.fieldByName("id_lote_entrada").value();
}

}  // namespace veska::station
