// Several connections on one database file, as several processes of a plant would hold:
// writers wait for each other, units that read first never fail to upgrade, and a lock
// held past the busy timeout gives a clear error.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <thread>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/database_error.h"
#include "tests/support/environment.h"

using veska::db::Binds;
using veska::db::Connection;
using veska::db::DatabaseError;

namespace {

// Each test gets a folder of its own with a fresh database that holds an empty CAIXA table and the
// sequence SQ_CAIXA. `first` creates them and later does the counting, while the tests open
// further connections on the same file for the work that competes.
class FileLock : public ::testing::Test {
  protected:
    // The folder is cleared first because a run that died earlier under the same process id may
    // have left a database behind, and CREATE TABLE would then meet an existing table. It has to
    // exist again before open() can put a file in it.
    FileLock() {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        first = open();
        first->execute("CREATE TABLE CAIXA (ID NUMBER, ORIGEM NUMBER)");
        first->execute("CREATE SEQUENCE SQ_CAIXA");
    }
    ~FileLock() override { std::filesystem::remove_all(folder_); }

    // `create` lets the call in the constructor make the file; later calls find it there. Worker
    // threads call this themselves, so that they compete through connections of their own and not
    // through a shared one.
    std::shared_ptr<Connection> open() const {
        veska::db::OpenOptions options;
        options.create = true;
        return Connection::open((folder_ / "plant.db").string(), options);
    }
    std::int64_t count(const std::string& sql) const {
        return first->select(sql).rows.at(0).at(0).toInt();
    }

    // Holds the write lock of `holder` until `release` is fulfilled.
    static std::thread holdLock(std::shared_ptr<Connection> holder, std::promise<void>& held,
                                std::shared_future<void> release) {
        // `holder` is captured by value, so the connection lives as long as the thread. `held` is
        // captured by reference: the caller must join the thread before that promise goes out of
        // scope. The insert comes before set_value(), so a caller that has waited on `held` knows
        // that the write lock is taken.
        return std::thread([holder, &held, release] {
            holder->atomically([&] {
                holder->execute("INSERT INTO CAIXA VALUES (0, 0)");
                held.set_value();
                release.wait();
            });
        });
    }

