#pragma once
// JPEG image of an abutment.

#include "export/views/ExportView.h"

#include <iosfwd>
#include <string>

namespace KTV
{

// Renders off screen; false when no mesh could be had.
class ExportImageView : public ExportView
{
public:
    ExportImageView(const std::string& name, brandel::Component* component);
    ~ExportImageView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;
};

} // namespace KTV
