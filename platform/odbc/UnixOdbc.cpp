// Connections, statements and cursors over the unixODBC driver manager.
#include "odbc/UnixOdbc_p.h"

#include "odbc/SQLException.h"
#include "odbc/StatementDeadline_p.h"

#include "kvtutility/Utf8Codec.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace odbc::detail
{

// Text buffers are cast between SQLWCHAR and char16_t below, which needs both to have the same
// width.
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "unixODBC must use 2-byte SQLWCHAR");

std::u16string toUtf16(const std::string& text)
{
    return kvt::Utf8ToUtf16(text);
}

std::string toUtf8(const std::u16string& text)
{
    return kvt::Utf16ToUtf8(text.data(), text.size());
}

namespace
{

// Seconds past a statement's query timeout before its socket is shut down.
constexpr unsigned deadlineGrace = 5;

// One process-wide ODBC 3 environment, made on first use and kept until exit (connections of
// process-lifetime pools may still be open while static objects are destroyed).
SQLHENV environment()
{
    // The lambda runs once, even when several threads arrive together. A failed allocation is
    // remembered as a null handle, so later calls throw as well.
    static SQLHENV env = []
    {
        // Without a client encoding of the environment, the PostgreSQL driver takes the locale's at
        // each connect through setlocale(LC_CTYPE, ""), whose answer another thread's connect frees
        // while it is read (connections opened at once). Its Unicode driver speaks UTF-8 to the
        // server either way; a client encoding the environment names is kept.
        ::setenv("PGCLIENTENCODING", "UTF8", 0);
        SQLHENV handle = SQL_NULL_HENV;
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &handle)))
            return SQLHENV(SQL_NULL_HENV);
        // The driver manager needs the ODBC version before it hands out connection handles from
        // this environment.
        SQLSetEnvAttr(handle, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        return handle;
    }();
    if (env == SQL_NULL_HENV)
        throw SQLException("[HY001] Could not allocate the ODBC environment", "HY001");
    return env;
}

// Collects the records from number 1 until the driver has no more. Call it right after the
// failure, because the next ODBC call on the same handle discards them. With the records 01000 and
// 08001, the text has both lines and the state is 08001.
SQLException diagnostics(SQLSMALLINT type, SQLHANDLE handle, const char* call)
{
    // The state is that of the first record that is not a warning (class 01).
    std::string text, state;
    int native = 0;
    for (SQLSMALLINT record = 1;; ++record)
    {
        SQLCHAR recordState[6] = {0};
        SQLINTEGER recordNative = 0;
        SQLCHAR message[1024] = {0};
        SQLSMALLINT length = 0;
        // A message that does not fit the buffer is cut and still counts as success, so its
        // beginning is kept.
        if (!SQL_SUCCEEDED(SQLGetDiagRec(type, handle, record, recordState, &recordNative, message,
                                         sizeof message, &length)))
            break;
        if (state.empty() && std::string(reinterpret_cast<char*>(recordState)).compare(0, 2, "01") != 0)
        {
            state = reinterpret_cast<char*>(recordState);
            native = int(recordNative);
        }
        if (!text.empty())
            text += "\n";
        text +=
            "[" + std::string(reinterpret_cast<char*>(recordState)) + "] " + reinterpret_cast<char*>(message);
    }
    if (text.empty())
        text = "[HY000] " + std::string(call) + " failed without diagnostics";
    // There were no records, or only warnings.
    if (state.empty())
        state = "HY000";
    return SQLException(text, state, native);
}

// The connection handle, shared by the connection, its metadata object and its statements. It is
// closed when the last of them lets go, so a statement may outlive the OdbcConnection that
// prepared it.
struct DbcState
{
    SQLHDBC dbc = SQL_NULL_HDBC;
    bool connected = false;
    bool broken = false;
    unsigned querySeconds = 0;
    // The connection's socket, when it could be told apart; -1 otherwise.
    int socket = -1;