    std::filesystem::path folder_ =
        std::filesystem::temp_directory_path() / ("veska-file-lock-" + std::to_string(::getpid()));
    std::shared_ptr<Connection> first;
};

// Two threads draw 100 numbers each. 200 values without a repeat, the lowest 1 and the highest
// 200, leave no room for a gap, so no draw was lost or handed out twice. A draw that failed would
// throw again from get().
TEST_F(FileLock, SequenceDrawsOfTwoConnectionsAreDistinctAndNeverFail) {
    auto worker = [this] {
        auto c = open();
        std::vector<std::int64_t> drawn;
        for (int i = 0; i < 100; ++i)
            drawn.push_back(c->select("SELECT SQ_CAIXA.NEXTVAL FROM DUAL").rows[0][0].toInt());
        return drawn;
    };
    auto a = std::async(std::launch::async, worker);
    auto b = std::async(std::launch::async, worker);
    std::vector<std::int64_t> all = a.get();
    const auto other = b.get();
    all.insert(all.end(), other.begin(), other.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    EXPECT_EQ(all.front(), 1);
    EXPECT_EQ(all.back(), 200);
}

// Work that reads before it writes would find the database changed under its read once the
// other unit commits, and could not write at all; it waits for the lock at its start instead.
TEST_F(FileLock, EveryKindOfWriteWaitsForTheUnitOfAnother) {
    // Each entry adds exactly one row to CAIXA by a different route. The count at the end of the
    // loop relies on that, so a new entry must do the same.
    const std::vector<std::pair<const char*, std::function<void(Connection&)>>> works = {
        {"a plain insert", [](Connection& c) { c.execute("INSERT INTO CAIXA VALUES (1, 1)"); }},
        {"a unit that reads first",
         [](Connection& c) {
             c.atomically([&] {
                 Binds b;
                 b.set("ID", c.select("SELECT COUNT(*) FROM CAIXA").rows[0][0]);
                 c.execute("INSERT INTO CAIXA VALUES (:ID, 1)", b);
             });
         }},
        {"a block that reads first",
         [](Connection& c) {
             c.execute(
                 "DECLARE n NUMBER; BEGIN SELECT COUNT(*) INTO n FROM CAIXA; "
                 "INSERT INTO CAIXA VALUES (n, 1); END;");
         }},
        {"a sequence draw",
         [](Connection& c) {
             // The draw is written as a SELECT but advances the sequence, so it too has to wait
             // for the lock.
             const auto id = c.select("SELECT SQ_CAIXA.NEXTVAL ID FROM DUAL").rows[0][0];
             Binds b;
             b.set("ID", id);
             c.execute("INSERT INTO CAIXA VALUES (:ID, 1)", b);
         }},
    };
    for (const auto& [name, work] : works) {
        SCOPED_TRACE(name);
        // This removes the rows of the previous pass, and must run before the holder starts, or
        // the DELETE itself would wait for the lock.
        first->execute("DELETE FROM CAIXA");
        auto writer = open();
        std::promise<void> held, release;
        std::thread holder = holdLock(open(), held, release.get_future().share());
        held.get_future().wait();
        auto waiting = std::async(std::launch::async, [&work, writer] { work(*writer); });
        // Still unfinished after 300 ms means the work is blocked. The default busy timeout must
        // be longer than this, or the work would fail instead of wait.
        EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
        // Only now can the holder's unit end and commit. get() further down then waits for the
        // blocked work and rethrows whatever it threw.
        release.set_value();
        holder.join();
        EXPECT_NO_THROW(waiting.get());
        // One row is the holder's (0, 0) and the other comes from the work. `first` took part in
        // neither, so both must be committed to be counted.
        EXPECT_EQ(count("SELECT COUNT(*) FROM CAIXA"), 2);
    }
}

TEST_F(FileLock, ALockHeldPastTheTimeoutFailsWithResourceBusyAndWritesNothing) {
    std::promise<void> held, release;
    std::thread holder = holdLock(open(), held, release.get_future().share());
    held.get_future().wait();
    // Opening does not write, so it never waits for the other's lock.
    std::shared_ptr<Connection> impatient;
    {
        // The object lives just for this open, so `impatient` has to pick up the short timeout
        // here: the calls that depend on it come after the block.
        veska::test::VariavelAmbiente timeout("VESKA_DB_BUSY_TIMEOUT", "0.2");
        impatient = open();
    }
    // The whole message is compared, including the engine's own reason in parentheses. An
    // exception of another type is not caught here and fails the test.
    auto expectBusy = [](const std::function<void()>& work) {
        try {
            work();
            ADD_FAILURE() << "no error";
        } catch (const DatabaseError& e) {
            EXPECT_STREQ(e.what(),
                         "ORA-00054: resource busy and acquire with NOWAIT specified or timeout "
                         "expired (database is locked)");
        }
    };
    expectBusy([&] { impatient->execute("INSERT INTO CAIXA VALUES (1, 1)"); });
    expectBusy([&] {
        impatient->execute(
            "BEGIN INSERT INTO CAIXA VALUES (2, 1); INSERT INTO CAIXA VALUES (3, 1); END;");
    });
    expectBusy([&] { impatient->select("SELECT SQ_CAIXA.NEXTVAL FROM DUAL"); });
    release.set_value();
    holder.join();
    // The attempts of `impatient` carry ORIGEM 1 and the holder's row carries 0, so this filter
    // finds any row a refused statement or block left behind.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CAIXA WHERE ORIGEM = 1"), 0);
    // Once the lock is free the same connection writes again.
    impatient->execute("INSERT INTO CAIXA VALUES (4, 1)");
    // The holder's (0, 0) and the late (4, 1) are the two rows.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CAIXA"), 2);
}

}  // namespace
