#include "services/kernel/TransformFile.h"

#include "geometry/transforms/MatrixError.h"
#include "services/tests/CapturingAppender.h"

#include <gtest/gtest.h>
#include <log4cxx/logger.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{

// A temp folder for transform files and a capture of the reader's log.
class TransformFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ktv-tfm-XXXXXX").string();
        m_folder = mkdtemp(pattern.data());
        m_logger = log4cxx::Logger::getLogger("morvane.utils.common");
        m_logger->setLevel(log4cxx::Level::getInfo());
        m_logger->addAppender(appender);
    }
    void TearDown() override
    {
        m_logger->removeAppender(appender);
        std::filesystem::remove_all(m_folder);
    }

    std::string write(const std::string& name, const std::string& text) const
    {
        const std::string path = (m_folder / name).string();
        std::ofstream(path) << text;
        return path;
    }

    // A 4 x 4 matrix filled with 7 so every element a reader touches shows.
    static KTV::Matrix<double> sevens()
    {
        KTV::Matrix<double> m(4, 4);
        for (unsigned i = 0; i < 4; ++i)
            for (unsigned j = 0; j < 4; ++j)
                m(i, j) = 7.0;
        return m;
    }

    std::shared_ptr<KTV::test::CapturingAppender> appender = std::make_shared<KTV::test::CapturingAppender>();

private:
    std::filesystem::path m_folder;
    log4cxx::LoggerPtr m_logger;
};

} // namespace

TEST_F(TransformFile, SixteenNumbersFillTheMatrixRowByRowAndUnitsAreLogged)
{
    const std::string path = write("scan.tfm", "1 0 0 10.5\n0 0.5 0 -2\n0 0 1 3e1\n0 0 0 1\nunits mm\n");
    KTV::Matrix<double> m = sevens();
    ASSERT_TRUE(KTV::readTransformFile(path, m));
    const double expected[4][4] = {{1, 0, 0, 10.5}, {0, 0.5, 0, -2}, {0, 0, 1, 30}, {0, 0, 0, 1}};
    for (unsigned i = 0; i < 4; ++i)
        for (unsigned j = 0; j < 4; ++j)
            EXPECT_EQ(m(i, j), expected[i][j]) << i << "," << j;
    const auto messages = appender->messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "Reading " + path + "...");
    EXPECT_EQ(messages[1], "Transform file units are: mm");
}

TEST_F(TransformFile, MissingFileLeavesTheMatrixUnchanged)
{
    KTV::Matrix<double> m = sevens();
    const std::string path = write("x", "") + ".missing";
    EXPECT_FALSE(KTV::readTransformFile(path, m));
    EXPECT_EQ(m(2, 3), 7.0);
    EXPECT_EQ(appender->events().back().level, "ERROR");
    EXPECT_EQ(appender->messages().back(), "Could not open transform file.  " + path);
}

TEST_F(TransformFile, ShortOrGarbledFileIsAFailureWithZerosFromTheBadNumberOn)
{
    struct Case
    {
        const char* name;
        const char* text;
        unsigned goodCount;
    };
    const Case cases[] = {
        {"Truncated.tfm", "1 2 3 4 5 6", 6},
        {"Garbled.tfm", "1 2 3 4 5 x 7 8 9 10 11 12 13 14 15 16 units mm", 5},
        {"Empty.tfm", "", 0},
        {"CommaDecimals.tfm", "1,5 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 units mm", 1},
    };
    for (const Case& c : cases)
    {
        KTV::Matrix<double> m = sevens();
        EXPECT_FALSE(KTV::readTransformFile(write(c.name, c.text), m)) << c.name;
        for (unsigned k = c.goodCount; k < 16; ++k)
            EXPECT_EQ(m(k / 4, k % 4), 0.0) << c.name << " element " << k;
        for (unsigned k = 0; k < c.goodCount; ++k)
            EXPECT_NE(m(k / 4, k % 4), 0.0) << c.name << " element " << k;
    }
}

TEST_F(TransformFile, MatrixSmallerThanFourByFourThrows)
{
    KTV::Matrix<double> m(3, 3);
    EXPECT_THROW(KTV::readTransformFile(write("ok.tfm", "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 units mm"), m),
                 KTV::matrix_error);
}
