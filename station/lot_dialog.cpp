/*
 * Turns a lot number, typed or picked from a search, into a LoteInformado that the caller reads
 * after the dialog is accepted. Both ways end in ValidaLoteInformado, which fills lote from the
 * first row found or empties it, so lote reflects the last check. That check runs when the edit
 * loses focus to another control of the dialog, after a search choice and again on OK. The origin
 * and operation given at construction narrow the check and the search alike.
 */
#include "station/lot_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "forms/search_dialog.h"
#include "host/session_helpers.h"
#include "platform/ui/guard.h"
#include "station/lot_statements.h"
#include "station/messages.h"

namespace veska::station {
namespace {

// Quotes a text for SQL by doubling its apostrophes: D'Oeste becomes 'D''Oeste'. The search takes
// a finished statement without parameters, so an apostrophe left single would end the literal
// early.
std::string literal(const std::string& texto) {
    std::string s = "'";
    for (char c : texto) s += c == '\'' ? std::string("''") : std::string(1, c);
    return s + "'";
}

// The cast drops the decimals that to_string would print for a double: 12.0 gives 12 and not
// 12.000000.
std::string numero(const db::Variant& valor) {
    return std::to_string(static_cast<long long>(valor.toDouble()));
}

}  // namespace

TF_ImpressaoEtiquetasAlteraLote::TF_ImpressaoEtiquetasAlteraLote(QWidget* parent,
                                                                 std::string origem,
                                                                 std::string operacao)
    : TFilter5(parent),
      Edit1(new QLineEdit(Panel_Client)),
      SpeedButton3(new QPushButton(Panel_Client)),
      Label16(new QLabel("-", Panel_Client)),
      CheckBox1(new QCheckBox(Panel_Client)),
      origem_(std::move(origem)),
      operacao_(std::move(operacao)) {
    setObjectName("TF_ImpressaoEtiquetasAlteraLote");
    setCaption(QT_TRANSLATE_NOOP("veska", "Informe o Lote"));
    Edit1->setObjectName("Edit1");
    SpeedButton3->setObjectName("SpeedButton3");
    SpeedButton3->setText("...");
    // Without a focus policy, a click on the search button leaves the focus in Edit1, so a
    // half-typed number is not checked before the search opens.
    SpeedButton3->setFocusPolicy(Qt::NoFocus);
    // Push buttons in a dialog are auto-default unless told otherwise; this keeps Enter from
    // opening the search.
    SpeedButton3->setAutoDefault(false);
    Label16->setObjectName("Label16");
    CheckBox1->setObjectName("CheckBox1");
    forms::setSourceText(*CheckBox1, QT_TRANSLATE_NOOP("veska", "Alterar Definitivo"));
    auto* linha = new QHBoxLayout;
    auto* rotulo = new QLabel(Panel_Client);
    forms::setSourceText(*rotulo, QT_TRANSLATE_NOOP("veska", "Lote"));
    linha->addWidget(rotulo);
    linha->addWidget(Edit1);
    linha->addWidget(SpeedButton3);
    clientLayout()->addLayout(linha);
    clientLayout()->addWidget(Label16);
    clientLayout()->addWidget(CheckBox1);
    Edit1->installEventFilter(this);
    // The base form's own handlers for OK and Cancel are removed first, or they would run beside
    // the ones below. Done after the new connections, this would remove those as well.
    disconnect(SpeedButton2, &QPushButton::clicked, this, nullptr);
    disconnect(SpeedButton1, &QPushButton::clicked, this, nullptr);
    connect(SpeedButton2, &QPushButton::clicked, this, ui::guarded([this] {
                botaoSaida = 1;
                // A failed check keeps the dialog open with the focus back in the edit.
                if (ValidaLoteInformado()) accept();
            }));
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        botaoSaida = 2;
        reject();
    });
    connect(SpeedButton3, &QPushButton::clicked, this,
            ui::guarded([this] { SpeedButton3Click(); }));
    // The signal reports focus moves of the whole application, hence the test that Edit1 lost the
    // focus while the dialog is visible.
    connect(qApp, &QApplication::focusChanged, this,
            ui::guarded([this](QWidget* de, QWidget* para) {
                if (de == Edit1 && isVisible()) saiDoLote(para);
            }));
}

