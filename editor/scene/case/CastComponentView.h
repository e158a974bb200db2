#pragma once
// Base of the views of the scanned casts, with the occlusal clearance and articulator contact maps.

#include "editor/scene/views/ClipComponentView.h"

class vtkPolyDataMapper;

namespace brandel
{

class CastComponentView : public ClipComponentView
{
public:
    CastComponentView(Component* component, const std::string& name);
    ~CastComponentView() override;

    // The articulator map when the articulator has results, else the occlusal map.
    void updateColorMap() override;
    virtual void applyOcclusalColorTable();
    virtual void applyArticulatorColorTable(bool upper);
    virtual void updateOcclusalMap();
    virtual void updateArticulatorMap();

    bool isOcclusalMapRequested() const { return m_occlusalMapRequested; }
    void setOcclusalMapRequested(bool requested) { m_occlusalMapRequested = requested; }

private:
    vtkPolyDataMapper* m_castMapper = nullptr;
    bool m_occlusalMapRequested = false;
};

} // namespace brandel
