/*
 * Holds a SQL statement with its parameters and, once opened, its result as rows in memory that
 * can be browsed and edited. Edits go to a buffer, post() writes the buffer to the rows, and marks
 * beside the rows record what changed. applyUpdates sends the marked changes to the database,
 * commitUpdates then forgets the marks, and cancelUpdates restores the rows from them. The joined
 * text, the parameter names and the rewritten SQL are caches dropped together when the text
 * changes. The default Session supplies the connection and is told when a query opens or closes.
 */
#include "query.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <sstream>
#include <thread>
#include <unordered_map>

#include "database_error.h"
#include "dialect/sql_token.h"
#include "names.h"
#include "session.h"

namespace veska::db {
namespace {

// valueAt returns a reference, so the null it hands out has to outlive the call.
const Variant kNull;

// The parameter names of a text, worked out once per text for the whole process: the
// helpers build a new query for every call, always with the same few texts.
std::shared_ptr<const std::vector<std::string>> parameterNamesOf(const std::string& text) {
    constexpr std::size_t kMostTexts = 4096;
    static std::mutex mutex;
    static std::unordered_map<std::string, std::shared_ptr<const std::vector<std::string>>> known;
    {
        std::lock_guard lock(mutex);
        if (auto it = known.find(text); it != known.end()) return it->second;
    }
    // Tokenizing runs outside the lock so that a long text does not hold up other threads. Two
    // threads may both work out the same text; emplace then keeps the first list and the second
    // caller uses its own equal one.
    auto names = std::make_shared<const std::vector<std::string>>(
        dialect::parameterNames(dialect::tokenize(text)));
    std::lock_guard lock(mutex);
    // Queries that already hold a list share its ownership, so clearing the map does not pull it
    // from under them.
    if (known.size() >= kMostTexts) known.clear();  // texts built with values in them
    known.emplace(text, names);
    return names;
}
}  // namespace

const std::string& Field::name() const {
    // A field is just a query and an index, and the index is not checked again here: use it only
    // while the query stays open with the same columns.
    return query_->result().columns[static_cast<std::size_t>(index_)].name;
}

FieldType Field::dataType() const {
    return query_->result().columns[static_cast<std::size_t>(index_)].type;
}

const Variant& Field::value() const {
    return query_->valueAt(index_);
}

Query::Query(std::string databaseName) : databaseName_(std::move(databaseName)) {}
Query::~Query() {
    // The session was given this object's address, so it must be withdrawn before the object goes.
    Session::defaultSession().datasetClosed(this);
}

void Query::setDatabaseName(std::string name) {
    close();
    databaseName_ = std::move(name);
}

void Query::setSql(const std::string& text) {
    lines_.clear();
    std::istringstream in(text);
    // getline drops the line breaks and sqlText() puts them back between lines, so a final line
    // break is lost: "a\n" becomes "a".
    for (std::string line; std::getline(in, line);) lines_.push_back(line);
    textChanged();
}

void Query::addSql(const std::string& line) {
    lines_.push_back(line);
    textChanged();
}

void Query::clearSql() {
    lines_.clear();
    textChanged();
}

const std::string& Query::sqlText() const {
    if (text_) return *text_;
    std::string text;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i) text += '\n';
        text += lines_[i];
    }
    // The reference stays valid until the text changes, as textChanged() drops the cached string.
    return text_.emplace(std::move(text));
}

const std::vector<std::string>& Query::paramNames() const {
    if (!paramNames_) paramNames_ = parameterNamesOf(sqlText());
    return *paramNames_;
}

// Every change of the text ends here. It closes the result, drops the caches and keeps the values
// of parameters that the new text still has: with A and B set, a text that names only A loses B.
void Query::textChanged() {
    close();
    text_.reset();
    paramNames_.reset();
    rewritten_.reset();
    if (params_.all().empty()) return;  // nothing to keep: the names are read when needed
    std::vector<std::string> names;
    try {
        names = paramNames();
    } catch (const DatabaseError&) {
        return;  // a text still being built line by line; it is checked when run
    }
    Binds kept;
    for (const auto& [name, value] : params_.all())
        if (std::find(names.begin(), names.end(), name) != names.end()) kept.set(name, value);
    params_ = std::move(kept);
}

// Finds the parameter by sameName but binds it under the text's own spelling. The text must
// therefore be set first; an unknown name throws.
void Query::setVariant(const std::string& name, const Variant& value) {
    const auto& names = paramNames();
    const auto found = std::find_if(names.begin(), names.end(), [&](const std::string& known) {
        return sameName(known, name);
    });
    if (found == names.end()) throw DatabaseError("Parameter '" + name + "' not found");
    params_.set(*found, value);
}

