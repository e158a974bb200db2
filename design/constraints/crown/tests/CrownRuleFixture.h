#pragma once
// Crown rule fixtures: a tooth tree whose crown carries a parametric crown model on the 7 x 9 mm
// ellipse margin, or a statistical crown built from the synthetic shape-data templates.

#include "components/teeth/ToothClasses.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/tests/ToothTree.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/lsmcrown/tests/ProgramShapeData.h"
#include "design/models/AnteriorCrown.h"
#include "design/models/PosteriorCrown.h"
#include "design/models/tests/OnEllipseMargin.h"
#include "services/Session.h"
#include "services/Style.h"
#include "tools/fixtures/LsmTemplates.h"

#include <string>

#include <functional>

namespace KTV
{
namespace test
{

// Shape data of every tooth for the whole test program.
inline const fixtures::DataRoot& crownShapeData()
{
    return programShapeData("crown-rules");
}

// Adds (or sets) one setting item for the rest of the program; tests give their items names no
// other test reads (a weight set of their own).
inline void addSetting(const std::string& section, const std::string& name, const std::string& value)
{
    Session::instance()->style()->set(section + "*" + name, value);
}

using EllipsePosterior = OnEllipseMargin<PosteriorCrown>;
using EllipseAnterior = OnEllipseMargin<AnteriorCrown>;

// One tooth whose crown holds a parametric model (anterior or posterior after the tooth) on the
// ellipse margin with its cardinal points at height -landmarkY.
struct ParametricCrownTooth
{
    explicit ParametricCrownTooth(int tooth, double landmarkY = 0.0) : tree(10003206, tooth, false)
    {
        if (isAnterior(tooth))
        {
            auto* model = new EllipseAnterior();
            model->landmarkY = landmarkY;
            crownModel = model;
        }
        else
        {
            auto* model = new EllipsePosterior();
            model->landmarkY = landmarkY;
            crownModel = model;
        }
        CrownParameters start = crownModel->parameters;
        tree.crown->setModel(crownModel);
        tree.crown->applyParametersToModel(start);
    }

    // Edits the component's record and hands it to the model.
    void edit(const std::function<void(CrownParameters&)>& change)
    {
        CrownParameters p = tree.crown->getAnatomicalCrownParameters();
        change(p);
        tree.crown->applyParametersToModel(p);
    }

    ToothTree tree;
    Crown* crownModel = nullptr; // owned by the crown component
};

// One tooth whose crown holds a statistical crown ("PCA", exact case) of the synthetic templates.
struct StatisticalCrownTooth
{
    explicit StatisticalCrownTooth(int tooth) : tree(10003206, tooth, false)
    {
        crownShapeData();
        model = new LSMCrown(tooth, 2, 0, false);
        tree.crown->setModel(model);
        model->update();
    }

    ToothTree tree;
    LSMCrown* model = nullptr; // owned by the crown component
};

// Adds a further tooth (restoration, unit and crown holding model, or no model when null) to the
// tree's case; returns its crown component, owned by the tree.
inline CrownComp* addCrown(ToothTree& tree, int tooth, Crown* model)
{
    auto* restoration = new RestorationComp("Restoration", tree.id, tooth, 0);
    tree.root->addChild(restoration);
    auto* unit = new TreeUnit(tree.id, tooth);
    restoration->addChild(unit);
    auto* crown = new CrownComp("Crown", tree.id, tooth);
    unit->addChild(crown);
    if (model)
    {
        crown->setModel(model);
        model->update();
    }
    return crown;
}

// Multiplies the statistical model's scale along x.
inline void scaleAlongX(LSMCrown& model, double factor)
{
    std::vector<double> values;
    model.getModelCoefficients(values);
    values[0] *= factor;
    model.setPlacementAndCoefficients(values);
    model.update();
}

} // namespace test
} // namespace KTV
