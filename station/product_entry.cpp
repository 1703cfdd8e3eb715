// Product entry of the station: F1, the product box with its barcode readings and the
// acceptance of a product (order item, details, description, pieces and date).
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include "host/session_helpers.h"
#include "host/station_message.h"
#include "platform/io/ansi_text.h"
#include "platform/io/packet_framer.h"
#include "platform/io/serial_port.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/guard.h"
#include "station/login_window.h"
#include "station/messages.h"
#include "station/product_codes.h"
#include "station/product_entry.h"
#include "station/station_window.h"

namespace veska::station {
namespace {

// Finds the product by a scanned code, matching only codes held for the given company under
// standard '13'.
const char* const kProdutoGTIN =
    "SELECT /*PRG# 4902*/ pr.CODIGO_PRODUTO\n"
    "  FROM VESKA_VEN.PRODUTO pr\n"
    "  JOIN VESKA_VEN.PRODUTO_EAN e ON e.SEQUENCIAL_PRODUTO = pr.SEQUENCIAL_PRODUTO\n"
    " WHERE e.CODIGO_EMPRESA = :codigo_empresa AND e.PADRAO = '13'\n"
    "   AND e.CODIGO_EAN = :codigo_ean";

void cinza(QWidget* w, bool cinza) {
    w->setStyleSheet(cinza ? "background: #c0c0c0;" : "background: white;");
}

// The product box's focus and keys reach the station's handlers. It watches the application
// so that the box sees its keys before the window's Enter-moves-on does: the reader's Enter
// looks the code up, and the box decides what its own Enter does.
class EventosProduto : public QObject {
  public:
    // The station is the parent and deletes this filter with itself. The box pointer is kept here
    // so that comparing the target of each application event does not go through the station.
    explicit EventosProduto(TF_ImpressaoEtiquetas& e) : QObject(&e), e_(e), caixa_(e.Edit2) {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* alvo, QEvent* event) override {
        const auto tipo = event->type();
        if (alvo != caixa_ ||
            (tipo != QEvent::FocusIn && tipo != QEvent::FocusOut && tipo != QEvent::KeyPress))
            return false;
        // Focus moving between windows, or leaving a window being destroyed, is no entering
        // or leaving of the box.
        if (!qobject_cast<TF_ImpressaoEtiquetas*>(caixa_->window())) return false;
        if (tipo != QEvent::KeyPress) {
            const auto razao = static_cast<QFocusEvent*>(event)->reason();
            if (razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason) return false;
        }
        try {
            return trata(event);
        } catch (...) {
            ui::reportUnhandled(std::current_exception());
            // A key whose handling failed is swallowed, so it is not typed after a half-finished
            // step. Focus events always go on to the box.
            return tipo == QEvent::KeyPress;
        }
    }

  private:
    bool trata(QEvent* event) {
        if (event->type() == QEvent::FocusIn) {
            e_.Edit2Enter();
            return false;
        }
        if (event->type() == QEvent::FocusOut) {
            e_.Edit2Exit();
            return false;
        }
        auto* tecla = static_cast<QKeyEvent*>(event);
        // Edit2KeyDown comes first: in barcode mode it looks up the collected code on Enter,
        // before Edit2KeyPress decides whether the key reaches the box. Keys without text, such as
        // the arrows, skip that decision and pass.
        e_.Edit2KeyDown(tecla->key());
        const QString texto = tecla->text();
        return !texto.isEmpty() && !e_.Edit2KeyPress(texto.front());
    }

