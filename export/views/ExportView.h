#pragma once
// Base of every export view: one output file of one component.

#include "export/writers/Export.h"

#include <iosfwd>
#include <string>

namespace KTV
{

struct Transformer;

// What tells apart view classes that share their steps: the type identifier (TypeIds). A family
// base whose steps read more (file suffix, frame, mesh, logger name) extends it.
struct ExportViewDescription
{
    int typeId;
};

// The product writer drives a view either with a path (selfWriting true: definition writes the
// view's own files) or with an open stream (body writes the content). Subclasses override
// definition, body or both; the base writes nothing and answers true. A view class gives its type
// identifier through its description; isA asks the bases in turn.
// The view never owns its component.
class ExportView : public brandel::Export
{
public:
    // Type identifier 9216.
    ExportView(const std::string& name, brandel::Component* component);
    ~ExportView() override;

    // Calls definition with a copy of path.
    virtual bool run(const std::string& path);
    // Calls body with the stream.
    virtual bool runOnStream(std::ostream& out);
    virtual bool definition(std::string path);
    virtual bool body(std::ostream& out);
    // The description's identifier (9216 for a plain view).
    virtual int getTypeId() const;
    // True for this class's identifier or any base's: each base adds its own.
    virtual bool isA(int typeId) const;
    // Waits for what the last run left to finish (see mayFinishLater) and answers for it: false
    // when that part of the file failed. True when nothing was left, as in the base.
    virtual bool finishRun();

    // Set by the product writer before every run.
    bool selfWriting = true;
    // Set by a product writer that calls finishRun before it counts the file written: a run may
    // then leave the writing of its file to another thread.
    bool mayFinishLater = false;
    // The tooth's export base name.
    std::string exportName;

protected:
    ExportView(const std::string& name, brandel::Component* component,
               const ExportViewDescription& description);

private:
    int m_typeId;
};

// From the last dot of the path's file name on, the dot included; empty when the name has none.
std::string fileExtension(const std::string& path);

// The transform stored for the case tooth in the default pool's transformer store (sixteen zeros
// when none is stored) into out; false, with out all zeros, when there is no store.
bool readStoredViewTransform(int caseNumber, int tooth, Transformer& out);

} // namespace KTV
