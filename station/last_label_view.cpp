// The picture of the last label printed, in a window of its own that Ctrl+I opens beside the
// station; the station's own steps do not change. While it is open it follows each new label.
#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>

#include "labels/last_label.h"
#include "labels/zpl/zpl_render.h"
#include "platform/ui/guard.h"
#include "station/station_window.h"

namespace veska::station {
namespace {

// Both the minimum size of the picture and the box that a label is scaled to fit.
constexpr QSize kArea(420, 620);
constexpr int kVerificaMs = 500;

// Follows the printer by polling: the timer calls atualiza, which redraws only when the number of
// the last label has changed. The timer belongs to the dialog and keeps running while the window
// is hidden.
class VisaoUltimaEtiqueta : public QDialog {
  public:
    explicit VisaoUltimaEtiqueta(QWidget* estacao) : QDialog(estacao), figura_(new QLabel(this)) {
        setObjectName("dlgUltimaEtiquetaImpressa");
        setWindowTitle(QCoreApplication::translate("veska", "Última etiqueta impressa"));
        figura_->setObjectName("imgUltimaEtiqueta");
        figura_->setAlignment(Qt::AlignCenter);
        figura_->setMinimumSize(kArea);
        (new QVBoxLayout(this))->addWidget(figura_);
        auto* verifica = new QTimer(this);
        verifica->setInterval(kVerificaMs);
        connect(verifica, &QTimer::timeout, this, ui::guarded([this] { atualiza(); }));
        verifica->start();
    }

    void atualiza() {
        const labels::SentLabel etiqueta = labels::lastSentLabel();
        if (mostrada_ == etiqueta.number) return;
        // Noted before the drawing starts, so a label that cannot be drawn is tried once and not
        // again at each tick.
        mostrada_ = etiqueta.number;
        if (etiqueta.number == 0) {
            figura_->setText(QCoreApplication::translate("veska", "Nenhuma etiqueta impressa."));
            return;
        }
        const auto desenho = labels::zpl::renderZpl(etiqueta.bytes);
        figura_->setToolTip(desenho.warnings.join('\n'));
        if (desenho.labels.empty()) {  // not a ZPL label: what the renderer says of it
            figura_->setText(desenho.warnings.join('\n'));
            return;
        }
        const QImage imagem = labels::zpl::stackLabels(desenho.labels);
        // The scaling keeps the proportions: an image of 800 by 1240 is shown as 400 by 620, the
        // height being the tighter limit.
        figura_->setPixmap(QPixmap::fromImage(
            imagem.scaled(kArea, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }

  private:
    QLabel* figura_;
    // Empty until the first call, so it differs even from number 0 and the "no label" text gets
    // shown.
    std::optional<std::uint64_t> mostrada_;
};

}  // namespace

void TF_ImpressaoEtiquetas::criaVisaoEtiqueta() {
    auto* ver = addPopupItem("VerUltimaEtiqueta1",
                             QT_TRANSLATE_NOOP("veska", "Ver última etiqueta impressa"),
                             Qt::CTRL | Qt::Key_I);
    // The window is made on first use, as a child of the station, and reused later. atualiza runs
    // before show, so the window does not open with a picture up to one interval old. The
    // static_cast relies on this pointer holding nothing but a VisaoUltimaEtiqueta.
    connect(ver, &QAction::triggered, this, ui::guarded([this] {
                if (!dlgUltimaEtiquetaImpressa)
                    dlgUltimaEtiquetaImpressa = new VisaoUltimaEtiqueta(this);
                static_cast<VisaoUltimaEtiqueta*>(dlgUltimaEtiquetaImpressa.data())->atualiza();
                dlgUltimaEtiquetaImpressa->show();
                dlgUltimaEtiquetaImpressa->raise();
            }));
}

}  // namespace veska::station
