#pragma once
// Core edge curve IGES of a partial cut-back crown.

#include "export/views/ExportIgesView.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;

class PcbCrownCoreEdgeCurveIgesView : public ExportIgesView
{
public:
    PcbCrownCoreEdgeCurveIgesView(const std::string& name, brandel::Component* component);
    ~PcbCrownCoreEdgeCurveIgesView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;

private:
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
