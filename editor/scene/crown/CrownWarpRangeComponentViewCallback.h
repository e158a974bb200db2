#pragma once
// Hides the warp circle when the camera moves: deselects the morph point and updates the view.

#include <vtkCommand.h>

namespace brandel
{

class CrownWarpRangeComponentView;

class CrownWarpRangeComponentViewCallback : public vtkCommand
{
public:
    static CrownWarpRangeComponentViewCallback* New();
    vtkTypeMacro(CrownWarpRangeComponentViewCallback, vtkCommand);

    // Modified events only.
    void Execute(vtkObject* caller, unsigned long eventId, void* callData) override;

    void setView(CrownWarpRangeComponentView* view) { m_view = view; }

protected:
    CrownWarpRangeComponentViewCallback() = default;
    ~CrownWarpRangeComponentViewCallback() override = default;

private:
    CrownWarpRangeComponentView* m_view = nullptr;
};

} // namespace brandel
