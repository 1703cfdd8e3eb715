/*
 * Lets a supervisor start and stop the reading of boxes for a line, and shows its state and the
 * records of the chosen date. A start builds the link in criaLink; criaThread then gives that link
 * and values from the current query rows to a TThreadLeitura. The thread reports back through
 * callbacks queued to the window thread. The last of them, ExecutarDepoisThread, either starts a
 * replacement on the same link or leaves the window stopped. The link has to outlive the thread
 * that refers to it, so the thread is dropped first.
 */
#include "automated_window.h"
#include "forms/query_list.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "automation/line_link.h"
#include "automation/window_statements.h"
#include "host/session_helpers.h"
#include "host/workstation.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/executable_folder.h"
#include "platform/ui/guard.h"
#include "platform/ui/ui_thread.h"

namespace veska::automation {
namespace {

constexpr int kIntervaloReinicio = 1500000;  // 25 minutes
const QColor kVerde(0, 160, 0);
const QColor kVermelho(204, 0, 0);
const QColor kCinza(160, 160, 164);
const QString kParado = QStringLiteral("Parado");
// These two texts are also the window's state: btnInicio showing "Parar" means that the process is
// running, and several methods decide by comparing with it. Changing the button's text elsewhere
// would change their behaviour.
const QString kIniciar = QStringLiteral("Iniciar");
const QString kParar = QStringLiteral("Parar");

QDate dataDe(db::TDateTime d) {
    const auto p = d.decode();
    return QDate(p.year, p.month, p.day);
}

}  // namespace

TF_ProducaoAutomatizada::TF_ProducaoAutomatizada(QWidget* parent)
    : TF_Global_Form5(parent, Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint),
      TimerThread(new QTimer(this)),
      bibliotecaOpc(QString::fromStdString(ui::executableFolder() + "/WTClient.so")) {
    setObjectName("F_ProducaoAutomatizada");
    setWindowTitle(QStringLiteral("Produção Automática - Asuan"));
    // Comes before the connections below, which need the widgets to exist.
    montaTela();
    Q_Empresa.setSql(janela::kEmpresa);
    Q_Parametros.setSql(janela::kParametros);
    Q_ParametrosProducao.setSql(janela::parametrosProducao());
    Q_Processo.setSql(janela::kProcesso);
    MainTable.setSql(janela::kMainTable);
    TimerThread->setInterval(kIntervaloReinicio);
    connect(TimerThread, &QTimer::timeout, this, ui::guarded([this] { TimerThreadTimer(); }));
    connect(btnInicio, &QPushButton::clicked, this, ui::guarded([this] { btnInicioClick(); }));
    connect(btnatualizar, &QPushButton::clicked, this,
            ui::guarded([this] { btnatualizarClick(); }));
    connect(btnTabelaErros, &QPushButton::clicked, this,
            ui::guarded([this] { btnTabelaErrosClick(); }));
    // Qt emits activated only for a choice made by the user, so code that fills the list has to
    // call Q_EmpresaAfterScroll itself, as abreLinhas does.
    connect(DBLookupComboBox1, qOverload<int>(&QComboBox::activated), this,
            ui::guarded([this](int) { Q_EmpresaAfterScroll(); }));
    connect(cxDateEdit1, &QDateEdit::dateChanged, this, ui::guarded([this] { HabilitarInicio(); }));
    connect(edtprogresso, &QLineEdit::textChanged, this, [this](const QString& texto) {
        QPalette p = edtprogresso->palette();
        p.setColor(QPalette::Text, texto == kParado ? Qt::red : Qt::black);
        edtprogresso->setPalette(p);
    });
}

TF_ProducaoAutomatizada::~TF_ProducaoAutomatizada() {
    // Covers a window destroyed without a close event, whose thread would still be using the link.
    // After a normal close there is no thread left to wait for.
    FormClose();
}

void TF_ProducaoAutomatizada::showEvent(QShowEvent* event) {
    TF_Global_Form5::showEvent(event);
    // AlternarProcesso shows the window again after changing its flags, which brings another show
    // event. Without this check FormShow would reset the status and stop the restart timer of a
    // process just started.
    if (mostrada_) return;
    mostrada_ = true;
    ui::guarded([this] { FormShow(); })();
}

void TF_ProducaoAutomatizada::closeEvent(QCloseEvent* event) {
    ui::guarded([this] { FormClose(); })();
    TF_Global_Form5::closeEvent(event);
}

void TF_ProducaoAutomatizada::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F10) {
        // F10 obeys the same lock as the button, and the key is consumed even when the start panel
        // is disabled.
        if (pnInicio->isEnabled()) ui::guarded([this] { btnInicioClick(); })();
        return;
    }
    TF_Global_Form5::keyPressEvent(event);
}

