/*
 * Pins the exact text that the Tolvek part record produces: matrices, the part element, data file
 * names, colours and subtypes. The last test also changes shared state, namely the stored material
 * answers and a configuration item, and resets both so that later tests do not see them.
 */
#include "export/machining/TolvekPartRecord.h"

#include "data/material/DetermineMaterial.h"
#include "geometry/transforms/Transformer.h"
#include "services/Config.h"

#include <gtest/gtest.h>

using namespace KTV;

namespace
{
Transformer identity()
{
    Transformer t;
    // The sixteen numbers are stored row by row, so the diagonal sits at indices 0, 5, 10 and 15.
    for (int i = 0; i < 4; ++i)
        t.m[5 * i] = 1.0;
    return t;
}
} // namespace

TEST(TolvekPartRecord, MatrixTextIsSixteenNumbersRowByRow)
{
    EXPECT_EQ(matrixToText(identity()), "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1");
    Transformer t = identity();
    // Indices 3, 7 and 11 end the first three rows. The values show the rounding to six
    // significant digits and the switch to exponents for large and small numbers.
    t.m[3] = 12.3456789;
    t.m[7] = -0.5;
    t.m[11] = 1e-7;
    t.m[1] = 1234567.0;
    EXPECT_EQ(matrixToText(t), "1 1.23457e+06 0 12.3457 0 1 0 -0.5 0 0 1 1e-07 0 0 0 1");
}

TEST(TolvekPartRecord, PartElementCarriesItsAttributesAndBothTransforms)
{
    TolvekPartRecord part;
    part.type = "abutment";
    part.tooth = 8;
    part.color = "#BBB9B9FF";
    part.datafile = tolvekAbutmentDataFile(8);
    // The ampersand has to come out escaped in the attribute.
    part.shade = "A&B";
    Transformer view = identity();
    view.m[3] = 2.0;
    const std::string expected =
        "<part type=\"abutment\" datafile=\"abutment_tolvek_8\" tooth=\"8\" color=\"#BBB9B9FF\" "
        "shade=\"A&amp;B\"><transform type=\"part\">1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1</transform>\n"
        "<transform type=\"view\">1 0 0 2 0 1 0 0 0 0 1 0 0 0 0 1</transform>\n</part>\n";
    EXPECT_EQ(writeTolvekPart(part, view, identity()), expected);

    // Attributes with empty text are left out, so the element opens with the tooth alone.
    TolvekPartRecord bare;
    EXPECT_EQ(writeTolvekPart(bare, identity(), identity()).substr(0, 17), "<part tooth=\"0\"><")
        << "the tooth is always written";
}

TEST(TolvekPartRecord, DataFileNamesColoursAndSubtypes)
{
    EXPECT_EQ(tolvekAbutmentDataFile(14), "abutment_tolvek_14");
    EXPECT_EQ(tolvekHealingAbutmentDataFile(3), "healing_abutment_tolvek_3");
    EXPECT_EQ(tolvekTempCrownDataFile(30), "tempcrown_tolvek_30");
    EXPECT_EQ(tolvekVirtualCrownDataFile(9), "virtualcrown_tolvek_9");
    EXPECT_EQ(tolvekTempCrownColor(), "#F1F0ECFF");
    EXPECT_EQ(tolvekVirtualCrownColor(), "#F1F0ECFF");

    const int kCase = 987654;
    const struct
    {
        bool sunveil;
        bool dovren;
        bool angulated;
        std::string color;
        std::string subtype;
    } cases[] = {
        {false, false, false, "#BBB9B9FF", ""},
        {true, false, true, "#EFC16DFF", ""},
        {false, true, false, "#BBB9B9FF", "CustomBase"},
        {true, true, true, "#EFC16DFF", "CustomBaseASA"},
    };
    for (const auto& c : cases)
    {
        // Answers are stored per case and tooth, and each row reuses the same pair, so the
        // previous row's answers are cleared first.
        DetermineMaterial::clearAnswers();
        DetermineMaterial::storeAnswer(kCase, 5, DetermineMaterial::Sunveil, c.sunveil);
        DetermineMaterial::storeAnswer(kCase, 5, DetermineMaterial::DovrenCrown, c.dovren);
        DetermineMaterial::storeAnswer(kCase, 5, DetermineMaterial::AngulatedScrewAccess, c.angulated);
        DetermineMaterial material(kCase, 5);
        EXPECT_EQ(tolvekAbutmentColor(material), c.color);
        EXPECT_EQ(tolvekAbutmentSubtype(material), c.subtype);
    }
    DetermineMaterial::clearAnswers();

    // The changed colour must show on the next call, after which the value expected above is put
    // back.
    Config::overrideItem("TolvekColor", "TempCrown", "#01020304");
    EXPECT_EQ(tolvekTempCrownColor(), "#01020304");
    Config::overrideItem("TolvekColor", "TempCrown", "#F1F0ECFF");
}
