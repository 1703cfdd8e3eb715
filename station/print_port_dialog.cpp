/*
 * Lets the user pick or type a printer port and stores it for the workstation. Each showing loads
 * the stored port into the box, and OK writes the box's text back and accepts the dialog. Texts
 * set here are translated again when the language changes.
 */
#include "station/print_port_dialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "devices/print_port_file.h"
#include "platform/ui/guard.h"
#include "station/messages.h"

namespace veska::station {

TF_PortaImpressao::TF_PortaImpressao(QWidget* parent)
    : TF_Single_Form5(parent),
      b_OK(addButton("b_OK", QT_TRANSLATE_NOOP("veska", "&OK"),
                     QT_TRANSLATE_NOOP("veska", "Confirma a Porta de Impressão"))),
      GroupBox1(new QGroupBox(Panel_Client)),
      ComboBox1(new QComboBox(GroupBox1)) {
    setObjectName("TF_PortaImpressao");
    setCaption(QT_TRANSLATE_NOOP("veska", "Porta Impressão"));
    GroupBox1->setObjectName("GroupBox1");
    ComboBox1->setObjectName("ComboBox1");
    // Editable, so a port outside the offered list can be typed.
    ComboBox1->setEditable(true);
    ComboBox1->addItems(devices::PortasImpressaoOferecidas());
    // No entry is preselected; if no port is stored the box stays blank, and OK refuses it.
    ComboBox1->setCurrentIndex(-1);
    (new QVBoxLayout(GroupBox1))->addWidget(ComboBox1);
    clientLayout()->addWidget(GroupBox1);
    // The OK button sits left of "&Sair".
    auto* barra = static_cast<QBoxLayout*>(ToolBar1->layout());
    barra->removeWidget(b_OK);
    barra->insertWidget(0, b_OK);
    connect(b_OK, &QPushButton::clicked, this, ui::guarded([this] { b_OKClick(); }));
    textos();
}

void TF_PortaImpressao::textos() {
    GroupBox1->setTitle(QCoreApplication::translate("veska", "Porta"));
}

void TF_PortaImpressao::changeEvent(QEvent* event) {
    TF_Single_Form5::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) textos();
}

void TF_PortaImpressao::showEvent(QShowEvent* event) {
    TF_Single_Form5::showEvent(event);
    // The guarded wrapper is called on the spot, so a failure to read the port is dealt with here
    // and does not leave the event handler.
    ui::guarded([this] {
        if (const auto porta = devices::LePortaImpressao()) ComboBox1->setEditText(*porta);
    })();
}

void TF_PortaImpressao::b_OKClick() {
    if (ComboBox1->currentText().isEmpty()) {
        erro("A porta de impressão não foi selecionada!");
        return;
    }
    // Written before accept(), so an exception while saving leaves the dialog open.
    devices::GravaPortaImpressao(ComboBox1->currentText());
    accept();
}

}  // namespace veska::station