void TF_ProducaoAutomatizada::FormShow() {
    setWindowState(windowState() | Qt::WindowMaximized);
    // Opens the lines first, because the title and the two parameter queries below depend on the
    // current row of Q_Empresa.
    abreLinhas();
    setWindowTitle(QCoreApplication::translate(
        "veska",
        Q_Empresa.fieldByName("FORNECEDOR_ESTEIRA_AUTOMAT").asString() == "Asuan"
            ? QT_TRANSLATE_NOOP("veska", "Produção Automática - Asuan")
            : QT_TRANSLATE_NOOP("veska", "Produção Automática - Conexão Balança/Leitor Serial")));
    cxDateEdit1->setDate(dataDe(host::DataHoraServidor()));
    edtestacao->setText(QString::fromStdString(host::NomeTerminal()));
    // Needed after the workstation's name is set: unlike the date, that field has no connection
    // that checks the start again.
    HabilitarInicio();
    Q_Parametros.close();
    Q_Parametros.setVariant("codigo_empresa", Q_Empresa.fieldByName("CODIGO_EMPRESA").value());
    Q_Parametros.open();
    Q_ParametrosProducao.close();
    Q_ParametrosProducao.setString("NOME_ESTACAO", edtestacao->text().toStdString());
    Q_ParametrosProducao.setVariant("CODIGO_EMPRESA",
                                    Q_Empresa.fieldByName("CODIGO_EMPRESA").value());
    Q_ParametrosProducao.open();
    mostraStatus(QStringLiteral("Aguardando iniciar o processo..."));
    TimerThread->stop();
    TimerThread->setInterval(kIntervaloReinicio);
    btnatualizarClick();
}

void TF_ProducaoAutomatizada::abreLinhas() {
    Q_Empresa.close();
    Q_Empresa.open();
    forms::preencheLista(*DBLookupComboBox1, Q_Empresa, "ID_LINHA_PRODUCAO", "DESCRICAO");
    Q_EmpresaAfterScroll();
}

// Moves Q_Empresa to the row chosen in the combo box. Callers do this before reading the line's
// fields, so that they do not rely on where the query was left.
void TF_ProducaoAutomatizada::posicionaLinha() {
    forms::posiciona(Q_Empresa, DBLookupComboBox1->currentIndex());
}

void TF_ProducaoAutomatizada::Q_EmpresaAfterScroll() {
    posicionaLinha();
    HabilitarInicio();
    Q_Processo.close();
    Q_Processo.setVariant("id_linha_producao", Q_Empresa.fieldByName("ID_LINHA_PRODUCAO").value());
    Q_Processo.open();
}

// With a field missing the panel is grey and disabled; with all three filled it is green and
// enabled. While the process runs only the colour is set, to red, and the panel's enabled state is
// left alone so that the process can be stopped.
void TF_ProducaoAutomatizada::HabilitarInicio() {
    const bool preenchido = !edtestacao->text().isEmpty() &&
                            !DBLookupComboBox1->currentText().isEmpty() &&
                            cxDateEdit1->date().isValid();
    if (!preenchido) {
        pinta(kCinza);
        pnInicio->setEnabled(false);
    } else if (btnInicio->text() != kParar) {
        pinta(kVerde);
        pnInicio->setEnabled(true);
    } else {
        pinta(kVermelho);
    }
}

void TF_ProducaoAutomatizada::pinta(const QColor& cor) {
    QPalette p = pnInicio->palette();
    p.setColor(QPalette::Window, cor);
    p.setColor(QPalette::Button, cor);
    pnInicio->setPalette(p);
    btnInicio->setPalette(p);
}

void TF_ProducaoAutomatizada::btnInicioClick() {
    if (btnInicio->text() == kIniciar) {
        if (!link_ && !criaLink()) return;
        AlternarProcesso(1);
    } else {
        vReiniciaThread = false;
        AlternarProcesso(0);
    }
}