    TF_ImpressaoEtiquetas& e_;
    QLineEdit* caixa_;
};

}  // namespace

// Call once for each station: a second call would add another filter and connect the handlers
// twice.
void instalaEntradaProduto(TF_ImpressaoEtiquetas& e) {
    new EventosProduto(e);
    instalaPecasEDatas(e);
    instalaPesoPadrao(e);
    // textChanged also fires when code sets the text, so each setText below that changes the box
    // runs Edit2Change before it returns.
    QObject::connect(e.Edit2, &QLineEdit::textChanged, &e, ui::guarded([&e] { e.Edit2Change(); }));
    QObject::connect(e.TimerLeitorUSB, &QTimer::timeout, &e,
                     ui::guarded([&e] { e.TimerLeitorUSBTimer(); }));
    // activated reports only the user's choices, so the setCurrentIndex(-1) of a refused product
    // does not come back as a click.
    QObject::connect(e.cmbPrioridadeOP, &QComboBox::activated, &e,
                     ui::guarded([&e] { e.cmbPrioridadeOPClick(); }));
    QObject::connect(e.ComDataPacketLeitor, &io::PacketFramer::packet, &e,
                     ui::guarded([&e](const QByteArray& p) { e.ComDataPacketLeitorPacket(p); }));
    // The search button has its own step; F2 only focuses the product box.
    QObject::disconnect(e.SpeedButton1, &QPushButton::clicked, nullptr, nullptr);
    QObject::connect(e.SpeedButton1, &QPushButton::clicked, &e,
                     ui::guarded([&e] { e.SpeedButton1Click(); }));
    e.passos.producao = [](TF_ImpressaoEtiquetas& s) { s.B_ProducaoClick(); };
    e.passos.produto = [](TF_ImpressaoEtiquetas& s) {
        if (s.Edit2->isEnabled() && !s.Edit2->hasFocus()) s.Edit2->setFocus();
    };
    e.passos.resumoProducao = [](TF_ImpressaoEtiquetas& s) {
        s.BuscaResumoProducao(host::UsuarioBanco(), s.ordemAtual());
    };
    e.passos.progressoProdutos = [](TF_ImpressaoEtiquetas& s) { s.AtualizaProgressoProdutos(); };
    for (QComboBox* caixa : {e.cmbItens, e.cmbClassificar})
        QObject::connect(caixa, &QComboBox::activated, &e,
                         ui::guarded([&e] { e.AtualizaProgressoProdutos(); }));
    e.passos.abreOrdemProducao = [](TF_ImpressaoEtiquetas& s) {
        s.LocalizaOrdemProducao(s.Edit2->text().trimmed().toStdString());
    };
}

// One message window serves all calls, so text, font size and buttons are set each time. Blocks
// until the window closes; with simNao, true means that the question was accepted.
bool TF_ImpressaoEtiquetas::mensagemEstacao(const QString& texto, int fonte, bool simNao) {
    auto& m = *F_ImpressaoEtiquetasMensagem;
    m.Label1->setText(texto);
    QFont f = m.Label1->font();
    f.setPointSize(fonte);
    m.Label1->setFont(f);
    m.SpeedButton1->setVisible(!simNao);
    m.SpeedButton2->setVisible(simNao);
    m.SpeedButton3->setVisible(simNao);
    return ui::dialogs().execModal(m) == QDialog::Accepted;
}

// Both settings must agree. This answer decides whether digits are gathered as a GTIN, which keys
// may be typed and whether the reading timer runs.
bool TF_ImpressaoEtiquetas::IdentificaPorCodigoBarras() const {
    return login_->linha("LOCALIZA_OP_SAID_PROD_CODBARRA").toInt() == 0 &&
           login_->linha("IDENTIFICA_PRODUTO_PRODUZIR").toString() == "B";
}

void TF_ImpressaoEtiquetas::B_ProducaoClick() {
    // The button is disabled further down once production is running, so a repeated call has no
    // effect.
    if (!B_Producao->isEnabled()) return;
    if (!CheckBox2->isChecked()) {
        b_Liga->setEnabled(true);
        b_Liga->setChecked(true);
    }
    estado.Operacao = "PR";
    estado.producao = true;
    estado.codigo_produto_new.clear();
    estado.id_item_tabela_pcp_new.clear();
    BuscaLote();
    // The scale list must be filled before cmbBalancaClick works on the chosen entry.
    CriaListaBalancas();
    cmbBalancaClick();  // reloads the scale item's parameters and connects the scale
    if (estado.parametroPeriferico.TerminalSemPortaSerial != 1 && !ComPortLeitor->isOpen())
        ConfiguraLeitorSerial();
    estado.pesagem.Nova_Pesagem = true;
    estado.pesagem.pesagemAtiva = true;
    abreProcessoEstacao();
    const bool barras = IdentificaPorCodigoBarras();
    Edit2->setEnabled(true);
    cinza(Edit2, barras);
    const bool prePesado = estado.vUtilizaPrePesagem;
    // With barcodes, the box is locked for reader type "S" or a pre-weighed product. Without them,
    // it is opened only if the product is not pre-weighed. The two remaining combinations keep the
    // present state.
    if (barras && (estado.parametroPeriferico.TipoLeitor == "S" || prePesado))
        Edit2->setReadOnly(true);
    else if (!barras && !prePesado)
        Edit2->setReadOnly(false);
    SpeedButton1->setEnabled(true);
    // Pieces are typed only when the line asks for them and the product does not require label
    // reading.
    const bool pecas =
        login_->linha("INFORMAR_QTDE_PECAS").toInt() == 1 && !estado.vProdutoExigeLeituraEtiqueta;
    AdrockSpinEdit1->setEnabled(pecas);
    cinza(AdrockSpinEdit1, !pecas);
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn3, btnSegundaVia, btnUltimaEtiqueta})
        w->setEnabled(true);
    habilitaEstorno();
    // Focus moves before the button is disabled, because Qt would otherwise pass it from the
    // disabled button to the next control. Entering the box also runs Edit2Enter.
    Edit2->setFocus();
    B_Producao->setEnabled(false);
    edtEtiqueta->setEnabled(true);
    cinza(edtEtiqueta, false);
    if (!pnlProdutosProcessos->isHidden()) passo(&PassosEstacao::progressoProdutos);
    armaPrix();
    // Stays after pesagemAtiva is set above, since the pre-label button is enabled from that flag.
    AjustaLeituraPreEtiqueta();
}

