#pragma once
// Base of every export view: one output file of one component.

#include "export/writers/Export.h"

#include <iosfwd>
#include <string>

namespace KTV
{

// The product writer drives a view either with a path (selfWriting true: definition writes the
// view's own files) or with an open stream (body writes the content). Subclasses override
// definition, body or both, and getTypeId and isA; the base writes nothing and answers true.
// The view never owns its component.
class ExportView : public brandel::Export
{
public:
    ExportView(const std::string& name, brandel::Component* component);
    ~ExportView() override;

    // Calls definition with a copy of path.
    virtual bool run(const std::string& path);
    // Calls body with the stream.
    virtual bool runOnStream(std::ostream& out);
    virtual bool definition(std::string path);
    virtual bool body(std::ostream& out);
    // 9216.
    virtual int getTypeId() const;
    // True for this class's identifier or any base's.
    virtual bool isA(int typeId) const;

    // Set by the product writer before every run.
    bool selfWriting = true;
    // The tooth's export base name.
    std::string exportName;
};

} // namespace KTV
