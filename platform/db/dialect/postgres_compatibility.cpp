#include "postgres_compatibility.h"

namespace veska::db::dialect {

namespace {

// Oracle's DATE arithmetic counts in days, to the second. An operator for each number type,
// so that ours is the exact match PostgreSQL takes before orafce's (on its own date type).
// Their bodies name PostgreSQL's operators where ours would otherwise call themselves.
constexpr const char* kDays = R"sql(
CREATE OR REPLACE FUNCTION veska_oracle.days_between(a timestamp, b timestamp) RETURNS numeric
  LANGUAGE sql IMMUTABLE
  AS $$ SELECT trim_scale(extract(epoch FROM a OPERATOR(pg_catalog.-) b) / 86400) $$;
DO $$
DECLARE
  number_type text;
BEGIN
  FOREACH number_type IN ARRAY ARRAY['integer', 'bigint', 'numeric', 'double precision'] LOOP
    EXECUTE format($f$
      CREATE OR REPLACE FUNCTION veska_oracle.add_days(d timestamp, n %1$s) RETURNS timestamp
        LANGUAGE sql IMMUTABLE AS 'SELECT date_trunc(''second'', d + n * interval ''1 day'')';
      CREATE OR REPLACE FUNCTION veska_oracle.add_days(n %1$s, d timestamp) RETURNS timestamp
        LANGUAGE sql IMMUTABLE AS 'SELECT date_trunc(''second'', d + n * interval ''1 day'')';
      CREATE OR REPLACE FUNCTION veska_oracle.subtract_days(d timestamp, n %1$s)
        RETURNS timestamp LANGUAGE sql IMMUTABLE
        AS 'SELECT date_trunc(''second'', d - n * interval ''1 day'')';
      $f$, number_type);
    IF NOT EXISTS (SELECT 1 FROM pg_operator WHERE oprnamespace = 'veska_oracle'::regnamespace
                   AND oprright = number_type::regtype) THEN
      EXECUTE format($f$
        CREATE OPERATOR veska_oracle.+ (LEFTARG = timestamp, RIGHTARG = %1$s,
                                        FUNCTION = veska_oracle.add_days, COMMUTATOR = +);
        CREATE OPERATOR veska_oracle.+ (LEFTARG = %1$s, RIGHTARG = timestamp,
                                        FUNCTION = veska_oracle.add_days, COMMUTATOR = +);
        CREATE OPERATOR veska_oracle.- (LEFTARG = timestamp, RIGHTARG = %1$s,
                                        FUNCTION = veska_oracle.subtract_days);
        $f$, number_type);
    END IF;
  END LOOP;
  IF NOT EXISTS (SELECT 1 FROM pg_operator WHERE oprnamespace = 'veska_oracle'::regnamespace
                 AND oprright = 'timestamp'::regtype AND oprname = '-') THEN
    CREATE OPERATOR veska_oracle.- (LEFTARG = timestamp, RIGHTARG = timestamp,
                                    FUNCTION = veska_oracle.days_between);
  END IF;
END $$;
)sql";

constexpr const char* kClock = R"sql(
CREATE TABLE IF NOT EXISTS veska_oracle.setting (name text PRIMARY KEY, value text);
CREATE OR REPLACE FUNCTION veska_oracle.sysdate() RETURNS timestamp LANGUAGE sql STABLE AS $$
  SELECT date_trunc('second', statement_timestamp()::timestamp
         + coalesce((SELECT value::numeric FROM veska_oracle.setting
                     WHERE name = 'clock_offset_days'), 0) * interval '1 day') $$;
)sql";

// Oracle gives NULL when any argument is NULL; PostgreSQL's GREATEST skips NULLs. TO_CHAR
// takes Oracle's NLS_NUMERIC_CHARACTERS; TO_DATE reads the suite's default model.
constexpr const char* kFunctions = R"sql(
CREATE OR REPLACE FUNCTION veska_oracle.greatest(VARIADIC v anycompatiblearray)
  RETURNS anycompatible LANGUAGE sql IMMUTABLE AS
  $$ SELECT CASE WHEN array_position(v, NULL) IS NULL THEN (SELECT max(x) FROM unnest(v) x) END $$;
CREATE OR REPLACE FUNCTION veska_oracle.least(VARIADIC v anycompatiblearray)
  RETURNS anycompatible LANGUAGE sql IMMUTABLE AS
  $$ SELECT CASE WHEN array_position(v, NULL) IS NULL THEN (SELECT min(x) FROM unnest(v) x) END $$;
