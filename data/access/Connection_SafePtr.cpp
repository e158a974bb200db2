#include "data/access/Connection_SafePtr.h"

#include "services/Pending.h"

namespace KTV
{

Connection_SafePtr::Connection_SafePtr(ConnectionPool* pool) : m_pool(pool) {}

Connection_SafePtr::~Connection_SafePtr()
{
    KTV_PENDING();
}

odbc::Connection* Connection_SafePtr::get()
{
    return KTV_PENDING();
}

} // namespace KTV
