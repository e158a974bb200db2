#pragma once
// The process-timing table of the SQL Server back end, made on a test database (test helper).

#include "odbc/Connection.h"

namespace KTV::test
{

inline void createProcessTimingTable(odbc::Connection& connection)
{
    connection
        .prepareStatement("CREATE TABLE ozt_process_timing (Uf_transaction INTEGER PRIMARY KEY, "
                          "Uf_employee TEXT, Uf_postdate TEXT, Uf_job TEXT, Uf_operation TEXT, "
                          "Uf_start INTEGER, Uf_end INTEGER, Uf_close INTEGER, Uf_login TEXT, "
                          "Uf_site TEXT, Uf_version TEXT)")
        ->executeUpdate();
}

} // namespace KTV::test
