/*
 * Lets the user choose a production line, a process step and a printer port, checks the password
 * and then runs the label station as a modal window. Showing the window turns the user's label
 * rights into permitted process types and lists the lines from them. The current row of Q_Linha is
 * the shared state: steps, origin and production place follow from it and must be refreshed when
 * it moves. The station is built on this login and reads from it, so the login has to outlive the
 * station.
 */
#include "login_window.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "devices/device_parameters.h"
#include "forms/query_list.h"
#include "host/session_helpers.h"
#include "host/standard_message.h"
#include "host/workstation.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/guard.h"
#include "station/login_queries.h"
#include "station/messages.h"
#include "station/station_window.h"

namespace veska::station {
namespace {

// The label rights and the process type each one opens.
constexpr std::pair<const char*, const char*> kDireitos[] = {
    {"imprimir_etiqueta_desossa", "D"},     {"imprimir_etiqueta_miudos", "M"},
    {"imprimir_etiqueta_tendal", "T"},      {"imprimir_etiqueta_embutidos", "E"},
    {"imprimir_etiq_industrializado", "I"},
};

// Suggestions only: the combo box is editable, so another port can be typed.
const char* const kPortas[] = {"TSPRN", "PRN", "LPT1", "LPT2", "LPT3", "COM1", "COM2", "COM3"};

}  // namespace

TF_ImpressaoEtiquetasLogin::TF_ImpressaoEtiquetasLogin(QWidget* parent)
    : TCF_Login(parent),
      DBLookupComboBox2(new QComboBox(Panel_Client)),
      lblProcessos(new QLabel(Panel_Client)),
      cmbProcessos(new QComboBox(Panel_Client)),
      GroupBox1(new QGroupBox(Panel_Client)),
      ComboBox1(new QComboBox(GroupBox1)),
      Ok1(addPopupItem("Ok1", QT_TRANSLATE_NOOP("veska", "&Ok"), Qt::Key_Return)),
      Cancel1(addPopupItem("Cancel1", QT_TRANSLATE_NOOP("veska", "&Cancel"), Qt::Key_Escape)) {
    setObjectName("TF_ImpressaoEtiquetasLogin");
    setCaption(QT_TRANSLATE_NOOP("veska", "Login"));
    // The name is filled in by FormActivate from the database user and cannot be changed here.
    Edit1->setReadOnly(true);
    DBLookupComboBox2->setObjectName("DBLookupComboBox2");
    lblProcessos->setObjectName("lblProcessos");
    forms::setSourceText(*lblProcessos, QT_TRANSLATE_NOOP("veska", "Processo"));
    cmbProcessos->setObjectName("cmbProcessos");
    GroupBox1->setObjectName("GroupBox1");
    GroupBox1->setTitle(traduz("Porta Impressora"));
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setEditable(true);
    for (const char* porta : kPortas) ComboBox1->addItem(porta);
    (new QVBoxLayout(GroupBox1))->addWidget(ComboBox1);
    clientLayout()->addWidget(DBLookupComboBox2);
    clientLayout()->addWidget(lblProcessos);
    clientLayout()->addWidget(cmbProcessos);
    clientLayout()->addWidget(GroupBox1);
    Ok1->setShortcuts({Qt::Key_Return, Qt::Key_Enter});
    forms::setSourceText(*SpeedButton2, nullptr, QT_TRANSLATE_NOOP("veska", "Loga o usuário"));
    forms::setSourceText(*SpeedButton1, nullptr, QT_TRANSLATE_NOOP("veska", "Fecha a tela"));
    // OK and Cancel are the login's own, not the template's plain accept and reject.
    disconnect(SpeedButton2, &QPushButton::clicked, this, nullptr);
    disconnect(SpeedButton1, &QPushButton::clicked, this, nullptr);
    connect(SpeedButton2, &QPushButton::clicked, this, ui::guarded([this] { B_OkClick(); }));
    connect(SpeedButton1, &QPushButton::clicked, this, ui::guarded([this] { B_CancelaClick(); }));
    // The actions press the buttons instead of calling the handlers, so keyboard and mouse take
    // the same path and a disabled button also stops its key.
    connect(Ok1, &QAction::triggered, SpeedButton2, &QPushButton::click);
    connect(Cancel1, &QAction::triggered, SpeedButton1, &QPushButton::click);
    // activated is sent when the user picks a row, not when code sets the index; code that changes
    // the line has to call Q_LinhaAfterScroll itself.
    connect(DBLookupComboBox2, &QComboBox::activated, this, ui::guarded([this](int linha) {
                selecionaLinha(linha);
                DBLookupComboBox2CloseUp();
            }));
    // A combo box has no signal for losing the focus, so eventFilter watches for it.
    DBLookupComboBox2->installEventFilter(this);
    // Picking a step moves Q_Processo to the row of the same index, so list and query must keep
    // the same order.
    connect(cmbProcessos, &QComboBox::activated, this,
            ui::guarded([this](int linha) { forms::posiciona(Q_Processo, linha); }));
    // The texts are set once here; later calls only close, set parameters and open again.
    Q_Direitos.setSql(sql::kDireitos);
    Q_Linha.setSql(sql::kLinha);
    Q_LinhaPadrao.setSql(sql::kLinhaPadrao);
    Q_Processo.setSql(sql::kProcesso);
    Q_DireitosUsuarioEstorno.setSql(sql::kDireitosUsuarioEstorno);
}

TF_ImpressaoEtiquetasLogin::~TF_ImpressaoEtiquetasLogin() = default;

// Gives an empty Variant when no line is open or listed, so callers can ask for a column without
// checking first.
db::Variant TF_ImpressaoEtiquetasLogin::linha(const char* coluna) const {
    if (!Q_Linha.active() || Q_Linha.isEmpty()) return {};
    return Q_Linha.fieldByName(coluna).value();
}

// Exceptions are caught here because they must not pass through Qt's event handling; they are
// reported instead. FormActivate is skipped when FormShow fails.
void TF_ImpressaoEtiquetasLogin::showEvent(QShowEvent* event) {
    TCF_Login::showEvent(event);
    try {
        FormShow();
        FormActivate();
    } catch (...) {
        ui::reportUnhandled(std::current_exception());
    }
}

// The event is passed on after the handler has run, so the combo box still reacts to the loss of
// focus.
bool TF_ImpressaoEtiquetasLogin::eventFilter(QObject* alvo, QEvent* event) {
    if (alvo == DBLookupComboBox2 && event->type() == QEvent::FocusOut)
        ui::guarded([this] { DBLookupComboBox2Exit(); })();
    return TCF_Login::eventFilter(alvo, event);
}

void TF_ImpressaoEtiquetasLogin::FormActivate() {
    Edit1->setText(QString::fromStdString(host::UsuarioBanco()));
    Edit2->setFocus();
}

// The order matters. The permitted types are written under key 0 before carregaLinhas opens the
// statement that filters by them: with the rights for desossa and tendal set to 1 the rows are D
// and T, and only lines of those types are listed. Old rows are cleared first, so a right that was
// withdrawn does not linger.
void TF_ImpressaoEtiquetasLogin::FormShow() {
    // -1 stands for no production place.
    ID_Local_Producao = -1;
    Q_Direitos.close();
    Q_Direitos.open();
    host::LimpaClausulaIn(0);
    if (!Q_Direitos.isEmpty())
        for (const auto& [direito, tipo] : kDireitos)
            if (Q_Direitos.fieldByName(direito).asInteger() == 1)
                host::InsereClausulaIn(0, db::Variant(std::string(tipo)));
    carregaLinhas();
    // Depends only on the company of the current line. The default line is searched within that
    // same company, so the value still holds after the move below.
    UsandoLocalProducao = ProducaoPorLocal();
    Q_LinhaPadrao.close();
    Q_LinhaPadrao.setVariant("codigo_empresa", linha("CODIGO_EMPRESA"));
    Q_LinhaPadrao.open();
    if (!Q_LinhaPadrao.isEmpty() &&
        forms::localiza(Q_Linha, "ID_LINHA_PRODUCAO", Q_LinhaPadrao.field(0).value())) {
        // recNo serves directly as the combo's index, so the list must have one entry for each
        // row, in the same order and counted from the same start.
        DBLookupComboBox2->setCurrentIndex(Q_Linha.recNo());
        Q_LinhaAfterScroll();
    }
    // Read after the default line has been chosen, because linha() looks at the current row.
    v_origem = linha("TIPO_PROCESSO").toString();
    ComboBox1->setCurrentIndex(0);
    parametroPeriferico = devices::CarregaParametrosPeriferico(
        static_cast<std::int32_t>(empresaLinha()), host::NomeTerminal(), 0);
    // Shows the stored port even when it is not one of the listed ones.
    ComboBox1->setEditText(QString::fromStdString(parametroPeriferico.portaImpressora1));
    const db::Variant arquivo = host::BuscaConfiguracao("arquivo_balanca");
    arquivo_balanca = arquivo.isNull() ? std::string() : arquivo.toString();
}

void TF_ImpressaoEtiquetasLogin::carregaLinhas() {
    Q_Linha.close();
    Q_Linha.open();
    forms::preencheLista(*DBLookupComboBox2, Q_Linha, "ID_LINHA_PRODUCAO", "DESCRICAO");
    Q_LinhaAfterScroll();
}

void TF_ImpressaoEtiquetasLogin::selecionaLinha(int linha) {
    forms::posiciona(Q_Linha, linha);
    Q_LinhaAfterScroll();
}

void TF_ImpressaoEtiquetasLogin::Q_LinhaAfterScroll() {
    AjustaProcessos();
}

// Both values come from the current line, so Q_Linha must already be on the right row.
void TF_ImpressaoEtiquetasLogin::refrescaOrigem() {
    v_origem = linha("TIPO_PROCESSO").toString();
    UsandoLocalProducao = ProducaoPorLocal();
}

void TF_ImpressaoEtiquetasLogin::DBLookupComboBox2CloseUp() {
    refrescaOrigem();
}

void TF_ImpressaoEtiquetasLogin::DBLookupComboBox2Exit() {
    refrescaOrigem();
    AjustaProcessos();
}

// Shows and fills the step list for a line with steps, and hides it for others.
// F_ImpressaoEtiquetas is set only while entraNaEstacao runs; before that there is no station to
// adjust and the method ends with the login's own widgets.
void TF_ImpressaoEtiquetasLogin::AjustaProcessos() {
    TF_ImpressaoEtiquetas* estacao = F_ImpressaoEtiquetas;
    const bool possuiEtapas = linha("POSSUI_ETAPAS_PRODUCAO").toInt() == 1;
    lblProcessos->setVisible(possuiEtapas);
    cmbProcessos->setVisible(possuiEtapas);
    if (possuiEtapas) {
        Q_Processo.close();
        Q_Processo.setVariant("ID_LINHA_PRODUCAO", linha("ID_LINHA_PRODUCAO"));
        Q_Processo.open();
        forms::preencheLista(*cmbProcessos, Q_Processo, "ID_PROCESSO", "DESCRICAO_PROCESSO");
    }
    if (!estacao) return;
    estacao->mostraEtapas(possuiEtapas);
    estacao->ajustaCabecalho(linha("LOCALIZA_OP_SAID_PROD_CODBARRA").toInt() == 1);
}

// No parameter row and a failed query both count as "no production by place", so the login can go
// on.
bool TF_ImpressaoEtiquetasLogin::ProducaoPorLocal() {
    try {
        db::Query q;
        q.setSql(sql::kProducaoPorLocal);
        q.setVariant("codigo_empresa", linha("CODIGO_EMPRESA"));
        q.open();
        return !q.isEmpty() && q.field(0).asInteger() == 1;
    } catch (const std::exception&) {
        return false;
    }
}

// Stores the first place of the user, or -1 when there is none. It searches by current_user, so it
// must run after B_OkClick has set that. A std::exception gives false and may leave the old id in
// place.
bool TF_ImpressaoEtiquetasLogin::BuscaLocalProducao() {
    try {
        db::Query q;
        q.setSql(sql::kLocalProducao);
        q.setVariant("codigo_empresa", linha("CODIGO_EMPRESA"));
        q.setString("usuario", current_user);
        q.open();
        ID_Local_Producao = q.isEmpty() ? -1 : static_cast<int>(q.field(0).asInteger());
        return !q.isEmpty();
    } catch (const std::exception&) {
        return false;
    }
}

// Takes the text of the combo, typed or chosen, and writes it to the parameter row that FormShow
// loaded for this terminal.
void TF_ImpressaoEtiquetasLogin::gravaPortaImpressora() {
    db::Query q;
    q.setSql(sql::kGravaPortaImpressora);
    q.setString("porta", ComboBox1->currentText().toStdString());
    q.setVariant("id_parametro_balanca", parametroPeriferico.id_parametro_balanca);
    q.exec();
}

// Reads origin and place switch once more for the current line, then goes from check to check; the
// first one that fails ends the method with the login still open.
void TF_ImpressaoEtiquetasLogin::B_OkClick() {
    v_origem = linha("TIPO_PROCESSO").toString();
    UsandoLocalProducao = ProducaoPorLocal();
    gravaPortaImpressora();  // before the password check: stored even when it is wrong
    if (!confereSenha()) {
        conectou = false;
        erro(traduz("Senha e usuário não combinam !"));
        current_user.clear();
        Edit2->setFocus();
        return;
    }
    Q_DireitosUsuarioEstorno.close();
    Q_DireitosUsuarioEstorno.setString("usuario", host::UsuarioBanco());
    Q_DireitosUsuarioEstorno.setVariant("codigo_empresa", linha("CODIGO_EMPRESA"));
    Q_DireitosUsuarioEstorno.open();
    // Set before the line and the order are checked, so it means that the password was accepted,
    // not that the station opened.
    conectou = true;
    // Needed later on: BuscaLocalProducao searches by this name and ValidaLocalProducao shows it
    // in its message.
    current_user = Edit1->text().toStdString();
    codigo_user = CodigoUsuario(current_user);
    // The line is checked first, so the search for an active order runs only with a line to search
    // for.
    if (!ValidaLinhaPermitida() || !ValidaOrdemProducaoAtiva()) return;
    entraNaEstacao();
}

// The list is empty when the user has no label right, or no active line of a permitted type and
// company.
bool TF_ImpressaoEtiquetasLogin::ValidaLinhaPermitida() {
    if (!Q_Linha.isEmpty()) return true;
    aviso(traduz("O Usuário sem permissão para esta operação ! "));
    return false;
}

// One active order on the line is enough; which one it is does not matter here.
bool TF_ImpressaoEtiquetasLogin::ValidaOrdemProducaoAtiva() {
    db::Query q;
    q.setSql(sql::kOrdemProducaoAtiva);
    q.setVariant("id_linha_producao", linha("ID_LINHA_PRODUCAO"));
    q.open();
    if (!q.isEmpty()) return true;
    host::ExibeMensagemPadrao(traduz("Não é possível iniciar a pesagem! \rNão existe Ordem de "
                                     "Produção ativa  para a linha ") +
                                  QString::fromStdString(linha("ID_LINHA_PRODUCAO").toString() +
                                                         " - " + linha("DESCRICAO").toString()) +
                                  " !",
                              27, true);
    return false;
}

// Passes at once when the company does not produce by place. Otherwise the search also fills
// ID_Local_Producao as a side effect.
bool TF_ImpressaoEtiquetasLogin::ValidaLocalProducao() {
    if (!UsandoLocalProducao || BuscaLocalProducao()) return true;
    erro(traduz("Nenhhum \"Local de Produção\" cadastrado para o usuário ") +
         QString::fromStdString(current_user) + "." + "\r" +
         traduz(" Informe o Local de Produção nos Parâmetros para continuar !"));
    return false;
}

// The global pointer is set while the station lives, so that AjustaProcessos can reach it. The
// guard is declared after estacao and therefore runs first: the pointer is null again before the
// station is destroyed, also when an exception leaves the block. Its deleter resets the pointer
// and frees nothing.
void TF_ImpressaoEtiquetasLogin::entraNaEstacao() {
    {
        auto estacao = std::make_unique<TF_ImpressaoEtiquetas>(*this);
        F_ImpressaoEtiquetas = estacao.get();
        // The station is gone when this block ends, however it ends.
        const std::unique_ptr<TF_ImpressaoEtiquetas*, void (*)(TF_ImpressaoEtiquetas**)> esquece(
            &F_ImpressaoEtiquetas, [](TF_ImpressaoEtiquetas** p) { *p = nullptr; });
        // The place is checked after the station has been built; if there is none, the station is
        // destroyed without having been shown.
        if (ValidaLocalProducao()) ui::dialogs().execModal(*estacao);
    }
    // Closes the login after the station ends, and also when the place check failed.
    close();
}

// The private connection of the password check is closed before the dialog is rejected.
void TF_ImpressaoEtiquetasLogin::B_CancelaClick() {
    Database_Login.fecha();
    reject();
}

}  // namespace veska::station
