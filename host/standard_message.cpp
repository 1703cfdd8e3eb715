/*
 * Builds a fixed-size dialog with a wrapped red label above a row of three buttons, and offers one
 * function that runs it with Ok alone. The constructor creates the widgets, has buildPanel arrange
 * them and retranslate fill in their texts, then ties each button to a result. The text, the sound
 * flag and the visible buttons have to be set before the dialog runs, since showEvent reads the
 * flag as the window appears.
 */
#include "standard_message.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "host/error_sound.h"
#include "host/window_style.h"
#include "platform/ui/dialog_service.h"

namespace veska::host {

// The hints ask for a title bar without a close button. Panel1 is created first because the label
// and the buttons take it as their parent.
TF_MensagemPadrao::TF_MensagemPadrao(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint),
      Panel1(new QFrame(this)),
      lblMsg(new QLabel(Panel1)),
      btnOk(new QPushButton(Panel1)),
      btnSim(new QPushButton(Panel1)),
      btnNao(new QPushButton(Panel1)),
      PlayerErro(new ErrorSoundPlayer(this)) {
    setObjectName("TF_MensagemPadrao");
    setFixedSize(710, 295);
    buildPanel();
    retranslate();
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnSim, &QPushButton::clicked, this, [this] { done(ui::Yes); });
    connect(btnNao, &QPushButton::clicked, this, [this] { done(ui::No); });
}

void TF_MensagemPadrao::buildPanel() {
    Panel1->setObjectName("Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblMsg->setObjectName("lblMsg");
    lblMsg->setFixedSize(682, 242);
    lblMsg->setAlignment(Qt::AlignCenter);
    lblMsg->setWordWrap(true);
    lblMsg->setFont(styledFont("Verdana", true));
    setTextColor(*lblMsg, Qt::red);
    auto* buttons = new QHBoxLayout;
    for (auto [button, name] :
         {std::pair{btnOk, "btnOk"}, {btnSim, "btnSim"}, {btnNao, "btnNao"}}) {
        button->setObjectName(name);
        button->setFixedSize(137, 28);
        button->setFont(styledFont(button->font().family(), true));
        buttons->addWidget(button);
    }
    // Enter presses Ok unless another button has the focus.
    btnOk->setDefault(true);
    auto* column = new QVBoxLayout(Panel1);
    column->addWidget(lblMsg, 0, Qt::AlignHCenter);
    column->addLayout(buttons);
    auto* whole = new QVBoxLayout(this);
    // Without margins the panel's sunken frame runs along the window's edge.
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(Panel1);
}

void TF_MensagemPadrao::retranslate() {
    setWindowTitle(QCoreApplication::translate("veska", "Mensagem"));
    btnOk->setText(QCoreApplication::translate("veska", "Ok"));
    btnSim->setText(QCoreApplication::translate("veska", "&Sim"));
    btnNao->setText(QCoreApplication::translate("veska", "&Não"));
}

void TF_MensagemPadrao::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (DisparaSomErro) PlayerErro->play();
    QCoreApplication::processEvents();  // the message is painted before anything else runs
}

void TF_MensagemPadrao::changeEvent(QEvent* event) {
    // Qt sends this event when a translator is installed or removed, so a window that is already
    // open changes its texts too. The message itself is left alone.
    if (event->type() == QEvent::LanguageChange) retranslate();
    QDialog::changeEvent(event);
}

void ExibeMensagemPadrao(const QString& text, int fontSize, bool somErro) {
    TF_MensagemPadrao window;
    setFontSize(*window.lblMsg, fontSize);
    window.lblMsg->setText(text.trimmed());
    window.DisparaSomErro = somErro;
    // Widgets hidden explicitly stay hidden when the dialog is shown, and the layout gives them no
    // room, so Ok stands alone.
    window.btnSim->hide();
    window.btnNao->hide();
    window.btnOk->show();
    ui::dialogs().execModal(window);
}

}  // namespace veska::host
