/*
 * Ties a named receiver to the current command bus for its whole life. The constructor registers
 * three lambdas that call the virtual operations, so a command sent to the name runs the
 * subclass's override. The destructor removes the same three registrations under the same name.
 */
#include "export/writers/ExportManager.h"

#include "editor/base/ExportCommand.h"
#include "editor/base/GetPropertyCommand.h"
#include "editor/base/SetPropertyCommand.h"
#include "editor/bus/CommandManager.h"
#include "export/writers/Export.h"

namespace brandel
{

ExportManager::ExportManager(const std::string& name) : BrandelObject(name)
{
    CommandManager* bus = CommandManager::current();
    // Without a current bus the object is still built but receives no commands.
    if (!bus)
        return;
    // The operations are pure virtual here, so no command may be dispatched before the subclass is
    // constructed.
    bus->registerHandler<ExportCommand>(name, [this](ExportCommand::Items& items, boost::any data)
                                        { return exportItems(items, std::move(data)); });
    bus->registerHandler<SetPropertyCommand>(name, [this](const std::string& key, boost::any value)
                                             { setProperty(key, std::move(value)); });
    bus->registerHandler<GetPropertyCommand>(name, [this](const std::string& key, boost::any& value)
                                             { return getProperty(key, value); });
}

ExportManager::~ExportManager()
{
    CommandManager* bus = CommandManager::current();
    if (!bus)
        return;
    // The handlers captured this and would dangle if they stayed registered.
    bus->unregisterHandler<ExportCommand>(getName());
    bus->unregisterHandler<SetPropertyCommand>(getName());
    bus->unregisterHandler<GetPropertyCommand>(getName());
}

void ExportManager::setProperty(const std::string& key, boost::any value)
{
    if (key == "ExportList")
        setExports(boost::any_cast<std::vector<Export*>>(value));
}

std::pair<bool, std::pair<std::string, std::string>> ExportManager::getProperty(const std::string&,
                                                                                boost::any&)
{
    return {true, {"Normal", ""}};
}

} // namespace brandel