// The line's link, made once per start; its warnings are shown, and a failure that leaves
// no link abandons the start.
bool TF_ProducaoAutomatizada::criaLink() {
    posicionaLinha();
    LinhaAutomatizada linha;
    linha.idLinhaProducao =
        static_cast<std::int32_t>(Q_Empresa.fieldByName("ID_LINHA_PRODUCAO").asInteger());
    linha.codigoEmpresa =
        static_cast<std::int32_t>(Q_Empresa.fieldByName("CODIGO_EMPRESA").asInteger());
    linha.fornecedor =
        QString::fromStdString(Q_Empresa.fieldByName("FORNECEDOR_ESTEIRA_AUTOMAT").asString());
    linha.host = QString::fromStdString(Q_Empresa.fieldByName("HOST_AUTOMATIZACAO").asString());
    const auto porta = Q_Empresa.fieldByName("PORT_AUTOMATIZACAO").asInteger();
    // A port outside 1 to 65535 becomes 0 instead of being cut to 16 bits: 9095 passes, while
    // 70000 would otherwise turn into 4464.
    linha.porta = porta > 0 && porta <= 65535 ? static_cast<quint16>(porta) : 0;
    // The status callback can outlive the window and be called from another thread. It therefore
    // holds a QPointer, which is tested only once the queued call runs on the window thread.
    QPointer<TF_ProducaoAutomatizada> janela(this);
    LinkCriado criado = CriarLink(
        linha, edtestacao->text().toStdString(),
        [janela](const QString& texto) {
            ui::runOnUiThread(
                [janela, texto] {
                    if (janela) janela->mostraStatus(texto);
                },
                ui::HandOver::Queued);
        },
        bibliotecaOpc);
    // Warnings are shown whether or not a link was made; only the empty link at the end abandons
    // the start.
    for (const QString& aviso : criado.avisos)
        ui::dialogs().messageBox(ui::MessageKind::Warning, QStringLiteral(".:: Advertência ::."),
                                 aviso, ui::Ok);
    if (!criado.vERRO.isEmpty()) {
        mostraStatus(criado.vERRO);
        vErroThread = criado.pararProcesso;
        btnatualizarClick();  // the failure's record
    }
    link_ = std::move(criado.fonte);
    return link_ != nullptr;
}

void TF_ProducaoAutomatizada::criaThread() {
    // The thread is given values from the current rows, so the line must be positioned before they
    // are taken.
    posicionaLinha();
    DadosJanela dados;
    dados.Q_Empresa = LinhaCopiada::daLinhaAtual(Q_Empresa);
    dados.Q_Parametros = LinhaCopiada::daLinhaAtual(Q_Parametros);
    dados.Q_ParametrosProducao = LinhaCopiada::daLinhaAtual(Q_ParametrosProducao);
    dados.Q_Processo = LinhaCopiada::daLinhaAtual(Q_Processo);
    dados.nomeTerminal = edtestacao->text().toStdString();
    const db::Variant rendimento = host::BuscaConfiguracao("utiliza_rendimento");
    dados.utiliza_rendimento = rendimento.isNull() ? db::Variant(0) : rendimento;
    QPointer<TF_ProducaoAutomatizada> janela(this);
    // Each thread gets its own flag, so that the end of an earlier one is not taken for the end of
    // this one. The callback shares ownership and can set it without touching the window.
    auto terminou = std::make_shared<std::atomic<bool>>(false);
    terminou_ = terminou;
    AvisosLeitura avisos;
    avisos.ExecutaBotaoAtualizar = [janela] {
        ui::runOnUiThread(
            [janela] {
                if (janela) janela->btnatualizarClick();
            },
            ui::HandOver::Queued);
    };
    // The flag is set before the call is queued, because FormClose waits for the flag while
    // holding up the window thread's normal flow.
    avisos.ExecutarDepoisThread = [janela, terminou] {
        *terminou = true;
        ui::runOnUiThread(
            [janela] {
                if (janela) janela->ExecutarDepoisThread();
            },
            ui::HandOver::Queued);
    };
    // The thread receives the link by reference, so link_ must not be reset while thread_ exists.
    thread_ = std::make_unique<TThreadLeitura>(std::move(dados), *link_, std::move(avisos));
}