    ~DbcState()
    {
        // The mark has to go before SQLDisconnect closes the descriptor, since another thread may
        // get the same number for a new socket at once.
        releaseSocket(socket);
        // A handle must be disconnected before it can be freed; one whose opening failed is only
        // freed.
        if (connected)
            SQLDisconnect(dbc);
        if (dbc != SQL_NULL_HDBC)
            SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    }
};

// A statement handle, shared by the statement and its result sets. The destructor's body frees it
// before the owner member is released, so the connection is still there at that moment.
struct StmtState
{
    std::shared_ptr<DbcState> owner;
    SQLHSTMT stmt = SQL_NULL_HSTMT;

    ~StmtState()
    {
        if (stmt != SQL_NULL_HSTMT)
            SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    }

    // Runs a driver call that may wait for the server: its socket is shut down when the answer
    // has not come a little after the query timeout (the server's own timeout answers first).
    template <class Call> SQLRETURN bounded(Call call) const
    {
        // A query timeout of 30 seconds gives a bound of 35; a timeout of 0 gives 0, which watches
        // nothing.
        const unsigned bound = owner->querySeconds ? owner->querySeconds + deadlineGrace : 0;
        StatementDeadline deadline(owner->socket, bound);
        const SQLRETURN rc = call();
        // Asked whatever the call returned: even if the answer arrived at the last moment, the
        // socket is shut down and the connection is of no more use. Otherwise the return code goes
        // back unchecked, for check or the caller to judge.
        if (deadline.passed())
        {
            owner->broken = true;
            throw SQLException("[08S01] The server did not answer within " + std::to_string(bound) +
                                   " seconds; the connection was closed",
                               "08S01");
        }
        return rc;
    }

    // Lets SQL_NO_DATA through, because it is an answer and not an error: the end of a cursor, or
    // an update that touched no row. A state of class 08 also marks the connection as broken,
    // which isBroken then reports without asking the driver.
    void check(SQLRETURN rc, const char* call) const
    {
        if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA)
            return;
        SQLException e = diagnostics(SQL_HANDLE_STMT, stmt, call);
        if (e.isConnectionFailure())
            owner->broken = true;
        throw e;
    }
};

bool isBinary(SQLSMALLINT type)
{
    return type == SQL_BINARY || type == SQL_VARBINARY || type == SQL_LONGVARBINARY;
}

// Reads the columns of a row as soon as it is fetched, so that the getters can ask for them in any
// order and more than once; SQLGetData hands out a value's data only once. It works on the
// statement's own handle, so executing the statement again closes this cursor.
class OdbcResultSet : public ResultSet
{
public:
    explicit OdbcResultSet(std::shared_ptr<StmtState> state) : m_state(std::move(state))
    {
        SQLSMALLINT count = 0;
        m_state->check(SQLNumResultCols(m_state->stmt, &count), "SQLNumResultCols");
        for (SQLSMALLINT column = 1; column <= count; ++column)
        {
            // Has room for 255 units and the terminator; a longer name is cut, which the driver
            // reports as success with a warning.
            SQLWCHAR name[256] = {0};
            SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
            SQLULEN size = 0;
            m_state->check(SQLDescribeColW(m_state->stmt, SQLUSMALLINT(column), name, 256, &nameLength, &type,
                                           &size, &digits, &nullable),
                           "SQLDescribeColW");
            m_names.push_back(toUtf8(std::u16string(reinterpret_cast<const char16_t*>(name))));
            m_binary.push_back(isBinary(type));
        }
    }

    bool next() override
    {
        // The old row goes first, so the end of the data or a failed fetch leaves no current row
        // and value throws.
        m_row.clear();
        m_hasRow = false;
        SQLRETURN rc = m_state->bounded([this] { return SQLFetch(m_state->stmt); });
        if (rc == SQL_NO_DATA)
            return false;
        m_state->check(rc, "SQLFetch");
        for (size_t column = 0; column < m_names.size(); ++column)
            m_row.push_back(readColumn(SQLUSMALLINT(column + 1), m_binary[column]));
        // Set only when the whole row has been read; an exception from readColumn leaves it false.
        m_hasRow = true;
        return true;
    }

