#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "dialect/rewrite.h"
#include "engine.h"
#include "names.h"
#include "result_set.h"
#include "variant.h"

namespace veska::db {

class Connection;

// Parameter values by name; names are matched without regard to case.
class Binds {
  public:
    void set(const std::string& name, Variant value);
    const Variant* find(const std::string& name) const;  // nullptr when not set
    bool contains(const std::string& name) const { return find(name) != nullptr; }
    const std::map<std::string, Variant>& all() const { return values_; }  // upper-case keys

  private:
    std::map<std::string, Variant> values_;
};

// A stored routine of the suite written in C++. A function returns its value; a
// procedure returns null. It runs under the connection's lock and may run statements.
using Routine = std::function<Variant(Connection&, const std::vector<Variant>&)>;

struct OpenOptions {
    std::string user;      // database user of the session; checked by the open hooks
    std::string password;  // never stored by the layer
    bool create = false;   // create the file when it does not exist
};

// One connection to a database: an embedded file, or a server when the address starts with
// "postgresql://". It is shared by the window thread and
// background threads: every statement, and every block as a whole, runs under its lock.
class Connection : public std::enable_shared_from_this<Connection> {
  public:
    using OpenHook = std::function<void(Connection&, const OpenOptions&)>;

    // Opens a database file or a server's database (the options' user and password are
    // then the login). Every hook added with addOpenHook runs on the new connection
    // (the suite registers its routines and checks the user's password there); a hook
    // that throws fails the open.
    static std::shared_ptr<Connection> open(const std::string& path,
                                            const OpenOptions& options = {});
    static void addOpenHook(OpenHook hook);

    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const std::string& path() const { return path_; }
    // The engine behind the connection: what its rewrites are written for.
    dialect::Target target() const { return engine_->target(); }
    const std::string& userName() const { return user_; }
    void setUserName(std::string user) { user_ = std::move(user); }
    std::recursive_mutex& mutex() const { return mutex_; }

    // Oracle statements (SQL or anonymous blocks) with their parameters.
    ResultSet select(const std::string& oracleSql, const Binds& binds = {});
    std::int64_t execute(const std::string& oracleSql, const Binds& binds = {});
    // Runs `work` as one unit: all of its statements stay or none do. The outermost unit
    // holds the database's write lock from its start to its commit.
    void atomically(const std::function<void()>& work);

    // The rewrite of a text, done once per connection and kept.
    std::shared_ptr<const dialect::RewrittenStatement> rewrite(const std::string& oracleSql);
    // Names the rewrites kept now; no other connection, and this one after it forgets its
    // rewrites (a schema or routine added), ever has the same. A caller may keep a rewrite
    // for as long as the generation stays.
    std::uint64_t rewriteGeneration() const { return generation_; }
    // A SELECT already rewritten on this connection; the second form reads into a result
    // whose buffers it uses again.
    ResultSet select(const dialect::RewrittenStatement& statement, const Binds& binds);
    void select(const dialect::RewrittenStatement& statement, const Binds& binds, ResultSet& into);
    // Runs an already rewritten statement; `slot` supplies the value of each bind slot.
    struct Outcome {
        ResultSet result;
        std::int64_t rowsAffected = 0;
    };
    Outcome run(const dialect::RewrittenStatement& statement,
                const std::function<Variant(const dialect::BindSlot&)>& slot, bool wantRows);

    // Names the rewrite needs: schemas of the database and the suite's routines.
    void createSchema(const std::string& name);  // stored in the database
    bool isSchema(const std::string& upperName) const;
    // Routine and package variable names are full dotted names ("VESKA.PKG_VESKA.GET_EMPRESA");
    // a call may leave out leading parts, as a session whose synonyms resolve them.
    void registerRoutine(const std::string& dottedName, Routine routine);
    bool isRoutine(const std::string& dottedName) const;
    Variant callRoutine(const std::string& dottedName, const std::vector<Variant>& args);

    // Package variables live per connection, as in a server session (on a server, in its
    // session, where its functions see them); each is declared with its initial value.
    void declarePackageVariable(const std::string& dottedName, Variant initial);
    bool isPackageVariable(const std::string& dottedName) const;
    Variant packageVariable(const std::string& dottedName) const;
    void setPackageVariable(const std::string& dottedName, Variant value);

    // The server's clock: on a file, the machine's clock plus an offset kept in the file,
    // so that every connection to one database sees the same server time.
    TDateTime serverNow() const;
    void setClockOffset(double days);

    // The layer's own settings, kept in the database (not in the suite's tables).
    std::optional<Variant> setting(const std::string& name);
    void setSetting(const std::string& name, const Variant& value);

    // Text in the engine's own language, not rewritten: a script of one or more statements,
    // and a statement whose first column of every row is read ("?1" or "$1" parameters, as
    // the engine writes them). For what the suite keeps per session below the dialect.
    void runNative(const std::string& script);
    std::vector<Variant> nativeColumn(const std::string& sql,
                                      const std::vector<Variant>& args = {});
    // A scalar function of the engine that native text may call; an engine that runs no
    // code of the program (a server) refuses it with DatabaseError.
    using NativeFunction = db::NativeFunction;
    void defineFunction(const std::string& name, int argumentCount, NativeFunction function);

    // Sequences: kept in the database, drawn atomically.
    void createSequence(const std::string& name, std::int64_t start = 1,
                        std::int64_t increment = 1);
    std::int64_t nextValue(const std::string& sequence);
    std::int64_t currentValue(const std::string& sequence) const;

  private:
    explicit Connection(std::string path);
    std::unique_ptr<Engine> openEngine(const OpenOptions& options);
    dialect::RewriteContext rewriteContext() const;
    void runUnit(const std::function<void()>& work, const std::string& savepoint);
    void forgetRewrites();
    void loadServerRoutines() const;
    std::int64_t runInto(const dialect::RewrittenStatement& statement,
                         const std::function<Variant(const dialect::BindSlot&)>& slot,
                         ResultSet* into);

    std::string path_;
    std::unique_ptr<Engine> engine_;
    std::string user_;
    mutable std::recursive_mutex mutex_;
    std::unordered_map<std::string, std::shared_ptr<const dialect::RewrittenStatement>> rewrites_;
    // Registered routines; on a server, its functions, read again after a change of names.
    mutable std::map<std::string, Routine> routines_;
    mutable bool routinesStale_ = true;
    std::map<std::string, Variant> packageVariables_;
    std::vector<std::string> schemas_;
    int blockDepth_ = 0;
    std::atomic<std::uint64_t> generation_ = 0;
};

}  // namespace veska::db
