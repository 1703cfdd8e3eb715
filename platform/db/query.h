#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "connection.h"
#include "variant.h"

namespace veska::db {

class Query;

// A column of the current row of an open query.
class Field {
  public:
    Field(const Query& query, int index) : query_(&query), index_(index) {}
    const std::string& name() const;
    int index() const { return index_; }
    FieldType dataType() const;
    const Variant& value() const;
    bool isNull() const { return value().isNull(); }
    std::string asString() const { return value().toString(); }
    double asFloat() const { return value().toDouble(); }
    std::int64_t asInteger() const { return value().toInt(); }
    TDateTime asDateTime() const { return value().toDateTime(); }

  private:
    const Query* query_;
    int index_;
};

// The insert, modify and delete statements that apply a grid's cached edits. In modify
// and delete, :old_NAME is the column's value as read and :NAME the value as edited.
struct UpdateSql {
    std::string insertSql;
    std::string modifySql;
    std::string deleteSql;
};

// What happened to a dataset. AfterClose tells observers only (a grid empties itself).
enum class DatasetEvent { AfterOpen, AfterScroll, BeforePost, AfterPost, AfterClose };
using DatasetHandler = std::function<void(Query&)>;
using DatasetObserver = std::function<void(Query&, DatasetEvent)>;

// A statement on a named connection ("Data_Base" by default; names match without case).
// A SELECT is read whole when opened; the cursor then moves over the kept rows.
class Query {
  public:
    explicit Query(std::string databaseName = "Data_Base");
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    const std::string& databaseName() const { return databaseName_; }
    void setDatabaseName(std::string name);

    // SQL text, whole or line by line; changing it closes the query and keeps the
    // values of parameters that the new text still names.
    void setSql(const std::string& text);
    void addSql(const std::string& line);
    void clearSql();
    const std::vector<std::string>& sqlLines() const { return lines_; }
    const std::string& sqlText() const;  // the lines joined with line breaks
    // Parameter names of the text, upper case, in order of first appearance ("::" is no parameter).
    const std::vector<std::string>& paramNames() const;

    // Parameters by name, without regard to case. Setting a name the text does not use
    // raises DatabaseError.
    void setFloat(const std::string& name, double value);
    void setString(const std::string& name, const std::string& value);
    void setInteger(const std::string& name, std::int64_t value);
    void setDate(const std::string& name, TDateTime value);  // the time of day is dropped
    void setDateTime(const std::string& name, TDateTime value);
    void setVariant(const std::string& name, const Variant& value);
    void setNull(const std::string& name, FieldType type = FieldType::Unknown);
    Variant param(const std::string& name) const;
    void clearParams();

    void open();   // a SELECT; the cursor stands on the first row
    void exec();   // DML, DDL or an anonymous block
    void close();  // drops rows and pending edits, keeps text and parameters
    bool active() const { return active_; }
    std::int64_t rowsAffected() const { return rowsAffected_; }

    // Cursor.
    bool eof() const;
    bool bof() const;
    bool isEmpty() const;
    void first();
    void next();
    void prior();
    void last();
    int recordCount() const;
    int recNo() const { return row_; }  // 0-based position of the cursor

    // Fields of the current row.
    int fieldCount() const;
    std::vector<std::string> fieldNames() const;
    Field field(int index) const;
    Field fieldByName(const std::string& name) const;  // raises DatabaseError when unknown
    std::optional<Field> findField(const std::string& name) const;

    // Editing with cached updates (grids).
    void setUpdateSql(UpdateSql statements);
    void edit();
    void insert();  // a new row before the cursor
    void append();  // a new row at the end
    void setFieldValue(const std::string& name, Variant value);
    void post();
    void cancel();
    void deleteRow();
    bool updatesPending() const;
    // Runs the statements for every edited, inserted and deleted row, all or none; the
    // rows keep their pending marks until commitUpdates.
    void applyUpdates();
    void commitUpdates();
    void cancelUpdates();

    // Dataset events: one handler per event, as a window sets it (an empty one clears it);
    // it runs on the thread that opened, moved or posted, and a handler that throws stops
    // the step (a before-post handler keeps the row from being posted). After-scroll
    // follows after-open and every move to another row.
    void on(DatasetEvent event, DatasetHandler handler);
    // Observers, such as a grid's model, hear every event after the handler ran. The query
    // must outlive them or they remove themselves first.
    int addObserver(DatasetObserver observer);
    void removeObserver(int id);

    const ResultSet& result() const { return result_; }
    const std::vector<Variant>& currentRow() const;
    const Variant& valueAt(int index) const;  // null on an empty list

  private:
    enum class RowState { Unchanged, Modified, Inserted, Deleted };
    enum class EditState { Browse, Edit, Insert };
    struct RowMark {
        RowState state = RowState::Unchanged;
        std::vector<Variant> original;
    };

    std::shared_ptr<Connection> connection() const;
    int columnIndex(const std::string& name) const;  // -1 when unknown
    Binds updateBinds(const std::string& sql, const std::vector<Variant>& current,
                      const std::vector<Variant>& original) const;
    void requireActive() const;
    void requireBrowse(const char* what) const;
    void textChanged();
    void close(bool reopening);
    void markRows();
    void notify(DatasetEvent event);
    void moveTo(int row);

    std::string databaseName_;
    std::vector<std::string> lines_;
    mutable std::optional<std::string> text_;                             // the lines joined
    mutable std::shared_ptr<const std::vector<std::string>> paramNames_;  // of the current text
    // The text's rewrite on the connection of the last open, while that connection keeps it.
    std::shared_ptr<const dialect::RewrittenStatement> rewritten_;
    std::uint64_t rewrittenGeneration_ = 0;
    std::thread::id openedOn_;
    Binds params_;
    bool active_ = false;
    ResultSet result_;
    std::vector<RowMark> marks_;  // one per row once edited, empty before
    std::vector<RowMark> deletedMarks_;
    int row_ = 0;
    bool bof_ = true;
    bool eof_ = true;
    std::int64_t rowsAffected_ = 0;
    std::optional<UpdateSql> updateSql_;
    EditState editState_ = EditState::Browse;
    std::vector<Variant> editBuffer_;
    int insertAt_ = 0;
    DatasetHandler handlers_[5];
    std::vector<std::pair<int, DatasetObserver>> observers_;
    int lastObserver_ = 0;
};

}  // namespace veska::db
