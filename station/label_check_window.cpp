/*
 * Collects the internal labels of a box in the station's own qEtq query, from a serial reader, a
 * keyboard-like reader or typing. Every source puts its text in the edit and ends in confere,
 * which appends a row only if the code passes all its checks, then empties the edit for the next
 * one. The caller sets vIdItemTabelaPCP before the first check and reads vConfirmado after the
 * window closes. The rows stay in qEtq either way, so dropping them after a cancel is left to the
 * caller.
 */
#include "station/label_check_window.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <stdexcept>

#include "devices/ports.h"
#include "forms/query_model.h"
#include "host/error_sound.h"
#include "host/session_helpers.h"
#include "host/standard_message.h"
#include "host/success_sound.h"
#include "host/text_helpers.h"
#include "host/workstation.h"
#include "platform/io/ansi_text.h"
#include "platform/io/packet_framer.h"
#include "platform/io/serial_port.h"
#include "platform/ui/guard.h"
#include "station/label_check_statements.h"
#include "station/label_codes.h"
#include "station/login_window.h"
#include "station/messages.h"
#include "station/station_window.h"

namespace veska::station {
namespace {

constexpr int kFonteMensagem = 20;

// The grid shows the code column under its caption.
class ColunaCodigo : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // The section is ignored: each column gets the same caption, which is enough because only the
    // first one is shown.
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override {
        if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole)
            return traduz("Código de Barras");
        return QIdentityProxyModel::headerData(secao, orientacao, papel);
    }
};

void fundo(QLineEdit* e, bool cinza) {
    e->setStyleSheet(cinza ? "background: #c0c0c0;" : "background: white;");
}

}  // namespace

