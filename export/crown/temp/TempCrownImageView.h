#pragma once
// JPEG picture of a temporary crown.

#include "export/views/ExportView.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

// Renders off screen; body gives the same JPEG bytes to a binary stream.
class TempCrownImageView : public ExportView
{
public:
    TempCrownImageView(const std::string& name, brandel::Component* component);
    ~TempCrownImageView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;
};

} // namespace KTV
