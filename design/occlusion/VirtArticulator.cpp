/*
 * Keeps a single articulator alive for the program and rebuilds its contents when the case changes
 * or a reset is asked for. init() clears the view state, frees the old data, converts the two
 * surfaces into casts, and then creates the loader and the articulator data on top of them. A
 * failure there is logged rather than passed on, so callers have to look at the valid flag instead
 * of relying on a non-null instance. Step changes only update the stored frame offset.
 */
#include "design/occlusion/VirtArticulator.h"

#include "components/outputs/QuorvaneCaseComp.h"
#include "design/features/CObj3D.h"
#include "design/occlusion/VADATA.h"
#include "design/occlusion/VADATALoader.h"
#include "geometry/vtk/VtkConversions.h"
#include "services/Logger.h"

#include <vtkPolyData.h>

#include <exception>

namespace KTV
{

VirtArticulator* VirtArticulator::instance(QuorvaneCaseComp* root, void* context,
                                           vtkSmartPointer<vtkPolyData> upperSurface,
                                           vtkSmartPointer<vtkPolyData> lowerSurface,
                                           const XForm* upperTransform, XForm lowerTransform, bool reset)
{
    // A null root with reset means teardown. Deleting is harmless when no instance exists.
    if (!root && reset)
    {
        delete s_instance;
        s_instance = nullptr;
        return nullptr;
    }
    if (s_instance)
    {
        // For the same case without reset the existing instance comes back unchanged, and the
        // surfaces and transforms passed in are ignored.
        if ((root && root->getCaseItemId() != s_caseNumber) || reset)
            s_instance->init(root, context, upperSurface, lowerSurface, upperTransform, lowerTransform);
        return s_instance;
    }
    // Creation needs the root as well; callers pass a context only together with one.
    if (!context || !root)
        return nullptr;
    // The instance is kept even when init() could not load anything; a later call with reset or
    // another case can fill it.
    s_instance =
        new VirtArticulator(root, context, upperSurface, lowerSurface, upperTransform, lowerTransform);
    return s_instance;
}

bool VirtArticulator::exists()
{
    return s_instance != nullptr;
}

VirtArticulator::VirtArticulator(QuorvaneCaseComp* root, void* context,
                                 vtkSmartPointer<vtkPolyData> upperSurface,
                                 vtkSmartPointer<vtkPolyData> lowerSurface, const XForm* upperTransform,
                                 XForm lowerTransform)
{
    init(root, context, upperSurface, lowerSurface, upperTransform, lowerTransform);
}

VirtArticulator::~VirtArticulator()
{
    // The check keeps the destruction of some other instance from clearing the shared pointer.
    if (s_instance == this)
        s_instance = nullptr;
}

void VirtArticulator::init(QuorvaneCaseComp* root, void* context, vtkSmartPointer<vtkPolyData> upperSurface,
                           vtkSmartPointer<vtkPolyData> lowerSurface, const XForm* upperTransform,
                           XForm lowerTransform)
{
    s_caseNumber = root ? root->getCaseItemId() : 0;
    for (bool& flag : viewFlags)
        flag = false;
    viewFlag = false;
    sliderStep = 0;
    colorMapOn = false;
    currentExcursion = 0;
    valid = false;
    // These flags change only once the data has been built, so the early returns below leave valid
    // false and initialising true.
    initialising = true;
    crownRefreshPending = true;
    m_frameOffset = Vector3(0, 0, 0);
    // The previous case's data, loader and casts, in that order.
    m_data.reset();
    // The data refers to the loader and the casts, and the loader refers to the casts, so freeing
    // them in another order would leave dangling pointers.
    m_loader.reset();
    m_upperCast.reset();
    m_lowerCast.reset();

    if (!upperSurface || !lowerSurface)
        return;
    m_upperCast.reset(makeObj3D(upperSurface));
    m_lowerCast.reset(makeObj3D(lowerSurface));
    if (!m_upperCast || !m_lowerCast)
        return;
    try
    {
        m_loader =
            std::make_unique<VADATALoader>(s_caseNumber, root, context, m_upperCast.get(), m_lowerCast.get());
        // Both cast transforms must be set before VADATA is created, since its constructor applies
        // them to the casts. A null upperTransform leaves the loader's own value in place.
        if (upperTransform)
            m_loader->setUpperCastTransform(*upperTransform);
        m_loader->setLowerCastTransform(lowerTransform);
        m_data = std::make_unique<VADATA>(*m_loader);
        valid = true;
        initialising = false;
        crownRefreshPending = false;
        // The manager has the last word on valid; if it reports false, the data and loader are
        // still kept.
        valid = m_data->excursionManager()->ok();
    }
    catch (const std::exception&)
    {
        static const Logger logger("morvane.lib.featuredetector.virtarticulator");
        logger.error("could not create VirtArticulator");
        m_data.reset();
        m_loader.reset();
        valid = false;
    }
}

bool VirtArticulator::crownChanged(int tooth)
{
    return m_loader && m_loader->crownChanged(tooth);
}

int VirtArticulator::rigidUpdate(int excursion)
{
    return m_data ? m_data->rigidUpdate(excursion) : 0;
}

void VirtArticulator::setStep(int step)
{
    sliderStep = step;
    // The offset is cleared first so that the early returns leave it at zero instead of at the
    // previous step's value.
    m_frameOffset = Vector3(0, 0, 0);
    if (!m_data || currentExcursion < 0 || currentExcursion > 4)
        return;
    Excursion& excursion = m_data->excursions()[static_cast<std::size_t>(currentExcursion)];
    excursion.currentStep = step;
    // Step 0 is the start and has no offset. With 10 steps, 1 to 9 go on; 10 is out of range,
    // though already stored as currentStep.
    if (step <= 0 || static_cast<std::size_t>(step) >= excursion.steps.size())
        return;
    const ExcursionStep& at = excursion.steps[static_cast<std::size_t>(step)];
    const JawKinematics& kinematics = *m_data->kinematics();
    // The offset is the upper jaw's origin at this step minus the reference origin, read through a
    // const reference to the kinematics.
    m_frameOffset = Vector3(kinematics.getUpperPosition(at.p, at.q, at.alpha).origin -
                            kinematics.referenceFrame().origin);
}

CObj3D* makeObj3D(vtkSmartPointer<vtkPolyData> surface)
{
    // A missing or empty surface gives null, which makes init() stop early. Otherwise the caller
    // owns the new object.
    if (!surface || surface->GetNumberOfPoints() == 0)
        return nullptr;
    auto* object = new CObj3D();
    polyDataToCObj3D(surface, *object);
    return object;
}

} // namespace KTV