void TF_ImpressaoEtiquetas::Edit2Enter() {
    estado.codigoEAN13Lido.clear();
    estado.v_lerQRCODE = false;
    const std::string texto = Edit2->text().trimmed().toStdString();
    // The text on entry is kept as the old product, "0" for a blank box. descartaEtiquetasLidas
    // later compares with it to see whether the labels already read belong to another product.
    estado.codigo_produto_old = texto.empty() ? "0" : texto;
    estado.codigo_produto_old_pecas = estado.codigo_produto_old;
    if (Q_DetalhesProduto.active() && !Q_DetalhesProduto.isEmpty() &&
        login_->linha("TIPO_PROCESSO").toString() != "T")
        LocalizaOrdemProducao(Q_DetalhesProduto.fieldByName("codigo_produto").asString());
}

void TF_ImpressaoEtiquetas::Edit2Change() {
    // Any change of the text stops weighing and releases the fixed date, so the next
    // CalculaDataProducao may set the date again.
    estado.pesagem.pesagemAtiva = false;
    cbDataFixa->setChecked(false);
    if (estado.parametroPeriferico.trocarProdBalancaZerada == 1) {
        recusaLeitura();  // the scale must be emptied before the next weight counts
        estado.pesagem.Nova_Pesagem = false;
    }
    if (ComPortBalanca && ComPortBalanca->isOpen()) ComPortBalanca->clear();
    // The first change starts the timer and later ones do not restart it, so the whole code and
    // its Enter must arrive within one interval.
    if (IdentificaPorCodigoBarras() && !TimerLeitorUSB->isActive()) TimerLeitorUSB->start();
}

