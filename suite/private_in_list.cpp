/*
 * Puts a temporary view in front of the IN-list table and routes each insert, update and delete on
 * it to rows keyed by thread. The key comes from a SQL function backed by threadNumber(), so it is
 * worked out on the thread that runs the statement.
 */
#include "private_in_list.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace veska::suite {
namespace {

// The rows live in the connection's temporary schema, tagged with the writing thread; the
// view shows a thread its own rows only, and its triggers write and delete only those.
const char* const kPrivateInList[] = {
    "CREATE TEMP TABLE IF NOT EXISTS veska_in_list_rows (THREAD INTEGER NOT NULL, "
    "CHAVE NUMBER(10) NOT NULL, NUMERO NUMBER, CARACTER VARCHAR2(4000), DATA DATE)",
    "CREATE TEMP VIEW IF NOT EXISTS \"VESKA.CLAUSULA_IN\" AS SELECT CHAVE, NUMERO, CARACTER, "
    "DATA FROM veska_in_list_rows WHERE THREAD = veska_thread()",
    "CREATE TEMP TRIGGER IF NOT EXISTS veska_in_list_insert INSTEAD OF INSERT ON "
    "\"VESKA.CLAUSULA_IN\" BEGIN INSERT INTO veska_in_list_rows VALUES (veska_thread(), "
    "NEW.CHAVE, NEW.NUMERO, NEW.CARACTER, NEW.DATA); END",
    "CREATE TEMP TRIGGER IF NOT EXISTS veska_in_list_delete INSTEAD OF DELETE ON "
    "\"VESKA.CLAUSULA_IN\" BEGIN DELETE FROM veska_in_list_rows WHERE THREAD = veska_thread() "
    "AND CHAVE IS OLD.CHAVE AND NUMERO IS OLD.NUMERO AND CARACTER IS OLD.CARACTER AND DATA IS "
    "OLD.DATA; END",
    "CREATE TEMP TRIGGER IF NOT EXISTS veska_in_list_update INSTEAD OF UPDATE ON "
    "\"VESKA.CLAUSULA_IN\" BEGIN UPDATE veska_in_list_rows SET CHAVE = NEW.CHAVE, NUMERO = "
    "NEW.NUMERO, CARACTER = NEW.CARACTER, DATA = NEW.DATA WHERE THREAD = veska_thread() AND "
    "CHAVE IS OLD.CHAVE AND NUMERO IS OLD.NUMERO AND CARACTER IS OLD.CARACTER AND DATA IS "
    "OLD.DATA; END",
};

std::int64_t threadNumber() {
    // Numbers start at 1 and are not handed out again, so a new thread cannot inherit rows left
    // behind by a thread that has ended.
    static std::atomic<std::int64_t> last = 0;
    thread_local const std::int64_t number = ++last;
    return number;
}

}  // namespace

void makeInListPrivate(db::Connection& connection) {
    // Held across the function and the script, so no thread taking this mutex meets a half-built
    // view.
    std::lock_guard lock(connection.mutex());
    connection.defineFunction("veska_thread", 0,
                              [](const std::vector<db::Variant>&) { return threadNumber(); });
    // Array order matters: a trigger can only be created once its view exists.
    for (const char* sql : kPrivateInList) connection.runNative(sql);
}

}  // namespace veska::suite
