#pragma once
// Viewer model file of a cement-retained crown in the case viewer folder.

#include "export/views/ExportStlView.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;

// Decimated to the "ViewModelLOD" share; STL, legacy VTK or VTK XML poly data by the crown's view
// file format.
class CRCrownViewStlView : public ExportStlView
{
public:
    CRCrownViewStlView(const std::string& name, brandel::Component* component);
    ~CRCrownViewStlView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;

private:
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
