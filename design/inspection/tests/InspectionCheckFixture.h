#pragma once
// A tooth unit in a real case tree for the item checks: abutment with its inspection tool, margin
// with set widths and heights, the case's report component; flat soft tissue, a circular gingival
// margin and criteria rows written for the test (test helper).

#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/outputs/InspectionReportComp.h"
#include "components/outputs/MeshSurfaceComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/catalogues/Blank.h"
#include "data/inspection/InspectionCriteria.h"
#include "data/inspection/InspectionItemCatalogue.h"
#include "data/records/AutomationCPP.h"
#include "data/records/InterfaceParameters.h"
#include "data/records/MarginParameters.h"
#include "data/records/Preference.h"
#include "design/inspection/InspectionToolComp.h"
#include "design/models/AbutmentCore.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/BaseSurface.h"
#include "design/models/Margin.h"
#include "design/models/OcclusalProfile.h"
#include "geometry/vocabulary/PointMatrix.h"

#include "data/access/ConnectionManager.h"
#include "data/tests/support/OrderFixtures.h"

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace KTV::test
{

// A real titanium abutment whose design preference is given by the test instead of the database.
class PreferredAbutment : public TitaniumAbutmentComp
{
public:
    PreferredAbutment(const brandel::CaseId& caseId, int tooth)
        : TitaniumAbutmentComp("Abutment", caseId, tooth, false)
    {
    }
    // As read from the database, then passed through the (absent) design note.
    void usePreference(const Preference& preference)
    {
        m_preference.assign(preference);
        applyDesignNote(nullptr, getToothNumber());
    }
    // As read from the implant and blank catalogues.
    void useInterface(const InterfaceParameters& interface) { m_interface = interface; }
    void useBlank(const Blank& blank) { m_blank = blank; }
    // As loaded from the customer's automation profile.
    void useAutomation(const std::vector<AutomationCPP>& items) { m_automationItems = items; }
    // Whether the automation lookup answers the loaded items (rows that need an option assert it).
    bool answersAutomation(const std::string& name) const { return getAutomationValue(name).getId() >= 0; }
};

inline AutomationCPP automationOption(const std::string& name, const std::string& value)
{
    AutomationCPP option;
    option.setId(7);
    option.setName(name);
    option.setValue(value);
    return option;
}

// One criteria row: item name, condition, lower and upper tolerance, ideal, and the range of the
// measured quantity it covers.
struct CriterionRow
{
    std::string item;
    std::string condition;
    double lowerTol;
    double upperTol;
    double ideal;
    double lowerBound = 0.0;
    double upperBound = 100.0;
};

// A row for every item a check looks up, for runs over all checks: each item's Default row, and
// the margin heights' row of placement 3.
inline std::vector<CriterionRow> allCheckCriteria()
{
    std::vector<CriterionRow> rows;
    for (const char* item : {"MarginDepthFacial",
                             "MarginDepthLingual",
                             "MarginDepthMesial",
                             "MarginDepthDistal",
                             "MarginHeightFacial",
                             "MarginHeightLingual",
                             "MarginHeightMesial",
                             "MarginHeightDistal",
                             "AbutmentHeight",
                             "MDAngleOffset",
                             "CoreHexAngle",
                             "AbutmentCoreCompletion",
                             "AbutmentTaper",
                             "AbutmentShoulderDifference",
                             "AbutmentAdjacentShoulderDifference",
                             "OcclusalClearance",
                             "OcclusalReduction",
                             "IncisalClearance",
                             "LateralClearanceMesial",
                             "LateralClearanceDistal",
                             "LateralReductionFacial",
                             "LateralReductionLingual",
                             "IncisalReduction",
                             "EPSCurvature"})
        rows.push_back({item, "Default", 0.5, 0.5, 1.0});
    for (const char* item :
         {"MarginHeightFacial", "MarginHeightLingual", "MarginHeightMesial", "MarginHeightDistal"})
        rows.push_back({item, "as_close_to_interface_as_possible", 0.3, 0.4, 0.8});
    return rows;
}

struct CheckTree
{
    explicit CheckTree(int tooth, const brandel::CaseId& caseId = brandel::CaseId(41)) : root(caseId, 0)
    {
        unit = new ToothUnitComp("ToothUnit", caseId, tooth);
        root.addChild(unit);
        abutment = new PreferredAbutment(caseId, tooth);
        unit->addChild(abutment);
        tool = new InspectionToolComp("InspectionTool", caseId, tooth);
        abutment->addChild(tool);
        margin = new MarginComp("Margin", caseId, tooth);
        unit->addChild(margin);
        report = new InspectionReportComp("Inspection Report", caseId, 0);
        root.addChild(report);
        MarginParameters parameters;
        parameters.setWidthMd(7.0);
        parameters.setWidthFl(8.0);
        parameters.setHeightFacial(1.0);
        parameters.setHeightLingual(1.2);
        parameters.setHeightLeft(1.5);
        parameters.setHeightRight(2.5);
        margin->setMarginParameters(parameters);
        // The abutment models take the unit's margin, as the unit builders link them.
        if (AbutmentCore* core = abutment->getCore())
        {
            core->margin = margin->getMarginModel();
            core->marginParameters.assign(margin->getMarginModel()->parameters);
        }
        // One blend per margin point and the path of insertion along the axis, as the set-up gives.
        if (AbutmentCore* core = abutment->getCore())
        {
            core->setResolution(100);
            core->setPoiDirection(0.0, 1.0, 0.0);
        }
        if (AbutmentOcclusion* occlusion = abutment->getOcclusion())
        {
            const double up[3] = {0.0, 1.0, 0.0};
            occlusion->setPoiDirection(up);
        }
        if (OcclusalProfile* profile = abutment->getOcclusalProfile())
            profile->setPoiDirection(0.0, 1.0, 0.0);
        if (BaseSurface* base = abutment->getBaseSurface())
        {
            base->margin = margin->getMarginModel();
            base->marginParameters.assign(margin->getMarginModel()->parameters);
        }
    }

    // Facial, lingual, left and right margin points in case coordinates (the axis is the case's y
    // axis; the path-of-insertion frame turns about it).
    std::vector<Point3> marginPoints()
    {
        Margin* model = margin->getMarginModel();
        const Point3 local[4] = {model->getFacialPoint(), model->getLingualPoint(),
                                 model->getLeftPapillaPoint(), model->getRightPapillaPoint()};
        std::vector<Point3> out;
        for (const Point3& p : local)
            out.push_back(abutment->localToWorldPoint(p, false));
        return out;
    }

    QuorvaneCaseComp root;
    ToothUnitComp* unit = nullptr;
    PreferredAbutment* abutment = nullptr;
    InspectionToolComp* tool = nullptr;
    MarginComp* margin = nullptr;
    InspectionReportComp* report = nullptr;
};

// The horizontal plane y = height over x and z in [-half, half], one grid point per millimetre.
inline PointMatrix flatGrid(double height, double half)
{
    const int n = int(2 * half) + 1;
    PointMatrix grid(static_cast<unsigned>(n), static_cast<unsigned>(n));
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            grid.getPoint(unsigned(r), unsigned(c)) = Point3(-half + c, height, -half + r);
    return grid;
}

// One row of count points on the circle of the radius about the y axis at the height.
inline PointMatrix circleRow(double radius, double height, int count = 72)
{
    PointMatrix row(1, static_cast<unsigned>(count));
    for (int i = 0; i < count; ++i)
    {
        const double t = 2.0 * 3.14159265358979323846 * i / count;
        row.getPoint(0, unsigned(i)) = Point3(radius * std::cos(t), height, radius * std::sin(t));
    }
    return row;
}

inline double radiusAboutY(const Point3& p)
{
    return std::sqrt(p.x * p.x + p.z * p.z);
}

// The design default pool over the test's folder with the criteria catalogue of these rows.
class InspectionCheckTest : public OrderFolderTest
{
protected:
    // The core completion of the checks reads the material-prefixed wall thickness.
    void SetUp() override
    {
        OrderFolderTest::SetUp();
        useMaterialWallThicknesses();
    }
    void useCriteria(const std::vector<CriterionRow>& rows)
    {
        std::ostringstream xml;
        xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QUORVANE_CASE_XML_2_4><TOOTH "
               "number=\"2147483647\">";
        for (const CriterionRow& row : rows)
            xml << "<RECORD name=\"ozt_inspection_criteria\">"
                << "<PARAMETER name=\"Uf_insp_item\">" << row.item << "</PARAMETER>"
                << "<PARAMETER name=\"Uf_lower_bound_f1\">" << row.lowerBound << "</PARAMETER>"
                << "<PARAMETER name=\"Uf_upper_bound_f1\">" << row.upperBound << "</PARAMETER>"
                << "<PARAMETER name=\"Uf_lower_bound_i1\">0</PARAMETER>"
                << "<PARAMETER name=\"Uf_upper_bound_i1\">9</PARAMETER>"
                << "<PARAMETER name=\"Uf_lower_tol\">" << row.lowerTol << "</PARAMETER>"
                << "<PARAMETER name=\"Uf_upper_tol\">" << row.upperTol << "</PARAMETER>"
                << "<PARAMETER name=\"Uf_ideal_value\">" << row.ideal << "</PARAMETER>"
                << "<PARAMETER name=\"Uf_tooth_type\">Default</PARAMETER>"
                << "<PARAMETER name=\"Uf_apply_cond\">" << row.condition << "</PARAMETER></RECORD>";
        xml << "</TOOTH></QUORVANE_CASE_XML_2_4>\n";
        TempFolder::write(file("inspectioncriteria.xml"), xml.str());
        ConnectionManager* manager = DesignConnectionManager::getInstance();
        manager->addPools(manager->getDefaultPoolName() + ".url=DRIVER={XML File};PATH=" + folder() + "\n");
        DesignConnectionManager::releaseInstance();
        InspectionCriteria::unloadInstance();
    }
};

} // namespace KTV::test
