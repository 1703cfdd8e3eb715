/*
 * Builds a scrolling grid of label tiles and reports clicks by index. preenche replaces the tiles
 * and clears the choice; eventFilter turns a left-button release on a tile into an aoClicar call.
 * The click itself recolours nothing here: a tile changes when escolhe is called with its index.
 */
#include "stop_tiles.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>

#include "platform/ui/guard.h"

namespace veska::stops {

void pintaRotulo(QLabel& rotulo, const char* fundo) {
    rotulo.setStyleSheet(QString("background: %1; color: rgb(140, 0, 0); font: bold 24px Arial;")
                             .arg(QLatin1String(fundo)));
}

namespace {

void marca(QLabel& rotulo, bool escolhido) {
    rotulo.setProperty(kEscolhido, escolhido);
    pintaRotulo(rotulo, escolhido ? kAmarelo : kRosaClaro);
}

}  // namespace

GradeOpcoes::GradeOpcoes(QWidget* parent, const char* nome, const char* nomeRotulo, int colunas,
                         QSize tamanho)
    : QScrollArea(parent),
      corpo_(new QWidget),
      grade_(new QGridLayout(corpo_)),
      nomeRotulo_(nomeRotulo),
      colunas_(colunas),
      tamanho_(tamanho) {
    setObjectName(nome);
    setWidgetResizable(true);
    setWidget(corpo_);
    grade_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // For 3 columns of tiles 100 wide and a spacing of 6 this gives 3 * 106 + 24 = 342.
    setMinimumWidth(colunas * (tamanho.width() + grade_->spacing()) + 24);
}

void GradeOpcoes::preenche(const std::vector<QString>& textos) {
    for (QLabel* r : rotulos_) delete r;
    rotulos_.clear();
    // An index kept from the old list would make the next escolhe repaint an unrelated new tile.
    escolhida_ = -1;
    for (const QString& texto : textos) {
        auto* r = new QLabel(texto, corpo_);
        r->setObjectName(nomeRotulo_);
        r->setWordWrap(true);
        r->setAlignment(Qt::AlignCenter);
        r->setFixedSize(tamanho_);
        marca(*r, false);
        r->installEventFilter(this);
        const int i = static_cast<int>(rotulos_.size());
        // Fills row by row: with 3 columns, index 7 lands in row 2, column 1, so colunas_ must not
        // be 0.
        grade_->addWidget(r, i / colunas_, i % colunas_);
        rotulos_.push_back(r);
    }
}

void GradeOpcoes::escolhe(int linha) {
    // Unmarking comes first, so choosing the same row again leaves it yellow.
    if (escolhida_ >= 0 && escolhida_ < quantidade()) marca(*rotulo(escolhida_), false);
    escolhida_ = linha;
    if (linha >= 0) marca(*rotulo(linha), true);
}

bool GradeOpcoes::eventFilter(QObject* alvo, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int i = 0; i < quantidade(); ++i)
            if (alvo == rotulo(i) && aoClicar) {
                ui::guarded([this, i] { aoClicar(i); })();
                return true;
            }
    }
    return QScrollArea::eventFilter(alvo, event);
}

}  // namespace veska::stops
