#pragma once
// Fixture model STL on which a partial cut-back crown is seated.

#include "export/views/ExportStlView.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

// Core mode builds the body from the abutment's core, gap mode from the crown's inner abutment
// with widened shoulders; gap mode stores the occlusal curve points on the crown.
class PcbCrownFixtureModelView : public ExportStlView
{
public:
    PcbCrownFixtureModelView(const std::string& name, brandel::Component* component);
    ~PcbCrownFixtureModelView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;
};

} // namespace KTV