CREATE OR REPLACE FUNCTION veska_oracle.to_char(n numeric, model text, nls text) RETURNS text
  LANGUAGE sql IMMUTABLE STRICT AS $$
  SELECT translate(pg_catalog.to_char(n, model), '.,',
                   coalesce(substring(nls FROM 'NLS_NUMERIC_CHARACTERS\s*=\s*''(..)'''), '.,')) $$;
CREATE OR REPLACE FUNCTION veska_oracle.to_date(t text) RETURNS timestamp
  LANGUAGE sql STABLE STRICT AS
  $$ SELECT to_timestamp(t, 'DD/MM/YYYY HH24:MI:SS')::timestamp $$;
CREATE OR REPLACE FUNCTION veska_oracle.to_date(t text, model text) RETURNS timestamp
  LANGUAGE sql STABLE STRICT AS $$ SELECT to_timestamp(t, model)::timestamp $$;
)sql";

// Oracle compares a text with a number as numbers (the text converted, ORA-01722 when it is
// none); PostgreSQL has no such comparison and refuses the statement.
constexpr const char* kTextWithNumber = R"sql(
DO $$
DECLARE
  op text[];
BEGIN
  FOREACH op SLICE 1 IN ARRAY
      ARRAY[['=', 'eq'], ['<>', 'ne'], ['<', 'lt'], ['<=', 'le'], ['>', 'gt'], ['>=', 'ge']] LOOP
    EXECUTE format($f$
      CREATE OR REPLACE FUNCTION veska_oracle.text_%2$s_number(a text, b numeric)
        RETURNS boolean LANGUAGE sql IMMUTABLE STRICT AS 'SELECT a::numeric %1$s b';
      CREATE OR REPLACE FUNCTION veska_oracle.number_%2$s_text(a numeric, b text)
        RETURNS boolean LANGUAGE sql IMMUTABLE STRICT AS 'SELECT a %1$s b::numeric';
      $f$, op[1], op[2]);
    IF NOT EXISTS (SELECT 1 FROM pg_operator WHERE oprnamespace = 'veska_oracle'::regnamespace
                   AND oprname = op[1] AND oprleft = 'text'::regtype) THEN
      EXECUTE format($f$
        CREATE OPERATOR veska_oracle.%1$s (LEFTARG = text, RIGHTARG = numeric,
                                          FUNCTION = veska_oracle.text_%2$s_number);
        CREATE OPERATOR veska_oracle.%1$s (LEFTARG = numeric, RIGHTARG = text,
                                          FUNCTION = veska_oracle.number_%2$s_text);
        $f$, op[1], op[2]);
    END IF;
  END LOOP;
END $$;
)sql";

// Oracle writes a number in || without the trailing zeros its column's scale keeps on
// PostgreSQL (50 from a NUMBER(10,2), not 50.00). Every other type reads as concat reads it;
// the integer, float and date types are named so that none is ambiguous.
constexpr const char* kConcatOperand = R"sql(
DO $$
DECLARE
  other_type text;
BEGIN
  FOREACH other_type IN ARRAY ARRAY['anynonarray', 'smallint', 'integer', 'bigint', 'real',
                                    'double precision', 'timestamp', 'date', 'character'] LOOP
    EXECUTE format('CREATE OR REPLACE FUNCTION veska_oracle.concat_operand(v %s) RETURNS text
                      LANGUAGE sql IMMUTABLE AS ''SELECT pg_catalog.concat(v)''', other_type);
  END LOOP;
END $$;
CREATE OR REPLACE FUNCTION veska_oracle.concat_operand(v text) RETURNS text
  LANGUAGE sql IMMUTABLE AS 'SELECT v';
CREATE OR REPLACE FUNCTION veska_oracle.concat_operand(v numeric) RETURNS text
  LANGUAGE sql IMMUTABLE AS 'SELECT trim_scale(v)::text';
)sql";

}  // namespace

const std::string& postgresCompatibilitySql() {
    static const std::string text = std::string("CREATE SCHEMA IF NOT EXISTS veska_oracle;\n") +
                                    kClock + kDays + kFunctions + kTextWithNumber + kConcatOperand;
    return text;
}

const std::string& postgresCompatibilityMark() {
    static const std::string mark = "veska_oracle.concat_operand(numeric)";
    return mark;
}

const std::string& postgresSearchPath() {
    static const std::string path = "veska_oracle, oracle, pg_catalog, public";
    return path;
}

}  // namespace veska::db::dialect
