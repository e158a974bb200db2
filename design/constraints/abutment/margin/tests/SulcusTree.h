#pragma once
// A round implant margin in a real case tree with the cast features' gap output around it: a
// cylindrical sulcus extension surface and a ring of gingival margin points at chosen radii about
// the implant axis (test helper).

#include "design/constraints/crown/margin/tests/MarginTissueTree.h"
#include "design/constraints/tests/AbutmentTooth.h"
#include "geometry/vocabulary/PointVector.h"

#include <cmath>

namespace KTV::test
{

struct SulcusTree
{
    // A level round margin of the given radius at the given height above the implant.
    SulcusTree(int tooth, double radius, double height) : tree(tooth, {height, height, height, height})
    {
        MarginParameters m = tree.margin->getParams();
        m.setWidthFl(2.0 * radius);
        m.setWidthMd(2.0 * radius);
        tree.margin->setMarginParameters(m);
        tree.margin->getMarginModel()->elliptic = true;
        tree.margin->getMarginModel()->update();
    }

    // The gap output of the fixture for this tooth, its sulcus extension a vertical cylinder of
    // radius sulcus between the heights top and bottom (y = -height), its gingival margin a ring
    // of 360 points of radius outline (none when outline is 0).
    void addOutputs(double sulcus, double outline, double top = -3.0, double bottom = 5.0)
    {
        tree.features = buildDfd2Fixture(tree.id.id);
        auto* box = dynamic_cast<FeatureBox*>(tree.features->getGapFeature(0, 0, "box"));
        box->gingivalMargins.clear();
        if (outline > 0.0)
        {
            PointVector ring;
            for (int i = 0; i < 360; ++i)
            {
                const double a = 2.0 * M_PI * i / 360;
                ring.append(Point3(outline * std::cos(a), -1.0, outline * std::sin(a)));
            }
            box->gingivalMargins.push_back(ring);
        }
        box->gingivalSulci = {cylinder(sulcus + 0.5, top, bottom)};
        box->gingivalSulciExtended = {cylinder(sulcus, top, bottom)};
        tree.features->gapTeeth[0].front() = {tree.abutment->getNumber()};
        for (Dfd2OutputComp* output : createGapOutputs(tree.id, 0, tree.features.get()))
            tree.root.addChild(output);
    }

    // Rows from y = -top down to y = -bottom every 0.3 mm, 178 columns closing the ring: no grid
    // line lies where a ray from a margin sample crosses.
    static PointMatrix cylinder(double radius, double top, double bottom)
    {
        const int rows = int(std::floor((bottom - top) / 0.3)) + 1;
        const int cols = 178;
        PointMatrix grid{unsigned(rows), unsigned(cols)};
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
            {
                const double a = 2.0 * M_PI * (c % (cols - 1)) / (cols - 1);
                grid.getPoint(unsigned(r), unsigned(c)) =
                    Point3(radius * std::cos(a), -(top + 0.3 * r), radius * std::sin(a));
            }
        return grid;
    }

    // The case reads its constants (32 check points).
    void loadCaseConstants()
    {
        const AbutmentSettings settings({});
        AbutmentToothSelect select;
        tree.root.dbselect(select);
    }

    MarginTissueTree tree;
};

} // namespace KTV::test