    int getColumnCount() const override { return int(m_names.size()); }

    std::string getColumnName(int column) const override
    {
        if (column < 1 || column > getColumnCount())
            throw SQLException("[07009] Invalid column index " + std::to_string(column), "07009");
        return m_names[size_t(column - 1)];
    }

protected:
    std::optional<std::string> value(int column) const override
    {
        if (!m_hasRow)
            throw SQLException("[24000] No current row", "24000");
        return m_row[size_t(column - 1)];
    }

private:
    // Fetches one value piece by piece, since each SQLGetData call for the same column continues
    // where the last one stopped. NULL gives nullopt, while an empty value gives an empty string.
    std::optional<std::string> readColumn(SQLUSMALLINT column, bool binary)
    {
        std::string out;
        if (binary)
        {
            char buffer[8192];
            for (;;)
            {
                SQLLEN indicator = 0;
                SQLRETURN rc =
                    SQLGetData(m_state->stmt, column, SQL_C_BINARY, buffer, sizeof buffer, &indicator);
                if (rc == SQL_NO_DATA)
                    break;
                m_state->check(rc, "SQLGetData");
                if (indicator == SQL_NULL_DATA)
                    return std::nullopt;
                // The indicator tells how many bytes were left before this call, or that the
                // driver does not know. A value of 20000 bytes reports 20000, 11808 and 3616, and
                // is appended as 8192, 8192 and 3616 bytes.
                bool truncated = indicator == SQL_NO_TOTAL || indicator > SQLLEN(sizeof buffer);
                out.append(buffer, truncated ? sizeof buffer : size_t(indicator));
                if (!truncated)
                    break;
            }
            return out;
        }
        std::u16string text;
        SQLWCHAR buffer[4096];
        // The driver ends each piece of text with a terminator, so one unit of the buffer holds no
        // data: 8192 - 2 = 8190 bytes.
        const SQLLEN room = SQLLEN(sizeof buffer - sizeof(SQLWCHAR));
        for (;;)
        {
            SQLLEN indicator = 0;
            SQLRETURN rc = SQLGetData(m_state->stmt, column, SQL_C_WCHAR, buffer, sizeof buffer, &indicator);
            if (rc == SQL_NO_DATA)
                break;
            m_state->check(rc, "SQLGetData");
            if (indicator == SQL_NULL_DATA)
                return std::nullopt;
            // A text of 5000 units has 10000 bytes: the first call yields 8190 bytes or 4095
            // units, the second the remaining 1810 bytes or 905 units.
            bool truncated = indicator == SQL_NO_TOTAL || indicator > room;
            size_t bytes = truncated ? size_t(room) : size_t(indicator);
            text.append(reinterpret_cast<const char16_t*>(buffer), bytes / sizeof(SQLWCHAR));
            if (!truncated)
                break;
        }
        // Converted only when complete, because a surrogate pair may be split between two pieces.
        return toUtf8(text);
    }

    std::shared_ptr<StmtState> m_state;
    std::vector<std::string> m_names;
    // Runs parallel to m_names: whether the column is fetched as raw bytes instead of text.
    std::vector<bool> m_binary;
    std::vector<std::optional<std::string>> m_row;
    bool m_hasRow = false;
};

