#pragma once
// Receiver of export requests on the command bus.

#include "editor/bus/BrandelObject.h"

#include <boost/any.hpp>

#include <string>
#include <utility>
#include <vector>

namespace brandel
{

class Export;

// Registers exportItems, setProperty and getProperty with the current command bus under its name
// (ExportCommand, SetPropertyCommand, GetPropertyCommand) and removes them on destruction. The
// product manager derives from it; each handler calls the virtual operation.
class ExportManager : public BrandelObject
{
public:
    explicit ExportManager(const std::string& name);
    ~ExportManager() override;

    // Items are (component name, tooth number); data holds the export data record. Answers
    // (success, (severity, message)).
    virtual std::pair<bool, std::pair<std::string, std::string>>
    exportItems(std::vector<std::pair<std::string, int>>& items, boost::any data) = 0;
    virtual void setExports(const std::vector<Export*>& exports) = 0;
    // "ExportList" carries a vector of Export pointers (any other type throws boost::bad_any_cast)
    // for setExports; the base ignores other keys.
    virtual void setProperty(const std::string& key, boost::any value) = 0;
    // Default for keys a subclass does not know: (true, ("Normal", "")), value untouched.
    virtual std::pair<bool, std::pair<std::string, std::string>> getProperty(const std::string& key,
                                                                             boost::any& value) = 0;
};

} // namespace brandel
