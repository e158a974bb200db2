#pragma once
// The process-wide virtual articulator of the open case: its data loader and articulator data,
// and the view state the articulator and crown views share. Used on the GUI thread. It owns the
// cast objects it made, the loader and the data, and releases them on re-initialisation and at its
// end; the views fetch them through instance each time.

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
    // False without a loader.
    bool crownChanged(int tooth);
    // The data's rigidUpdate; 0 without data.
    int rigidUpdate(int excursion);
    // The current excursion's step index (also the slider's), and the frame offset: the offset of
    // the upper member at that step against the rest position, zero for step 0 (articulator frame).
    void setStep(int step);
    const Vector3& frameOffset() const { return m_frameOffset; }

    VADATALoader* loader() const { return m_loader.get(); }
    VADATA* data() const { return m_data.get(); }

private:
    // Destroyed in reverse order: the data before the loader, the loader before the casts it reads.
    std::unique_ptr<CObj3D> m_upperCast;
    std::unique_ptr<CObj3D> m_lowerCast;
    std::unique_ptr<VADATALoader> m_loader;
    std::unique_ptr<VADATA> m_data;
    Vector3 m_frameOffset{0, 0, 0};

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

// A new triangle object filled from the polygonal data (the caller owns it); null for null or empty
// data.
CObj3D* makeObj3D(vtkSmartPointer<vtkPolyData> surface);

} // namespace KTV
