/*
 * Checks how FAM turns a stored arch into an arch feature in inches. The point helper and the
 * scale are tested without any storage. The other tests redirect the default pool to XML files in
 * a temporary folder, store an arch record and a placement there, and let loadArch read them
 * before buildArchFeature is called. The expected landmarks come from an Arch built separately
 * from the same record.
 */
#include "design/occlusion/FAM.h"

#include "TempFolder.h"
#include "data/access/ConnectionManager.h"
#include "data/design/ArchParametersDAO.h"
#include "data/design/ArchParametersDAOFactory.h"
#include "data/design/TransformerDAO.h"
#include "data/design/TransformerDAOFactory.h"
#include "data/files/XmlCaseDAO.h"
#include "data/orders/CaseToothIndexDAOs.h"
#include "design/arch/Arch.h"
#include "design/features/FeatureArch.h"
#include "design/lsmcrown/LSMCrown.h"
#include "services/Environment.h"
#include "tools/fixtures/DualArchModel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace
{

using namespace KTV;

TEST(FAMPoints, EndsAreExtendedByOneAndHalfAUnitAlongTheEndDirections)
{
    struct Case
    {
        std::vector<Point3> crowns;
        std::vector<Point3> list;
    };
    // The two added points at each end lie 0.5 and 1.0 beyond the end crown, the outermost at the
    // very end of the list. The distance is fixed and does not depend on the spacing: crowns 4
    // apart are extended by 1 as well. In the third case the end direction is (3, 4) / 5 = (0.6,
    // 0.8), so (1, 1) leads to (0.7, 0.6) and (0.4, 0.2). A single crown has no direction and is
    // returned alone.
    const Case cases[] = {
        {{Point3(0, 0, 0), Point3(1, 0, 0), Point3(2, 0, 0)},
         {Point3(-1, 0, 0), Point3(-0.5, 0, 0), Point3(0, 0, 0), Point3(1, 0, 0), Point3(2, 0, 0),
          Point3(2.5, 0, 0), Point3(3, 0, 0)}},
        {{Point3(0, 0, 0), Point3(0, 4, 0)},
         {Point3(0, -1, 0), Point3(0, -0.5, 0), Point3(0, 0, 0), Point3(0, 4, 0), Point3(0, 4.5, 0),
          Point3(0, 5, 0)}},
        {{Point3(1, 1, 0), Point3(4, 5, 0), Point3(7, 1, 0)},
         {Point3(0.4, 0.2, 0), Point3(0.7, 0.6, 0), Point3(1, 1, 0), Point3(4, 5, 0), Point3(7, 1, 0),
          Point3(7.3, 0.6, 0), Point3(7.6, 0.2, 0)}},
        {{Point3(3, 2, 1)}, {Point3(3, 2, 1)}},
    };
    for (const Case& c : cases)
    {
        const std::vector<Point3> list = detail::extendedArchPoints(c.crowns);
        ASSERT_EQ(list.size(), c.list.size());
        for (std::size_t i = 0; i < list.size(); ++i)
            EXPECT_NEAR(list[i].distance(c.list[i]), 0.0, 1e-12) << i;
    }
}

TEST(FAMScale, InchFlagGivesMillimetresToInches)
{
    EXPECT_DOUBLE_EQ(FAM(true).getScale(), 1.0 / 25.4);
    EXPECT_DOUBLE_EQ(FAM(false).getScale(), 1.0);
    EXPECT_EQ(FAM(true).getArchFeature(), nullptr);
    // Building before a successful loadArch gives null and no partial feature.
    FAM empty(true);
    EXPECT_EQ(empty.buildArchFeature(true, true), nullptr) << "no arch loaded";
}

// The arch record and placement of case 4711's upper arch (107) in the case files of the default pool.
class FAMStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        XmlCaseDAO::clearCache();
        setEnv("QUORVANE_DATA_DIR", m_folder.path().string());
        DesignConnectionManager* manager = DesignConnectionManager::getInstance();
        m_pool = manager->getDefaultPoolName();
        // The pool keeps its name and only its target changes, so code that asks for the default
        // pool reaches the files in the temporary folder.
        manager->addPools(m_pool + ".url=DRIVER={XML File};PATH=" + m_folder.path().string() + "\n");
        DesignConnectionManager::releaseInstance();
        // The case has to know arch 107 before a record or placement is stored for it, so the
        // index entry is made first.
        ASSERT_NE(XmlCaseToothIndexDAO(m_pool).create(4711, 107), -1);
    }
    void TearDown() override
    {
        // The pool is shared by the whole process, so it is pointed back at the mock driver and
        // the cached case is dropped before other tests run.
        DesignConnectionManager::getInstance()->addPools(m_pool + ".url=DRIVER={mock}\n");
        DesignConnectionManager::releaseInstance();
        XmlCaseDAO::clearCache();
    }
    // A failed ASSERT in a helper returns only from the helper, so the test goes on and fails
    // again at loadArch.
    static void storeRecord()
    {
        std::unique_ptr<ArchParametersDAO> dao(ArchParametersDAOFactory::getDAO(""));
        ASSERT_NE(dao, nullptr);
        dao->create(4711, 107, ArchParameters());
    }
    static void storePlacement(const Transformer& t)
    {
        std::unique_ptr<TransformerDAO> dao(TransformerDAOFactory::getDAO(""));
        ASSERT_NE(dao->create(4711, 107, t, "", ""), -1);
    }

    static Transformer shiftedPlacement()
    {
        Transformer t;
        // The 16 values are stored row by row: 0, 5, 10 and 15 form the diagonal, 3 is the x shift
        // and 11 the z shift. They reappear as (0, 3) and (2, 3) in the case transform.
        for (int i = 0; i < 4; ++i)
            t.m[5 * i] = 1.0;
        t.m[3] = 2.5;
        t.m[11] = -1.0;
        return t;
    }

    test::TempFolder m_folder{"fam-store"};
    const fixtures::ArchDataRoot m_archData{"fam-arch"};
    std::string m_pool;
};

