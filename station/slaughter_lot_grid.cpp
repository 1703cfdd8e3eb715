/*
 * Edits a caller's vector of lots through two line edits, with a table that mirrors the list.
 * Typing or insere() leaves navega mode, and posta() passes a copy of the row to antesDePostar
 * before storing it, redrawing and calling depoisDeMudar. Keys arrive through an application-wide
 * event filter and end in the same public methods. The mode and the current index decide together
 * what the edits mean, so they change together before mostra() redraws. Rows can be added only
 * after abre().
 */
#include "station/slaughter_lot_grid.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include "forms/base_window.h"
#include "platform/ui/guard.h"

namespace veska::station {
namespace {

constexpr int kLinhasVisiveis = 4;

QString texto(const db::Variant& v) {
    return v.isNull() ? QString() : QString::number(static_cast<long long>(v.toDouble()));
}

// The validator restrains typing, not setText(); its upper limit keeps typed values within an int
// for linhaAtual().
QLineEdit* campo(QWidget* pai, const char* nome) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setValidator(new QIntValidator(0, 999999999, e));
    return e;
}

}  // namespace

// The list is held by reference, so the vector must outlive the grid. GroupBox3 is declared first
// in the class because the other widgets are built as its children.
GradeLoteAbate::GradeLoteAbate(QWidget* pai, std::vector<LoteAbateCaixa>& linhas)
    : QObject(pai),
      GroupBox3(new QGroupBox(pai)),
      DBCtrlGrid3(new QTableWidget(0, 2, GroupBox3)),
      dbeNumeroLote(campo(GroupBox3, "dbeNumeroLote")),
      dbeQuantidadePecas(campo(GroupBox3, "dbeQuantidadePecas")),
      linhas_(linhas) {
    GroupBox3->setObjectName("GroupBox3");
    DBCtrlGrid3->setObjectName("DBCtrlGrid3");
    DBCtrlGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBCtrlGrid3->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBCtrlGrid3->setFocusPolicy(Qt::NoFocus);
    DBCtrlGrid3->verticalHeader()->hide();
    DBCtrlGrid3->setHorizontalHeaderLabels({QCoreApplication::translate("veska", "Número Lote"),
                                            QCoreApplication::translate("veska", "Qtd de peças")});
    DBCtrlGrid3->setFixedHeight(
        DBCtrlGrid3->horizontalHeader()->sizeHint().height() +
        kLinhasVisiveis * DBCtrlGrid3->verticalHeader()->defaultSectionSize() + 4);
    auto* coluna = new QVBoxLayout(GroupBox3);
    coluna->addWidget(DBCtrlGrid3);
    auto* edicao = new QHBoxLayout;
    for (auto [edit, rotulo] :
         {std::pair{dbeNumeroLote, QT_TRANSLATE_NOOP("veska", "Número Lote")},
          std::pair{dbeQuantidadePecas, QT_TRANSLATE_NOOP("veska", "Qtd de peças")}}) {
        auto* l = new QLabel(GroupBox3);
        forms::setSourceText(*l, rotulo);
        edicao->addWidget(l);
        edicao->addWidget(edit);
        // Typing in a posted row edits it; the edits are data-aware.
        connect(edit, &QLineEdit::textEdited, this, [this] {
            // With no current row, typing starts a new one. atual_ then stays -1 until posta()
            // appends the row and sets the index.
            if (aberta_ && !carregando_ && modo_ == Modo::navega)
                modo_ = atual_ < 0 ? Modo::insere : Modo::edita;
        });
    }
    coluna->addLayout(edicao);
    // Installed after the window template's Enter preview, so that the edits' keys reach
    // the grid before the preview moves the focus on.
    qApp->installEventFilter(this);
}

LoteAbateCaixa GradeLoteAbate::linhaAtual() const {
    LoteAbateCaixa linha;
    // An edited row starts from the stored one, so its fields without an edit survive; a new row
    // starts blank and inherits nothing.
    if (modo_ != Modo::insere && atual_ >= 0 && atual_ < static_cast<int>(linhas_.size()))
        linha = linhas_[atual_];
    if (modo_ == Modo::navega) return linha;
    const QString sequencia = dbeNumeroLote->text().trimmed();
    // An empty lot edit becomes null, not 0, which is how SugereUltimoLoteAbate recognises a blank
    // row.
    linha.sequencia = sequencia.isEmpty()
                          ? db::Variant()
                          : db::Variant(static_cast<std::int64_t>(sequencia.toLongLong()));
    linha.quantidadePeca = dbeQuantidadePecas->text().trimmed().toInt();
    return linha;
}

