#pragma once
// Real margin, core and occlusion models over one transform record, for the abutment model tests.

#include "data/records/TransformParameters.h"
#include "design/models/AbutmentCore.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/Margin.h"

namespace KTV
{
namespace test
{

// A margin 7 x 6 wide at heights 1.5 (facial), 2.0 (lingual), 2.5 (left), 2.4 (right).
inline KTV::MarginParameters fixtureMargin()
{
    KTV::MarginParameters m;
    m.setWidthFl(7.0);
    m.setWidthMd(6.0);
    m.setHeightFacial(1.5);
    m.setHeightLingual(2.0);
    m.setHeightLeft(2.5);
    m.setHeightRight(2.4);
    return m;
}

// Cusp heights 5/4, shoulders 0.5, draft 6, round height 0.7, cusp locations 2.5/5 from the facial
// point, fossa 3.5 high at 3.75, bevels 3 high, no cusp angle, no gingival bevel, no smooth top.
inline KTV::AbutmentParameters fixtureAbutment()
{
    KTV::AbutmentParameters a;
    a.setCuspHeightFacial(5.0);
    a.setCuspHeightLingual(4.0);
    a.setCuspRoundHeight(0.7);
    a.setCuspRoundWidth(1.0);
    a.setCuspAngle(0.0);
    a.setPoiDraft(6.0);
    a.setShoulderFacial(0.5);
    a.setShoulderLingual(0.5);
    a.setShoulderLeft(0.5);
    a.setShoulderRight(0.5);
    a.setGingivalBevel(0);
    a.setSmoothAbutment(false);
    a.setCuspLocFacial(2.5);
    a.setCuspLocLingual(5.0);
    a.setFossaLocation(3.75);
    a.setFossaHeight(3.5);
    a.setBevelFacial(3.0);
    a.setBevelLingual(3.0);
    return a;
}

// Margin, core and occlusion of the fixture records over one transform record, inserted upright.
struct OcclusionFixture
{
    explicit OcclusionFixture(int kind) : margin(100), core(kind), occlusion(kind)
    {
        margin.parameters = fixtureMargin();
        margin.setTransformParameters(&transform);
        setParameters(fixtureAbutment());
        core.margin = &margin;
        core.setTransformParameters(&transform);
        occlusion.core = &core;
        occlusion.setTransformParameters(&transform);
        const double poi[3] = {0.0, 1.0, 0.0};
        core.setPoiDirection(poi[0], poi[1], poi[2]);
        occlusion.setPoiDirection(poi);
    }
    void setParameters(const KTV::AbutmentParameters& a)
    {
        core.abutmentParameters = a;
        occlusion.abutmentParameters = a;
    }
    KTV::TransformParameters transform;
    KTV::Margin margin;
    KTV::AbutmentCore core;
    KTV::AbutmentOcclusion occlusion;
};

} // namespace test
} // namespace KTV
