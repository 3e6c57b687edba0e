#pragma once

// The throwaway PostgreSQL server of the tests and benchmarks, as
// scripts/test-postgres names it: RISKS_TEST_PGHOST, _PGPORT, _PGUSER and
// _PGDATABASE; the password comes from PGPASSFILE. Header only, so the
// benchmarks read it without linking the test libraries.

#include "data/Settings.h"

#include <QtGlobal>

namespace risks::test {

// Whether a server is named at all.
inline bool testServerNamed()
{
    return !qEnvironmentVariableIsEmpty("RISKS_TEST_PGHOST");
}

// The named server, on its default schema.
inline ConnectionSettings testServerSettings()
{
    ConnectionSettings s;
    s.engine = Engine::PostgreSQL;
    s.host = qEnvironmentVariable("RISKS_TEST_PGHOST");
    s.port = qEnvironmentVariableIntValue("RISKS_TEST_PGPORT");
    s.user = qEnvironmentVariable("RISKS_TEST_PGUSER");
    s.database = qEnvironmentVariable("RISKS_TEST_PGDATABASE");
    return s;
}

} // namespace risks::test