// Returns whether the key may be typed. Digits are also collected outside the box: for the
// internal label in both modes, for the GTIN only in barcode mode. An '=' starts QR reading only
// before any digit has been collected.
bool TF_ImpressaoEtiquetas::Edit2KeyPress(QChar tecla) {
    const bool enter = tecla == '\r' || tecla == '\n';
    if (tecla == '=' && estado.codigoProtudoEtiquetaInterna.empty()) {
        estado.v_lerQRCODE = estado.v_utilizaQRCODE = true;
    } else if (tecla == '&') {
        estado.v_lerQRCODE = false;
    } else if (tecla.isDigit()) {
        if (IdentificaPorCodigoBarras()) estado.codigoEAN13Lido += tecla.toLatin1();
        estado.codigoProtudoEtiquetaInterna += tecla.toLatin1();
    }
    if (enter && !IdentificaPorCodigoBarras()) {
        const std::string interna = produtoEtiquetaInterna(estado.codigoProtudoEtiquetaInterna);
        if (!interna.empty()) {
            // The collected code must still hold its 22 digits while Edit2Exit runs: that makes
            // the entry count as new and skips the question about dropping the labels read. It is
            // cleared only afterwards. Positions 11 to 18 holding "00001234" put "1234" in the
            // box.
            Edit2->setText(QString::fromStdString(interna));
            Edit2Exit();
            estado.codigoProtudoEtiquetaInterna.clear();
        } else if (AdrockSpinEdit1->isEnabled() && AdrockSpinEdit1->isVisible()) {
            // Moving the focus makes the event filter run Edit2Exit, so it is not called here. The
            // last branch keeps the focus and has to call it.
            AdrockSpinEdit1->setFocus();
        } else {
            Edit2Exit();
        }
    }
    // Enter is never passed on, which keeps the window from moving to the next field. '5' is
    // accepted in both modes, 'F' only outside barcode mode.
    return !enter && (!IdentificaPorCodigoBarras() || tecla.isDigit());
}

void TF_ImpressaoEtiquetas::Edit2KeyDown(int tecla) {
    estado.teclaPressionada = static_cast<std::int16_t>(tecla);
    if (!IdentificaPorCodigoBarras() || (tecla != Qt::Key_Return && tecla != Qt::Key_Enter)) return;
    LocalizaProdutoGTIN(estado.codigoEAN13Lido);
    // Stopped after the look-up, not before, because the look-up changes the box's text and
    // Edit2Change would start the timer again.
    TimerLeitorUSB->stop();
}

// The reading did not end in time: the partial code is thrown away with the memory of the previous
// one. clear() runs Edit2Change, which may start the timer, so stop() comes last.
void TF_ImpressaoEtiquetas::TimerLeitorUSBTimer() {
    estado.codigo_produto_old.clear();
    estado.codigoEAN13LidoOld.clear();
    Edit2->clear();
    TimerLeitorUSB->stop();
}

void TF_ImpressaoEtiquetas::LocalizaProdutoGTIN(const std::string& codigo) {
    if (codigo.empty()) return;
    db::Query q;
    q.setSql(kProdutoGTIN);
    q.setFloat("codigo_empresa", empresa());
    q.setString("codigo_ean", codigo);
    q.open();
    if (!q.isEmpty()) {
        // With an empty box the previous reading no longer stands for anything shown. A different
        // code drops it too, further down.
        if (Edit2->text().isEmpty()) estado.codigoEAN13LidoOld.clear();
        Edit2->setText(QString::fromStdString(q.fieldByName("CODIGO_PRODUTO").asString()));
        if (estado.codigoEAN13LidoOld != codigo) estado.codigoEAN13LidoOld.clear();
        // A serial reading has collected no digits, so the code is stored here for Edit2Exit,
        // which compares it with the last accepted GTIN. It is remembered as the old one only
        // afterwards; a later exit without a new reading falls back on it and does not look like a
        // change.
        estado.codigoEAN13Lido = codigo;
        Edit2Exit();
        estado.codigoEAN13LidoOld = codigo;
    } else {
        Edit2->clear();
        b_Liga->setChecked(false);
        mensagemEstacao("Produto não localizado. Verifique o código GTIN-13 informado.", 15);
        Label22->clear();
        Label16->clear();
        // With the box now blank, this takes the empty-product path, which clears the description
        // and sets the pieces to 0.
        Edit2Exit();
        Edit2->setFocus();
        estado.codigoEAN13LidoOld.clear();
    }
    // Must stay last: Edit2KeyDown passes this very string by reference, so clearing it earlier
    // would empty codigo as well.
    estado.codigoEAN13Lido.clear();
}

