#pragma once
// One output of the case's cast-feature model in the component tree: a cast, a gap or the general output.

#include "editor/model/ZPRComponent.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Plane4.h"

#include <cstddef>
#include <string>
#include <vector>

namespace KTV
{

class AdjacentToothComp;
class Dfd2Features;
class Feature;
class MeshSurfaceComp;
class OpposingTeethComp;
class RestorationTargetComp;
class SoftTissueComp;

// Owns no geometry; its context components are children. Output type 0 cast, 1 gap, 2 general.
class Dfd2OutputComp : public brandel::ZPRComponent
{
public:
    Dfd2OutputComp(const std::string& name, const brandel::CaseId& caseId, int tooth, Dfd2Features* features,
                   int outputType);
    ~Dfd2OutputComp() override;
    int getId() const override;
    // True for 9188 only.
    bool isA(int typeId) const override;
    // 0.
    virtual int getTypeId() const;

    // Output type 0 only, else std::runtime_error.
    Feature* getCastFeature(const std::string& name);
    // Output type 1 only, else std::runtime_error.
    Feature* getGapFeature(const std::string& name);
    std::vector<Feature*> getGapFeatures();
    bool hasAdjacentTooth(int side);
    bool hasInterstices();
    bool hasRestoration();
    bool isRestorationUsed();
    bool isRestorationUnused();
    bool hasSoftTissue();
    // The "box" gap feature is present and holds corner points.
    bool hasBox();
    // The "restoration" gap feature is present, not empty, and its size value is not 0 (is 0).
    bool hasSizedRestoration();
    bool hasZeroSizeRestoration();
    bool containsTooth(int tooth) const;
    bool isFirstTooth(int tooth) const;
    bool isLastTooth(int tooth) const;
    // The position in the gap's tooth list, else the all-ones value.
    std::size_t indexOfTooth(int tooth) const;
    SoftTissueComp* getSoftTissue();
    OpposingTeethComp* getOpposingTeeth();
    RestorationTargetComp* getRestorationTarget();
    AdjacentToothComp* getAdjacentTooth(int side);
    AdjacentToothComp* getAdjacentToothOnSide(int tooth, int side);
    brandel::ZPRComponent* getGingivalMargin(int index);
    brandel::ZPRComponent* getGingivalSulcus(int index);
    bool hasGingivalData(int tooth);
    // The zero plane when unavailable.
    Plane4 getTrailingContactPlane(int tooth, bool useInterstices);
    Plane4 getLeadingContactPlane(int tooth, bool useInterstices);
    void transformCastFeatures(const XForm& transform);
    // Every gap feature but "opposing teeth".
    void transformGapFeatures(const XForm& transform);
    void transformOpposingTeeth(const XForm& transform);

    int getOutputType() const { return m_outputType; }
    // 0 after construction; a failed automatic set-up writes 99.
    int getStatus() const { return m_status; }
    void setStatus(int status) { m_status = status; }
    int getArchCode() const { return m_archCode; }
    void setArchCode(int archCode) { m_archCode = archCode; }
    const std::vector<int>& getTeeth() const { return m_teeth; }
    void setTeeth(const std::vector<int>& teeth) { m_teeth = teeth; }
    int getNeighbour(int index) const { return m_neighbours[index == 0 ? 0 : 1]; }
    void setNeighbours(int first, int second)
    {
        m_neighbours[0] = first;
        m_neighbours[1] = second;
    }
    Dfd2Features* getFeatures() const { return m_features; }
    // The box's contact surfaces; null until built.
    MeshSurfaceComp* getFacialSurface() const { return m_facialSurface; }
    MeshSurfaceComp* getLingualSurface() const { return m_lingualSurface; }
    MeshSurfaceComp* getOcclusalSurface() const { return m_occlusalSurface; }
    // The box's extended contact surfaces and the combined facial-occlusal-lingual surface; null
    // when the box gave none.
    MeshSurfaceComp* getFacialExtendedSurface() const { return m_facialExtended; }
    MeshSurfaceComp* getLingualExtendedSurface() const { return m_lingualExtended; }
    MeshSurfaceComp* getCombinedSurface() const { return m_combinedSurface; }
    // The soft tissue extended outwards from its first row; null when the output has none.
    MeshSurfaceComp* getExtendedSoftTissue() const { return m_extendedSoftTissue; }
    // Element index of the extended sulcus surfaces, null when out of range.
    brandel::ZPRComponent* getExtendedSulcus(int index) const
    {
        return index >= 0 && std::size_t(index) < m_extendedSulcusSurfaces.size()
                   ? m_extendedSulcusSurfaces[index]
                   : nullptr;
    }
    // Element index of the "gingival sulcus extended" surfaces of the box, null when out of range or
    // when the box gave none for that tooth.
    brandel::ZPRComponent* getSulcusExtension(int index) const
    {
        return index >= 0 && std::size_t(index) < m_sulcusExtensionSurfaces.size()
                   ? m_sulcusExtensionSurfaces[index]
                   : nullptr;
    }

private:
    friend void buildGapContext(Dfd2OutputComp* output, int arch, int gap, Dfd2Features* features);

    int m_outputType = 0;
    int m_status = 0;
    int m_archCode = 0;
    std::vector<int> m_teeth;
    int m_neighbours[2]{0, 0};
    Dfd2Features* m_features = nullptr;
    MeshSurfaceComp* m_facialSurface = nullptr;
    MeshSurfaceComp* m_lingualSurface = nullptr;
    MeshSurfaceComp* m_occlusalSurface = nullptr;
    MeshSurfaceComp* m_facialExtended = nullptr;
    MeshSurfaceComp* m_lingualExtended = nullptr;
    MeshSurfaceComp* m_extendedSoftTissue = nullptr;
    MeshSurfaceComp* m_computedFacialExtension = nullptr;
    MeshSurfaceComp* m_computedLingualExtension = nullptr;
    MeshSurfaceComp* m_combinedSurface = nullptr;
    std::vector<brandel::ZPRComponent*> m_gingivalMargins;
    std::vector<brandel::ZPRComponent*> m_sulcusSurfaces;
    std::vector<brandel::ZPRComponent*> m_extendedSulcusSurfaces;
    std::vector<brandel::ZPRComponent*> m_sulcusExtensionSurfaces;
};

// The cast, gap and general outputs of the model, in that order, not yet in the tree.
std::vector<Dfd2OutputComp*> createDfd2Outputs(const brandel::CaseId& caseId, int tooth,
                                               Dfd2Features* features);
// Null when the arch has no cast features.
Dfd2OutputComp* createCastOutput(const brandel::CaseId& caseId, int tooth, int arch, Dfd2Features* features);
std::vector<Dfd2OutputComp*> createGapOutputs(const brandel::CaseId& caseId, int tooth,
                                              Dfd2Features* features);
void buildGapContext(Dfd2OutputComp* output, int arch, int gap, Dfd2Features* features);
Dfd2OutputComp* createGeneralOutput(const brandel::CaseId& caseId, int tooth, Dfd2Features* features);

} // namespace KTV