void TF_ImpressaoEtiquetasAlteraLote::showEvent(QShowEvent* event) {
    TFilter5::showEvent(event);
    Edit1->setFocus();
    botaoSaida = 1;
}

// Leaving the lot edit checks the number, except towards the buttons, which check or
// discard it themselves.
void TF_ImpressaoEtiquetasAlteraLote::saiDoLote(QWidget* destino) {
    // A null target, as when the application loses focus, and widgets of other windows are not
    // descendants, so the error box or the search window does not set off another check.
    if (destino == SpeedButton1 || destino == SpeedButton2 || !isAncestorOf(destino)) return;
    ValidaLoteInformado();
}

bool TF_ImpressaoEtiquetasAlteraLote::eventFilter(QObject* alvo, QEvent* event) {
    if (alvo == Edit1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        SpeedButton3->click();
        return true;
    }
    return TFilter5::eventFilter(alvo, event);
}

bool TF_ImpressaoEtiquetasAlteraLote::ValidaLoteInformado() {
    // A blank number is looked up as lot 0, so it takes the same path as any other number.
    if (Edit1->text().trimmed().isEmpty()) Edit1->setText("0");
    Q_ParametroLote.close();
    Q_ParametroLote.setSql(lotes::kParametroLoteDialogo);
    Q_ParametroLote.setVariant("codigo_empresa", host::EmpresaAtual());
    Q_ParametroLote.setString("numero_lote", Edit1->text().trimmed().toStdString());
    Q_ParametroLote.setString("origem", origem_);
    Q_ParametroLote.setString("operacao", operacao_);
    Q_ParametroLote.open();
    if (Q_ParametroLote.isEmpty()) {
        // An earlier hit is dropped, so a lot found before the number was changed can no longer
        // reach the caller.
        lote.reset();
        Label16->setText("-");
        erro(traduz("Lote inválido ou não permitido para o usuário!"));
        Edit1->setFocus();
        return false;
    }
    const auto campo = [this](const char* c) { return Q_ParametroLote.fieldByName(c); };
    // The values are copied out of the row, so lote does not depend on the query staying open.
    lote = LoteInformado{campo("ID_PARAMETRO_LOTE").asFloat(), campo("VALIDA_QTDE_PECA").asFloat(),
                         campo("VALIDA_PESO").asInteger() == 1, campo("NUMERO_LOTE").asString(),
                         campo("DESCRICAO").asString()};
    Label16->setText(QString::fromStdString(lote->descricao));
    return true;
}

void TF_ImpressaoEtiquetasAlteraLote::SpeedButton3Click() {
    // The company, origin, operation and user conditions mirror those of kParametroLoteDialogo, so
    // a listed lot should also pass the check that follows. A condition changed in one place must
    // be changed in the other.
    const std::string sql =
        "SELECT t.NUMERO_LOTE \"Número do Lote\", t.DESCRICAO \"Descrição\"\n"
        "  FROM VESKA_PCP.PARAMETRO_LOTE t\n"
        "  JOIN VESKA_PCP.PARAMETRO_LOTE_USUARIO u ON u.id_parametro_lote = t.id_parametro_lote\n"
        " WHERE t.codigo_empresa = " +
        numero(host::EmpresaAtual()) + "\n   AND t.origem = " + literal(origem_) +
        "\n   AND t.operacao = " + literal(operacao_) +
        "\n   AND u.usuario = " + literal(host::UsuarioBanco());
    forms::TF_PesquisaGlobal5 pesquisa(this);
    db::Variant escolhido;
    pesquisa.Open(sql, 1, escolhido, "Número do Lote", forms::pgStyle::pgSingle, 0, 1);
    // A null choice means nothing was picked; the typed number and lote stay as they were.
    if (escolhido.isNull()) return;
    Edit1->setText(QString::fromStdString(escolhido.toString()));
    // Setting the text moves no focus, so the check has to be called here.
    ValidaLoteInformado();
}

}  // namespace veska::station