// Neither this nor fecha() calls depoisDeMudar, so the caller resets totals itself, as
// PreparaLoteAbate does.
void GradeLoteAbate::abre() {
    linhas_.clear();
    aberta_ = true;
    atual_ = -1;
    modo_ = Modo::navega;
    mostra();
}

void GradeLoteAbate::fecha() {
    linhas_.clear();
    aberta_ = false;
    atual_ = -1;
    modo_ = Modo::navega;
    mostra();
}

// Returns true when there is nothing to post, so callers can go on. A refusal leaves the list, the
// mode and the typed text as they were.
bool GradeLoteAbate::posta() {
    if (!aberta_ || modo_ == Modo::navega) return true;
    LoteAbateCaixa linha = linhaAtual();
    const bool nova = modo_ == Modo::insere;
    if (antesDePostar && !antesDePostar(linha, nova)) return false;
    if (nova) {
        linhas_.push_back(linha);
        atual_ = static_cast<int>(linhas_.size()) - 1;
    } else {
        linhas_[atual_] = linha;
    }
    // The mode changes before the redraw; still in insere, mostra() would draw an extra blank row
    // and clear the edits.
    modo_ = Modo::navega;
    mostra();
    if (depoisDeMudar) depoisDeMudar();
    return true;
}

// A dropped new row gives way to the last posted one, or to -1 in an empty list; a dropped edit is
// overwritten from the stored row.
void GradeLoteAbate::cancela() {
    if (modo_ == Modo::insere) atual_ = static_cast<int>(linhas_.size()) - 1;
    modo_ = Modo::navega;
    mostra();
}

// The index goes one past the end, where mostra() draws the blank row. Pending edits are discarded
// here, so callers post first.
void GradeLoteAbate::insere(bool foca) {
    if (!aberta_) return;
    modo_ = Modo::insere;
    atual_ = static_cast<int>(linhas_.size());
    mostra();
    if (!foca) return;
    dbeNumeroLote->setFocus();
    dbeNumeroLote->selectAll();
}

// A new row is not in the list yet, so deleting it is a cancel and calls no depoisDeMudar.
void GradeLoteAbate::apaga() {
    if (!aberta_) return;
    if (modo_ == Modo::insere) {
        cancela();
        return;
    }
    if (atual_ < 0) return;
    linhas_.erase(linhas_.begin() + atual_);
    modo_ = Modo::navega;
    // Deleting index 2 of three rows gives min(2, 1) = 1; deleting the sole row gives -1.
    atual_ = std::min(atual_, static_cast<int>(linhas_.size()) - 1);
    mostra();
    if (depoisDeMudar) depoisDeMudar();
}

// Unposted typing is lost here, hence the post in moveVertical(). depoisDeRolar runs even when the
// clamp keeps the same row, and the station then takes that row's pieces as the old count.
void GradeLoteAbate::vai(int linha) {
    if (linhas_.empty()) return;
    atual_ = std::clamp(linha, 0, static_cast<int>(linhas_.size()) - 1);
    modo_ = Modo::navega;
    mostra();
    if (depoisDeRolar) depoisDeRolar();
}

