#pragma once
// Inside counterbore curve IGES of a Dovren crown, with its tube add-on STL.

#include "export/views/ExportIgesView.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;

class DovrenInsideCBoreIgesView : public ExportIgesView
{
public:
    DovrenInsideCBoreIgesView(const std::string& name, brandel::Component* component);
    ~DovrenInsideCBoreIgesView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;

private:
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
