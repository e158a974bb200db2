#pragma once
// Screw-access slot curve IGES of a titanium abutment.

#include "export/views/ExportIgesView.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace KTV
{

class Logger;

class AsaTiSlotCurveIgesView : public ExportIgesView
{
public:
    AsaTiSlotCurveIgesView(const std::string& name, brandel::Component* component);
    ~AsaTiSlotCurveIgesView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;

protected:
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
