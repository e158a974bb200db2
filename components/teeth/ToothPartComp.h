#pragma once
// Base of the domain components of one tooth position: numbering, type tests, record load and
// save with the frozen-part guard, colour shift and path-of-insertion frames.

#include "design/setup/SetupOptions.h"
#include "editor/model/ZPRComponent.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <atomic>
#include <string>

namespace KTV
{

class ConstraintMessageComp;
class QuorvaneCaseComp;

class AbutmentParameters;
class CrownParameters;
class CSolver;
class Margin;
class MarginParameters;
class TransformParameters;
class UpdateExpressionCmd;

// Lives below a tooth unit, which lives below a restoration of the case root. Built, loaded, saved
// and edited on the GUI thread; the solver's threads call the shift setters, whose flags are
// atomic and whose commands are sent on the thread that runs the pass.
class ToothPartComp : public brandel::ZPRComponent
{
public:
    ToothPartComp(const std::string& name, const brandel::CaseId& caseId, int tooth);
    ~ToothPartComp() override;

    // Select: dbselect, updateGeometry. Save: insert while new (isNew is cleared only when the
    // insert succeeded), else update; a failed save is recorded on the command (failed flag and
    // message line) and the children still save. Expression: setParameter. Then every
    // ZPRComponent child gets the command, over a copy of the child list.
    void handleEvent(Command& command) override;
    // dbselectParameters, then rememberLoadedParameters.
    void dbselect(Command& command) override;
    // Frozen and modified since loading: dumpModifiedParameters, then throws std::runtime_error
    // "ToothPartComp::dbinsert() - Parameters have been modified since loading."; otherwise
    // dbinsertParameters.
    void dbinsert() override;
    // As dbinsert with "ToothPartComp::dbupdate() - ..." and dbupdateParameters.
    void dbupdate() override;
    // Registers the part's constraints with the process-wide solver: the frozen set when frozen.
    void revalidate() override;
    int getNumber() const override { return m_number; }
    // True for 9375 only.
    bool isA(int typeId) const override;

    virtual void setParameter(UpdateExpressionCmd& command) = 0;
    virtual void retrieveParameter(Command& command);
    // Stores the number; classes with a range check it.
    virtual void setNumber(int number);
    virtual bool isAnterior() const;
    virtual bool isPosterior() const;
    virtual bool isCentral() const;
    virtual bool isCanine() const;
    virtual bool isIncisor() const;
    virtual bool isBicuspid() const;
    virtual bool isUpper() const;
    virtual bool isLower() const;
    virtual int getCaseIdNumber() const { return getCaseId().id; }
    virtual int getTypeId() const;
    virtual void afterSolve() = 0;
    virtual void setMode(int mode) { m_mode = mode; }
    virtual void setNew(bool isNew) { m_isNew = isNew; }
    // Adds the part's weighted constraints for the optimisation mode and flags to the solver.
    virtual void configureOptimization(CSolver* solver, int mode, const SetupOptions& options) = 0;
    virtual TransformParameters* getTransformParameters() = 0;
    // World point into the part's frame (with usePoiFrame false also through the inverse POI frame).
    virtual Point3& toLocalPoint(Point3& out, const Point3& world, bool usePoiFrame) = 0;
    virtual void setFrozen(bool frozen) { m_frozen = frozen; }
    virtual void dbinsertParameters() = 0;
    virtual void dbselectParameters(Command& command) = 0;
    virtual void dbupdateParameters() = 0;
    virtual bool parametersModifiedSinceLoading() = 0;
    virtual void rememberLoadedParameters() = 0;
    virtual void dumpModifiedParameters() = 0;
    virtual void addDesignConstraints() = 0;
    virtual void addFrozenConstraints() {}
    // Empty here; parts that export move their placement into the export frame.
    virtual void prepareExportPlacement() {}

    // Colour shift: state 0 (red) when not shift-valid, 1 (brown) when valid and not cleared, 2
    // (none) when both. A change of state sends Unredshift or Unbrownshift on leaving 0 or 1, then
    // Redshift (clearing shiftCleared) or Brownshift on entering 0 or 1, to the part's own
    // handleEvent; on a solver worker the commands wait for the calling thread.
    void setShiftActive(bool valid);
    void setShiftCleared(bool cleared);
    bool shiftValid() const { return m_shiftValid; }
    bool shiftCleared() const { return m_shiftCleared; }
    int shiftState() const;

