#pragma once
// A tooth unit with a titanium abutment below a case root, for the crown export views: a fixed
// clock in UTC, a known site and abutment version, and crowns with known shade and measures.

#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/lsmcrown/tests/ProgramShapeData.h"
#include "design/solids/CementedCrownSolid.h"
#include "export/views/ExportClock.h"
#include "tools/fixtures/LsmTemplates.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace KTV::test
{

constexpr int kUnitCase = 6464;
constexpr int kUnitTooth = 14;
constexpr std::time_t kUnitClock = 1564411578; // 2019-07-29 14:46:18 UTC

inline const fixtures::DataRoot& crownShapeData()
{
    return programShapeData("crown-export-views");
}

// The crown of solid placed: its dome's default mesh scaled per axis, then moved by shift.
inline void placeCrown(CementedCrownSolid& solid, const Vector3& scale, const Vector3& shift)
{
    LSMCrown& crown = *solid.crown;
    crown.update();
    crown.setPlacement(scale, shift, Vector3(0.0, 0.0, 0.0));
    crown.applyPlacement(crown.defaultMeshCopy);
    crown.update();
}

// The crown of solid as a solid crown over the inner abutment solid of the real models (x -3..3,
// y -5..-1.5, z -3.5..3.5, occlusal -y): the templates' dome (0.16 across and 0.025 deep, read in
// millimetres) scaled 75 across and 500 along y and moved 92.5 along y, a 12 mm wide shell that,
// closed over its rim, holds the inner solid about 1.25 mm clear along y and crosses it nowhere.
inline void placeCrownOverInnerSolid(CementedCrownSolid& solid)
{
    placeCrown(solid, Vector3(75.0, 500.0, 75.0), Vector3(0.0, 92.5, 0.0));
}

// A crown whose shade the test sets (the order gives it otherwise).
template <class Crown> class Shaded : public Crown
{
public:
    using Crown::Crown;
    void setShade(const std::string& shade) { this->m_zirconiaShade = shade; }
};

// A double as the export files write it: general notation, 3 significant digits.
inline std::string exportNumber(double value)
{
    std::ostringstream out;
    out.precision(3);
    out << value;
    return out.str();
}

inline std::string readFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class CrownUnitFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        crownShapeData();
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        ::setenv("QUORVANE_FACILITY", "XY", 1);
        setExportClock([] { return kUnitClock; });
        DetermineMaterial::clearAnswers();
        root.addChild(unit);
        unit->addChild(abutment);
        abutment->getParams().setVersion("6.1.2");
        abutment->setExportBaseName("6464W-14a");
    }
    void TearDown() override
    {
        DetermineMaterial::clearAnswers();
        ::unsetenv("QUORVANE_FACILITY");
        setExportClock({});
    }

    // Shade "SHADESHADE3", export id 77, diameter 12.3456, height 1234.5, margin heights 0.5 and 40.
    template <class Crown> Shaded<Crown>* addCrown(const char* name)
    {
        auto* crown = new Shaded<Crown>(name, brandel::CaseId(kUnitCase), kUnitTooth);
        unit->addChild(crown);
        crown->setShade("SHADESHADE3");
        crown->setExportValueId(77);
        crown->maxCrownDiameter = 12.3456;
        crown->maxCrownHeight = 1234.5;
        crown->minHeight = 0.5;
        crown->maxHeight = 40.0;
        return crown;
    }

    void answer(int question, bool value)
    {
        DetermineMaterial::storeAnswer(kUnitCase, kUnitTooth, question, value);
    }

    std::string units()
    {
        return std::to_string(root.countZirconiaAbutments() + root.countTitaniumAbutments());
    }

    TempFolder folder{"CrownUnitFixture"};
    QuorvaneCaseComp root{brandel::CaseId(kUnitCase), 0};
    ToothUnitComp* unit = new ToothUnitComp("ToothUnit", brandel::CaseId(kUnitCase), kUnitTooth);
    TitaniumAbutmentComp* abutment =
        new TitaniumAbutmentComp("Abutment", brandel::CaseId(kUnitCase), kUnitTooth, false);
};

} // namespace KTV::test