void Query::setFloat(const std::string& name, double value) {
    setVariant(name, value);
}
void Query::setString(const std::string& name, const std::string& value) {
    setVariant(name, value);
}
void Query::setInteger(const std::string& name, std::int64_t value) {
    setVariant(name, value);
}
void Query::setDate(const std::string& name, TDateTime value) {
    // The time of day is dropped here; setDateTime keeps it.
    setVariant(name, value.datePart());
}
void Query::setDateTime(const std::string& name, TDateTime value) {
    setVariant(name, value);
}
// The field type is accepted but ignored, as a null Variant carries no type.
void Query::setNull(const std::string& name, FieldType) {
    setVariant(name, Variant());
}

Variant Query::param(const std::string& name) const {
    const Variant* v = params_.find(name);
    // A parameter that was never set reads as null instead of raising an error.
    return v ? *v : Variant();
}

void Query::clearParams() {
    params_ = Binds();
}

std::shared_ptr<Connection> Query::connection() const {
    return Session::defaultSession().connection(databaseName_);
}

// Runs the select and stands on the first row. Calling it on an open query reads again, reusing
// the registration and the result's buffers.
void Query::open() {
    const bool reopening = active_;
    close(reopening);
    const auto c = connection();
    // The rewritten SQL is reused until the text changes or the connection reports another
    // generation.
    if (!rewritten_ || rewrittenGeneration_ != c->rewriteGeneration()) {
        rewrittenGeneration_ = c->rewriteGeneration();  // before: a later change is seen
        rewritten_ = c->rewrite(sqlText());
    }
    try {
        c->select(*rewritten_, params_, result_);
    } catch (...) {
        // A failed read must not leave a partly filled result. close(true) skipped the
        // deregistration on a reopen, so it is made up for here; active_ is already false.
        result_ = ResultSet();
        if (reopening) Session::defaultSession().datasetClosed(this);
        throw;
    }
    active_ = true;
    // The registry knows which thread opened a query; a reopen on the same thread keeps it.
    if (!reopening || openedOn_ != std::this_thread::get_id()) {
        openedOn_ = std::this_thread::get_id();
        Session::defaultSession().datasetOpened(databaseName_, this);
    }
    row_ = 0;
    bof_ = true;
    eof_ = isEmpty();
    // Events come last, so handlers find the position and both end flags already set.
    notify(DatasetEvent::AfterOpen);
    notify(DatasetEvent::AfterScroll);
}

void Query::exec() {
    close();
    // Passes the text itself, not the rewritten form that open() selects with.
    rowsAffected_ = connection()->execute(sqlText(), params_);
}

void Query::close() {
    close(false);
}

// Reopening keeps the registration and the result's buffers, which the next read fills.
void Query::close(bool reopening) {
    const bool wasActive = active_;
    if (active_ && !reopening) Session::defaultSession().datasetClosed(this);
    active_ = false;
    // On a reopen the old rows stay in place until select refills them.
    if (!reopening) result_ = ResultSet();
    // Changes that were posted but not applied are discarded here, along with an edit in progress.
    marks_.clear();
    deletedMarks_.clear();
    editState_ = EditState::Browse;
    row_ = 0;
    bof_ = eof_ = true;
    // Handlers run when the state is already closed. A reopen fires this too, before its
    // AfterOpen.
    if (wasActive) notify(DatasetEvent::AfterClose);
}

void Query::on(DatasetEvent event, DatasetHandler handler) {
    // There is one handler per event, so a second call replaces the first; observers add up
    // instead.
    handlers_[static_cast<int>(event)] = std::move(handler);
}

int Query::addObserver(DatasetObserver observer) {
    // Ids only grow, so a stale id cannot remove an observer added later.
    observers_.emplace_back(++lastObserver_, std::move(observer));
    return lastObserver_;
}

void Query::removeObserver(int id) {
    std::erase_if(observers_, [id](const auto& entry) { return entry.first == id; });
}

void Query::notify(DatasetEvent event) {
    if (const auto& handler = handlers_[static_cast<int>(event)]) handler(*this);
    if (observers_.empty()) return;
    const auto observers = observers_;  // an observer may remove itself
    // The round runs over the copy, so an observer removed by another one during it still gets
    // this event.
    for (const auto& [id, observer] : observers) observer(*this, event);
}

void Query::moveTo(int row) {
    // Staying on the same row raises no AfterScroll, as when first() is called on row 0.
    const bool moved = row != row_;
    row_ = row;
    if (moved && active_) notify(DatasetEvent::AfterScroll);
}

bool Query::eof() const {
    return eof_;
}
bool Query::bof() const {
    return bof_;
}
bool Query::isEmpty() const {
    return result_.rows.empty();
}
int Query::recordCount() const {
    return static_cast<int>(result_.rows.size());
}

