#pragma once
// Key-value text views of abutments, written through body.

#include "export/views/ExportTextView.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace KTV
{

class Logger;

// The shared steps of the family; each view class gives its description. The lines follow the
// view's type identifier: the titanium layout with the conus, ASA titanium and healing-abutment
// differences, or the zirconia layout. Every line ends in "\n" (the product writer's stream makes it
// CR LF) and an empty line closes the file.
class AbutmentKeyValueTextViewBase : public ExportTextView
{
protected:
    AbutmentKeyValueTextViewBase(const std::string& name, brandel::Component* component,
                                 const ExportViewDescription& description);

public:
    // Writes the whole file; true. Throws std::bad_cast when the component is not of the view's kind.
    bool body(std::ostream& out) override;

protected:
    std::shared_ptr<Logger> m_logger;

private:
    void writeAbutmentLines(std::ostream& out);
    void writeZirconiaLines(std::ostream& out);
};

} // namespace KTV
