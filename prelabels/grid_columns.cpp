/*
 * Sits between a query model and a grid, changing how cells look and which can be edited while
 * rows and columns keep their numbers. The overrides look up a section's entry in the column list
 * by field name. A section without an entry passes its data and header through from the source,
 * but cannot be edited. Values are formatted on request and the source's data stays raw.
 */
#include "grid_columns.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTableView>

#include "forms/query_model.h"

namespace veska::prelabels {

ColunasGrade::ColunasGrade(forms::QueryModel& origem, std::vector<ColunaGrade> colunas,
                           QObject* parent)
    : QIdentityProxyModel(parent), colunas_(std::move(colunas)) {
    setSourceModel(&origem);
}

// The list may go before the grid does: nothing is listed once it has gone.
const ColunaGrade* ColunasGrade::coluna(int section) const {
    const auto* origem = qobject_cast<const forms::QueryModel*>(sourceModel());
    if (origem == nullptr) return nullptr;
    // The field's position is asked for anew on each call, so no stored index can go stale when
    // the list is reopened.
    for (const ColunaGrade& c : colunas_)
        if (origem->columnOf(c.campo) == section) return &c;
    return nullptr;
}

void ColunasGrade::aplica(QTableView& grade) const {
    // Sets both states, so a second call also brings back a column hidden earlier.
    for (int section = 0; section < columnCount(); ++section)
        grade.setColumnHidden(section, coluna(section) == nullptr);
}

void ColunasGrade::setEditavel(const char* campo, bool editavel) {
    // Field names are compared without regard to case; a name not in the list changes nothing.
    for (ColunaGrade& c : colunas_)
        if (QString(c.campo).compare(campo, Qt::CaseInsensitive) == 0) c.editavel = editavel;
}

QVariant ColunasGrade::data(const QModelIndex& index, int role) const {
    const ColunaGrade* c = coluna(index.column());
    // Formatting starts from the edit value, not from the source's display text.
    const QVariant valor = QIdentityProxyModel::data(index, Qt::EditRole);
    if (role == Qt::BackgroundRole && c && c->editavel && c->formato != FormatoColuna::Marca &&
        fundoEditavel_.isValid())
        return fundoEditavel_;
    // The edit role passes through here, so an editor opens with 1234.5 and not with "1,234.50".
    if (c == nullptr || (role != Qt::DisplayRole && role != Qt::CheckStateRole))
        return QIdentityProxyModel::data(index, role);
    const QLocale formato(QLocale::English);  // "," groups thousands, "." for decimals
    switch (c->formato) {
        case FormatoColuna::Marca:
            if (role == Qt::CheckStateRole)
                return valor.toString() == "1" ? Qt::Checked : Qt::Unchecked;
            return {};
        case FormatoColuna::Inteiro:
            if (role != Qt::DisplayRole || valor.toString().isEmpty()) break;
            return formato.toString(qRound64(valor.toDouble()));
        case FormatoColuna::Decimal2:
            if (role != Qt::DisplayRole || valor.toString().isEmpty()) break;
            return formato.toString(valor.toDouble(), 'f', 2);
        case FormatoColuna::Texto:
            break;
    }
    // A check-state request for a text or number column gets nothing, so the view draws no check
    // box there.
    return role == Qt::DisplayRole ? valor : QVariant();
}

QVariant ColunasGrade::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        if (const ColunaGrade* c = coluna(section))
            return QCoreApplication::translate("veska", c->titulo);
    return QIdentityProxyModel::headerData(section, orientation, role);
}

Qt::ItemFlags ColunasGrade::flags(const QModelIndex& index) const {
    // Built without asking the source, so the column list alone decides what is editable.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const ColunaGrade* c = coluna(index.column());
    if (c && c->editavel)
        flags |= c->formato == FormatoColuna::Marca ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return flags;
}

bool ColunasGrade::setData(const QModelIndex& index, const QVariant& value, int role) {
    const ColunaGrade* c = coluna(index.column());
    if (c == nullptr || !c->editavel) return false;
    // The tick is stored as the text "1" or "0", the form data() compares with.
    if (role == Qt::CheckStateRole)
        return QIdentityProxyModel::setData(
            index, value.toInt() == Qt::Checked ? QString("1") : QString("0"), Qt::EditRole);
    return QIdentityProxyModel::setData(index, value, role);
}

}  // namespace veska::prelabels
