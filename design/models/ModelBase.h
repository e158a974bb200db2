#pragma once
// Base of the parametric shape models: lazy recomputation against the tooth's transform record,
// validity with its violation report, penalties and observers.

#include "data/records/TransformParameters.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Point3.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

class vtkPolyData;

namespace KTV
{

class Logger;

// A model recomputes only when asked for a result and something it depends on changed. Owned by
// its component (or by an enclosing model). Used from the GUI thread and the solver's threads: a
// recomputation holds the model's mutex; accessUpdated brings the model up to date and copies a
// result under the same lock, so a copy never overlaps a recomputation.
class ModelBase
{
public:
    ModelBase() = default;
    explicit ModelBase(int kind) : kind(kind) {}
    // A copy has its own (unlocked) mutex.
    ModelBase(const ModelBase& other);
    ModelBase& operator=(const ModelBase& other);
    virtual ~ModelBase();

    // Brings the model up to date; returns 0.
    virtual int update() = 0;
    // True when a recomputation is due.
    virtual bool needsUpdate() = 0;
    // An observed model changed; nothing in the base.
    virtual void modelChanged(ModelBase* source);
    // The path-of-insertion transform of the transform source (hex rotation included); the
    // identity without a source.
    virtual XForm getTransform();
    // makePoiTransform of the transform source's centres and angles, without the hex rotation; the
    // identity without a source.
    XForm getPoiTransform() const;
    // The tooth's transform record (not owned, may be null).
    virtual void setTransformParameters(TransformParameters* source);
    // The source differs from the copy of the last recomputation (version text, or a value by 1e-6
    // or more); false without a source.
    virtual bool transformChanged();
    // Copies the source into the copy; nothing without a source.
    virtual void storeTransformParameters();

    Point3 getViolationPoint() const { return m_violationPoint; }
    std::string getViolationText() const { return m_violationText; }
    std::string getActionText() const { return m_actionText; }
    void setViolationPoint(const Point3& point) { m_violationPoint = point; }
    void setViolationText(const std::string& text) { m_violationText = text; }
    void setActionText(const std::string& text) { m_actionText = text; }
    // Empties pd; nothing when pd is null. Reads nothing of this model.
    void resetPolyData(vtkPolyData* pd);

    TransformParameters* getTransformSource() const { return m_transformSource; }
    const TransformParameters& getTransformCopy() const { return m_transformCopy; }

    int kind = 0;
    std::vector<double> penalties;
    bool valid = true;
    double violationAmount = 0.0;
    std::vector<ModelBase*> observers;

protected:
    // The update protocol around recompute(): when due, one DEBUG line "+++++ <className> Model:
    // recompute geometry", valid set, recompute(), clearChanges(), storeTransformParameters.
    // Returns 0. The locked form holds the mutex for the whole run; the unlocked one is for models
    // whose update runs inside another model's locked update.
    int updateLocked(const Logger& logger, const char* className);
    int updateUnlocked(const Logger& logger, const char* className);

    // Brings the model up to date and returns copy() while holding the mutex.
    template <class Copy> auto accessUpdated(const Logger& logger, const char* className, Copy&& copy)
    {
        std::lock_guard<std::mutex> lock(m_updateMutex);
        updateUnlocked(logger, className);
        return copy();
    }

    // The recomputation itself; sets the violation members and valid false where it finds the
    // geometry invalid.
    virtual void recompute() {}
    // Marks the model's own records not modified and clears its change flags.
    virtual void clearChanges() {}
    // Tells every observer that this model changed.
    void notifyObservers();

    std::mutex& updateMutex() { return m_updateMutex; }

private:
    TransformParameters* m_transformSource = nullptr;
    TransformParameters m_transformCopy;
    Point3 m_violationPoint{0.0, 0.0, 0.0};
    std::string m_violationText;
    std::string m_actionText;
    std::mutex m_updateMutex;
};

} // namespace KTV
