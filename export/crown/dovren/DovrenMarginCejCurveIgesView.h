#pragma once
// Second (CEJ) margin curve IGES of a Dovren crown.

#include "export/views/ExportIgesView.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;

class DovrenMarginCejCurveIgesView : public ExportIgesView
{
public:
    DovrenMarginCejCurveIgesView(const std::string& name, brandel::Component* component);
    ~DovrenMarginCejCurveIgesView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;

private:
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