void Query::first() {
    // The flags are set before moveTo so that AfterScroll handlers already see them.
    bof_ = true;
    eof_ = isEmpty();
    moveTo(0);
}

void Query::next() {
    if (row_ + 1 < recordCount()) {
        bof_ = false;
        moveTo(row_ + 1);
    } else {
        // The position stays on the last row and only the flag changes. With 3 rows, row_ goes 0,
        // 1, 2 and the third call sets eof_, so a loop until eof() visits each row once.
        eof_ = true;
    }
}

void Query::prior() {
    if (row_ > 0) {
        eof_ = false;
        moveTo(row_ - 1);
    } else {
        bof_ = true;
    }
}

void Query::last() {
    // Sets eof_ at once, whereas next() needs one more call after reaching the last row.
    eof_ = true;
    bof_ = isEmpty();
    moveTo(std::max(0, recordCount() - 1));
}

const std::vector<Variant>& Query::currentRow() const {
    requireActive();
    // During an edit or insert the fields show the buffer, including values not yet posted.
    if (editState_ != EditState::Browse) return editBuffer_;
    if (isEmpty()) throw DatabaseError("Cannot perform this operation on an empty dataset");
    return result_.rows[static_cast<std::size_t>(row_)];
}

const Variant& Query::valueAt(int index) const {
    if (editState_ == EditState::Browse && isEmpty())
        return kNull;  // fields of an empty list are null
    return currentRow()[static_cast<std::size_t>(index)];
}

int Query::fieldCount() const {
    return static_cast<int>(result_.columns.size());
}

std::vector<std::string> Query::fieldNames() const {
    std::vector<std::string> names;
    for (const auto& c : result_.columns) names.push_back(c.name);
    return names;
}

Field Query::field(int index) const {
    requireActive();
    if (index < 0 || index >= fieldCount())
        throw DatabaseError("Field index out of range: " + std::to_string(index));
    return Field(*this, index);
}

std::optional<Field> Query::findField(const std::string& name) const {
    const int index = columnIndex(name);
    if (index < 0) return std::nullopt;
    return Field(*this, index);
}

Field Query::fieldByName(const std::string& name) const {
    requireActive();
    if (auto f = findField(name)) return *f;
    throw DatabaseError("Field '" + name + "' not found");
}

void Query::requireActive() const {
    if (!active_) throw DatabaseError("Cannot perform this operation on a closed dataset");
}

void Query::requireBrowse(const char* what) const {
    requireActive();
    if (editState_ != EditState::Browse)
        throw DatabaseError(std::string("Dataset not in browse mode: ") + what);
}

int Query::columnIndex(const std::string& name) const {
    for (int i = 0; i < fieldCount(); ++i)
        if (sameName(result_.columns[static_cast<std::size_t>(i)].name, name)) return i;
    return -1;
}

void Query::setUpdateSql(UpdateSql statements) {
    updateSql_ = std::move(statements);
}

void Query::edit() {
    requireBrowse("edit");
    // On an empty result currentRow() throws before the state changes, so the query stays in
    // browse mode.
    editBuffer_ = currentRow();
    editState_ = EditState::Edit;
}

void Query::insert() {
    requireBrowse("insert");
    editBuffer_.assign(result_.columns.size(), Variant());
    editState_ = EditState::Insert;
    // The new row goes before the current one; it joins the rows only when posted.
    insertAt_ = isEmpty() ? 0 : row_;
}

void Query::append() {
    insert();
    // Overrides the place chosen by insert(): one past the last row.
    insertAt_ = recordCount();
}

void Query::setFieldValue(const std::string& name, Variant value) {
    requireActive();
    if (editState_ == EditState::Browse) throw DatabaseError("Dataset not in edit or insert mode");
    editBuffer_[static_cast<std::size_t>(fieldByName(name).index())] = std::move(value);
}

void Query::post() {
    requireActive();
    if (editState_ == EditState::Browse) return;
    // Runs while the edit is still open, so a handler can adjust the buffer, and an exception from
    // it leaves the rows untouched.
    notify(DatasetEvent::BeforePost);
    markRows();
    if (editState_ == EditState::Edit) {
        auto& mark = marks_[static_cast<std::size_t>(row_)];
        // The original is saved on the first change only, so after several edits it is still the
        // row as read. An inserted row stays Inserted, since the database has no older form of it.
        if (mark.state == RowState::Unchanged) {
            mark.state = RowState::Modified;
            mark.original = result_.rows[static_cast<std::size_t>(row_)];
        }
        result_.rows[static_cast<std::size_t>(row_)] = editBuffer_;
    } else {
        result_.rows.insert(result_.rows.begin() + insertAt_, editBuffer_);
        // Rows and marks are inserted at the same index, because marks_[i] must describe rows[i].
        marks_.insert(marks_.begin() + insertAt_, RowMark{RowState::Inserted, {}});
        row_ = insertAt_;
        bof_ = eof_ = false;
    }
    editState_ = EditState::Browse;
    notify(DatasetEvent::AfterPost);
}

