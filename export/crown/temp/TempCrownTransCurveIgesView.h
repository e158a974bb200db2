#pragma once
// Cut-back transition curve IGES of a temporary crown, with its tube add-on STL.

#include "export/views/ExportIgesView.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;

// Shares the partial cut-back view's transition curve.
class TempCrownTransCurveIgesView : public ExportIgesView
{
public:
    TempCrownTransCurveIgesView(const std::string& name, brandel::Component* component);
    ~TempCrownTransCurveIgesView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;

private:
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