// Prepares its SQL in the constructor and binds the parameters anew for each execution. Its result
// sets share the StmtState, so the handle stays open for them when the statement goes first.
class OdbcStatement : public PreparedStatement
{
public:
    OdbcStatement(std::shared_ptr<DbcState> owner, const std::string& sql) : PreparedStatement(sql)
    {
        m_state = std::make_shared<StmtState>();
        m_state->owner = std::move(owner);
        SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_STMT, m_state->owner->dbc, &m_state->stmt);
        if (!SQL_SUCCEEDED(rc))
        {
            // Keeps the destructor from freeing a handle that was never allocated. For the same
            // reason the diagnostics come from the connection's handle.
            m_state->stmt = SQL_NULL_HSTMT;
            SQLException e = diagnostics(SQL_HANDLE_DBC, m_state->owner->dbc, "SQLAllocHandle");
            if (e.isConnectionFailure())
                m_state->owner->broken = true;
            throw e;
        }
        // A driver without statement timeouts runs the statement unbounded.
        if (m_state->owner->querySeconds > 0)
            SQLSetStmtAttr(m_state->stmt, SQL_ATTR_QUERY_TIMEOUT,
                           reinterpret_cast<SQLPOINTER>(SQLULEN(m_state->owner->querySeconds)), 0);
        std::u16string text = toUtf16(sql);
        m_state->check(m_state->bounded(
                           [&] {
                               // The length counts UTF-16 units, not bytes.
                               return SQLPrepareW(m_state->stmt, reinterpret_cast<SQLWCHAR*>(text.data()),
                                                  SQLINTEGER(text.size()));
                           }),
                       "SQLPrepareW");
    }

    // There is one cursor for each handle, so a result set from an earlier call can no longer be
    // read after this one.
    std::unique_ptr<ResultSet> executeQuery() override
    {
        execute();
        return std::make_unique<OdbcResultSet>(m_state);
    }

    int executeUpdate() override
    {
        execute();
        SQLLEN rows = 0;
        m_state->check(SQLRowCount(m_state->stmt, &rows), "SQLRowCount");
        // Drivers report -1 when the number of rows is not known; that becomes 0.
        return rows < 0 ? 0 : int(rows);
    }

