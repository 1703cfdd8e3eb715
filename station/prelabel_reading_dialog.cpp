/*
 * Takes one scanned or typed pre-label, checks it against the database and leaves the product, box
 * id, pieces and pre-label id in public fields for the station. Leaving the label box runs the
 * check, which also writes the product into the station's own product box so that the station
 * finds its order. The dialog then accepts at once or moves on to the pieces box, depending on the
 * production line. A refusal travels as an exception from the check to the label box's exit
 * handler, which takes the focus back. The queries share Q_Aux, so a row's values must be copied
 * out before the next query opens.
 */
#include "station/prelabel_reading_dialog.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "host/standard_message.h"
#include "platform/ui/guard.h"
#include "station/label_check_statements.h"
#include "station/label_codes.h"
#include "station/login_window.h"
#include "station/messages.h"
#include "station/station_window.h"

namespace veska::station {
namespace {

constexpr int kFonteMensagem = 15;

// A refusal ends the check where it stands, quietly: the operator has read why.
struct Recusada {};

void fundo(QLineEdit* e, bool cinza) {
    e->setStyleSheet(cinza ? "background: #c0c0c0;" : "background: white;");
}

QString texto(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

TF_LeituraPreEtiqueta::TF_LeituraPreEtiqueta(TF_ImpressaoEtiquetas& estacao)
    : QDialog(&estacao, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      edtEtiqueta(new QLineEdit(this)),
      edtQtdePecas(new QLineEdit(this)),
      btnConfirmar(new QPushButton(this)),
      btnCancelar(new QPushButton(this)),
      estacao_(estacao),
      preview_(*this, forms::EnterMode::SingleForm) {
    setObjectName("TF_LeituraPreEtiqueta");
    edtEtiqueta->setObjectName("edtEtiqueta");
    edtQtdePecas->setObjectName("edtQtdePecas");
    btnConfirmar->setObjectName("btnConfirmar");
    btnCancelar->setObjectName("btnCancelar");
    auto* campos = new QFormLayout;
    campos->addRow(new QLabel(this), edtEtiqueta);
    campos->addRow(new QLabel(this), edtQtdePecas);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnConfirmar);
    botoes->addWidget(btnCancelar);
    auto* corpo = new QVBoxLayout(this);
    corpo->addLayout(campos);
    corpo->addLayout(botoes);
    btnConfirmar->setEnabled(false);
    // An auto-default button in a QDialog is pressed by Enter from another field; the Enter that
    // ends a scan must not confirm or cancel.
    btnConfirmar->setAutoDefault(false);
    btnCancelar->setAutoDefault(false);
    connect(btnConfirmar, &QPushButton::clicked, this,
            ui::guarded([this] { btnConfirmarClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, ui::guarded([this] { btnCancelarClick(); }));
    for (QLineEdit* e : {edtEtiqueta, edtQtdePecas}) e->installEventFilter(this);
    traduzTextos();
}

// The base class deletes the edits after this body has run; with the filter off, focus changes
// during teardown no longer come to this object.
TF_LeituraPreEtiqueta::~TF_LeituraPreEtiqueta() {
    for (QLineEdit* e : {edtEtiqueta, edtQtdePecas}) e->removeEventFilter(this);
}

// Runs at the end of the constructor and again on a language change. The row labels have no member
// pointers and are reached through the form layout, so the layouts must be in place first.
void TF_LeituraPreEtiqueta::traduzTextos() {
    setWindowTitle(traduz("Leitura de Pré-Etiqueta"));
    auto* campos = findChild<QFormLayout*>();
    static_cast<QLabel*>(campos->labelForField(edtEtiqueta))->setText(traduz("Pré-Etiqueta"));
    static_cast<QLabel*>(campos->labelForField(edtQtdePecas))->setText(traduz("Quantidade Peças"));
    btnConfirmar->setText(traduz("&Confirmar"));
    btnCancelar->setText(traduz("Cancela&r"));
}

void TF_LeituraPreEtiqueta::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) traduzTextos();
    QDialog::changeEvent(event);
}

int TF_LeituraPreEtiqueta::linha(const char* coluna) const {
    return static_cast<int>(estacao_.login().linha(coluna).toInt());
}

void TF_LeituraPreEtiqueta::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    edtEtiqueta->setFocus();
    const bool quantidade = linha("UTILIZA_PRE_ETQ_QUANTIDADE") != 0;
    edtQtdePecas->setEnabled(quantidade);
    fundo(edtQtdePecas, !quantidade);
}

// True locks the box rather than opening it: a pre-weighed label brings its own piece count, which
// the operator may not edit.
void TF_LeituraPreEtiqueta::habilitaCamposPrePesagem(bool pHabilita) {
    edtQtdePecas->setReadOnly(pHabilita);
    fundo(edtQtdePecas, pHabilita);
}

// Only edtEtiquetaExit catches Recusada, so call this only from code that runs under confere.
void TF_LeituraPreEtiqueta::recusa(const QString& texto) {
    host::ExibeMensagemPadrao(texto, kFonteMensagem, false);
    throw Recusada{};
}

// An empty box is left without a check, so the operator can move to another control. Exceptions
// other than Recusada pass through to eventFilter, which reports them.
void TF_LeituraPreEtiqueta::edtEtiquetaExit() {
    const QString lido = edtEtiqueta->text().trimmed();
    if (lido.isEmpty()) return;
    try {
        confere(lido);
    } catch (const Recusada&) {
        edtEtiqueta->setFocus();
    }
}

// The alphanumeric id of the pre-label, positions 3 to 9 of its id part, is data: bound.
void TF_LeituraPreEtiqueta::localizaIdAlfa() {
    Q_Aux.close();
    Q_Aux.setSql(leituras::kPreEtiquetaAlfa);
    Q_Aux.setString("id_alfa", texto(FNumeroCaixa).mid(2, 7).trimmed().toStdString());
    Q_Aux.open();
    // Without a match both fields keep what confere cut from the code, and the check goes on with
    // those. With a match they become the stored product and numeric id that the next query needs.
    if (Q_Aux.isEmpty()) return;
    FProduto = Q_Aux.fieldByName("codigo_produto").asString();
    FNumeroCaixa = Q_Aux.fieldByName("id_pre_etiqueta").asString();
}

// The code is cut by position: 9 characters of product, then 10 of box id. "0000012340000056789"
// gives "000001234" and "0000056789". A code of 9 characters or fewer has no id part and, unless
// the alphanumeric look-up supplies one, ends the check without a message.
void TF_LeituraPreEtiqueta::confere(const QString& lido) {
    FProduto = lido.left(9).toStdString();
    FNumeroCaixa = lido.mid(9, 10).toStdString();
    if (linha("PRE_ETIQUETA_IDALFANUMERICO") == 1) localizaIdAlfa();
    if (texto(FProduto).trimmed().isEmpty() || texto(FNumeroCaixa).trimmed().isEmpty()) return;
    Q_Aux.close();
    Q_Aux.setSql(leituras::kPreEtiqueta);
    Q_Aux.setInteger("id_pre_etiqueta",
                     static_cast<std::int64_t>(numeroOuZero(texto(FNumeroCaixa))));
    Q_Aux.setInteger("codigo_produto", static_cast<std::int64_t>(numeroOuZero(texto(FProduto))));
    Q_Aux.open();
    if (Q_Aux.isEmpty())
        recusa(traduz("ERROR_0004: Código não gerado no encaixotamento (Caixa não existe)"));
    const auto& parametros = estacao_.Q_Parametros;
    // The sample rule needs an open, filled parameter row with the setting at 1; then a label
    // marked "S" is refused until it has a collection date.
    if (parametros.active() && !parametros.isEmpty() &&
        parametros.fieldByName("utiliza_coleta_amostra_lote").asInteger() == 1 &&
        Q_Aux.fieldByName("amostra").asString() == "S" &&
        Q_Aux.fieldByName("data_coleta_amostra").isNull())
        recusa(
            traduz("Operação não permitida! Essa etiqueta ainda não foi apontada no Controle "
                   "de Coleta de Amostra!"));
    estacao_.estado.vUtilizaPrePesagem = Q_Aux.fieldByName("utiliza_pre_pesagem").asInteger() == 1;
    // The lock must be set before Edit2Exit below, which may set vUtilizaPrePesagem again from the
    // product. The box's read-only state keeps the label's own answer, and the later steps test
    // that.
    habilitaCamposPrePesagem(estacao_.estado.vUtilizaPrePesagem);
    const QString pecas = texto(Q_Aux.fieldByName("pecas").asString());
    const double id = Q_Aux.fieldByName("id_pre_etiqueta").asFloat();
    const double ordem = Q_Aux.fieldByName("id_tabela_pcp").asFloat();
    const std::string ordemTexto = Q_Aux.fieldByName("id_tabela_pcp").asString();
    // Setting the text moves no focus, so the station's exit handler is called by hand. It looks
    // up the order for the product, and ordemAtual() is compared only after that. When no order is
    // found it may throw, and that error is reported by eventFilter.
    estacao_.Edit2->setText(texto(Q_Aux.fieldByName("codigo_produto").asString()));
    estacao_.Edit2Exit();
    // A label with order 0 is tied to no order and passes. One made for order 500 is refused while
    // the station works on 501.
    if (ordem != 0 && ordem != estacao_.ordemAtual())
        recusa(traduz("Operação não permitida! Pré Etiqueta pertente a OP ") + texto(ordemTexto));
    vID_PreEtiqueta = id;
    if (edtQtdePecas->isReadOnly()) edtQtdePecas->setText(pecas);
    Q_Aux.close();
    Q_Aux.setSql(leituras::kPreEtiquetaUsada);
    Q_Aux.setFloat("id_pre_etiqueta", id);
    Q_Aux.open();
    // A row here means that a box label has already been made from this pre-label, so it cannot be
    // used a second time.
    if (!Q_Aux.isEmpty())
        recusa(traduz("ERROR_0005: Código com etiqueta de caixa gerada (Caixa já utilizada)"));
    if (linha("UTILIZA_PRE_ETQ_QUANTIDADE") != 1) {
        FQtdePecas = edtQtdePecas->text().toStdString();
        // confirma has already shown its own message, so Recusada is thrown directly instead of
        // through recusa, which would show a second one.
        if (!confirma()) throw Recusada{};
        return;
    }
    edtQtdePecas->setFocus();
    atualizaConfirmar();
}

void TF_LeituraPreEtiqueta::edtQtdePecasExit() {
    const QString pecas = edtQtdePecas->text().trimmed();
    // A locked box holds the label's count and skips the zero check.
    if (!edtQtdePecas->isReadOnly() && (pecas.isEmpty() || pecas == "0")) {
        host::ExibeMensagemPadrao(traduz("A quantidade de peças não pode ser zero."),
                                  kFonteMensagem, false);
        edtQtdePecas->setFocus();
        return;
    }
    // Both calls below read FQtdePecas and not the edit, so it must be stored first. With
    // pre-weighing, leaving the box confirms the dialog without a click.
    FQtdePecas = edtQtdePecas->text().toStdString();
    atualizaConfirmar();
    if (estacao_.estado.vUtilizaPrePesagem && !confirma()) edtQtdePecas->setFocus();
}

void TF_LeituraPreEtiqueta::atualizaConfirmar() {
    btnConfirmar->setEnabled(!texto(FNumeroCaixa).trimmed().isEmpty() &&
                             numeroOuZero(texto(FProduto)) > 0 &&
                             numeroOuZero(texto(FQtdePecas)) > 0);
}

void TF_LeituraPreEtiqueta::btnConfirmarClick() {
    confirma();
}

// A refused confirmation leaves the operator where the check or the edit left them.
bool TF_LeituraPreEtiqueta::confirma() {
    // Looks at the stored fields, not at the edits, and is also reached without the button, so it
    // cannot rely on the tests in atualizaConfirmar.
    if (texto(FNumeroCaixa).trimmed().isEmpty()) {
        host::ExibeMensagemPadrao(traduz("A leitura da Pré-Etiqueta não foi realizada."),
                                  kFonteMensagem, false);
        return false;
    }
    if (texto(FQtdePecas).trimmed().isEmpty()) {
        host::ExibeMensagemPadrao(
            traduz("A leitura da etiqueta de quantidade de peças não foi realizada."),
            kFonteMensagem, false);
        return false;
    }
    accept();
    return true;
}

void TF_LeituraPreEtiqueta::btnCancelarClick() {
    // Cleared before the dialog closes, so the station finds the automatic reading switched off
    // when it gets control back.
    estacao_.estado.vAumomatizarLeituraPreEtiquetaSaidaProducao = false;
    reject();
}

void TF_LeituraPreEtiqueta::keyPressEvent(QKeyEvent* event) {
    // QDialog's own Escape would only reject and leave the station's flag set, so the key takes
    // the same path as the Cancel button.
    if (event->key() == Qt::Key_Escape) {
        btnCancelarClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TF_LeituraPreEtiqueta::eventFilter(QObject* alvo, QEvent* event) {
    if (event->type() != QEvent::FocusOut) return QDialog::eventFilter(alvo, event);
    const auto razao = static_cast<QFocusEvent*>(event)->reason();
    // A message box raised by a check takes the window activation and would start the same check
    // again; hiding the dialog on accept or reject also moves the focus. Neither counts as leaving
    // a field.
    if (razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason || !isVisible())
        return false;
    // Exceptions must not pass through Qt's event delivery. The result stays false, so the edit
    // still handles its own focus loss.
    try {
        if (alvo == edtEtiqueta) edtEtiquetaExit();
        if (alvo == edtQtdePecas) edtQtdePecasExit();
    } catch (...) {
        ui::reportUnhandled(std::current_exception());
    }
    return false;
}

}  // namespace veska::station
