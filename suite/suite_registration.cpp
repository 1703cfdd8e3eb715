/*
 * Prepares each newly opened connection whose database carries the suite's mark: onOpen checks the
 * schema version, logs the session on and hands over to attachSuite. An unmarked database passes
 * through untouched, which includes one that is still being created.
 */
#include "suite_registration.h"

#include <mutex>
#include <string>

#include "accounts.h"
#include "package_variables.h"
#include "platform/db/database_error.h"
#include "private_in_list.h"
#include "routines.h"
#include "suite_mark.h"

namespace veska::suite {
namespace {

// Kept per thread, so a pause leaves other threads' connections checked. It is a flag, not a
// count: the end of an inner pause would also end the outer one.
thread_local bool paused = false;

void onOpen(db::Connection& connection, const db::OpenOptions& options) {
    if (paused) return;
    const auto version = suiteSchemaVersion(connection);
    if (!version) return;
    if (*version != kSchemaVersion)
        throw db::DatabaseError("ORA-00600: suite database schema version " +
                                std::to_string(*version) + ", this program needs " +
                                std::to_string(kSchemaVersion) + "; reset the database");
    logOn(connection, options);
    attachSuite(connection);
}

}  // namespace

SuiteCheckPause::SuiteCheckPause() {
    paused = true;
}

SuiteCheckPause::~SuiteCheckPause() {
    paused = false;
}

void registerSuite() {
    // A second registration would log on and attach every suite connection twice. If addOpenHook
    // throws, call_once lets a later call try again.
    static std::once_flag once;
    std::call_once(once, [] { db::Connection::addOpenHook(onOpen); });
}

void attachSuite(db::Connection& connection) {
    declarePackageVariables(connection);
    // A server has the routines, rules and private tables of its own (suite/postgres).
    if (connection.target() != db::dialect::Target::Sqlite) return;
    makeInListPrivate(connection);
    registerRoleRoutine(connection);
    registerVeskaPackage(connection);
    registerErrorPackage(connection);
    registerAccountingPackage(connection);
    registerProductionPackages(connection);
    registerProductionOrderPackages(connection);
    registerProductionEntryPackages(connection);
    registerPrelabelPackages(connection);
    registerPalletPackages(connection);
    registerReversalPackages(connection);
}

}  // namespace veska::suite