private:
    // Storage for one bound parameter. The driver keeps the addresses of the data and the
    // indicator and reads them at SQLExecute, so both must stay in place from bind until then.
    struct Buffer
    {
        std::vector<char> data;
        SQLLEN indicator = 0;
    };

    void execute()
    {
        SQLHSTMT stmt = m_state->stmt;
        // An open cursor would make SQLExecute fail, so it is closed first. The old bindings are
        // dropped before m_buffers is refilled, as they point into the buffers being replaced.
        SQLFreeStmt(stmt, SQL_CLOSE);
        SQLFreeStmt(stmt, SQL_RESET_PARAMS);
        const std::vector<Parameter>& parameters = getParameters();
        SQLSMALLINT expected = 0;
        // Three markers and two parameters give "Parameter 3 is not bound". If the driver cannot
        // count the markers, the check is skipped and SQLExecute has the last word.
        if (SQL_SUCCEEDED(m_state->bounded([&] { return SQLNumParams(stmt, &expected); })) &&
            size_t(expected) > parameters.size())
            throw SQLException("[07002] Parameter " + std::to_string(parameters.size() + 1) + " is not bound",
                               "07002");
        // Sized once before the loop: growing the vector while binding would move indicators whose
        // addresses the driver already holds.
        m_buffers.assign(parameters.size(), Buffer());
        for (size_t i = 0; i < parameters.size(); ++i)
            bind(SQLUSMALLINT(i + 1), parameters[i], m_buffers[i]);
        m_state->check(m_state->bounded([stmt] { return SQLExecute(stmt); }), "SQLExecute");
    }

    template <class T> static void store(Buffer& buffer, const T& value)
    {
        buffer.data.resize(sizeof(T));
        std::memcpy(buffer.data.data(), &value, sizeof(T));
        buffer.indicator = SQLLEN(sizeof(T));
    }

    // Chooses the C type, SQL type, column size and decimal digits from the parameter's type. A
    // NULL goes through the same switch, since the driver needs its type too, but its value is not
    // read.
    void bind(SQLUSMALLINT index, const Parameter& p, Buffer& buffer)
    {
        SQLSMALLINT cType = SQL_C_WCHAR, sqlType = SQL_WVARCHAR, digits = 0;
        SQLULEN size = 1;
        switch (p.type)
        {
        case SqlType::Integer:
            cType = SQL_C_SLONG, sqlType = SQL_INTEGER, size = 10;
            if (!p.isNull)
                store(buffer, SQLINTEGER(std::get<int>(p.value)));
            break;
        case SqlType::Double:
            cType = SQL_C_DOUBLE, sqlType = SQL_DOUBLE, size = 15;
            if (!p.isNull)
                store(buffer, SQLDOUBLE(std::get<double>(p.value)));
            break;
        case SqlType::Boolean:
            cType = SQL_C_BIT, sqlType = SQL_BIT, size = 1;
            if (!p.isNull)
                store(buffer, static_cast<unsigned char>(std::get<bool>(p.value) ? 1 : 0));
            break;
        case SqlType::Timestamp:
            // "YYYY-MM-DD HH:MM:SS.ffffff" has 26 characters, six of them after the point.
            cType = SQL_C_TYPE_TIMESTAMP, sqlType = SQL_TYPE_TIMESTAMP, size = 26, digits = 6;
            if (!p.isNull)
            {
                const Timestamp& t = std::get<Timestamp>(p.value);
                // The fraction is cut to whole microseconds, so that nothing is left beyond the
                // six digits declared: 123456789 becomes 123456000.
                SQL_TIMESTAMP_STRUCT s{SQLSMALLINT(t.year),
                                       SQLUSMALLINT(t.month),
                                       SQLUSMALLINT(t.day),
                                       SQLUSMALLINT(t.hour),
                                       SQLUSMALLINT(t.minute),
                                       SQLUSMALLINT(t.second),
                                       SQLUINTEGER(t.fraction / 1000 * 1000)};
                store(buffer, s);
            }
            break;
        case SqlType::Binary:
            cType = SQL_C_BINARY, sqlType = SQL_VARBINARY;
            if (!p.isNull)
            {
                const Bytes& bytes = std::get<Bytes>(p.value);
                buffer.data.assign(bytes.begin(), bytes.end());
                buffer.indicator = SQLLEN(bytes.size());
                size = bytes.size();
                // Byte strings longer than 8000 bytes are declared as the long type.
                if (size > 8000)
                    sqlType = SQL_LONGVARBINARY;
            }
            break;
        case SqlType::Text:
            if (!p.isNull)
            {
                std::u16string text = toUtf16(std::get<std::string>(p.value));
                // The buffer includes the terminator, the indicator does not: "ab" takes 6 bytes,
                // with an indicator of 4 and a size of 2.
                buffer.data.resize((text.size() + 1) * sizeof(char16_t));
                std::memcpy(buffer.data.data(), text.c_str(), buffer.data.size());
                buffer.indicator = SQLLEN(text.size() * sizeof(char16_t));
                size = text.size();
                if (size > 4000)
                    sqlType = SQL_WLONGVARCHAR;
            }
            break;
        }
        if (p.isNull)
        {
            // The indicator alone makes the value NULL; the zero bytes only give the binding a
            // buffer to point to.
            buffer.data.assign(16, 0);
            buffer.indicator = SQL_NULL_DATA;
        }
        // An empty text or byte string would declare a column size of 0, which drivers may refuse.
        // The indicator still says 0 bytes, so the value stays empty.
        if (size == 0)
            size = 1;
        m_state->check(SQLBindParameter(m_state->stmt, index, SQL_PARAM_INPUT, cType, sqlType, size, digits,
                                        buffer.data.data(), SQLLEN(buffer.data.size()), &buffer.indicator),
                       "SQLBindParameter");
    }

    std::shared_ptr<StmtState> m_state;
    std::vector<Buffer> m_buffers;
};

class OdbcMetaData : public DatabaseMetaData
{
public:
    explicit OdbcMetaData(std::shared_ptr<DbcState> state) : m_state(std::move(state)) {}

