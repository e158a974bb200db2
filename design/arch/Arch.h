#pragma once
// A whole dental arch of statistical crowns (second molar to second molar) with the connectors
// between neighbours and the principal-component model of both arches' shape. Upper arch 107
// (teeth 2-15), lower arch 108 (teeth 18-31).

#include "data/records/ArchParameters.h"
#include "design/arch/ToothCorners.h"
#include "design/crowninit/NeighborLoader.h"
#include "design/models/ModelBase.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class CrownConnector;
class LSMCrown;
class Logger;

class Arch : public ModelBase
{
public:
    Arch(int archId, const NeighborLoader* loader, bool updatesDisabled);
    Arch(int archId, int flag);
    ~Arch() override;

    int update() override;
    bool needsUpdate() override;

    void setParameters(const ArchParameters& parameters);
    // The arch's own parameter record; a change marks it modified through its setters.
    ArchParameters& getParameters() { return m_parameters; }
    // Aligns with five zero coefficients (the mean shape).
    void alignToMeanShape();
    void alignToCoefficients(const std::vector<double>& coefficients, bool ownHalfOnly);
    std::vector<Point3> shapeFromCoefficients(const std::vector<double>& coefficients);
    std::vector<double> coefficientsFromShape(const std::vector<Point3>& shape, unsigned count);
    std::vector<double> getEigenvalues();
    std::vector<Point3> getShape();
    void putToothCorners(std::vector<Point3>& shape, int tooth, const ToothCorners& corners);
    // Updates, then the crown of the tooth or null.
    LSMCrown* findCrown(int tooth);
    void adjustGap(int index, double delta);
    bool isMissingBicuspid(int tooth);

    // The corners of a tooth after the last alignment; zero corners when it has none.
    ToothCorners getToothCorners(int tooth) const;
    // The four corners of the tooth as points; a tooth without corners gets an entry of four origin
    // points, which stays in the model.
    std::array<Point3, 4> getToothPoints(int tooth);
    const std::vector<double>& getGapAdjustments() const { return m_gapAdjustments; }
    int getModeCount() const { return m_modeCount; }

    int archId = 0;
    std::vector<LSMCrown*> crowns; // owned
    int modelMethod = 1;
    std::vector<CrownConnector*> connectors; // owned by the connector components that show them

protected:
    void recompute() override;
    void clearChanges() override;

private:
    // Reads the dual model and builds one crown per tooth (one thread each), the connectors and
    // the gap adjustments; flag false enables updates.
    void loadCrowns(bool flag);
    // Mean shape, eigenvalues and eigenvectors; any unreadable or inconsistent file leaves no modes.
    void loadPcaData(const std::string& meanPath, const std::string& eigenvaluePath,
                     const std::string& eigenvectorPath);
    void alignToShape(const std::vector<Point3>& shape);
    // Corners of every tooth from this arch's half of the shape, then missing premolar spaces closed.
    void setToothCorners(const std::vector<Point3>& shape);
    void closeBicuspidGap(int tooth);
    // Every crown's placement reset, then fitted rigidly onto its corners, tilted, raised, and
    // the gaps filled.
    void fitCrowns();
    // Per neighbour pair the gap vector along the second crown's x axis; overlaps negative.
    std::vector<Vector3> computeGaps();
    int firstTooth() const;
    int lastTooth() const;

    ArchParameters m_parameters;
    std::shared_ptr<Logger> m_logger;
    std::vector<double> m_gapAdjustments;
    std::vector<Point3> m_archShape;
    std::map<int, ToothCorners> m_toothCorners;
    std::map<int, Vector3> m_toothOffsets;
    std::vector<double> m_eigenvalues;
    std::vector<std::vector<double>> m_eigenvectors;
    std::vector<Point3> m_meanShape;
    int m_modeCount = 0;
    int m_vectorLength = 0;
    NeighborMap m_neighborMap;
    bool m_updatesEnabled = false;
    bool m_gapChanged = false;
};

} // namespace KTV
