/*
 * Swaps a grid query's statement and reopens it; a re-sort only derives new lines and takes the
 * same path.
 */
#include "list_statement.h"

#include "forms/busy_cursor.h"

namespace veska::forms {
namespace {

class ReloadAtExit {
  public:
    explicit ReloadAtExit(QueryModel& grid) : grid_(grid) {}
    ~ReloadAtExit() { grid_.reload(); }
    ReloadAtExit(const ReloadAtExit&) = delete;
    ReloadAtExit& operator=(const ReloadAtExit&) = delete;

  private:
    QueryModel& grid_;
};

}  // namespace

void reopenWith(QueryModel& grid, const SqlLines& lines, const db::Binds& binds) {
    BusyCursor busy;
    // Declared after `busy`, so it is destroyed first and the hourglass still covers the refresh,
    // on a throw as well.
    ReloadAtExit reload(grid);
    grid.query().setSql(joinLines(lines));
    for (const auto& [name, value] : binds.all()) grid.query().setVariant(name, value);
    grid.query().open();
}

void resortBy(QueryModel& grid, const std::string& field, SortDirection direction) {
    reopenWith(grid, withOrderBy(grid.query().sqlLines(), field, direction));
}

}  // namespace veska::forms
