#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dialect/rewrite.h"
#include "result_set.h"
#include "variant.h"

namespace veska::db {

// A scalar function of the engine that native text may call.
using NativeFunction = std::function<Variant(const std::vector<Variant>&)>;

// The database engine behind a connection: what differs between the embedded file and a
// server. The connection calls it under its own lock only, so an engine needs none.
// Names come in upper case, dotted as the suite writes them ("VESKA_PCP.SQ_CAIXA").
class Engine {
  public:
    virtual ~Engine() = default;
    virtual dialect::Target target() const = 0;

    // A statement rewritten for this engine, with the value of each of its slots; rows go
    // into `into` when given. Returns the rows an INSERT, UPDATE or DELETE changed.
    virtual std::int64_t run(const dialect::RewrittenStatement& statement,
                             const std::vector<Variant>& values, ResultSet* into) = 0;
    virtual void runNative(const std::string& script) = 0;
    virtual std::vector<Variant> nativeColumn(const std::string& sql,
                                              const std::vector<Variant>& args) = 0;
    virtual void defineFunction(const std::string& name, int argumentCount,
                                NativeFunction function) = 0;

    // Units of work. begin() takes the database's write lock for the whole transaction;
    // an empty savepoint name rolls the whole transaction back. Rolling back never throws:
    // the error that caused it is the one to report.
    virtual bool inTransaction() = 0;
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void savepoint(const std::string& name) = 0;
    virtual void release(const std::string& name) = 0;
    virtual void rollback(const std::string& savepoint) noexcept = 0;

    // The database's own catalog.
    virtual std::vector<std::string> schemas() = 0;
    virtual void createSchema(const std::string& name) = 0;
    virtual std::optional<Variant> setting(const std::string& name) = 0;
    virtual void setSetting(const std::string& name, const Variant& value) = 0;
    virtual TDateTime serverNow() = 0;
    virtual void createSequence(const std::string& name, std::int64_t start,
                                std::int64_t increment) = 0;
    virtual std::int64_t nextValue(const std::string& name) = 0;
    virtual std::int64_t currentValue(const std::string& name) = 0;

    // Routines the server itself runs, by full dotted name; an engine without them runs
    // the routines the program registers instead.
    virtual bool routinesOnServer() const { return false; }
    virtual std::vector<std::string> serverRoutines() { return {}; }
    virtual Variant callServerRoutine(const std::string& name, const std::vector<Variant>& args);

    // Package variables that live in the server's session, where its functions see them;
    // an engine without them leaves the value the connection keeps.
    virtual void storePackageVariable(const std::string&, const Variant&) {}
    virtual Variant loadPackageVariable(const std::string&, const Variant& kept) { return kept; }
};

}  // namespace veska::db