void GradeLoteAbate::mostra() {
    // The list may have shrunk outside the grid, as when lotesAbateConferem() drops lots without
    // pieces.
    if (modo_ == Modo::navega) atual_ = std::min(atual_, static_cast<int>(linhas_.size()) - 1);
    const int total = static_cast<int>(linhas_.size()) + (modo_ == Modo::insere ? 1 : 0);
    DBCtrlGrid3->setRowCount(total);
    for (int i = 0; i < static_cast<int>(linhas_.size()); ++i) {
        DBCtrlGrid3->setItem(i, 0, new QTableWidgetItem(texto(linhas_[i].sequencia)));
        DBCtrlGrid3->setItem(i, 1,
                             new QTableWidgetItem(QString::number(linhas_[i].quantidadePeca)));
    }
    if (modo_ == Modo::insere) {
        DBCtrlGrid3->setItem(total - 1, 0, new QTableWidgetItem);
        DBCtrlGrid3->setItem(total - 1, 1, new QTableWidgetItem);
    }
    if (atual_ >= 0) DBCtrlGrid3->selectRow(atual_);
    // Either branch replaces the text in the edits, so a redraw loses what was typed but not
    // posted.
    if (modo_ != Modo::insere)
        carregaEdicao();
    else {
        carregando_ = true;
        dbeNumeroLote->clear();
        dbeQuantidadePecas->clear();
        carregando_ = false;
    }
}

void GradeLoteAbate::carregaEdicao() {
    carregando_ = true;
    const bool existe = atual_ >= 0 && atual_ < static_cast<int>(linhas_.size());
    const LoteAbateCaixa* l = existe ? &linhas_[atual_] : nullptr;
    // A row with neither lot nor pieces shows blank edits, while lot 12 with 0 pieces shows "12"
    // and "0".
    const bool vazia = !l || (l->sequencia.isNull() && l->quantidadePeca == 0);
    dbeNumeroLote->setText(l ? texto(l->sequencia) : QString());
    dbeQuantidadePecas->setText(vazia ? QString() : QString::number(l->quantidadePeca));
    carregando_ = false;
}

void GradeLoteAbate::editavel(bool sim) {
    dbeNumeroLote->setReadOnly(!sim);
    dbeQuantidadePecas->setReadOnly(!sim);
}

bool GradeLoteAbate::eventFilter(QObject* alvo, QEvent* event) {
    // The filter sees the whole application's events, so all but key presses in the two edits pass
    // through.
    if (event->type() != QEvent::KeyPress || (alvo != dbeNumeroLote && alvo != dbeQuantidadePecas))
        return false;
    auto* k = static_cast<QKeyEvent*>(event);
    // Posting runs the station's checks, which may throw, and an exception must not escape into
    // Qt's event dispatch. The failed key counts as handled.
    try {
        return tecla(alvo, k->key(), k->modifiers());
    } catch (...) {
        ui::reportUnhandled(std::current_exception());
        return true;
    }
}

bool GradeLoteAbate::tecla(QObject* alvo, int tecla, Qt::KeyboardModifiers mods) {
    const bool noLote = alvo == dbeNumeroLote;
    const bool cheias = !dbeNumeroLote->text().isEmpty() && !dbeQuantidadePecas->text().isEmpty();
    switch (tecla) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (noLote) {
                dbeQuantidadePecas->setFocus();
                return true;
            }
            // Focus moves before the post, so that a refusing check can still send it elsewhere,
            // as ValidaLoteOP does for the pieces.
            dbeNumeroLote->setFocus();
            if (cheias && posta()) insere();
            return true;
        case Qt::Key_Delete:
            // Plain Delete stays with the edit, where it removes text.
            if (!(mods & Qt::ControlModifier)) return false;
            apaga();
            return true;
        case Qt::Key_Left:
            if (noLote) return false;
            dbeNumeroLote->setFocus();
            return true;
        case Qt::Key_Right:
            if (!noLote) return false;
            dbeQuantidadePecas->setFocus();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            moveVertical(tecla == Qt::Key_Up);
            return true;
        default:
            return false;
    }
}

// A row being edited is posted when it has pieces, else dropped; Down past the last row
// starts a new one.
void GradeLoteAbate::moveVertical(bool acima) {
    if (!aberta_) return;
    if (modo_ != Modo::navega) {
        if (dbeQuantidadePecas->text().trimmed().isEmpty())
            cancela();
        else if (!posta())
            return;
    }
    if (acima) {
        vai(atual_ - 1);
        return;
    }
    // With three rows and index 2, 3 >= 3 starts a new row; an empty list does too, since -1 + 1
    // >= 0.
    if (atual_ + 1 >= static_cast<int>(linhas_.size())) {
        insere();
        return;
    }
    vai(atual_ + 1);
}

}  // namespace veska::station