void TF_ImpressaoEtiquetas::ComDataPacketLeitorPacket(const QByteArray& pacote) {
    // The previous product is wiped before the packet is looked at, so an empty packet, or one
    // that arrives while the box is disabled, does not leave it on screen.
    b_Liga->setChecked(false);
    Edit2->clear();
    Label5->clear();
    AdrockSpinEdit1->setValue(0);
    estado.DadosEntrada = io::fromAnsi(pacote).trimmed().toStdString();
    if (!estado.DadosEntrada.empty() && Edit2->isEnabled()) {
        if (IdentificaPorCodigoBarras()) {
            estado.codigo_produto_old.clear();
            LocalizaProdutoGTIN(estado.DadosEntrada);
            TimerLeitorUSB->stop();
        } else {
            Edit2->setText(QString::fromStdString(estado.DadosEntrada));
            // setText moves no focus, so the exit handler is called directly.
            Edit2Exit();
        }
    }
    ComPortLeitor->clear();
    estado.DadosEntrada.clear();
}

// Always returns false, so a check can show the message and fail in one return statement.
bool TF_ImpressaoEtiquetas::recusaProduto(const QString& mensagem) {
    b_Liga->setChecked(false);
    mensagemEstacao(mensagem, 15);
    Label22->clear();
    Label16->clear();
    Edit2->setFocus();
    // Cleared after setFocus, because gaining the focus runs Edit2Enter, which would fill it with
    // the refused text.
    estado.codigo_produto_old.clear();
    return false;
}

void TF_ImpressaoEtiquetas::mostraDescricao() {
    const QString descricao =
        QString::fromStdString(Q_DetalhesProduto.fieldByName("descricao").asString());
    QFont fonte = Label5->font();
    // Longer descriptions get a smaller font so that they fit: up to 30 characters use 24 points,
    // 31 to 40 use 21, more use 18. A text of 35 characters is shown at 21.
    fonte.setPointSize(descricao.size() <= 30 ? 24 : descricao.size() <= 40 ? 21 : 18);
    Label5->setFont(fonte);
    Label5->setText(descricao);
}

void TF_ImpressaoEtiquetas::CalculaDataProducao() {
    const bool tendal = login_->linha("TIPO_PROCESSO").toString() == "T";
    const bool altera = tendal || login_->linha("PERMITE_ALT_DT_IMPRES_SD_PRD").toInt() != 0;
    for (QCheckBox* c : {Checkbox_Data, cbDataFixa}) {
        // When the date may not be changed, unticking cbDataFixa also makes the code below set the
        // date again.
        if (!altera) c->setChecked(false);
        c->setEnabled(altera);
        c->setVisible(altera);
    }
    if (!altera) AdrockDateTimeEdit1->setEnabled(false);
    db::TDateTime data = diaProducaoDaLinha();
    // On a "T" line the item's dates count as null, so the line's production day stands.
    const auto doItem = [this, tendal](const char* coluna) {
        return tendal ? db::Variant() : detalhe(coluna);
    };
    if (!doItem("data_producao").isNull()) data = doItem("data_producao").toDateTime();
    estado.data_producao = db::Variant(data);
    if (!cbDataFixa->isChecked()) {
        // The label date comes first. The slaughter date is used only if the item has no
        // production date and the product is set to use it. data_producao was stored above and is
        // not affected by either.
        if (!doItem("data_etiqueta").isNull())
            data = doItem("data_etiqueta").toDateTime();
        else if (doItem("data_producao").isNull() && estado.DataProducaoDataAbate &&
                 !doItem("data_abate").isNull())
            data = doItem("data_abate").toDateTime();
        // Days count from 30 December 1899 and the cast drops the time of day: 45000.75 adds 45000
        // days.
        AdrockDateTimeEdit1->setDate(QDate(1899, 12, 30).addDays(static_cast<qint64>(data.value)));
    }
    // Read back from the edit and not from data, so a date the operator has fixed is the one that
    // goes into p_data.
    const QDate escolhida = AdrockDateTimeEdit1->date();
    estado.p_data = db::TDateTime::fromDate(escolhida.year(), escolhida.month(), escolhida.day());
}

}  // namespace veska::station
