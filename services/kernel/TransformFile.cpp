#include "services/kernel/TransformFile.h"

#include "services/Logger.h"

#include <fstream>
#include <locale>

namespace KTV
{

namespace
{
const Logger& logger()
{
    static const LoggerPtr instance = std::make_shared<Logger>("morvane.utils.common");
    return *instance;
}
} // namespace

bool readTransformFile(const std::string& path, Matrix<double>& m)
{
    logger().info("Reading " + path + "...");
    std::ifstream in(path);
    if (!in)
    {
        logger().error("Could not open transform file.  " + path);
        return false;
    }
    in.imbue(std::locale::classic());
    bool complete = true;
    for (unsigned row = 0; row < 4; ++row)
    {
        for (unsigned col = 0; col < 4; ++col)
        {
            double value = 0.0;
            if (complete && !(in >> value))
                complete = false;
            m(row, col) = complete ? value : 0.0;
        }
    }
    if (!complete)
    {
        logger().error("Transform file has fewer than 16 numbers: " + path);
        return false;
    }
    std::string first;
    std::string units;
    in >> first >> units;
    logger().info("Transform file units are: " + units);
    return true;
}

} // namespace KTV
