#pragma once
// The component of one tooth position in a restoration: parent of the tooth's parts.

#include "components/teeth/ToothPartComp.h"
#include "data/records/ToothUnitParameters.h"
#include "data/records/TransformParameters.h"
#include "services/Logger.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace KTV
{

class AbutmentComp;
class CementedCrownComp;
class ConusAbutmentComp;
class ConusAbutmentParameters;
class CrownBottomParameters;
class CrownComp;
class CrownOffsetParameters;
class EpsUiComp;
class MarginComp;
class Crown;
class SRCrownComp;
class TempCrownComp;
class ToothRootSurfaceComp;
class UpdateExpressionCmdEx;

// Number = tooth number (1-32). Owns the abutment and crown transform records; the hub through which
// commands reach the parts (child lookups by type, named parameters, parameter snapshots).
class ToothUnitComp : public ToothPartComp
{
public:
    // Throws std::out_of_range unless 1 <= tooth <= 32.
    ToothUnitComp(const std::string& name, const brandel::CaseId& caseId, int tooth);
    ~ToothUnitComp() override;

    int getId() const override { return getToothNumber(); }
    // Base handling, then a snapshot-carrying expression command ("null") restores the unit.
    void handleEvent(Command& command) override;
    // Any expression command restores the unit from the snapshot it carries.
    void handleUndoEvent(Command& command) override;
    // The transformer and the two transform sets; errors are logged, never thrown.
    void dbselect(Command& command) override;
    void dbinsert() override;
    void dbupdate() override;
    // First direct ZPRComponent child with that number, else null.
    brandel::ZPRComponent* findByNumber(int number) override;
    // True for 9376 only.
    bool isA(int typeId) const override;
    // The parent's, or -1 without a parent.
    int getCaseItemId() const override;
    void setParameter(UpdateExpressionCmd& command) override;
    // Range 1-32 as the constructor.
    void setNumber(int number) override;
    int getTypeId() const override;
    void afterSolve() override;
    void setNew(bool isNew) override;
    void configureOptimization(CSolver* solver, int mode, const SetupOptions& options) override;
    TransformParameters* getTransformParameters() override { return nullptr; }
    Point3& toLocalPoint(Point3& out, const Point3& world, bool usePoiFrame) override;
    void dbinsertParameters() override;
    void dbselectParameters(Command& command) override;
    void dbupdateParameters() override;
    bool parametersModifiedSinceLoading() override;
    void rememberLoadedParameters() override;
    void dumpModifiedParameters() override;
    void addDesignConstraints() override;

    // Fills out with the unit's current parameter snapshot and returns it.
    virtual ToothUnitParameters& getToothUnitParameters(ToothUnitParameters& out);
    virtual void setToothUnitParameters(const ToothUnitParameters& snapshot);
    // False when any tooth part child has its shift-valid flag cleared.
    bool allPartsValid();

    // Child lookups over a copy of the direct children; null when missing.
    virtual AbutmentComp* getAbutment();
    CrownComp* getCrown();
    SRCrownComp* getSRCrown();
    CementedCrownComp* getCementedCrown();
    TempCrownComp* getTempCrown();
    MarginComp* getMarginComp();
    ToothRootSurfaceComp* getToothRootSurface();
    // A child of the abutment.
    EpsUiComp* getEpsUi();

    // Derived accessors; those that dereference a lookup require the child.
    virtual AbutmentParameters* getAbutmentParametersOfUnit();
    ConusAbutmentComp* getConusAbutment();
    ConusAbutmentParameters* getConusParameters();
    virtual CrownParameters* getCrownParametersOfUnit();
    Crown* getCrownModel();
    CrownOffsetParameters* getCrownOffsetParameters();
    CrownOffsetParameters* getTempCrownOffsetParameters();
    CrownBottomParameters* getCementedCrownBottomParameters();
    MarginParameters* getMarginParametersOfUnit();
    Margin* getMarginModelOfUnit();
    TransformParameters* getMarginTransformParameters();
    TransformParameters& getAbutmentTransformParameters() { return m_abutmentTransform; }
    TransformParameters& getCrownTransformParameters() { return m_crownTransform; }

    // The root surface's margin for Dovren crowns, else the margin component's.
    virtual MarginParameters* getActiveMarginParameters();
    virtual Margin* getActiveMarginModel();
    void setActiveMarginParameters(const MarginParameters& parameters);
    void setActiveMarginTransform(const TransformParameters& transform);

    // New commands carrying a copy of the unit's snapshot; the caller owns them.
    UpdateExpressionCmd* makeUpdateCommand(const std::string& key, double value);
    UpdateExpressionCmdEx* makeUpdateCommandEx(const std::string& key, double value, const Point3& point1,
                                               const Point3& point2, unsigned char flag1,
                                               unsigned char flag2);
    static ToothUnitParameters& getCommandParameters(const UpdateExpressionCmd& command,
                                                     ToothUnitParameters& out);
    // Appends the eight height, centre and width commands for the two abutment angles.
    void computeMarginHeights(double angleFl, double angleMd, std::vector<UpdateExpressionCmd*>& commands);

    ToothUnitParameters& solvedParameters() { return m_solvedParameters; }
    bool needsResolve() const { return m_needsResolve; }
    void setNeedsResolve(bool needsResolve) { m_needsResolve = needsResolve; }

protected:
    // The transformer (or, when it is all zero, placementWithoutTransformer) and both transform sets,
    // as the command selects them; false when the selection names no row of this unit. Throws
    // when an access object is missing or a read fails.
    bool loadTransforms(Command& command);
    // Logs "No transformer found: " with the case item and number, and throws.
    virtual XForm placementWithoutTransformer(int caseItem, int number);
    // Sets the restoration's path of insertion again, refitting every unit of it.
    void reapplyPathOfInsertion();
    void setLogger(LoggerPtr logger) { m_logger = std::move(logger); }
    const LoggerPtr& logger() const { return m_logger; }

private:
    // The abutment, crown and margin; null where missing.
    std::array<ToothPartComp*, 3> mainParts();
    // Applies the command's snapshot, sets the shift of abutment, crown and margin, updates.
    void restoreSnapshot(const UpdateExpressionCmd& command, bool shiftActive);
    bool isDovrenCrownUnit(int tooth) const;
    // The Dovren crown's root surface carries the margin.
    bool activeMarginIsRoot();
    // Both transform sets; with tryUpdate each set is updated first and created when no row changed.
    void storeTransforms(bool tryUpdate);

    TransformParameters m_abutmentTransform;
    TransformParameters m_crownTransform;
    TransformParameters m_abutmentTransformLoaded;
    TransformParameters m_crownTransformLoaded;
    ToothUnitParameters m_solvedParameters;
    std::atomic<bool> m_needsResolve{false};
    LoggerPtr m_logger;
};

} // namespace KTV
