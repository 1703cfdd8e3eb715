/*
 * Shows a query's kept rows to Qt views without copying them: each call reads the query's result
 * directly. An observer resets the model when the query opens or closes, and edits go back through
 * the query's cursor.
 */
#include "query_model.h"

#include <QThread>

namespace veska::forms {

QueryModel::QueryModel(db::Query& query, QObject* parent)
    : QAbstractTableModel(parent), query_(&query) {
    observer_ = query.addObserver([this](db::Query&, db::DatasetEvent event) { follow(event); });
}

// Unregisters first, or a later open would call into a destroyed model.
QueryModel::~QueryModel() {
    query_->removeObserver(observer_);
}

void QueryModel::follow(db::DatasetEvent event) {
    // Other events are ignored; setData reports its own change for the single cell.
    if (event != db::DatasetEvent::AfterOpen && event != db::DatasetEvent::AfterClose) return;
    // Views read the model on its own thread: a query reopened elsewhere is shown there.
    if (QThread::currentThread() == thread())
        reload();
    else
        QMetaObject::invokeMethod(this, &QueryModel::reload, Qt::QueuedConnection);
}

// The model caches nothing, so an empty reset is enough to make views read everything again. They
// lose their current cell with it.
void QueryModel::reload() {
    beginResetModel();
    endResetModel();
}

// The cursor steps forward only, so going from row 7 to 3 restarts at the first row and takes
// three steps. A row past the end stops at eof.
void QueryModel::moveTo(int row) const {
    if (!query_->active() || query_->isEmpty()) return;
    if (row < query_->recNo()) query_->first();
    while (query_->recNo() < row && !query_->eof()) query_->next();
}

int QueryModel::columnOf(const QString& name) const {
    if (!query_->active()) return -1;
    const auto& columns = query_->result().columns;
    for (int at = 0; at < int(columns.size()); ++at) {
        if (name.compare(QString::fromStdString(columns[at].name), Qt::CaseInsensitive) == 0) {
            return at;
        }
    }
    return -1;
}

int QueryModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !query_->active()) return 0;
    return query_->recordCount();
}

int QueryModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid() || !query_->active()) return 0;
    return int(query_->result().columns.size());
}

QVariant QueryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    if (index.row() >= rowCount() || index.column() >= columnCount()) return {};
    // Read by position, so painting does not move the query's cursor.
    const auto& value = query_->result().rows.at(index.row()).at(index.column());
    return QString::fromStdString(value.toString());
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal && section >= columnCount()) return {};
    // Row titles count from 1.
    if (orientation == Qt::Vertical) return section + 1;
    return QString::fromStdString(query_->result().columns.at(section).name);
}

Qt::ItemFlags QueryModel::flags(const QModelIndex& index) const {
    auto flags = QAbstractTableModel::flags(index);
    return editable_ ? flags | Qt::ItemIsEditable : flags;
}

bool QueryModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!editable_ || role != Qt::EditRole || !index.isValid()) return false;
    // edit() works on the cursor's row, so the move must come first.
    moveTo(index.row());
    query_->edit();
    const auto& name = query_->result().columns.at(index.column()).name;
    query_->setFieldValue(name, db::Variant(value.toString().toStdString()));
    query_->post();
    Q_EMIT dataChanged(index, index);
    return true;
}

}  // namespace veska::forms
