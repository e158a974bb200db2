/*
 * Checks the exact text that export values turn into: element and tag lines on a stream, doubles,
 * shades, and whole elements with attributes. The stream writers take the number format from the
 * stream but not its locale, and the double formatter is compared with a stream in the classic
 * locale. The shade map comes from the configuration, which one test overrides and puts back.
 */
#include "export/writers/ExportValueFormatting.h"
#include "export/writers/XmlAttribute.h"
#include "services/Config.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <locale>
#include <sstream>

using namespace KTV;

namespace
{
// Numbers written through the stream's own locale would show 0,3 and -2,500 with this facet; the
// expected text has points, so the writers must not use it.
class CommaNumbers : public std::numpunct<char>
{
protected:
    char do_decimal_point() const override { return ','; }
};
} // namespace

TEST(ExportValueFormatting, ElementLinesOfEachValueKind)
{
    std::ostringstream out;
    // The locale owns the facet from here on and deletes it with its last copy, so no delete
    // follows.
    out.imbue(std::locale(std::locale::classic(), new CommaNumbers));
    writeXmlElement(out, "Grooved", true, "  ");
    writeXmlElement(out, "Chamfer", false, "");
    writeXmlElement(out, "Tooth", -14, " ");
    writeXmlElement(out, "Shade", std::string("A2"), "  ");
    writeXmlElement(out, "Order", std::string("R&D <1> \"x\" 'y'"), "");
    writeXmlElement(out, "Default", 0.1 + 0.2, "");
    // Float field and precision apply to the calls after this line: 1/3 becomes 0.333, while 0.1 +
    // 0.2 above had the default six digits and became 0.3.
    out << std::fixed << std::setprecision(3);
    writeXmlElement(out, "Fixed", 1.0 / 3.0, "");
    writeXmlElement(out, "Negative", -2.5, "");
    out << std::scientific << std::setprecision(2);
    writeXmlElement(out, "Scientific", 12345.0, "");
    writeXmlTag(out, "Case", "");
    writeXmlTag(out, "/Case", "  ");
    EXPECT_EQ(out.str(), "  <Grooved>1</Grooved>\n"
                         "<Chamfer>0</Chamfer>\n"
                         " <Tooth>-14</Tooth>\n"
                         "  <Shade>A2</Shade>\n"
                         "<Order>R&amp;D &lt;1&gt; &quot;x&quot; &apos;y&apos;</Order>\n"
                         "<Default>0.3</Default>\n"
                         "<Fixed>0.333</Fixed>\n"
                         "<Negative>-2.500</Negative>\n"
                         "<Scientific>1.23e+04</Scientific>\n"
                         "<Case>\n"
                         "  </Case>\n");
}

// In overload resolution a character pointer converts to bool before it converts to std::string,
// so without an overload of its own each of these texts would come out as a flag.
TEST(ExportValueFormatting, CharacterStringsAreWrittenAsTextNotAsFlags)
{
    const char* const values[] = {"lit", "R&D <1> \"x\" 'y'", "", "0", "true"};
    for (const char* value : values)
    {
        std::ostringstream literal, text;
        writeXmlElement(literal, "N", value, "  ");
        writeXmlElement(text, "N", std::string(value), "  ");
        EXPECT_EQ(literal.str(), text.str()) << value;
    }

    std::ostringstream out;
    writeXmlElement(out, "N", "lit", "  ");
    writeXmlElement(out, "Order", "A&B<2>", "");
    writeXmlElement(out, "None", static_cast<const char*>(nullptr), "");
    writeXmlElement(out, "Flag", true, "");
    EXPECT_EQ(out.str(), "  <N>lit</N>\n"
                         "<Order>A&amp;B&lt;2&gt;</Order>\n"
                         "<None></None>\n"
                         "<Flag>1</Flag>\n");
}

TEST(ExportValueFormatting, DoublesMatchTheClassicStream)
{
    const double values[] = {0.0, -0.0, 1e-7, 123456789.0, 2.0 / 3.0, -1.5e300, 42.0};
    // Precision 0 in the general format counts as 1, so 42 gives 4e+01; -1.5e300 in the fixed
    // format needs over 300 characters, more than a short buffer holds.
    const struct
    {
        std::ios_base::fmtflags field;
        int precision;
    } formats[] = {{std::ios_base::fmtflags(), 6},
                   {std::ios_base::fmtflags(), 0},
                   {std::ios_base::fixed, 3},
                   {std::ios_base::fixed, 0},
                   {std::ios_base::scientific, 4}};
    for (const auto& f : formats)
        for (double v : values)
        {
            std::ostringstream classic;
            classic.imbue(std::locale::classic());
            classic.setf(f.field, std::ios_base::floatfield);
            classic.precision(f.precision);
            classic << v;
            EXPECT_EQ(formatStreamDouble(v, f.field, f.precision), classic.str()) << v << " " << f.precision;
        }
}

TEST(ExportValueFormatting, ShadePrefixAndZirconiaMap)
{
    // Text in front of the marker goes too, and one marker is taken off: SHADESHADE3 keeps SHADE3.
    const std::pair<std::string, std::string> stripped[] = {
        {"SHADE1", "1"}, {"XSHADEA2", "A2"}, {"A2", "A2"}, {"", ""}, {"SHADESHADE3", "SHADE3"}};
    for (const auto& [shade, expected] : stripped)
        EXPECT_EQ(stripShadePrefix(shade), expected) << shade;

    const std::pair<std::string, std::string> mapped[] = {
        {"White", "white"}, {"SHADE1", "shaded"}, {"A2", "A2"}, {"hade", ":shaded"}, {"", "hite:white"}};
    for (const auto& [shade, expected] : mapped)
        EXPECT_EQ(mapZirconiaShade(shade), expected) << shade;

    // The configuration is shared, so the saved map is put back at the end. EXPECT checks do not
    // leave the test, so that line is reached after a failed one too.
    const std::string saved = Config::getString("ZirconiaShade", "Map");
    Config::overrideItem("ZirconiaShade", "Map", "A1:light;B2:dark");
    EXPECT_EQ(mapZirconiaShade("B2"), "dark") << "a last pair without a semicolon";
    EXPECT_EQ(mapZirconiaShade("A1"), "light");
    Config::overrideItem("ZirconiaShade", "Map", saved);
}

TEST(XmlAttribute, ElementsLeaveOutEmptyValuesAndEscapeTheRest)
{
    // An int zero takes the int constructor and has the text 0, which is not empty, so z is
    // written.
    const struct
    {
        std::vector<XmlAttribute> attributes;
        std::string expected;
    } cases[] = {
        {{{"type", "part"}}, "<e type=\"part\">c</e>\n"},
        {{{"a", ""}, {"b", 7}, {"c", std::string("x")}}, "<e b=\"7\" c=\"x\">c</e>\n"},
        {{{"a", ""}, {"b", ""}}, "<e>c</e>\n"},
        {{}, "<e>c</e>\n"},
        {{{"shade", "A<2>&\"'"}}, "<e shade=\"A&lt;2&gt;&amp;&quot;&apos;\">c</e>\n"},
        {{{"n", -3}, {"z", 0}}, "<e n=\"-3\" z=\"0\">c</e>\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(writeXmlElement("e", "c", c.attributes), c.expected);
    EXPECT_EQ(XmlAttribute("n", static_cast<const char*>(nullptr)).value, "");
}
