#pragma once

#include <memory>
#include <string>
#include <vector>

#include "postgres_values.h"

struct pg_conn;
struct pg_result;

namespace veska::db::postgres {

struct ResultDeleter {
    void operator()(pg_result* result) const;
};
using Result = std::unique_ptr<pg_result, ResultDeleter>;

// Queries sent to the server at once and answered in one round trip. The server runs them
// in order; after a failed one it skips the rest, whose answers are PGRES_PIPELINE_ABORTED.
// Parameters are read when the pipeline runs: they must outlive it.
class Pipeline {
  public:
    // Each returns the position of the query's answer in what run() returns.
    std::size_t command(std::string sql);
    std::size_t prepare(std::string name, std::string sql, const Parameters& parameters);
    std::size_t execute(std::string sql, const Parameters& parameters);
    std::size_t executePrepared(std::string name, const Parameters& parameters);

    // One answer per query; null answers when the connection failed.
    std::vector<Result> run(pg_conn* connection) const;

  private:
    enum class Kind { Execute, Prepare, ExecutePrepared };
    struct Query {
        Kind kind;
        std::string name;
        std::string sql;
        const Parameters* parameters;
    };
    std::size_t add(Query query);
    static bool send(pg_conn* connection, const Query& query);

    std::vector<Query> queries_;
};

// The position of the first answer that is not a success (answers.size() when none is).
std::size_t firstFailure(const std::vector<Result>& answers);

}  // namespace veska::db::postgres
