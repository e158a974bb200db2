#include "data/access/ReplaceFile.h"

#include "services/AtomicFiles.h"

#include <ostream>

namespace KTV
{

bool replaceFile(const std::string& path, const std::string& bytes, std::string& error)
{
    return detail::replaceFile(path, bytes, error, {});
}

namespace detail
{

bool replaceFile(const std::string& path, const std::string& bytes, std::string& error,
                 const std::function<void()>& afterTempWrite)
{
    return replaceFileWith(
        path,
        [&](std::ostream& out)
        {
            out.write(bytes.data(), std::streamsize(bytes.size()));
            return bool(out);
        },
        error, afterTempWrite);
}

} // namespace detail

} // namespace KTV
