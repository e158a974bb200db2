#pragma once
// One implant tooth for the abutment rule tests: the tooth tree with a margin component whose
// model the abutment's core follows, the model fixture's margin and abutment records, inserted
// upright, and the case constants read by the case root.

#include "components/teeth/MarginComp.h"
#include "data/material/DetermineMaterial.h"
#include "design/constraints/tests/ToothTree.h"
#include "design/models/AbutmentCore.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/BaseSurface.h"
#include "design/models/Margin.h"
#include "design/models/OcclusalProfile.h"
#include "design/models/tests/AbutmentModelsFixture.h"
#include "design/setup/SetupOptions.h"
#include "editor/bus/Command.h"
#include "services/Session.h"
#include "services/Style.h"

#include <string>
#include <vector>

namespace KTV
{
namespace test
{

class AbutmentToothSelect : public Command
{
};

// A settings store of the built-in table, the two constants the emergence profile reads and the
// given "key: value" lines; reset again when done.
struct AbutmentSettings
{
    explicit AbutmentSettings(const std::vector<std::string>& lines)
    {
        Session::reset();
        for (const char* line : {"*Constants*EpsMinFilletRadius: 0.35", "*Constants*EpsMaxTaperAngle: 12.5"})
            Session::instance()->style()->parseLine(line);
        for (const std::string& line : lines)
            Session::instance()->style()->parseLine(line);
    }
    ~AbutmentSettings() { Session::reset(); }
    AbutmentSettings(const AbutmentSettings&) = delete;
    AbutmentSettings& operator=(const AbutmentSettings&) = delete;
};

struct AbutmentTooth
{
    explicit AbutmentTooth(int tooth = 8, const std::vector<std::string>& lines = {}, bool healing = false)
        : settings(lines), tree(10003206, tooth, true, healing)
    {
        // A titanium abutment unless the test said otherwise; no order store is asked.
        DetermineMaterial::storeAnswer(10003206, tooth, DetermineMaterial::Zirconia, false);
        TransformParameters& upright = tree.unit->getAbutmentTransformParameters();
        upright.setCenterFl(0.0);
        upright.setCenterMd(0.0);
        upright.setAngleFl(90.0);
        upright.setAngleMd(90.0);
        margin = new MarginComp("Margin", tree.id, tooth);
        tree.unit->addChild(margin);
        margin->setMarginParameters(fixtureMargin());
        margin->getMarginModel()->setTransformParameters(margin->getTransformParameters());
        tree.abutment->setAbutmentParameters(fixtureAbutment());
        tree.abutment->setModelTransformParameters();
        link();
        AbutmentToothSelect select;
        tree.root->dbselect(select);
    }

    // The core and base surface follow the margin model and take a copy of its record.
    void link()
    {
        Margin* model = margin->getMarginModel();
        AbutmentCore* core = tree.abutment->getCore();
        core->margin = model;
        core->marginParameters.assign(model->parameters);
        BaseSurface* base = tree.abutment->getBaseSurface();
        base->margin = model;
        base->marginParameters.assign(model->parameters);
    }

    // Insertion direction in the abutment's frame, into every model (+y points into the implant).
    void setPoi(double x, double y, double z)
    {
        tree.abutment->getCore()->setPoiDirection(x, y, z);
        tree.abutment->getOcclusalProfile()->setPoiDirection(x, y, z);
        const double poi[3] = {x, y, z};
        tree.abutment->getOcclusion()->setPoiDirection(poi);
    }

    AbutmentParameters& record() { return tree.abutment->getParams(); }

    // The option block an optimisation whose options ask for bevels hands the abutment.
    void askForBevels()
    {
        SetupOptions options;
        options.bevels = true;
        tree.abutment->setOptimizationOptions(optionBlock(options));
    }

    AbutmentSettings settings;
    ToothTree tree;
    MarginComp* margin = nullptr;
};

} // namespace test
} // namespace KTV
