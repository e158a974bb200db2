#pragma once
// Proposes the initial design of the new crowns of a case: one tooth-part snapshot per implant,
// from the gap box or the cast arch, refined from an existing restoration, the contact surfaces of
// the neighbouring teeth or the opposing teeth. Implant positions and the gap box are in inches.

#include "design/crowninit/ImplantLoader.h"
#include "geometry/vocabulary/Point3.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class CrownArchComp;
class Dfd2OutputComp;
class Feature;
class FeatureBox;
class Logger;
class PointMatrix;
class QuorvaneCaseComp;
class ToothPartSnapshot;
class ToothUnitParameters;
class TransformParameters;
class XForm;

// Tooth number -> snapshot; owned by the caller.
using ToothPartSnapshotMap = std::map<int, ToothPartSnapshot>;

class CrownInitializer
{
public:
    // The argument record of the restoration fit.
    struct RestorationFitArguments
    {
        const PointMatrix* boundaryGrid = nullptr; // rows of three points, one per boundary plane
        const PointMatrix* samples = nullptr;      // millimetres
        const PointMatrix* sampleTags = nullptr;   // a sample is used where its tag is (0, 0, 1)
        ToothPartSnapshotMap* snapshots = nullptr;
        bool averageWidths = false;
    };

    CrownInitializer(QuorvaneCaseComp* caseComp, const std::vector<ImplantInfo>& implants,
                     Dfd2OutputComp* gapOutput, Dfd2OutputComp* castOutput, CrownArchComp* crownArch);
    virtual ~CrownInitializer();

    // The box corners are eight points in inches.
    bool initializeFromBox(const std::vector<Point3>& boxCorners, ToothPartSnapshotMap& snapshots);
    bool initializeFromArch(ToothPartSnapshotMap& snapshots);

    bool preInitializeFromRestoration(ToothPartSnapshotMap& snapshots);
    bool preInitializeFromContactSurfaces(ToothPartSnapshotMap& snapshots);
    bool InitializeFromRestoration(const RestorationFitArguments& arguments);

    bool preInitializeFromOpposingTeeth(ToothPartSnapshotMap& snapshots);
    bool adjustForSingleUnit(ToothPartSnapshotMap& snapshots);
    // True when the hex rotation was adjusted.
    bool adjustHexRotation(ToothPartSnapshotMap& snapshots);
    // The point mapped by the inverse implant transform, then by the inverse part transform.
    Point3 toPartFrame(const Point3& point, const TransformParameters& transform,
                       const XForm& implantTransform);

private:
    // Copies of the crown arch's records of the tooth's position.
    ToothUnitParameters unitParameters(int tooth) const;
    // The snapshot of the implant's tooth from the records, the transform record (part and unit)
    // and the tooth's abutment: its preference, interface and automation records.
    void buildSnapshot(const ImplantInfo& implant, const ToothUnitParameters& unit,
                       const TransformParameters& transform, ToothPartSnapshotMap& snapshots);
    // The gap output's feature of that name, or null; throws for an output of another type.
    Feature* gapFeature(const std::string& name) const;
    // The gap output's "box", or null.
    FeatureBox* gapBox() const;
    // False, with a WARN line naming the group, for a divisor below 1e-6.
    bool scalable(double divisor, const char* group) const;

    QuorvaneCaseComp* caseComp = nullptr;
    std::vector<ImplantInfo> implants;
    Dfd2OutputComp* gapOutput = nullptr;
    Dfd2OutputComp* castOutput = nullptr;
    CrownArchComp* crownArch = nullptr;
    std::shared_ptr<Logger> m_logger;
};

namespace detail
{

// The gap box (eight corners, inches) cut along the direction from corner 7 to corner 0 into one
// box per width: each tooth's corners 0-3 lie its width beyond its corners 7-4, the next tooth's
// corners 4-7 are its corners 3-0. Empty unless there are eight corners.
std::vector<std::vector<Point3>> splitGapBox(const std::vector<Point3>& corners,
                                             const std::vector<double>& widths);
// Moves a tooth's box over the implant (inches) in the plane of its face 4-7, then its corners 0,
// 1, 6 and 7 to 0.075 beyond the implant; a single tooth's box keeps its place in that plane.
void placeToothBox(std::vector<Point3>& box, const Point3& implant, bool singleTooth);

} // namespace detail

} // namespace KTV