void TF_ProducaoAutomatizada::AlternarProcesso(int iniciar) {
    if (iniciar == 1) {
        setWindowFlag(Qt::WindowCloseButtonHint, false);
        vErroThread = false;
        mostraStatus(QStringLiteral("Aguardando a pesagem..."));
        btnInicio->setText(kParar);
        pinta(kVermelho);
        // Starting the timer again also restarts its full interval, so a restart is counted from
        // the latest start.
        TimerThread->start();
        if (!thread_ && link_) {
            criaThread();
            thread_->start();
        }
    } else {
        setWindowFlag(Qt::WindowCloseButtonHint, true);
        mostraStatus(kParado);
        btnInicio->setText(kIniciar);
        pinta(kVerde);
        TimerThread->stop();
        // If the timer has already asked the thread to end, nothing more is asked here.
        // ExecutarDepoisThread then finds "Iniciar" on the button, starts no replacement and
        // releases the link.
        if (thread_ && !reiniciando_) {
            thread_->DesconectarThread();
            thread_->Terminate();
            // A new start waits until this thread has let its link go.
            pnInicio->setEnabled(false);
        } else if (!thread_) {
            // No thread refers to the link any more, as when ExecutarDepoisThread calls this after
            // an unexpected end, so it can go at once.
            link_.reset();
        }
    }
    // A restart reads the chosen line again but keeps the old link, so the choice must not change
    // while the process runs.
    DBLookupComboBox1->setEnabled(iniciar != 1);
    cxDateEdit1->setEnabled(iniciar != 1);
    if (isVisible()) show();  // a change of window flags hides the window
}

// Stops the thread at its next check, after the box it holds, and starts a new one on the
// same link when it has ended.
void TF_ProducaoAutomatizada::TimerThreadTimer() {
    if (!thread_) return;
    // Tells ExecutarDepoisThread to start a replacement. DesconectarThread is not called here,
    // unlike in a stop, because the next thread goes on using the link.
    reiniciando_ = true;
    thread_->Terminate();
}

void TF_ProducaoAutomatizada::ExecutarDepoisThread() {
    thread_.reset();
    if (reiniciando_) {
        reiniciando_ = false;
        // The process may have been stopped between the timer's request and the thread's end; the
        // button's text tells whether a replacement is still wanted.
        if (btnInicio->text() == kParar && link_) {
            criaThread();
            thread_->start();
            return;
        }
    }
    mostraStatus(kParado);
    // A thread that ended without being asked to (a set-up error, or an unexpected end)
    // leaves the window stopped rather than showing "Parar" over no thread.
    if (vErroThread || btnInicio->text() == kParar) AlternarProcesso(0);
    // After an ordinary stop the link was kept for the ending thread, and this is where it is
    // released. HabilitarInicio then allows a new start.
    if (btnInicio->text() == kIniciar) link_.reset();
    HabilitarInicio();
}

void TF_ProducaoAutomatizada::btnatualizarClick() {
    posicionaLinha();
    MainTable.close();
    MainTable.setDate("data_criacao", db::TDateTime::fromDate(cxDateEdit1->date().year(),
                                                              cxDateEdit1->date().month(),
                                                              cxDateEdit1->date().day()));
    // With no line in the list the query still runs, with 0 as the line, and the grid is filled
    // from its result.
    MainTable.setVariant(
        "id_linha_producao",
        Q_Empresa.isEmpty() ? db::Variant(0) : Q_Empresa.fieldByName("ID_LINHA_PRODUCAO").value());
    MainTable.open();
    preencheGrade();
}

void TF_ProducaoAutomatizada::FormClose() {
    TimerThread->stop();
    if (thread_) {
        // Cleared before waiting, because the loop below can deliver ExecutarDepoisThread, which
        // would otherwise start a new thread during the close.
        reiniciando_ = false;
        thread_->DesconectarThread();
        thread_->Terminate();
        // The thread may be handing a label step to this thread: serve it while waiting.
        while (!terminou_->load()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // May already be empty, if ExecutarDepoisThread ran inside the loop. The thread goes
        // before link_, which it refers to.
        thread_.reset();
    }
    link_.reset();
}

// The text also sets its own colour through the textChanged handler: "Parado" turns red and other
// texts are black.
void TF_ProducaoAutomatizada::mostraStatus(const QString& texto) {
    edtprogresso->setText(texto);
}

}  // namespace veska::automation
