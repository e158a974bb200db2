/*
 * Declares an IGES view that holds its logger through a shared pointer. The forward declaration of
 * Logger is enough here, since std::shared_ptr accepts an incomplete type as a member.
 */
#pragma once
// Counterbore curve IGES of a healing abutment.

#include "export/views/ExportIgesView.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace KTV
{

class Logger;

class EkvExportCBoreCurveIgesView : public ExportIgesView
{
public:
    EkvExportCBoreCurveIgesView(const std::string& name, brandel::Component* component);
    ~EkvExportCBoreCurveIgesView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;

protected:
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
