#pragma once
// The crown layer the statistical crown is built on: tooth number, shape-model method, template
// type, crown offsets and the placement (scale, shift, rotation) of the statistical shape.

#include "data/records/CrownOffsetParameters.h"
#include "design/models/Crown.h"
#include "geometry/vocabulary/Point3.h"

#include <vector>

namespace KTV
{

class AnatomicalCrown : public Crown
{
public:
    AnatomicalCrown(int toothNumber, int modelMethod);
    ~AnatomicalCrown() override;

    virtual double computeCentreX();
    virtual double computeCentreZ();
    virtual double getCentreX();
    virtual double getCentreZ();
    // Stores computeCentreX and computeCentreZ.
    virtual void cacheCentre();
    // The current mesial-distal (x) and facial-lingual (z) centre values, millimetres.
    double getCenterMD();
    double getCenterFL();
    // The values of the last recordReferenceCenters, else the current ones.
    double getReferenceCenterMD();
    double getReferenceCenterFL();
    // Keeps the current centre values as the reference.
    void recordReferenceCenters();
    virtual void setCrownOffsetParameters(const CrownOffsetParameters& parameters);
    // An empty list.
    std::vector<Point3> sampleCurve(int count) override;
    // The crown offset record, and a copy of it.
    virtual CrownOffsetParameters& getOffsetRecord();
    virtual CrownOffsetParameters copyOffsetRecord();
    // The crown's point list (the statistical crown's current mesh vertices).
    virtual std::vector<Point3>& getCurrentVertices() = 0;
    // Two occlusal-to-cervical pairs that fix the tooth axis (the mean of the unit vectors from
    // point 2 to point 1 and from point 4 to point 3), crown frame: the facial cusp tip over the
    // facial contact point, the lingual cusp tip over the lingual contact point.
    virtual Point3 getAxisPoint1();
    virtual Point3 getAxisPoint2();
    virtual Point3 getAxisPoint3();
    virtual Point3 getAxisPoint4();

    // The mean of the crown's points; the origin for an empty list.
    Point3& getCentroid(Point3& out);
    // The first points with the smallest and the largest y; both the origin for an empty list.
    void getExtremeYPoints(Point3& lowest, Point3& highest);
    // Scale (1, 1, 1) and shift (0, 0, 0).
    void resetPlacement();
    // Stores the current mesial-distal width (right minus left contact x) and facial-lingual
    // width (lingual minus facial contact z) as the reference widths.
    void rememberReferenceWidths();
    // The shoulder variant switch, and whether the shoulder waits for a recomputation.
    bool isShoulderEnabled() const { return m_flag2; }
    void setShoulderEnabled(bool enabled) { m_flag2 = enabled; }
    bool isShoulderPending() const { return m_offsetsOrShouldersChanged; }

    int toothNumber = 0;
    int modelMethod = 1; // 2 "PCA", 1 "k-means"
    bool anterior = false;
    bool posterior = true;
    bool rebuild = true;
    double referenceWidthMD = 0.0;
    double referenceWidthFL = 0.0;
    // Per-vertex values the crown view colours (distances or morph influences), the colour the
    // colour map starts from and the value the morph handle keeps beside it.
    std::vector<double> distanceMap;
    std::vector<double> colorMapBaseColor = std::vector<double>(3, 1.0);
    double colorMapParameter = 0.0;

    // The shape-model method the crown's record carries (1 k-means, 2 PCA).
    int getModelMode() const { return m_templateType; }

protected:
    double m_cachedCentreZ = 3.4028234663852886e38; // not cached
    double m_cachedCentreX = 3.4028234663852886e38;
    CrownOffsetParameters m_crownOffsets;
    bool m_offsetsChanged = false;
    bool m_offsetsOrShouldersChanged = true;
    bool m_flag1 = false;
    bool m_flag2 = false;
    double m_scale[3] = {1.0, 1.0, 1.0};
    double m_shift[3] = {0.0, 0.0, 0.0};
    double m_rotationAngles[3] = {0.0, 0.0, 0.0};
    bool m_placementChanged = true;
    bool m_referenceCentersRecorded = false;
    double m_referenceCenterMD = 0.0;
    double m_referenceCenterFL = 0.0;
    int m_templateType = 0;
    double m_value1 = 0.0;
    double m_value2 = 0.0;
    bool m_flag3 = true;
    bool m_flag4 = true;
    std::vector<double> m_values1;
    std::vector<double> m_values2;
    std::vector<double> m_values3;
};

} // namespace KTV
