#pragma once
// The process-wide virtual articulator of the open case: its data loader and articulator data,
// and the view state the articulator and crown views share. Used on the GUI thread.

#include "geometry/transforms/XForm.h"

#include <vtkSmartPointer.h>

#include <cstdint>
#include <memory>

class vtkPolyData;

namespace KTV
{

class CObj3D;
class QuorvaneCaseComp;
class VADATA;
class VADATALoader;

class VirtArticulator
{
public:
    // Root null and reset: deletes the instance and returns null. An instance is rebuilt for a
    // root of another case or on reset. Without an instance and with a context one is made.
    static VirtArticulator* instance(QuorvaneCaseComp* root, void* context,
                                     vtkSmartPointer<vtkPolyData> upperSurface,
                                     vtkSmartPointer<vtkPolyData> lowerSurface, const XForm* upperTransform,
                                     XForm lowerTransform, bool reset);
    static bool exists();

    // Runs init.
    VirtArticulator(QuorvaneCaseComp* root, void* context, vtkSmartPointer<vtkPolyData> upperSurface,
                    vtkSmartPointer<vtkPolyData> lowerSurface, const XForm* upperTransform,
                    XForm lowerTransform);
    virtual ~VirtArticulator();
    VirtArticulator(const VirtArticulator&) = delete;
    VirtArticulator& operator=(const VirtArticulator&) = delete;

    // Rebuilds the loader and the data; a failure leaves the articulator not valid.
    void init(QuorvaneCaseComp* root, void* context, vtkSmartPointer<vtkPolyData> upperSurface,
              vtkSmartPointer<vtkPolyData> lowerSurface, const XForm* upperTransform, XForm lowerTransform);
    bool crownChanged(int tooth);
    int rigidUpdate(int excursion);

    VADATALoader* loader() const { return m_loader.get(); }
    VADATA* data() const { return m_data.get(); }

private:
    std::unique_ptr<VADATALoader> m_loader;
    std::unique_ptr<VADATA> m_data;

public:
    // View state, read and written by the views.
    bool viewFlags[4] = {false, false, false, false};
    bool viewFlag = false;
    std::int32_t sliderStep = 0;
    bool colorMapOn = false;
    std::int32_t currentExcursion = 0;
    bool valid = false;
    bool initialising = false;
    bool crownRefreshPending = false;

private:
    static inline VirtArticulator* s_instance = nullptr;
    static inline int s_caseNumber = 0;
};

// A new triangle object filled from the polygonal data; null when it cannot be made.
CObj3D* makeObj3D(vtkSmartPointer<vtkPolyData> surface);

} // namespace KTV