// Rows carry marks only once the list is edited: a list that is only read needs none.
void Query::markRows() {
    marks_.resize(result_.rows.size());
}

void Query::cancel() {
    // The buffer needs no clearing: edit() and insert() fill it anew.
    editState_ = EditState::Browse;
}

void Query::deleteRow() {
    requireBrowse("delete");
    if (isEmpty()) throw DatabaseError("Cannot perform this operation on an empty dataset");
    markRows();
    const auto at = static_cast<std::size_t>(row_);
    RowMark mark = marks_[at];
    // A row inserted here and never applied vanishes without a trace. A modified row keeps its
    // first original, so the delete statement is bound to the values as read.
    if (mark.state != RowState::Inserted) {
        if (mark.state == RowState::Unchanged) mark.original = result_.rows[at];
        mark.state = RowState::Deleted;
        deletedMarks_.push_back(std::move(mark));
    }
    result_.rows.erase(result_.rows.begin() + row_);
    marks_.erase(marks_.begin() + row_);
    // Deleting the last row steps back: with 3 rows and row_ at 2, two rows remain and row_
    // becomes 1.
    if (row_ >= recordCount()) row_ = std::max(0, recordCount() - 1);
    eof_ = isEmpty();
}

bool Query::updatesPending() const {
    // Counts posted changes only; an edit still in the buffer does not show here.
    return !deletedMarks_.empty() ||
           std::any_of(marks_.begin(), marks_.end(),
                       [](const RowMark& m) { return m.state != RowState::Unchanged; });
}

// :old_NAME takes the column as read, :NAME the column as edited.
Binds Query::updateBinds(const std::string& sql, const std::vector<Variant>& current,
                         const std::vector<Variant>& original) const {
    Binds binds;
    for (const auto& name : dialect::parameterNames(dialect::tokenize(sql))) {
        const bool old = name.starts_with("OLD_");
        // OLD_ID is looked up as column ID and bound from the original row. A parameter without a
        // matching column throws in fieldByName.
        const int index = fieldByName(old ? name.substr(4) : name).index();
        binds.set(name, (old ? original : current)[static_cast<std::size_t>(index)]);
    }
    return binds;
}

void Query::applyUpdates() {
    requireBrowse("apply updates");
    if (!updatesPending()) return;
    if (!updateSql_) throw DatabaseError("No update statements for cached updates");
    auto conn = connection();
    conn->atomically([&] {
        // Deletes go first, so an inserted or modified row can take over a unique key that a
        // deleted row held. The marks stay set afterwards; until commitUpdates() clears them, a
        // second call would send the same changes again.
        for (const auto& mark : deletedMarks_)
            conn->execute(updateSql_->deleteSql,
                          updateBinds(updateSql_->deleteSql, mark.original, mark.original));
        for (std::size_t i = 0; i < marks_.size(); ++i) {
            const auto& row = result_.rows[i];
            if (marks_[i].state == RowState::Modified)
                conn->execute(updateSql_->modifySql,
                              updateBinds(updateSql_->modifySql, row, marks_[i].original));
            else if (marks_[i].state == RowState::Inserted)
                conn->execute(updateSql_->insertSql, updateBinds(updateSql_->insertSql, row, row));
        }
    });
}

void Query::commitUpdates() {
    // The rows as they stand become the new baseline for later edits and for cancelUpdates.
    for (auto& mark : marks_) mark = RowMark{};
    deletedMarks_.clear();
}

void Query::cancelUpdates() {
    requireActive();
    editState_ = EditState::Browse;
    // Walks backwards so that erasing an inserted row does not shift the rows still to be visited.
    for (std::size_t i = marks_.size(); i-- > 0;) {
        if (marks_[i].state == RowState::Modified) {
            result_.rows[i] = marks_[i].original;
        } else if (marks_[i].state == RowState::Inserted) {
            result_.rows.erase(result_.rows.begin() + static_cast<std::ptrdiff_t>(i));
            marks_.erase(marks_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        marks_[i] = RowMark{};
    }
    for (auto& mark : deletedMarks_) {
        // Deleted rows come back at the end, because their former positions were not recorded.
        result_.rows.push_back(mark.original);
        marks_.push_back(RowMark{});
    }
    deletedMarks_.clear();
    first();
}

}  // namespace veska::db