// The model and the checks work directly on the station's query, not on a copy, so the station
// must outlive this window.
TF_ImpressaoEtiquetaConferencia::TF_ImpressaoEtiquetaConferencia(TF_ImpressaoEtiquetas& estacao)
    : TFilter5(&estacao),
      PlayerOk(new host::ErrorSoundPlayer(this)),
      ComPortLeitor(new io::SerialPort(this)),
      ComDataPacketLeitor(new io::PacketFramer(this)),
      TimerLeitorUSB(new QTimer(this)),
      estacao_(estacao),
      modelo_(new forms::QueryModel(estacao.qEtq, this)) {
    setObjectName("TF_ImpressaoEtiquetaConferencia");
    // The title bar has no close button, which leads the operator to the two buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setCaption(QT_TRANSLATE_NOOP("veska", "Etiquetas Lidas"));
    forms::setSourceText(*SpeedButton2, QT_TRANSLATE_NOOP("veska", "&F5 - OK"));
    forms::setSourceText(*SpeedButton1, QT_TRANSLATE_NOOP("veska", "&ESC - Cancela"));
    for (QPushButton* b : {SpeedButton2, SpeedButton1}) {
        // Drops what the base class connected from these clicks to this window, so that only the
        // handlers below run.
        disconnect(b, &QPushButton::clicked, this, nullptr);
        // A click must not take the focus from the edit, as that would start a check through the
        // event filter.
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(SpeedButton2, &QPushButton::clicked, this, ui::guarded([this] { btnOkClick(); }));
    connect(SpeedButton1, &QPushButton::clicked, this, ui::guarded([this] { btnCancelaClick(); }));

    auto* linha = new QHBoxLayout;
    auto* legenda = new QLabel(Panel_Client);
    forms::setSourceText(*legenda, QT_TRANSLATE_NOOP("veska", "Etiqueta "));
    edtCodBarManual = new QLineEdit(Panel_Client);
    edtCodBarManual->setObjectName("edtCodBarManual");
    edtCodBarManual->setReadOnly(true);
    auto* lidas = new QLabel(Panel_Client);
    forms::setSourceText(*lidas, QT_TRANSLATE_NOOP("veska", "Lidas"));
    lblLidas = new QLabel("000", Panel_Client);
    lblLidas->setObjectName("lblLidas");
    linha->addWidget(legenda);
    linha->addWidget(edtCodBarManual, 1);
    linha->addWidget(lidas);
    linha->addWidget(lblLidas);
    clientLayout()->addLayout(linha);

    grdEtq = new QTableView(Panel_Client);
    grdEtq->setObjectName("grdEtq");
    auto* coluna = new ColunaCodigo(this);
    coluna->setSourceModel(modelo_);
    grdEtq->setModel(coluna);
    grdEtq->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEtq->horizontalHeader()->setStretchLastSection(true);
    clientLayout()->addWidget(grdEtq, 1);
    // Column 0 is the label code, the first column of the buffer's select; the id and the product
    // are hidden.
    const auto soCodigo = [this] {
        for (int c = 1; c < modelo_->columnCount(); ++c) grdEtq->setColumnHidden(c, true);
    };
    // Connected after the proxy got its source, so the proxy and the view have dealt with a reset
    // before the columns are hidden again.
    connect(modelo_, &QAbstractItemModel::modelReset, this, soCodigo);
    soCodigo();

    PlayerOk->setObjectName("PlayerOk");
    TimerLeitorUSB->setObjectName("TimerLeitorUSB");
    TimerLeitorUSB->setInterval(1000);
    // Acts once per start: a second after the first key, whatever is left in the edit is cleared,
    // so remains of one reading do not mix with the next.
    connect(TimerLeitorUSB, &QTimer::timeout, this, [this] {
        edtCodBarManual->clear();
        TimerLeitorUSB->stop();
    });
    connect(ComDataPacketLeitor, &io::PacketFramer::packet, this,
            ui::guarded([this](const QByteArray& p) { ComDataPacketLeitorPacket(p); }));
    // Upper case as typed.
    connect(edtCodBarManual, &QLineEdit::textEdited, this, [this](const QString& t) {
        // textEdited is emitted for user edits only, so this setText does not call the handler
        // again.
        if (t != t.toUpper()) edtCodBarManual->setText(t.toUpper());
    });
    edtCodBarManual->installEventFilter(this);
    resize(420, 360);
}

TF_ImpressaoEtiquetaConferencia::~TF_ImpressaoEtiquetaConferencia() {
    // The edit is a child that is deleted after this destructor; its late events must not reach
    // the check while the window is torn down.
    edtCodBarManual->removeEventFilter(this);
    fechaLeitor();
}

void TF_ImpressaoEtiquetaConferencia::showEvent(QShowEvent* event) {
    TFilter5::showEvent(event);
    // Exceptions are reported here because they must not pass through Qt's event handling.
    try {
        FormShow();
    } catch (...) {
        ui::reportUnhandled(std::current_exception());
    }
}

void TF_ImpressaoEtiquetaConferencia::FormShow() {
    // Reset at each showing, so that closing by any way other than OK counts as a cancel.
    vConfirmado = false;
    parametroPeriferico = devices::CarregaParametrosPeriferico(
        static_cast<std::int32_t>(estacao_.login().empresaLinha()), host::NomeTerminal(), 0);
    // Without a serial port the code is typed by hand, in a white, writable edit.
    if (parametroPeriferico.TerminalSemPortaSerial == 1) {
        edtCodBarManual->setReadOnly(false);
        fundo(edtCodBarManual, false);
    } else {
        const bool serial = parametroPeriferico.TipoLeitor == "S";
        if (serial)
            devices::ConfiguraPortaLeitor(*ComPortLeitor, *ComDataPacketLeitor,
                                          parametroPeriferico);
        // Only a serial reader locks the edit. Other readers send their codes as key presses, so
        // the edit stays writable for them although it is grey.
        edtCodBarManual->setReadOnly(serial);
        fundo(edtCodBarManual, true);
    }
    PlayerOk->setFileName(host::successSoundFile());
    AtualizaResumoEtiquetas();
    edtCodBarManual->setFocus();
}

void TF_ImpressaoEtiquetaConferencia::AtualizaResumoEtiquetas() {
    modelo_->reload();
    // At least three digits: 7 labels show as 007. The repaint draws the count at once, without
    // waiting for the event loop.
    lblLidas->setText(QString::asprintf("%03d", estacao_.qEtq.recordCount()));
    lblLidas->repaint();
}

// Shared by the focus change, the serial packet and the code the station hands over before the
// window is shown.
void TF_ImpressaoEtiquetaConferencia::edtCodBarManualExit() {
    confere(edtCodBarManual->text());
}

// A refusal: the operator reads why; the labels read stay as they were.
bool TF_ImpressaoEtiquetaConferencia::recusa(const char* texto) {
    host::ExibeMensagemPadrao(traduz(texto), kFonteMensagem, false);
    return false;
}

void TF_ImpressaoEtiquetaConferencia::confere(const QString& texto) {
    // Must be emptied for each check: with 22 digits still in it, edtCodBarManualKeyPress would
    // swallow every further key but Enter.
    v_QRCODE.clear();
    const QString codigo = aparaControles(texto);
    // Leaves before conclui exists, so an empty edit can lose the focus without a message and
    // without pulling it back.
    if (codigo.isEmpty()) return;
    // Accepted or refused, also when a code part is no number: the edit waits for the next.
    struct Conclui {
        TF_ImpressaoEtiquetaConferencia& w;
        // Runs at each return below and on an exception. The focus is set only in a visible
        // window, as the station also calls the check before showing it.
        ~Conclui() {
            w.edtCodBarManual->clear();
            w.AtualizaResumoEtiquetas();
            w.estacao_.estado.codigoProtudoEtiquetaInterna.clear();
            if (w.isVisible()) w.edtCodBarManual->setFocus();
        }
    } conclui{*this};
    db::Query& etq = estacao_.qEtq;
    const std::string lido = codigo.toStdString();
    if (codigo.size() != 22)
        return (void)recusa("Código de Barras Inválido, deverá possuir 22 posições!");
    if (etiquetaJaLida(etq, lido)) return (void)recusa("Etiqueta já Lida!");
    // The length has been checked by now. A part that is no number ends the check with an
    // exception, which the callers handle.
    const CodigoEtiquetaInterna partes = leCodigoEtiquetaInterna(lido);
    // The current row stands for the whole box: the first label fixes the product and later ones
    // must match it.
    if (etq.active() && !etq.isEmpty() && etq.fieldByName("CODIGO_PRODUTO").asFloat() > 0 &&
        partes.produto != etq.fieldByName("CODIGO_PRODUTO").asFloat()) {
        // The message shows the 8 characters from index 10: for 0000000123000045670001 that is
        // 00004567.
        host::ExibeMensagemPadrao(traduz("Etiqueta pertence ao produto (") + codigo.mid(10, 8) +
                                      traduz("), diferente do produto da produção!"),
                                  kFonteMensagem, false);
        return;
    }
    if (partes.item != vIdItemTabelaPCP)
        return (void)recusa("Etiqueta Lida não pertence a ordem de Produção Selecionada !");
    Q_EtiquetaInterna.close();
    Q_EtiquetaInterna.setSql(leituras::kEtiquetaInterna);
    Q_EtiquetaInterna.setString("codigo_barra", lido);
    Q_EtiquetaInterna.open();
    if (Q_EtiquetaInterna.isEmpty()) return (void)recusa("Etiqueta Interna não encontrada!");
    // A lot other than 0 means the label was already used for a box, whose number the message
    // gives.
    if (Q_EtiquetaInterna.fieldByName("id_lote_entrada").asFloat() != 0) {
        host::ExibeMensagemPadrao(
            traduz("Etiqueta interna já foi lida já na montagem da caixa ( ") +
                QString::fromStdString(Q_EtiquetaInterna.fieldByName("NUMERO_CAIXA").asString()) +
                ")!",
            kFonteMensagem, false);
        return;
    }
    if (etiquetaJaLida(etq, lido)) return (void)recusa("Etiqueta já Lida!");
    etq.append();
    etq.setFieldValue("CODBAR_ETIQUETA", db::Variant(lido));
    etq.setFieldValue("CODIGO_PRODUTO", db::Variant(partes.produto));
    // The code and the product come from the reading, but the id comes from the database row found
    // for it.
    etq.setFieldValue("ID", Q_EtiquetaInterna.fieldByName("ID_ETIQUETA_INTERNA").value());
    etq.post();
    // Played last, so the operator hears it only for a label that was added.
    PlayerOk->play();
}

void TF_ImpressaoEtiquetaConferencia::ComDataPacketLeitorPacket(const QByteArray& pacote) {
    // Readers that pad their codes with null characters: those are no part of the code.
    const QString texto = io::fromAnsi(pacote).remove(QChar('\0'));
    // When nothing is found by ValorAposIgual, the whole text is taken as the code.
    QString codigo = QString::fromStdString(host::ValorAposIgual(texto.toStdString()));
    edtCodBarManual->setText(codigo.isEmpty() ? texto : codigo);
    // A reader may send null characters while the operator reads the message of a code.
    ComDataPacketLeitor->setDiscardNull(true);
    // Its destructor runs once the check and its messages are over, also on an exception, so data
    // that arrived meanwhile is dropped and the next packet starts afresh.
    struct Libera {
        TF_ImpressaoEtiquetaConferencia& w;
        ~Libera() {
            w.ComPortLeitor->clear();
            w.ComDataPacketLeitor->reset();
            w.ComDataPacketLeitor->setDiscardNull(false);
        }
    } libera{*this};
    edtCodBarManualExit();
}

// Returns true when the key may go on to the edit and false when it is swallowed. A QR text is
// followed key by key: '=' empties the edit and starts the collection, digits are gathered in
// v_QRCODE, and '&' ends it.
bool TF_ImpressaoEtiquetaConferencia::edtCodBarManualKeyPress(QChar tecla) {
    // Later keys do not restart a running timer, so the second counts from the first key of the
    // code.
    if (parametroPeriferico.TipoLeitor != "S" && !TimerLeitorUSB->isActive())
        TimerLeitorUSB->start();
    const bool enter = tecla == '\r' || tecla == '\n';
    // Once 22 digits are gathered, any further character is swallowed and the edit is put back to
    // those digits; only Enter passes.
    if (v_QRCODE.size() >= 22) {
        if (!enter) edtCodBarManual->setText(QString::fromStdString(v_QRCODE));
        return enter;
    }
    if (tecla == '=' && v_QRCODE.empty()) {
        v_lerQRCODE = true;
        edtCodBarManual->clear();
        return false;
    }
    if (tecla == '&') {
        v_lerQRCODE = false;
        return false;
    }
    if (v_lerQRCODE && tecla.isDigit()) v_QRCODE += tecla.toLatin1();
    // The 22nd digit is swallowed because setText already wrote the complete code; letting it
    // through would add it twice.
    if (v_QRCODE.size() >= 22) {
        edtCodBarManual->setText(QString::fromStdString(v_QRCODE));
        return false;
    }
    return true;
}

bool TF_ImpressaoEtiquetaConferencia::eventFilter(QObject* alvo, QEvent* event) {
    if (alvo != edtCodBarManual) return TFilter5::eventFilter(alvo, event);
    try {
        if (event->type() == QEvent::FocusOut) {
            const auto razao = static_cast<QFocusEvent*>(event)->reason();
            // Going to another window, such as a message, or to a popup is not leaving the edit,
            // so no check starts then.
            if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
                edtCodBarManualExit();
        } else if (event->type() == QEvent::KeyPress) {
            auto* tecla = static_cast<QKeyEvent*>(event);
            // F5 is caught here because the edit normally holds the focus; the button's caption
            // alone gives only an Alt shortcut.
            if (tecla->key() == Qt::Key_F5) {
                btnOkClick();
                return true;
            }
            if (!tecla->text().isEmpty() && !edtCodBarManualKeyPress(tecla->text().front()))
                return true;
        }
    } catch (...) {
        ui::reportUnhandled(std::current_exception());
        // A key that failed is consumed, while a focus change still reaches the edit, which needs
        // it for its own state.
        return event->type() == QEvent::KeyPress;
    }
    return false;
}

void TF_ImpressaoEtiquetaConferencia::btnOkClick() {
    // The station looks at this flag, not at the dialog's result, so it is set before closing.
    vConfirmado = true;
    accept();
}

void TF_ImpressaoEtiquetaConferencia::btnCancelaClick() {
    if (estacao_.qEtq.recordCount() > 0) {
        // Asked only when there are labels to lose; a refusal leaves the window open with its rows
        // untouched.
        if (!pergunta(traduz("Essa operação cancela todas as etiqueta lidas, deseja continuar?")))
            return;
        estacao_.AdrockSpinEdit1->setValue(0);
    }
    reject();
}

void TF_ImpressaoEtiquetaConferencia::done(int resultado) {
    // Both accept and reject pass through here, so neither the timer nor the reader stays active
    // behind a closed window.
    TimerLeitorUSB->stop();
    fechaLeitor();
    TFilter5::done(resultado);
}

void TF_ImpressaoEtiquetaConferencia::fechaLeitor() {
    // The test allows repeated calls: done closes the port and the destructor calls this again.
    if (ComPortLeitor->isOpen()) devices::FechaDispositivo(ComPortLeitor);
}

}  // namespace veska::station
