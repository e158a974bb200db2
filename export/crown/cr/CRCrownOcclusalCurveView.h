#pragma once
// Occlusal curve IGES of a cement-retained crown, from the fixture view's points.

#include "export/views/ExportIgesView.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;

class CRCrownOcclusalCurveView : public ExportIgesView
{
public:
    CRCrownOcclusalCurveView(const std::string& name, brandel::Component* component);
    ~CRCrownOcclusalCurveView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;

private:
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
