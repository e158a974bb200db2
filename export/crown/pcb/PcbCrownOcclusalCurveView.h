#pragma once
// Occlusal curve IGES of a partial cut-back crown.

#include "export/views/ExportIgesView.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;

class PcbCrownOcclusalCurveView : public ExportIgesView
{
public:
    PcbCrownOcclusalCurveView(const std::string& name, brandel::Component* component);
    ~PcbCrownOcclusalCurveView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;

private:
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
