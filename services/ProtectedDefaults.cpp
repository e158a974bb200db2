#include "services/ProtectedDefaults.h"

#include "services/Config.h"
#include "services/DataPaths.h"
#include "services/Logger.h"

#include <cerrno>
#include <sys/stat.h>

namespace KTV
{

namespace
{
const Logger& logger()
{
    static const Logger logger("morvane.views.session");
    return logger;
}
} // namespace

std::string protectedDefaultsPath()
{
    return DataPaths::join(DataPaths::conf(), "secrets.txt");
}

std::vector<StyleEntry> loadProtectedDefaults(const std::string& path)
{
    struct stat status
    {
    };
    if (::stat(path.c_str(), &status) != 0)
    {
        if (errno == ENOENT)
            logger().warn("Protected settings file not found: " + path);
        else
            logger().error("Protected settings file cannot be read: " + path);
        return {};
    }
    if (!S_ISREG(status.st_mode))
    {
        logger().error("Protected settings file is not a regular file, not loaded: " + path);
        return {};
    }
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0)
    {
        logger().error("Protected settings file is accessible to group or other users, not loaded"
                       " (set its mode to 0600): " +
                       path);
        return {};
    }
    Style items;
    items.loadFile(path);
    return items.entries();
}

std::string requiredSecret(const std::string& section, const std::string& name)
{
    std::string value;
    try
    {
        value = Config::getString(section, name);
    }
    catch (const ConfigItemNotFound&)
    {
    }
    if (value.empty())
        throw MissingSecret("The setting " + section + "/" + name + " is empty: set it in " +
                            protectedDefaultsPath());
    return value;
}

} // namespace KTV
