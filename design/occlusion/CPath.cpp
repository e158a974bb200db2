#include "design/occlusion/CPath.h"

#include "services/Pending.h"

namespace KTV
{

CPath::CPath(const char* path) : m_path(path ? path : "")
{
    KTV_PENDING();
}

CPath::~CPath() = default;

bool CPath::exists() const
{
    return KTV_PENDING();
}

} // namespace KTV
