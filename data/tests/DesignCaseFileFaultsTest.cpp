// Case files that cannot be written or that hold a tooth twice: the design-record file back ends
// report the failure instead of a stored record.
#include "data/tests/support/DesignStoreFixtures.h"

#include "data/design/AbutmentParametersDAOs.h"
#include "data/design/CrownParametersDAOs.h"
#include "data/design/MarginParametersDAOs.h"
#include "data/design/TransformParametersDAOs.h"
#include "data/design/TransformerDAOs.h"

#include <gtest/gtest.h>

namespace KTV::test
{

class DesignCaseFileFaults : public DesignStoreTest
{
protected:
    // A qmf pool whose folder cannot be made: a plain file stands where its parent should be.
    std::string blockedPool()
    {
        // No directory can be created below a plain file, so saving fails whatever rights the test
        // runs with.
        TempFolder::write(file("blocker"), "not a folder");
        DesignConnectionManager::getInstance()->addPools(
            "blocked.url=DRIVER={QMF File};PATH=" + file("blocker/cases") + "\n");
        // Pairs with the getInstance() call just above, so the helper leaves the reference count
        // as it found it.
        DesignConnectionManager::releaseInstance();
        return "blocked";
    }
};

TEST_F(DesignCaseFileFaults, ACreateWhoseFileCannotBeSavedStoresNothing)
{
    const std::string pool = blockedPool();
    // The first record of a tooth normally gets sequence 0, so -1 cannot be mistaken for a stored
    // one. The abutment case is judged by its case tooth id instead.
    EXPECT_EQ(QmfTransformParametersDAO(pool).create(1001, 8, TransformParameters()).getSeq(), -1);
    EXPECT_EQ(QmfMarginParametersDAO(pool).create(1001, 408, MarginParameters()).getSeq(), -1);
    EXPECT_EQ(QmfCrownParametersDAO(pool).create(1001, 208, CrownParameters()).getSeq(), -1);
    EXPECT_EQ(QmfAbutmentParametersDAO(pool).create(1001, 8, AbutmentParameters()).getCaseToothId(), -1);
    EXPECT_FALSE(std::filesystem::exists(file("blocker/cases/1001.qmf")));
}

TEST_F(DesignCaseFileFaults, TheFirstSaveOfANewCaseMakesItsFile)
{
    // Asserted first, so that finding the file at the end proves the create made it.
    ASSERT_FALSE(std::filesystem::exists(file("1001.qmf")));
    const MarginParameters stored = QmfMarginParametersDAO("ciphered").create(1001, 408, MarginParameters());
    EXPECT_EQ(stored.getSeq(), 0);
    EXPECT_TRUE(std::filesystem::exists(file("1001.qmf")));
}

TEST_F(DesignCaseFileFaults, ATwiceHeldToothReadsNothingAndTakesNoRecord)
{
    // With two TOOTH elements numbered 408 there is no single place for a record. The document is
    // written by hand to hold this state, and both create and read must answer -1 rather than pick
    // one of the two.
    TempFolder::write(file("1001.xml"), "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n"
                                        "<QUORVANE_CASE_XML_2_4 xmlns=\"QUORVANE_CASE_XML_2_4\">"
                                        "<TOOTH number=\"408\"/><TOOTH number=\"408\"/>"
                                        "</QUORVANE_CASE_XML_2_4>\n");
    XmlMarginParametersDAO dao("plain");
    EXPECT_EQ(dao.create(1001, 408, MarginParameters()).getSeq(), -1);
    EXPECT_EQ(dao.read(1001, 408).getSeq(), -1);
    reopen();
    // The file is loaded again to check the stored document itself: both teeth are still there,
    // neither merged nor removed, and the refused create left no margin record behind.
    XmlCaseDAO* document = XmlCaseDAO::getInstance(false, file("1001.xml").c_str());
    ASSERT_TRUE(document->LoadFile());
    EXPECT_EQ(document->findTeeth(408).size(), 2u);
    EXPECT_TRUE(document->getAllRecords("ozt_margin_parameters").empty());
}

} // namespace KTV::test
