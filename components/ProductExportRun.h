#pragma once
// The command road of a product export: the part's product writer over the command's export data,
// run with the writer's own views. Included by the abutment kinds and the cemented crown.

#include "components/commands/update/ExportCmd.h"

#include <memory>
#include <type_traits>

namespace KTV
{
namespace detail
{

// Prepares the writer, stops on a non-zero result of the tooth, then exports the writer's own views
// and deletes them. False when the command is no export command.
template <class Writer, class Component> bool runProductExport(Component* component, Command& command)
{
    if (!command.isA(ExportCmd::TypeId))
        return false;
    ExportData& data = static_cast<ExportCmd&>(command).getExportData();
    Writer writer(component, &data);
    writer.prepare();
    if (data.getExportResult(component->getToothNumber()) != 0)
        return true;
    using ViewList = std::remove_pointer_t<decltype(writer.makeViews())>;
    std::unique_ptr<ViewList> views(writer.makeViews());
    if (!views)
        return true;
    writer.exportViews(*views);
    writer.deleteViews(*views);
    return true;
}

} // namespace detail
} // namespace KTV
