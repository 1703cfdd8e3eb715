#pragma once

#include <map>
#include <memory>
#include <string>

#include "busy_timeout.h"
#include "engine.h"

struct sqlite3;

namespace veska::db {

class StatementCache;

// The embedded engine: one database file (or memory), several processes on one machine.
// The layer's catalog (schemas, sequences, settings, DUAL) is kept in tables of the file;
// the suite's routines run in the program, called by the rewritten text through veska_call.
class SqliteEngine final : public Engine {
  public:
    using RoutineCaller = std::function<Variant(const std::string&, const std::vector<Variant>&)>;

    // Opens (or, with `create`, creates) the file and prepares its catalog.
    static std::unique_ptr<SqliteEngine> open(const std::string& path, bool create,
                                              RoutineCaller callRoutine);
    ~SqliteEngine() override;

    dialect::Target target() const override { return dialect::Target::Sqlite; }
    std::int64_t run(const dialect::RewrittenStatement& statement,
                     const std::vector<Variant>& values, ResultSet* into) override;
    void runNative(const std::string& script) override;
    std::vector<Variant> nativeColumn(const std::string& sql,
                                      const std::vector<Variant>& args) override;
    void defineFunction(const std::string& name, int argumentCount,
                        NativeFunction function) override;

    bool inTransaction() override;
    void begin() override;
    void commit() override;
    void savepoint(const std::string& name) override;
    void release(const std::string& name) override;
    void rollback(const std::string& savepoint) noexcept override;

    std::vector<std::string> schemas() override;
    void createSchema(const std::string& name) override;
    std::optional<Variant> setting(const std::string& name) override;
    void setSetting(const std::string& name, const Variant& value) override;
    TDateTime serverNow() override;
    void createSequence(const std::string& name, std::int64_t start,
                        std::int64_t increment) override;
    std::int64_t nextValue(const std::string& name) override;
    std::int64_t currentValue(const std::string& name) override;

    // For the engine's SQL functions.
    Variant callRoutine(const std::string& name, const std::vector<Variant>& args) {
        return callRoutine_(name, args);
    }

  private:
    SqliteEngine(sqlite3* db, RoutineCaller callRoutine);
    void prepareCatalog();
    bool catalogReady();
    void control(const std::string& sql);

    sqlite3* db_;
    RoutineCaller callRoutine_;
    std::unique_ptr<StatementCache> statements_;
    std::map<std::string, std::int64_t> currentValues_;
    BusyWait busyWait_;
};

}  // namespace veska::db