// Adds one precondition at a time, so each refusal has a single cause; the order of the store
// calls matters.
TEST_F(FAMStore, LoadNeedsTheArchRecordAndANonZeroPlacement)
{
    FAM fam(true);
    EXPECT_FALSE(fam.loadArch(4711, 107)) << "no arch record";
    storeRecord();
    EXPECT_FALSE(fam.loadArch(4711, 107)) << "no placement";
    storePlacement(Transformer());
    EXPECT_FALSE(fam.loadArch(4711, 107)) << "an all-zero placement is none";

    FAM placed(true);
    std::unique_ptr<TransformerDAO> dao(TransformerDAOFactory::getDAO(""));
    // The all-zero placement already occupies the row, so it is updated here and not created a
    // second time.
    ASSERT_TRUE(dao->update(4711, 107, shiftedPlacement(), false));
    EXPECT_TRUE(placed.loadArch(4711, 107));
    EXPECT_DOUBLE_EQ(placed.getCaseTransform()(0, 3), 2.5);
    EXPECT_DOUBLE_EQ(placed.getCaseTransform()(2, 3), -1.0);
    EXPECT_DOUBLE_EQ(placed.getCaseTransform()(1, 1), 1.0);
}

TEST_F(FAMStore, ArchFeatureRunsThroughTheCrownLandmarksInInches)
{
    storeRecord();
    storePlacement(shiftedPlacement());
    FAM fam(true);
    ASSERT_TRUE(fam.loadArch(4711, 107));
    // The same arch built a second way: its crowns' placed landmarks.
    Arch arch(107, 0);
    std::unique_ptr<ArchParametersDAO> dao(ArchParametersDAOFactory::getDAO(""));
    // The crowns are read only after the parameters are set and update has run, since their
    // transforms follow from both.
    arch.setParameters(dao->read(4711, 107, nullptr));
    arch.update();
    ASSERT_GE(arch.crowns.size(), 2u);
    std::vector<Point3> landmarks;
    Point3 central8, central9;
    for (LSMCrown* crown : arch.crowns)
    {
        // The landmark is given in the crown's own coordinates. The crown's transform places it in
        // the arch in millimetres, and the division by 25.4 matches the scale of FAM(true). The
        // stored case placement is not applied here.
        const Point3 p = crown->getXForm().transformPoint(crown->getLandmark1());
        landmarks.emplace_back(p.x / 25.4, p.y / 25.4, p.z / 25.4);
        if (crown->toothNumber == 8)
            central8 = landmarks.back();
        if (crown->toothNumber == 9)
            central9 = landmarks.back();
    }
    // The caller owns the feature that is built; getArchFeature hands out the same pointer without
    // passing on ownership.
    std::unique_ptr<FeatureArch> feature(fam.buildArchFeature(true, true));
    ASSERT_NE(feature, nullptr);
    EXPECT_EQ(fam.getArchFeature(), feature.get());
    // The two points are filled only if teeth 8 and 9 occur in the arch, so a zero point here
    // would make the expected value below meaningless.
    ASSERT_FALSE(central8.isZero());
    ASSERT_FALSE(central9.isZero());
    const Point3 expected(central8.x * 0.75 + central9.x * 0.25, central8.y * 0.75 + central9.y * 0.25,
                          central8.z * 0.75 + central9.z * 0.25);
    EXPECT_NEAR(feature->getReferencePoint().distance(expected), 0.0, 1e-9) << "three quarters towards 8";
    // The fitted curve passes near every landmark (a cubic of seven control points through an arch).
    const std::vector<Point3> samples = feature->points;
    ASSERT_FALSE(samples.empty());
    for (const Point3& landmark : landmarks)
    {
        // The curve is fitted and need not pass through the landmarks, and only its sample points
        // are compared. The limit of 0.1 therefore has to cover the fitting error as well as the
        // spacing between samples.
        double nearest = 1e300;
        for (const Point3& s : samples)
            nearest = std::min(nearest, s.distance(landmark));
        EXPECT_LT(nearest, 0.1) << "inches";
    }
}

} // namespace
