#pragma once
// An open database session.

#include "odbc/DatabaseMetaData.h"
#include "odbc/PreparedStatement.h"

#include <memory>
#include <string>

namespace odbc
{

// One open session of a driver; closed by its destructor. Used by one thread at a time.
// Driver errors raise SQLException.
class Connection
{
public:
    virtual ~Connection();

    // Owned by the connection.
    virtual DatabaseMetaData* getMetaData() = 0;
    virtual std::unique_ptr<PreparedStatement> prepareStatement(const std::string& sql) = 0;
    // True once a call on this connection failed with a broken link (SQLSTATE class 08) or the
    // driver reports the connection dead: it must be discarded, not reused.
    virtual bool isBroken() const = 0;
};

} // namespace odbc
