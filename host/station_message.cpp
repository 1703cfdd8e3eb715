/*
 * Builds a frameless banner: a captioned panel that holds a wrapped label and, below it, a row of
 * three buttons. The constructor creates the widgets, buildPanel arranges them with the row from
 * buildButtons, and retranslate sets the button texts. Clicks end the dialog as accepted or
 * rejected, and showEvent plays the sound through SomErro. No button is hidden here, so a caller
 * that wants fewer has to hide the others before showing the banner.
 */
#include "station_message.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "host/caption_panel.h"
#include "host/error_sound.h"
#include "host/window_style.h"

namespace veska::host {
namespace {

const QString kFontFamily = QStringLiteral("Times New Roman");
constexpr int kPanelFontSize = 14;
constexpr int kLabelFontSize = 18;
constexpr int kButtonFontSize = 10;

}  // namespace

// Panel1 is declared and created ahead of the label and the buttons, which need it as their
// parent.
TF_ImpressaoEtiquetasMensagem::TF_ImpressaoEtiquetasMensagem(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      Panel1(new CaptionPanel(this)),
      Label1(new QLabel(Panel1)),
      SpeedButton2(new QPushButton(Panel1)),
      SpeedButton3(new QPushButton(Panel1)),
      SpeedButton1(new QPushButton(Panel1)),
      PlayerErro(new ErrorSoundPlayer(this)) {
    setObjectName("TF_ImpressaoEtiquetasMensagem");
    setFixedSize(896, 130);
    buildPanel();
    retranslate();
    connect(SpeedButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(SpeedButton2, &QPushButton::clicked, this, &QDialog::accept);
    connect(SpeedButton3, &QPushButton::clicked, this, &QDialog::reject);
    // Esc rejects like "&Não" (QDialog's own key handling).
}

void TF_ImpressaoEtiquetasMensagem::buildPanel() {
    Panel1->setObjectName("Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setContentsMargins(4, 4, 4, 4);
    Panel1->setFont(styledFont(kFontFamily, true, kPanelFontSize));
    setTextColor(*Panel1, kDarkRed);
    Label1->setObjectName("Label1");
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(true);
    Label1->setFont(styledFont(kFontFamily, true, kLabelFontSize));
    auto* column = new QVBoxLayout(Panel1);
    column->setContentsMargins(10, 10, 10, 10);
    column->addWidget(Label1);
    // The stretch takes up the spare height, so the buttons stay at the bottom however short the
    // text is.
    column->addStretch();
    column->addLayout(buildButtons());
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(Panel1);
}

// The row is returned without a parent; addLayout in buildPanel gives it one. The buttons already
// belong to Panel1, and the list below sets their order from left to right.
QLayout* TF_ImpressaoEtiquetasMensagem::buildButtons() {
    auto* row = new QHBoxLayout;
    // This stretch and the one at the end share the free width, which keeps the visible buttons
    // centred whichever of them are hidden.
    row->addStretch();
    const std::pair<QPushButton*, const char*> buttons[] = {{SpeedButton2, "SpeedButton2"},
                                                            {SpeedButton3, "SpeedButton3"},
                                                            {SpeedButton1, "SpeedButton1"}};
    for (auto [button, name] : buttons) {
        button->setObjectName(name);
        button->setFixedSize(137, 28);
        button->setFont(styledFont(kFontFamily, false, kButtonFontSize));
        // Like speed buttons they never take the focus, so Enter presses none of them.
        button->setFocusPolicy(Qt::NoFocus);
        // Push buttons inside a dialog are auto-default unless told otherwise, and QDialog could
        // then press one on Enter even though none has the focus.
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    row->addStretch();
    return row;
}

void TF_ImpressaoEtiquetasMensagem::retranslate() {
    SpeedButton2->setText(QCoreApplication::translate("veska", "&Sim"));
    SpeedButton3->setText(QCoreApplication::translate("veska", "&Não"));
    SpeedButton1->setText(QCoreApplication::translate("veska", "&OK"));
}

// Kept apart from showEvent so that the sound can be played again while the banner is already
// open.
void TF_ImpressaoEtiquetasMensagem::SomErro() {
    PlayerErro->play();
}

void TF_ImpressaoEtiquetasMensagem::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    SomErro();
}

void TF_ImpressaoEtiquetasMensagem::changeEvent(QEvent* event) {
    // Only the button texts are renewed; the caption and the label keep what the caller put there.
    if (event->type() == QEvent::LanguageChange) retranslate();
    QDialog::changeEvent(event);
}

}  // namespace veska::host