    // Parent lookups: null when the parent is no tooth unit.
    AbutmentParameters* getAbutmentParameters() const;
    CrownParameters* getCrownParameters() const;
    MarginParameters* getMarginParameters() const;
    Margin* getMarginModel() const;
    // The unit's crown transform set when the part's selector is 1, else its abutment set; false
    // (out unchanged) without a unit.
    bool getUnitTransformParameters(TransformParameters& out) const;
    // Assigns the record to the unit's crown transform set when the part's selector is 1, else to its
    // abutment set; nothing without a unit.
    void setUnitTransformParameters(const TransformParameters& parameters);

    // First child that answers 9155 (the constraint message component), else null.
    ConstraintMessageComp* getConstraintMessageComp() const;

    // Path-of-insertion frames: all zero without a unit or a transform record.
    XForm getUnitFrame();
    XForm getModelFrame();
    XForm getModelBaseFrame();
    // The restoration's path of insertion rotated into the model frame (the unit frame); zero
    // without a restoration above the unit.
    virtual Vector3 getLocalPoi();
    Vector3 getUnitPoi();
    // Radians, of the local POI (x, y, z): fl = |atan2(|y|, z)|, md = |atan2(|y|, x)|.
    void getPoiAngles(double& fl, double& md);
    // Turn the restoration's POI to the given local angle in degrees, keeping the other one.
    void setPoiFlAngle(double flDegrees, bool update);
    void setPoiMdAngle(double mdDegrees, bool update);
    // The restoration's path of insertion through the inverse of the part's own transform.
    Vector3 getRestorationPoiDirection();
    // A direction of the part's frame in case coordinates through the unit's transform and,
    // without unitOnly, also through the path-of-insertion rotation.
    Vector3 localToWorldDirection(const Vector3& direction, bool unitOnly);
    // The case identifier as text: the job key of the case schedule.
    std::string getCaseIdText() const;
    // Stores an integer state of the part.
    virtual void setPartState(int state);
    int getPartState() const { return m_partState; }
    // The POI transform of the five values as the part's placement.
    void setCrownFrame(double centerFl, double centerMd, double angleFl, double angleMd, double hexRotation);

    bool isFirstOrThirdQuadrant() const;
    int getMode() const { return m_mode; }
    bool isNew() const { return m_isNew; }
    bool isFrozen() const { return m_frozen; }
    bool exportExcluded() const { return m_exportExcluded; }
    void setExportExcluded(bool excluded) { m_exportExcluded = excluded; }
    bool solvedCompletely() const { return m_solvedCompletely; }
    void setSolvedCompletely(bool solved) { m_solvedCompletely = solved; }
    bool validBeforePass() const { return m_validBeforePass; }
    void setValidBeforePass(bool valid) { m_validBeforePass = valid; }

    // The key and value of a named-parameter command.
    static void getParameterEntry(const UpdateExpressionCmd& command, std::string& key, double& value);

protected:
    // The restoration's path of insertion through the rotation part of the frame's inverse; zero
    // without a restoration above the unit.
    Vector3 restorationPoiIn(const XForm& frame);
    // Stores number when first <= number <= last, else throws std::out_of_range with message.
    void setNumberInRange(int number, int first, int last, const char* message);
    // 1 selects the unit's crown transform set (crowns and margins), 0 the abutment set.
    virtual int getTransformSetSelector() const { return 0; }

private:
    // valid and cleared: 1, 0 or -1 (keep); cleared carries the previous value when given.
    void applyShift(int valid, int previousCleared);

    int m_mode = -1;
    int m_partState = 0;
    int m_number = 0;
    bool m_isNew = true;
    std::atomic<bool> m_shiftCleared{true};
    std::atomic<bool> m_shiftValid{true};
    bool m_frozen = false;
    bool m_exportExcluded = false;
    std::atomic<bool> m_solvedCompletely{true};
    std::atomic<bool> m_validBeforePass{true};
};

// The component named "QuorvaneCase" in the component's tree, else null.
QuorvaneCaseComp* findQuorvaneCaseComp(const brandel::Component* component);

} // namespace KTV
