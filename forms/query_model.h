#pragma once

#include <QAbstractTableModel>

#include "platform/db/query.h"

namespace veska::forms {

// A grid's model over a query's kept rows. Edits go to the query's cached updates (edit,
// set the field, post); they reach the database only when the window applies them.
class QueryModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    // Follows the query: it refreshes whenever the query is opened or closed, by whoever.
    // The query must outlive the model.
    explicit QueryModel(db::Query& query, QObject* parent = nullptr);
    ~QueryModel() override;

    db::Query& query() const { return *query_; }
    void setEditable(bool editable) { editable_ = editable; }
    // Re-reads the query after it was opened, closed or its rows changed.
    void reload();
    // Moves the query's cursor to `row`.
    void moveTo(int row) const;
    // The column of `name` (without regard to case); -1 when the query has none.
    int columnOf(const QString& name) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  private:
    void follow(db::DatasetEvent event);

    db::Query* query_;
    int observer_ = 0;
    bool editable_ = false;
};

}  // namespace veska::forms
