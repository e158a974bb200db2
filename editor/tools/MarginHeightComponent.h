#pragma once
// Margin heights of a tooth: guide lines at the four key points of the margin, the margin polyline
// and four sphere markers.

#include "data/records/MarginParameters.h"
#include "data/records/TransformParameters.h"
#include "editor/model/ToolComponent.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"
#include "services/Color.h"

#include <string>
#include <vector>

namespace KTV
{
class AbutmentComp;
class SRCrownComp;
} // namespace KTV

namespace brandel
{

// Key points, lines, markers and heights are indexed lingual, left, facial, right. The parameter
// copies keep refresh cheap while nothing changed.
class MarginHeightComponent : public ToolComponent
{
public:
    // Reads "*MarginHeight*Color" and adds the four sphere markers.
    MarginHeightComponent(const std::string& name, const CaseId& caseId, int toothNumber, Component* parent,
                          Component* owner, bool crownVariant);
    ~MarginHeightComponent() override;

    // -1.
    int getId() const override;
    // Recomputes lines, polyline and markers.
    void refresh() override;
    // The margin polyline and the guide lines.
    vtkSmartPointer<vtkPolyData> getOutput() override;
    // Moves the sphere children to the marker points.
    void placeMarkers();
    // base + "#" + tooth number + "#" + index.
    static std::string makeMarkerName(const std::string& base, int toothNumber, int index);

    // Read by the view: whether the markers are shown, which one is highlighted (0..3), the line colour.
    bool areMarkersVisible() const { return m_markersVisible; }
    int getHighlightedMarker() const { return m_highlightedMarker; }
    const Color& getColor() const { return m_color; }

protected:
    std::vector<KTV::Point3>& markerPoints() { return m_markerPoints; }
    std::vector<KTV::Point3>& guideLines() { return m_guideLines; }
    std::vector<KTV::Point3>& marginPolyline() { return m_marginPolyline; }
    void setMarkerState(bool visible, int highlighted)
    {
        m_markersVisible = visible;
        m_highlightedMarker = highlighted;
    }

private:
    Color m_color;
    int m_highlightedMarker = 1;
    bool m_markersVisible = false;
    int m_sampleCount = 100;
    std::vector<double> m_heightSamples;
    std::vector<KTV::Point3> m_markerPoints = std::vector<KTV::Point3>(4);
    std::vector<KTV::Point3> m_guideLines;
    std::vector<KTV::Point3> m_marginPolyline;
    KTV::MarginParameters m_marginParameters;
    KTV::TransformParameters m_transformParameters;
    KTV::Vector3 m_direction;
    double m_halfLineLength = 7.0;
    bool m_crownVariant;
    KTV::AbutmentComp* m_abutment = nullptr;
    KTV::SRCrownComp* m_crown = nullptr;
    bool m_profileDisabled = true;
    // No construction ran yet: the first refresh builds even when the records equal the copies'
    // defaults.
    bool m_unbuilt = true;
};

} // namespace brandel
