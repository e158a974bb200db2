// The emergence profile fitted to the soft tissue with the base-surface optimiser.

#include "components/abutments/AbutmentComp.h"

#include "components/abutments/EpsUiComp.h"
#include "components/abutments/ToothRootSurfaceComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "data/records/CrownOffsetParameters.h"
#include "data/records/CrownParameters.h"
#include "data/records/LeadIn.h"
#include "data/records/MarginParameters.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/crown/ToothPartSnapshot.h"
#include "design/models/BaseSurface.h"
#include "design/optim/BaseSurfaceOptParameters.h"
#include "design/optim/BaseSurfaceOptimizer.h"
#include "design/setup/SetupOptions.h"
#include "geometry/transforms/XForm.h"

#include <stdexcept>
#include <string>

namespace KTV
{

namespace
{

// Puts the resolution mode back on every way out, errors included.
class ResolutionScope
{
public:
    // The mode is read at construction, so the scope has to be created before the mode is changed;
    // later it would only save the new one.
    explicit ResolutionScope(AbutmentComp& abutment) : m_abutment(abutment), m_mode(abutment.getMode()) {}
    ~ResolutionScope()
    {
        // An exception leaving a destructor while another is in flight would end the program, so a
        // failed restore is swallowed.
        try
        {
            m_abutment.setResolutionMode(m_mode);
        }
        catch (...)
        {
        }
    }
    // A copy would put the mode back a second time, at the end of its own life.
    ResolutionScope(const ResolutionScope&) = delete;
    ResolutionScope& operator=(const ResolutionScope&) = delete;

private:
    // Held by reference, so the abutment must outlive the scope.
    AbutmentComp& m_abutment;
    int m_mode;
};

} // namespace

// Runs the base-surface optimiser on copies of the tooth's records and writes the result back at
// the end. With prepareProfile set, a starting profile is made first; fitToSoftTissue passes false
// because it has already prepared one.
void AbutmentComp::optimizeBaseSurface(SetupOptions* options, bool prepareProfile)
{
    Preference preference;
    getPreference(preference);
    ResolutionScope scope(*this);
    setResolutionMode(0);
    applyResolution(m_meshResolution);

    const int tooth = getNumber();
    QuorvaneCaseComp* caseComp = findQuorvaneCaseComp(this);
    // Thrown after the resolution was changed; the scope above restores it while the exception
    // passes through.
    if (!caseComp)
        throw std::runtime_error("AbutmentComp::optimizeBaseSurface: no case component above tooth " +
                                 std::to_string(tooth));
    auto* unit = dynamic_cast<ToothUnitComp*>(getParent());
    DetermineMaterial material(getCaseIdNumber(), tooth);
    // When this root surface exists, it supplies the abutment, margin and transform records
    // together, so the three always describe the same surface.
    ToothRootSurfaceComp* root = unit && material.isDovrenCrown() ? unit->getToothRootSurface() : nullptr;
    AbutmentParameters* unitRecord = unit ? unit->getAbutmentParametersOfUnit() : nullptr;
    // The search ends at the abutment's own parameters, so the record is never null and can be
    // copied below without a test.
    AbutmentParameters* record =
        root ? &root->getRootAbutmentParameters() : (unitRecord ? unitRecord : &m_params);
    MarginParameters* margin =
        root ? &root->getRootMarginParameters() : (unit ? unit->getMarginParametersOfUnit() : nullptr);
    TransformParameters* transform = root ? root->getTransformParameters() : getTransformParameters();

    if (prepareProfile)
    {
        // A keep-out height leads to the interface's style and not to a profile derived from the
        // margin. Shape 2 is the one that is not derived as concave.
        if (m_interface.koHeight > 1e-6)
        {
            if (EpsUiComp* eps = getEpsUiComp())
                eps->applyInterfaceStyle(this);
        }
        else
        {
            deriveEpsFromMargin(record, getEpsShapeName() != 2);
        }
        if (unitRecord)
            unitRecord->setEpsAuxFlag(false);
    }

    // The optimiser gets copies, so an exception during the run leaves the live records as
    // prepared. A missing margin or transform is represented by a default record.
    AbutmentParameters abutmentCopy;
    abutmentCopy.assign(*record);
    MarginParameters marginCopy;
    if (margin)
        marginCopy.assign(*margin);
    TransformParameters transformCopy;
    if (transform)
        transformCopy.assign(*transform);
    TransformParameters crownTransform;
    CrownParameters crownCopy;
    if (unit)
    {
        crownTransform.assign(unit->getCrownTransformParameters());
        if (CrownParameters* c = unit->getCrownParametersOfUnit())
            crownCopy.assign(*c);
    }
    // This value, the switches, the identity transform and the snapshots are passed by address, so
    // they are declared before the optimiser and outlive it.
    const int mode = material.isConusOverdenture() ? 9 : 0;
    const Vector3 poi = getRestorationPoiDirection();
    const XForm identity;
    ToothPartOptParameters::SnapshotMap snapshots;
    snapshots[tooth] = ToothPartSnapshot(crownCopy, CrownOffsetParameters(), marginCopy, abutmentCopy,
                                         crownTransform, transformCopy, Point3(poi.x, poi.y, poi.z),
                                         preference, m_interface, &identity, 1, &m_automationItems);

    const SetupOptions switches = options ? *options : SetupOptions();
    const double minimumWidth = LeadIn(m_interface).leadInRadius2;
    BaseSurfaceOptParameters parameters(&snapshots, tooth, mode, switches, minimumWidth);
    BaseSurfaceOptimizer optimizer(true, &parameters, caseComp, &mode, &switches,
                                   OptWeightConfig("Default", 1.0));
    optimizer.run(1000);
    optimizer.printResult();
    optimizer.printParameters();
    auto takeResult = [&]
    {
        // The result is read back from the snapshot map that the parameters object was given by
        // address. With a root surface only the root's record changes; otherwise the abutment's
        // own record is replaced and its models updated from it.
        const AbutmentParameters& result = snapshots[tooth].abutmentParameters;
        if (root)
        {
            root->getRootAbutmentParameters().assign(result);
        }
        else
        {
            m_params.assign(result);
            updateFromParameters();
        }
    };
    takeResult();
    optimizer.plotCost("first");
    // Taken again after the plot, so the records match whatever values the snapshot holds once
    // plotting is done.
    takeResult();
}

// Prepares a starting profile if needed, runs the optimiser and then brings the side panel into
// line with the result. A shape of 0 ends the method before any record or panel field is changed.
void AbutmentComp::fitToSoftTissue()
{
    SetupOptions options;
    DetermineMaterial material(getCaseIdNumber(), getNumber());
    if (material.isNonZirconia())
        options.material = 0;
    else if (material.isZirconia())
        options.material = 1;
    const int shape = getEpsShapeName();
    if (shape == 0)
        return;
    EpsUiComp* eps = getEpsUiComp();
    auto* unit = dynamic_cast<ToothUnitComp*>(getParent());
    AbutmentParameters* unitRecord = unit ? unit->getAbutmentParametersOfUnit() : nullptr;
    if (!unitRecord)
        unitRecord = &m_params;
    EpsUiParameters* panel = eps ? &eps->getPanelParameters() : nullptr;
    // This test must come before the panel is enabled below, as a disabled panel is one of the two
    // reasons to derive a fresh profile.
    if ((panel && !panel->enabled) || m_params.getEmergStartHeight() == 0.0)
        deriveEpsFromMargin(unitRecord, shape != 2);
    // Marks the panel as modified only on a real change, so repeating a fit on matching flags does
    // not flag it again. It uses the panel without a test, so call it only where the panel exists.
    auto setFlag = [&](bool& field, bool value)
    {
        if (field != value)
        {
            field = value;
            panel->setModified(true);
        }
    };
    if (panel)
        setFlag(panel->enabled, true);
    // Cleared here because the optimiser call below skips its preparation step, which would
    // otherwise do it.
    if (unitRecord->getEpsAuxFlag())
        unitRecord->setEpsAuxFlag(false);
    if (m_baseSurface)
        m_baseSurface->setAbutmentParameters(m_params);
    optimizeBaseSurface(&options, false);
    // The panel pointer is null exactly when this one is, so the return also protects all panel
    // accesses that follow.
    if (!eps)
        return;
    if (panel->style != 3)
    {
        panel->style = 3;
        panel->setModified(true);
    }
    setFlag(panel->allSides, false);
    for (bool* flag : {&panel->facialSelected, &panel->lingualSelected, &panel->mesialShown,
                       &panel->distalShown, &panel->leftSelected, &panel->rightSelected})
        setFlag(*flag, true);
    // The values are loaded before the refresh so that the panel redraws with the new numbers.
    eps->loadFromParameters(*unitRecord);
    eps->refresh();
}

} // namespace KTV
