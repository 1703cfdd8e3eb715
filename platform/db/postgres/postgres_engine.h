#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/db/engine.h"
#include "postgres_pipeline.h"

struct pg_conn;
struct pg_result;

namespace veska::db {

// A PostgreSQL server through libpq: one session per connection. Statements are prepared
// once per text and parameter types; the outermost unit holds an advisory lock for the
// whole transaction, so that units of several processes never interleave; inside a unit
// every statement has a savepoint of its own, so that a failed one is undone alone, as on
// the embedded engine, sent with the statement in one round trip. A lost connection fails its
// statement with ORA-03113; the next statement outside a unit connects again.
class PostgresEngine final : public Engine {
  public:
    // Logs in with `user` and `password` when given (else as the address says); a refused
    // login is ORA-01017 with the server's message. The password is not kept.
    static std::unique_ptr<PostgresEngine> connect(const std::string& address,
                                                   const std::string& user,
                                                   const std::string& password);
    ~PostgresEngine() override;

    dialect::Target target() const override { return dialect::Target::Postgres; }
    std::int64_t run(const dialect::RewrittenStatement& statement,
                     const std::vector<Variant>& values, ResultSet* into) override;
    void runNative(const std::string& script) override;
    std::vector<Variant> nativeColumn(const std::string& sql,
                                      const std::vector<Variant>& args) override;
    void defineFunction(const std::string& name, int argumentCount,
                        NativeFunction function) override;

    bool inTransaction() override { return inUnit_; }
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

    bool routinesOnServer() const override { return true; }
    std::vector<std::string> serverRoutines() override;
    Variant callServerRoutine(const std::string& name, const std::vector<Variant>& args) override;
    void storePackageVariable(const std::string& name, const Variant& value) override;
    Variant loadPackageVariable(const std::string& name, const Variant& kept) override;

  private:
    struct Shape;
    struct Prepared {
        std::string name;
        std::shared_ptr<const Shape> shape;
    };

    explicit PostgresEngine(pg_conn* connection);
    void prepareSession();
    void makeCompatibilitySchema();
    void setSearchPath();
    void reconnectIfLost();
    postgres::Result checked(pg_result* result);
    void command(const std::string& sql);
    std::string takePending();
    void undoStatement();
    // How a statement goes: prepared once per connection or not, and who types its values.
    struct Mode {
        bool prepared = false;
        postgres::Typing typing = postgres::Typing::Inferred;
    };
    // One sending of a statement: the server's answers and which is which.
    static constexpr std::size_t kNone = SIZE_MAX;
    struct Attempt {
        std::vector<postgres::Result> answers;
        std::string name;  // of the prepared statement, if it is one
        std::size_t savepoint = kNone, preparing = kNone, answer = 0, failed = 0;
    };
    // Prepared under `key` when the key is not empty.
    Attempt send(const std::string& sql, const postgres::Parameters& p, const std::string& key);
    postgres::Result statement(const std::string& sql, const std::vector<Variant>& args, Mode mode,
                               Prepared** used = nullptr);
    postgres::Result script(const std::string& sql);
    postgres::Result runStatement(const dialect::RewrittenStatement& statement,
                                  const std::vector<Variant>& values, Prepared** used);
    std::vector<Variant> firstColumn(const postgres::Result& result) const;

    pg_conn* connection_;
    std::unordered_map<std::string, Prepared> prepared_;  // by text and parameter types
    int lastPrepared_ = 0;
    bool inUnit_ = false;
    std::vector<std::string> pending_;          // savepoint commands waiting for the next statement
    std::map<std::string, Variant> variables_;  // package variables as the client set them
};

}  // namespace veska::db