    std::string getDatabaseProductName() override
    {
        SQLCHAR name[256] = {0};
        SQLSMALLINT length = 0;
        SQLRETURN rc = SQLGetInfo(m_state->dbc, SQL_DBMS_NAME, name, sizeof name, &length);
        if (!SQL_SUCCEEDED(rc))
        {
            SQLException e = diagnostics(SQL_HANDLE_DBC, m_state->dbc, "SQLGetInfo");
            if (e.isConnectionFailure())
                m_state->broken = true;
            // The failure is handled here because StmtState::check works on statement handles
            // only.
            throw e;
        }
        return reinterpret_cast<char*>(name);
    }

private:
    std::shared_ptr<DbcState> m_state;
};

// The server port a connection string names; PostgreSQL's default for its drivers, 0 when unknown.
int portOfServer(const std::string& connectionString)
{
    // Keywords of a connection string may be in any letter case, so the search runs on a
    // lower-case copy.
    std::string lower = connectionString;
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    for (size_t pos = lower.find("port="); pos != std::string::npos; pos = lower.find("port=", pos + 1))
    {
        // The match must begin a keyword. In "Support=1;Port=5433" the first hit lies inside
        // "support" and is passed over; the second gives 5433.
        if (pos > 0 && lower[pos - 1] != ';' && lower[pos - 1] != ' ')
            continue;
        const size_t start = pos + 5;
        const size_t end = lower.find(';', start);
        const std::string value =
            lower.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Five digits at most keep std::stoi from overflowing. Any other value gives 0, which
        // leaves the opening unwatched, as does a number above 65535 such as 70000.
        if (value.empty() || value.size() > 5 || value.find_first_not_of("0123456789") != std::string::npos)
            return 0;
        const int port = std::stoi(value);
        return port <= 65535 ? port : 0;
    }
    return lower.find("postgres") != std::string::npos ? 5432 : 0;
}

// A PostgreSQL connection's socket: the server names the client's port, and the one TCP socket
// of the opening bound to that port and connected to the server's port is the connection's. -1
// for other servers, connections over a Unix socket and whenever there is not exactly one.
int findOwnSocket(SQLHDBC dbc, OpeningDeadline& opening)
{
    SQLCHAR name[64] = {0};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetInfo(dbc, SQL_DBMS_NAME, name, sizeof name, &length)) ||
        std::string(reinterpret_cast<char*>(name)) != "PostgreSQL")
        return -1;
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt)))
        return -1;
    SQLINTEGER clientPort = -1, serverPort = -1;
    // Both ports are NULL over a Unix socket, so the indicators have to be looked at before the
    // values are used.
    SQLLEN clientIndicator = SQL_NULL_DATA, serverIndicator = SQL_NULL_DATA;
    char query[] = "SELECT inet_client_port(), inet_server_port()";
    // The chain stops at the first call that fails. The statement is freed after it in either
    // case, before the answer is judged.
    const bool answered = SQL_SUCCEEDED(SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(query), SQL_NTS)) &&
                          SQL_SUCCEEDED(SQLFetch(stmt)) &&
                          SQL_SUCCEEDED(SQLGetData(stmt, 1, SQL_C_SLONG, &clientPort, 0, &clientIndicator)) &&
                          SQL_SUCCEEDED(SQLGetData(stmt, 2, SQL_C_SLONG, &serverPort, 0, &serverIndicator));
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    if (!answered || clientIndicator == SQL_NULL_DATA || serverIndicator == SQL_NULL_DATA)
        return -1;
    // These are the ports as the server sees them. If something on the way maps them to others, no
    // socket matches and the result is -1.
    return opening.claimSocket(int(clientPort), int(serverPort));
}

// Hands its DbcState to each statement it prepares, so a broken link that a statement notices
// shows up in isBroken here.
class OdbcConnection : public Connection
{
public:
    explicit OdbcConnection(std::shared_ptr<DbcState> state) : m_state(std::move(state)), m_metaData(m_state)
    {
    }

