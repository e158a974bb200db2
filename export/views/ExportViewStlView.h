#pragma once
// Viewer model file of an abutment, written to the given path.

#include "export/views/ExportStlView.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

// Text files when fileType is 1, else binary; the folder is made when missing.
class ExportViewStlView : public ExportStlView
{
public:
    ExportViewStlView(const std::string& name, brandel::Component* component);
    ~ExportViewStlView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;
};

} // namespace KTV
