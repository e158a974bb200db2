#pragma once
// Margin curve IGES of a cement-retained crown.

#include "export/views/ExportIgesView.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;

class CRCrownMarginCurveIgesView : public ExportIgesView
{
public:
    CRCrownMarginCurveIgesView(const std::string& name, brandel::Component* component);
    ~CRCrownMarginCurveIgesView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;

private:
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
