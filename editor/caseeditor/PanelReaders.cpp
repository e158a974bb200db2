#include "editor/caseeditor/PanelReaders_p.h"

#include "editor/CommandManager.h"
#include "editor/GetComponentPropertyCommand.h"
#include "editor/case/CaseModel.h"
#include "services/names/ComponentNames.h"

#include <boost/any.hpp>

namespace brandel
{
namespace detail
{

double askCaseModelNumber(const CaseModel* model, int toothNumber, const std::string& key)
{
    CommandManager* bus = CommandManager::current();
    if (!model || !bus)
        return 0.0;
    boost::any out;
    GetComponentPropertyCommand query(std::string(kToothUnit), toothNumber, key, out);
    bus->send(query, model->getName());
    return boost::any_cast<double>(out);
}

} // namespace detail
} // namespace brandel
