/*
 * Queues queries and sends them together over one libpq connection in pipeline mode. Queueing
 * stores the text and a pointer to the parameters and touches no connection. run() sends the queue
 * in order, closes it with a sync and reads one result per query in that same order, so the index
 * given when queueing is also the index of the answer. The queue itself is left unchanged by a
 * run.
 */
#include "postgres_pipeline.h"

#include <libpq-fe.h>

namespace veska::db::postgres {
namespace {

// Lives as long as the program, so the pointer that command() stores stays valid until the run.
const Parameters kNone;

// Reads the results up to the next query's: libpq ends each query's with a null.
void skipToNextQuery(PGconn* connection) {
    while (PGresult* extra = PQgetResult(connection)) PQclear(extra);
}

void readSynchronisation(PGconn* connection) {
    while (PGresult* result = PQgetResult(connection)) {
        // libpq puts no null after a sync result, so reading stops at the sync itself; a null
        // before it also ends the loop.
        const bool sync = PQresultStatus(result) == PGRES_PIPELINE_SYNC;
        PQclear(result);
        if (sync) return;
    }
}

}  // namespace

void ResultDeleter::operator()(pg_result* result) const {
    PQclear(result);
}

std::size_t Pipeline::add(Query query) {
    queries_.push_back(std::move(query));
    return queries_.size() - 1;
}

std::size_t Pipeline::command(std::string sql) {
    return add({Kind::Execute, {}, std::move(sql), &kNone});
}

std::size_t Pipeline::prepare(std::string name, std::string sql, const Parameters& parameters) {
    return add({Kind::Prepare, std::move(name), std::move(sql), &parameters});
}

std::size_t Pipeline::execute(std::string sql, const Parameters& parameters) {
    return add({Kind::Execute, {}, std::move(sql), &parameters});
}

std::size_t Pipeline::executePrepared(std::string name, const Parameters& parameters) {
    return add({Kind::ExecutePrepared, std::move(name), {}, &parameters});
}

bool Pipeline::send(PGconn* connection, const Query& query) {
    const Parameters& p = *query.parameters;
    const int count = static_cast<int>(p.types.size());
    switch (query.kind) {
        case Kind::Prepare:
            return PQsendPrepare(connection, query.name.c_str(), query.sql.c_str(), count,
                                 p.types.data()) == 1;
        case Kind::ExecutePrepared:
            // The last argument, 0, asks for results as text, the format readValue parses.
            return PQsendQueryPrepared(connection, query.name.c_str(), count, p.values.data(),
                                       p.lengths.data(), p.formats.data(), 0) == 1;
        case Kind::Execute:
            break;
    }
    return PQsendQueryParams(connection, query.sql.c_str(), count, p.types.data(), p.values.data(),
                             p.lengths.data(), p.formats.data(), 0) == 1;
}

std::vector<Result> Pipeline::run(PGconn* connection) const {
    std::vector<Result> answers(queries_.size());
    // When the mode is refused, every answer stays null and firstFailure points at the first
    // query.
    if (PQenterPipelineMode(connection) != 1) return answers;
    bool sent = true;
    // After one failed send the short circuit skips the remaining queries, and no sync follows.
    for (const auto& query : queries_) sent = sent && send(connection, query);
    if (sent && PQpipelineSync(connection) == 1) {
        for (auto& answer : answers) {
            answer.reset(PQgetResult(connection));
            // No result at all means nothing more will come; this answer and the later ones stay
            // null.
            if (!answer) break;
            skipToNextQuery(connection);
        }
        readSynchronisation(connection);
    }
    // Fails only on a broken connection, which the next reconnect resets.
    PQexitPipelineMode(connection);
    return answers;
}

std::size_t firstFailure(const std::vector<Result>& answers) {
    for (std::size_t i = 0; i < answers.size(); ++i) {
        // A null answer counts as a fatal error, so a batch cut short is reported at its first
        // unanswered query.
        const auto status = answers[i] ? PQresultStatus(answers[i].get()) : PGRES_FATAL_ERROR;
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) return i;
    }
    return answers.size();
}

}  // namespace veska::db::postgres
