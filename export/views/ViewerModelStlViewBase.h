#pragma once
// Viewer model files of crowns and abutments.

#include "export/views/ExportStlView.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;

// The shared steps of the family; each view class gives its description, whose type identifier
// selects the component class, the solid, the counterbore cut, the file name and the messages.
// definition answers false (logged) for an invalid model, a missing viewer folder, a folder that
// cannot be made or a file the mesh tool did not write; a cemented crown solid's counterbore cut
// is put back on every return.
class ViewerModelStlViewBase : public ExportStlView
{
protected:
    ViewerModelStlViewBase(const std::string& name, brandel::Component* component,
                           const ExportViewDescription& description);

public:
    bool definition(std::string path) override;
    bool body(std::ostream& out) override;

protected:
    std::shared_ptr<Logger> m_logger;
};

namespace detail
{
// The decimation's target reduction for the "ViewModelLOD" share kept: 1 - levelOfDetail,
// clamped to [0, 0.95].
double viewModelReduction(double levelOfDetail);
} // namespace detail

} // namespace KTV