    // The object remains the connection's own; the pointer is good only while the connection
    // lives.
    DatabaseMetaData* getMetaData() override { return &m_metaData; }

    std::unique_ptr<PreparedStatement> prepareStatement(const std::string& sql) override
    {
        return std::make_unique<OdbcStatement>(m_state, sql);
    }

    bool isBroken() const override
    {
        // The flag comes first, because it also covers sockets that were shut down by a deadline,
        // whatever the driver believes.
        if (m_state->broken)
            return true;
        SQLUINTEGER dead = SQL_CD_FALSE;
        // A driver that does not support this attribute makes the call fail, and the connection
        // then counts as usable.
        if (SQL_SUCCEEDED(SQLGetConnectAttr(m_state->dbc, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)) &&
            dead == SQL_CD_TRUE)
            return true;
        return false;
    }

private:
    // Must be declared before m_metaData, whose initializer copies it.
    std::shared_ptr<DbcState> m_state;
    OdbcMetaData m_metaData;
};

} // namespace

// Allocates the handle, connects under an opening deadline, finds the socket and wraps the state
// in a connection. The state owns the handle from the start, so each throw on the way disconnects
// and frees what exists by then.
std::unique_ptr<Connection> openUnixOdbc(const std::string& connectionString, unsigned loginSeconds,
                                         unsigned querySeconds)
{
    auto state = std::make_shared<DbcState>();
    SQLHENV env = environment();
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &state->dbc)))
    {
        state->dbc = SQL_NULL_HDBC;
        throw diagnostics(SQL_HANDLE_ENV, env, "SQLAllocHandle");
    }
    state->querySeconds = querySeconds;
    // The login timeout has an effect only if it is set before connecting. With 0 the driver keeps
    // its own default.
    if (loginSeconds > 0 &&
        !SQL_SUCCEEDED(SQLSetConnectAttr(state->dbc, SQL_ATTR_LOGIN_TIMEOUT,
                                         reinterpret_cast<SQLPOINTER>(SQLULEN(loginSeconds)), 0)))
        throw diagnostics(SQL_HANDLE_DBC, state->dbc, "SQLSetConnectAttr");
    std::string text = connectionString;
    SQLCHAR out[1024];
    SQLSMALLINT outLength = 0;
    // The driver's login timeout bounds the handshake only, not the statements it runs after it.
    const unsigned loginBound = loginSeconds ? loginSeconds + deadlineGrace : 0;
    // Created right before the connect, as it records the sockets that exist so far. A login
    // timeout of 10 seconds gives a bound of 15.
    OpeningDeadline opening(loginBound, portOfServer(connectionString));
    auto lateOpening = [&]
    {
        return SQLException("[HYT00] Login timeout expired: the server did not answer within " +
                                std::to_string(loginBound) + " seconds",
                            "HYT00");
    };
    const SQLRETURN rc =
        SQLDriverConnect(state->dbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()),
                         SQLSMALLINT(text.size()), out, sizeof out, &outLength, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc))
    {
        // When the deadline has passed, the driver's own error may be just the result of the shut
        // socket, so the timeout is reported instead.
        if (opening.passed())
            throw lateOpening();
        throw diagnostics(SQL_HANDLE_DBC, state->dbc, "SQLDriverConnect");
    }
    // Set before anything below can throw, so that the destructor disconnects.
    state->connected = true;
    // Also when statements are unbounded: a socket the connection owns is no longer looked at
    // by the watch of openings.
    state->socket = findOwnSocket(state->dbc, opening);
    // Checked even after success, because the socket may have been shut down before it was
    // claimed. Once claimed, the watch of openings leaves it alone.
    if (opening.passed())
        throw lateOpening();
    return std::make_unique<OdbcConnection>(std::move(state));
}

} // namespace odbc::detail
