/*
 * Runs the lazy update shared by the shape models and supplies their insertion transforms. An
 * update asks needsUpdate, lets the derived class recompute, then clears the change flags and
 * copies the transform record, so the next request finds nothing due until a source changes. The
 * locked form wraps that sequence in the model's mutex; the unlocked form leaves the locking to
 * its caller.
 */
#include "design/models/ModelBase.h"

#include "geometry/transforms/PoiTransforms.h"
#include "services/Logger.h"
#include "services/Pending.h"

#include <vtkCellArray.h>
#include <vtkDataArray.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

namespace KTV
{

// std::mutex cannot be copied, so the members are listed by hand; a member added to the class must
// be added here and in the assignment. The copy points to the same transform record and observers
// and owns neither.
ModelBase::ModelBase(const ModelBase& other)
    : kind(other.kind), penalties(other.penalties), valid(other.valid),
      violationAmount(other.violationAmount), observers(other.observers),
      m_transformSource(other.m_transformSource), m_transformCopy(other.m_transformCopy),
      m_violationPoint(other.m_violationPoint), m_violationText(other.m_violationText),
      m_actionText(other.m_actionText)
{
}

ModelBase& ModelBase::operator=(const ModelBase& other)
{
    if (this != &other)
    {
        kind = other.kind;
        penalties = other.penalties;
        valid = other.valid;
        violationAmount = other.violationAmount;
        observers = other.observers;
        m_transformSource = other.m_transformSource;
        m_transformCopy = other.m_transformCopy;
        m_violationPoint = other.m_violationPoint;
        m_violationText = other.m_violationText;
        m_actionText = other.m_actionText;
    }
    return *this;
}

ModelBase::~ModelBase() = default;

void ModelBase::modelChanged(ModelBase*) {}

XForm ModelBase::getTransform()
{
    if (!m_transformSource)
        return XForm();
    const TransformParameters& t = *m_transformSource;
    Transformer poi;
    makePoiTransformRotated(t.getCenterFl(), t.getCenterMd(), t.getAngleFl(), t.getAngleMd(),
                            t.getHexRotation(), poi);
    return XForm(poi);
}

XForm ModelBase::getPoiTransform() const
{
    if (!m_transformSource)
        return XForm();
    const TransformParameters& t = *m_transformSource;
    Transformer poi;
    makePoiTransform(t.getCenterFl(), t.getCenterMd(), t.getAngleFl(), t.getAngleMd(), poi);
    return XForm(poi);
}

void ModelBase::setTransformParameters(TransformParameters* source)
{
    m_transformSource = source;
}

bool ModelBase::transformChanged()
{
    // Compares contents, so a switch to another record with equal values does not count as a
    // change.
    return m_transformSource && *m_transformSource != m_transformCopy;
}

void ModelBase::storeTransformParameters()
{
    if (m_transformSource)
        m_transformCopy = *m_transformSource;
}

int ModelBase::updateLocked(const Logger& logger, const char* className)
{
    std::lock_guard<std::mutex> lock(m_updateMutex);
    return updateUnlocked(logger, className);
}

int ModelBase::updateUnlocked(const Logger& logger, const char* className)
{
    // Under updateLocked this test runs inside the mutex, so a thread that waited for another's
    // recomputation finds the work done.
    if (!needsUpdate())
        return 0;
    logger.debug(std::string("+++++ ") + className + " Model: recompute geometry");
    // Set before recompute, which may turn it false. Flags and copy are settled after it, so an
    // exception leaves the model due.
    valid = true;
    recompute();
    clearChanges();
    storeTransformParameters();
    return 0;
}

void ModelBase::notifyObservers()
{
    for (ModelBase* observer : observers)
        observer->modelChanged(this);
}

void ModelBase::resetPolyData(vtkPolyData* pd)
{
    if (!pd)
        return;
    pd->Initialize();
    if (vtkPoints* points = pd->GetPoints())
    {
        points->GetData()->SetNumberOfComponents(3);
        points->SetNumberOfPoints(0);
        points->Modified();
    }
    if (vtkCellArray* polygons = pd->GetPolys())
        polygons->Reset();
}

} // namespace KTV
