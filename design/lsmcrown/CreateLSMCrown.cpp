/*
 * Creates the crown model for a tooth by method name, taking the configured name when the argument
 * is empty. An unknown name or a throwing constructor gives null; otherwise the caller owns the
 * object.
 */
#include "design/lsmcrown/LSMCrown.h"
#include "design/models/Crown.h"
#include "services/Config.h"

namespace KTV
{

LSMCrown* createLSMCrown(int toothNumber, const std::string& method)
{
    const std::string name = method.empty() ? Config::getString("AnatomicalCrownModel", "Method") : method;
    int mode = 0;
    if (name == "PCA")
        mode = 2;
    else if (name == "k-means")
        mode = 1;
    else
        return nullptr;
    try
    {
        return new LSMCrown(toothNumber, mode, 0, false);
    }
    catch (...)
    {
        return nullptr;
    }
}

} // namespace KTV
