#include "data/records/RecordText.h"
#include "data/access/ArrayString.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/CrownOffsetParameters.h"
#include "data/records/CrownParameters.h"
#include "data/records/MarginParameters.h"
#include "data/records/TransformParameters.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <sstream>

namespace KTV
{
namespace
{

TEST(RecordText, FixedFormattingMatchesPrintfInTheCLocale)
{
    const struct
    {
        double value;
        int decimals;
        const char* text;
    } cases[] = {{2.5, 2, "2.50"},  {-1.25, 3, "-1.250"}, {0.125, 2, "0.12"},
                 {7.0, 0, "7"},     {-0.004, 2, "-0.00"}, {1e20, 1, "100000000000000000000.0"},
                 {2.675, 2, "2.67"}};
    for (const auto& c : cases)
        EXPECT_EQ(detail::formatFixed(c.value, c.decimals), c.text) << c.value;
}

TEST(RecordText, WordsThatAreNoNumbersGiveZero)
{
    const struct
    {
        const char* word;
        double number;
        int integer;
    } cases[] = {{"1.5", 1.5, 1},   {"-2e3", -2000, -2},
                 {"+4", 4, 4},      {"tt", 0, 0},
                 {"", 0, 0},        {"nan", 0, 0},
                 {"inf", 0, 0},     {".5", 0.5, 0},
                 {"12abc", 12, 12}, {"99999999999", 99999999999.0, 0}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(detail::parseNumber(c.word), c.number) << c.word;
        EXPECT_EQ(detail::parseInteger(c.word), c.integer) << c.word;
    }
}

TEST(RecordText, ArrayStringReadsOnlyABracketedList)
{
    const struct
    {
        const char* input;
        const char* text;
        const char* rest; // next word left in the stream
    } cases[] = {
        {"  \t\r\n[1 2 3] next", "1 2 3", "next"},
        {"[] next", "", "next"},
        {"1 2 3] next", "before", "1"},
        {"  [1 2 3", "", "[1"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.input);
        std::istringstream in(c.input);
        ArrayString text("before");
        in >> text;
        EXPECT_EQ(text, c.text);
        std::string word;
        in >> word;
        EXPECT_EQ(word, c.rest);
    }
}

// A numeric punctuation with a decimal comma and grouped thousands, as a German desktop sets it.
class CommaDecimal : public std::numpunct<char>
{
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

class RecordTextUnderCommaLocale : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
        // The C library's own numeric locale too, where the machine has a German one.
        const char* previous = std::setlocale(LC_NUMERIC, nullptr);
        m_savedC = previous ? previous : "C";
        m_hasGermanC = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    }
    void TearDown() override
    {
        std::locale::global(m_saved);
        std::setlocale(LC_NUMERIC, m_savedC.c_str());
    }

    std::locale m_saved;
    std::string m_savedC;
    bool m_hasGermanC = false;
};

TEST_F(RecordTextUnderCommaLocale, StreamsReallyUseTheComma)
{
    std::ostringstream plain;
    plain << 1234.5;
    EXPECT_EQ(plain.str(), "1.234,5") << "the fixture's locale is not in effect";
}

TEST_F(RecordTextUnderCommaLocale, DumpsAndReadersKeepTheDecimalPoint)
{
    MarginParameters margin;
    margin.setHeightFacial(1234.5);
    margin.getLeftPapilla().setLoc(0.625);
    std::stringstream text;
    text << margin;
    EXPECT_NE(text.str().find("\n1234.5\n"), std::string::npos) << text.str();
    EXPECT_EQ(text.str().find(','), std::string::npos);
    MarginParameters read;
    text >> read;
    EXPECT_FALSE(text.fail());
    EXPECT_TRUE(read.equals(margin));

    CrownParameters crown;
    crown.setCuspHeightFacial(2.5);
    std::stringstream crownText;
    crownText << crown;
    CrownParameters crownRead;
    crownText >> crownRead;
    EXPECT_FALSE(crownText.fail());
    EXPECT_TRUE(crownRead.equals(crown));

    for (const std::string& dump : {[]
                                    {
                                        std::ostringstream out;
                                        out << TransformParameters();
                                        return out.str();
                                    }(),
                                    []
                                    {
                                        std::ostringstream out;
                                        AbutmentParameters a;
                                        a.setCuspRoundWidth(1234.875);
                                        out << a;
                                        return out.str();
                                    }(),
                                    []
                                    {
                                        std::ostringstream out;
                                        out << CrownOffsetParameters();
                                        return out.str();
                                    }()})
        EXPECT_EQ(dump.find(','), std::string::npos) << dump;
}

TEST_F(RecordTextUnderCommaLocale, ListTextsKeepTheDecimalPoint)
{
    CrownParameters crown;
    crown.setModelMode(2);
    crown.setPcaCoef({0.5, -1.25});
    crown.setAcmWarpPoints({1, 2, 3, 4});
    crown.setAcmWarpIndexedPoints({7, 0.1, 0.2, 0.3, 0.4});
    EXPECT_EQ(crown.getPcaCoefText(), "0.500 -1.250 t 2");
    EXPECT_EQ(crown.getAcmWarpText(), "1.00 2.00 3.00 4.00;7 0.10 0.20 0.30 0.40");
    crown.setAcmCoefText("1.5 2.25 t 3");
    EXPECT_EQ(crown.getAcmCoef(), (std::vector<double>{1.5, 2.25}));

    CrownOffsetParameters offsets;
    offsets.setControlPointsText("1.5 2 3.25", 0);
    EXPECT_EQ(offsets.getControlPointsText(0), "1.50 2.00 3.25");
    if (!m_hasGermanC)
        std::cout << "de_DE.UTF-8 is not installed: the C library's LC_NUMERIC stayed as it was\n";
}

} // namespace
} // namespace KTV
