#include "http/HttpConnection.h"

#include "http/HttpConnection_p.h"

namespace KTV
{

HttpConnection::HttpConnection() : m_impl(std::make_unique<Impl>()) {}

HttpConnection::~HttpConnection() = default;

void HttpConnection::close()
{
    m_impl->link.close();
}

bool HttpConnection::isOpen() const
{
    return m_impl->link.isOpen();
}

} // namespace KTV
