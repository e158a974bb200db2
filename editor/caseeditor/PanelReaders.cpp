/*
 * Fetches one stored number of a tooth for the panel readers, through the command bus.
 */
#include "editor/caseeditor/PanelReaders_p.h"

#include "editor/bus/CommandManager.h"
#include "editor/caseeditor/ToothUnitEdits.h"

#include <boost/any.hpp>

namespace brandel
{
namespace detail
{

double askCaseModelNumber(const CaseModel* model, int toothNumber, const std::string& key)
{
    // Without a current bus the answer is 0.0 too.
    if (!model || !CommandManager::current())
        return 0.0;
    return boost::any_cast<double>(getModelProperty(model, toothNumber, key));
}

} // namespace detail
} // namespace brandel
