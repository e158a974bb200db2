/*
 * Turns a case folder into the order's QMF files in a pool folder and checks them before the later
 * steps read them. A described case goes through readCaseDescription, which parses and checks the
 * XML without writing anything, and then writeCaseFiles, which turns the description into records.
 * A saved case goes through savedOrderNumber and copySavedCaseFiles. The record access objects are
 * given no folder, so useCaseFilePools has to point the default pools at the pool folder first.
 * loadCaseFiles and readCastFeatures then read the order back from the pool, and what the code
 * finds wrong is thrown as a StepError of Step::CaseFiles that names the file.
 */
#include "apps/mainjob/CaseFiles.h"

#include "apps/mainjob/MainJob.h"
#include "data/access/ConnectionManager.h"
#include "data/design/TransformParametersDAO.h"
#include "data/design/TransformParametersDAOFactory.h"
#include "data/design/TransformerDAO.h"
#include "data/design/TransformerDAOFactory.h"
#include "data/files/CaseFileSaveScope.h"
#include "data/files/XmlCaseDAO.h"
#include "data/files/XmlDAO.h"
#include "data/options/CoOption.h"
#include "data/options/CoOptionDAOs.h"
#include "data/orders/CaseToothIndexDAOs.h"
#include "data/orders/OrderNumberText.h"
#include "data/records/Preference.h"
#include "data/settings/PreferenceDAOFactory.h"
#include "data/settings/PreferenceDAOs.h"
#include "data/settings/StoredSettingsSource.h"
#include "design/features/Dfd2Features.h"

#include <pugixml.hpp>

#include "services/Conversions.h"
#include "services/Session.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <locale>
#include <memory>
#include <set>
#include <sstream>
#include <system_error>
#include <tuple>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace KTV::mainjob
{
namespace
{

// The catalogue tables a case reads: the only file names a description may give.
const std::set<std::string>& catalogueTables()
{
    // A table's name becomes the file name under the pool folder in writeCaseFiles, so a
    // description that could give any name could reach the order's own file or another path.
    static const std::set<std::string> names = {"interfaceparameters", "screws",         "interfacescrewxref",
                                                "interface-xref",      "blanks",         "inspectioncriteria",
                                                "toothdata",           "margintemplates"};
    return names;
}

// The system's text of the error, as a reason reads: "permission denied".
std::string systemReason(int error)
{
    std::string text = std::generic_category().message(error);
    // std::tolower is defined only for the values of unsigned char and EOF, hence the cast for a
    // byte above 0x7F.
    if (!text.empty())
        text[0] = char(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

// Both ends are included. The casts share the order's tooth index with the teeth: 1-32 are teeth,
// 101-106 casts, and 201-232 the crowns' transform parameters (200 + T), so the three ranges do
// not meet.
constexpr int kFirstCastItem = 101;
constexpr int kLastCastItem = 106;

// Unit vectors' cross product.
std::array<double, 3> cross(const std::array<double, 3>& a, const std::array<double, 3>& b)
{
    // For unit vectors the result's length is the sine of the angle between them, which is how
    // checkFrame finds two directions that lie along each other.
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// Scaled by its largest component first, so that a long vector (1e200) does not overflow, and
// rounded to a grid of 2^-40 (about 1e-12): a direction given at another length reads within a unit
// in the last place of the same one, which the fits' hundreds of steps would carry into other files.
std::array<double, 3> normalized(std::array<double, 3> v)
{
    // For (0, 3, 4) the largest component is 4, the scaled vector (0, 0.75, 1) has length 1.25,
    // and the result is (0, 0.6, 0.8) on the grid. Without the first division the square of 1e200
    // would be infinite and the result zero.
    const double largest = std::max({std::fabs(v[0]), std::fabs(v[1]), std::fabs(v[2])});
    // A zero vector has no direction and comes back unchanged, as does one whose largest component
    // is infinite. Written as a negation, the test also holds when the largest is NaN, which
    // compares false with everything.
    if (!(largest > 0) || !std::isfinite(largest))
        return v;
    for (double& c : v)
        c /= largest;
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // The rounding comes last, so the result's length is one only to about the grid's step. Code
    // that compares it with exactly 1 would fail.
    for (double& c : v)
        c = std::round(c / length * 0x1p40) / 0x1p40;
    return v;
}

// readsAsNumber tells the two kinds apart by address, not by text, so callers pass these constants
// themselves. The words also end the refusals: "... is not a whole number".
constexpr const char* kWholeNumber = "a whole number";
constexpr const char* kDecimalNumber = "a number";

// What the catalogue readers read a field of the table as: kWholeNumber, kDecimalNumber, or null
// for a text (or a field no reader reads).
const char* numberNeeded(const std::string& table, const std::string& field)
{
    // Each table has two sets, the whole-number fields first and the decimal ones second. A field
    // in neither, such as Uf_insp_item, gives null and its value is not checked as a number. A
    // field added to a catalogue reader as a number needs its entry here too.
    static const std::map<std::string, std::pair<std::set<std::string>, std::set<std::string>>> fields = {
        {"interfaceparameters",
         {{"Uf_interface_id", "Uf_implant_id"},
          {"Uf_interface_dia",     "Uf_hex_size",         "Uf_hex_depth",     "Uf_cbore_dia",
           "Uf_cbore_height",      "Uf_thru_bore_dia",    "Uf_ko_height",     "Uf_ko_dia",
           "Uf_ko_height_2nd",     "Uf_ko_dia_2nd",       "Uf_leadin_height", "Uf_leadin_dia",
           "Uf_leadin_height_2nd", "Uf_leadin_dia_2nd",   "Uf_cap_angle",     "Uf_cap_dia",
           "Uf_interface_angle",   "Uf_eps_start_height", "Uf_trans_dia_1st", "Uf_trans_dia",
           "Uf_trans_height",      "Uf_curve_rad",        "Uf_max_asa_angle"}}},
        {"screws", {{"id"}, {"height", "dia", "chamfer_height", "chamfer_angle"}}},
        {"interfacescrewxref", {{"Uf_interface_id", "Uf_screw_id"}, {}}},
        {"interface-xref", {{"interface"}, {}}},
        {"blanks", {{"Uf_blank_id"}, {"Uf_dia", "Uf_height"}}},
        {"inspectioncriteria",
         {{"Uf_lower_bound_i1", "Uf_upper_bound_i1"},
          {"Uf_lower_tol", "Uf_upper_tol", "Uf_ideal_value", "Uf_lower_bound_f1", "Uf_upper_bound_f1"}}},
        {"toothdata",
         {{"Uf_tooth_data_id"}, {"Uf_occ_clearance", "Uf_min_occ_clearance", "Uf_max_occ_clearance"}}},
        {"margintemplates",
         {{},
          {"Uf_contour_face_bias", "Uf_contour_face_left_weight", "Uf_contour_face_right_weight",
           "Uf_contour_ling_left_weight", "Uf_contour_ling_right_weight"}}},
    };
    const auto found = fields.find(table);
    if (found == fields.end())
        return nullptr;
    if (found->second.first.count(field))
        return kWholeNumber;
    return found->second.second.count(field) ? kDecimalNumber : nullptr;
}

// The value, blanks around it aside, is the whole number or the finite decimal number needed.
bool readsAsNumber(const std::string& value, const char* needed)
{
    // A value of blanks only has no first character and is refused, as is an empty one.
    const std::size_t first = value.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return false;
    // In " 4.5 " the first and last characters that are not blank stand at 1 and 3, so 3 - 1 + 1 =
    // 3 characters are kept.
    const std::string bare = value.substr(first, value.find_last_not_of(" \t\r\n") - first + 1);
    if (needed == kWholeNumber)
        return isInteger(bare);
    // std::from_chars takes no leading plus, so one sign is stepped over by hand; the number's
    // sign does not matter here. The digit test below then refuses "+-5", whose minus from_chars
    // would accept.
    const char* begin = bare.data() + (bare[0] == '-' || bare[0] == '+' ? 1 : 0);
    const char* end = bare.data() + bare.size();
    // Digits or a point and digits first, as the readers take a number (no "inf", "nan", hex).
    if (begin == end ||
        !(std::isdigit(static_cast<unsigned char>(*begin)) ||
          (*begin == '.' && begin + 1 != end && std::isdigit(static_cast<unsigned char>(begin[1])))))
        return false;
    double number = 0;
    const auto [stop, error] = std::from_chars(begin, end, number, std::chars_format::general);
    // The whole text has to be used up: "4.5mm" stops at the m and "0x10" at the x, and both are
    // refused. "1e5" is taken, while "1e999" comes back with a range error.
    return error == std::errc() && stop == end && std::isfinite(number);
}

// Reads one description file and stops at the first refusal by throwing. The ids the teeth name
// are gathered in the members during read() and compared with the catalogue at its end, so a
// reader serves one read() only.
class DescriptionReader
{
public:
    explicit DescriptionReader(const fs::path& file) : m_file(file) {}

    // Elements are taken by name, group by group, so their order in the file does not matter, but
    // the order of the loops does: groups and neighbours are checked against the teeth already
    // read. What one element shows is refused on the spot, and what needs the whole description is
    // checked after the loops.
    CaseDescription read()
    {
        // The parser tells little about a file it cannot open, so a folder, a missing file or a
        // refused permission is named here first.
        if (const std::string reason = unreadableReason(m_file); !reason.empty())
            fail(reason);
        pugi::xml_document document;
        const pugi::xml_parse_result parsed = document.load_file(m_file.c_str());
        if (!parsed)
        {
            // The file can still go away or fail between the check above and the load. These
            // statuses come from the file, not from its text, so an offset would say nothing.
            if (parsed.status == pugi::status_file_not_found || parsed.status == pugi::status_io_error)
                fail("cannot be read");
            fail(std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset));
        }
        const pugi::xml_node root = document.child("case");
        if (!root)
            fail("no <case> element");
        CaseDescription description;
        // Eight digits at most, the same limit savedOrderNumber sets on the name of an order file,
        // so a case written from a description is found again as a saved one.
        description.number = integer(root, "number", 1, 99999999);
        // Serves three checks: a tooth described twice, a group's tooth that is not described, and
        // a neighbour that is a tooth of the order.
        std::set<int> seen;
        for (const pugi::xml_node node : root.children("tooth"))
        {
            DescribedTooth tooth;
            // The full range of int is let through here so that tooth 40 gets the clearer "outside
            // 1-32" below and not the general "not a number in range".
            tooth.number =
                integer(node, "number", std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
            if (tooth.number < 1 || tooth.number > 32)
                fail("tooth " + std::to_string(tooth.number) + " is outside 1-32");
            if (!seen.insert(tooth.number).second)
                fail("tooth " + std::to_string(tooth.number) + " is described twice");
            // A missing attribute reads as an empty text, which the comparison below refuses along
            // with other unknown kinds.
            const std::string kind = node.attribute("kind").value();
            if (kind != "implant" && kind != "pontic")
                fail("tooth " + std::to_string(tooth.number) + ": kind \"" + kind +
                     "\" is neither implant nor pontic");
            tooth.implant = kind == "implant";
            // The element is optional and its ids are only queued for the catalogue check. The
            // records are written from the business options, which checkImplantOptions requires.
            if (const pugi::xml_node implant = node.child("implant"))
            {
                if (!tooth.implant)
                    fail("tooth " + std::to_string(tooth.number) + ": a pontic with an <implant>");
                m_implants.push_back(
                    {tooth.number, "<implant> id", wholeNumber(tooth.number, implant, "id")});
                m_interfaces.push_back(
                    {tooth.number, "<implant> interface", wholeNumber(tooth.number, implant, "interface")});
            }
            for (const pugi::xml_node option : node.children("option"))
            {
                const std::string side = option.attribute("side").value();
                if (side != "business" && side != "design")
                    fail("tooth " + std::to_string(tooth.number) + ": option side \"" + side + "\"");
                const std::string unit = "tooth " + std::to_string(tooth.number) + ": option ";
                const std::string code = plainText(unit + "code", text(option, "code"));
                tooth.options.push_back(
                    {side == "design", code, plainText(unit + code + ": its value", text(option, "value"))});
                // These two options hold ids of the interface catalogue, so their values must be
                // whole numbers and are queued for checkCatalogueIds. The tables may stand later
                // in the file, so the comparison waits.
                if (side == "business" && (code == "IMPLANT" || code == "INTERFACE"))
                    (code == "IMPLANT" ? m_implants : m_interfaces)
                        .push_back(
                            {tooth.number, "option " + code, wholeNumber(tooth.number, option, "value")});
            }
            if (const pugi::xml_node preference = node.child("preference"))
            {
                // child() gives the first <preference> only, so without this test a second one
                // would be dropped without a word.
                if (preference.next_sibling("preference"))
                    fail("tooth " + std::to_string(tooth.number) + ": a second <preference>");
                tooth.preference = preferenceParameters(tooth.number, preference);
            }
            // A unit without a placement is let through here. checkPlaced looks at the teeth
            // together after the loop, so one message names each unit that lacks it.
            if (const pugi::xml_node placement = node.child("placement"))
            {
                tooth.placed = true;
                tooth.origin = vector(placement, "origin");
                tooth.axis = vector(placement, "axis");
                tooth.facial = vector(placement, "facial");
                checkFrame(tooth, placement.attribute("axis").value());
            }
            // Runs after the options loop, since it looks for IMPLANT and INTERFACE among the
            // options already stored on the tooth.
            if (tooth.implant)
                checkImplantOptions(tooth);
            description.teeth.push_back(std::move(tooth));
        }
        if (description.teeth.empty())
            fail("no tooth");
        checkPlaced(description);
        for (const pugi::xml_node node : root.children("group"))
        {
            const std::string code = plainText("group: code", text(node, "code"));
            DescribedGroup group{code, plainText("group " + code + ": its value", text(node, "value")), {}};
            // The teeth are numbers with blanks between them, such as "3 4 5"; the loop ends at
            // the first text that is not a number.
            std::istringstream teeth(node.attribute("teeth").value());
            for (int tooth = 0; teeth >> tooth;)
            {
                if (!seen.count(tooth))
                    fail("group " + group.code + ": tooth " + std::to_string(tooth) + " is not described");
                group.teeth.push_back(tooth);
            }
            // With "3 4 x" the loop stops at the x before the stream's end, so eof() is still
            // unset. An empty list does reach the end, but leaves no teeth; a group without teeth
            // would write nothing.
            if (!teeth.eof() || group.teeth.empty())
                fail("group " + group.code + ": teeth \"" + node.attribute("teeth").value() + "\"");
            description.groups.push_back(std::move(group));
        }
        std::set<int> marked;
        for (const pugi::xml_node node : root.children("neighbour"))
        {
            DescribedNeighbour neighbour;
            neighbour.tooth =
                integer(node, "tooth", std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
            const std::string name = "neighbour " + std::to_string(neighbour.tooth);
            if (neighbour.tooth < 1 || neighbour.tooth > 32)
                fail(name + " is outside 1-32");
            // A neighbour's mark is written as a design option of its own tooth number, so it is
            // kept to the teeth the order does not make.
            if (seen.count(neighbour.tooth))
                fail(name + " is a tooth of the order");
            if (!marked.insert(neighbour.tooth).second)
                fail(name + " is marked twice");
            neighbour.kind = wholeNumber(neighbour.tooth, node, "kind");
            // The pontic kinds make the tooth a unit of the order, which a <tooth> describes.
            if (neighbour.kind == 2 || neighbour.kind == 3)
                fail(name + ": kind " + std::to_string(neighbour.kind) +
                     " is a pontic's, described as a <tooth>");
            description.neighbours.push_back(neighbour);
        }
        for (const pugi::xml_node node : root.children("table"))
            description.tables.push_back(table(node));
        // The order counts for checkPlatforms. checkCatalogueIds has shown by then that each named
        // interface is listed, and checkInterfaceRecords that each record has a diameter, so the
        // look-ups there find their values.
        checkCatalogueIds(description);
        checkInterfaceRecords(description);
        checkCriteriaRows(description);
        checkCrownKinds(description);
        checkPlatforms(description);
        checkMarginTemplates(description);
        checkPontics(description);
        return description;
    }

private:
    [[noreturn]] void fail(const std::string& reason) const
    {
        // The description's path is added here, so a reason need only name the place inside the
        // file.
        throw StepError(Step::CaseFiles, m_file.string(), reason);
    }

    // The text as it is, refused when it holds a control character an XML case file cannot hold
    // (all below 0x20 but tab, line feed and carriage return).
    const std::string& plainText(const std::string& what, const std::string& value) const
    {
        const auto bad = std::find_if(value.begin(), value.end(),
                                      [](char c) {
                                          // Without the cast the bytes above 0x7F of a UTF-8 text
                                          // would be negative where char is signed, and would
                                          // count as control characters.
                                          return static_cast<unsigned char>(c) < 0x20 && c != '\t' &&
                                                 c != '\n' && c != '\r';
                                      });
        if (bad != value.end())
        {
            char code[8];
            std::snprintf(code, sizeof code, "0x%02X", unsigned(static_cast<unsigned char>(*bad)));
            // The position is counted from 1: a bad character at index 2 is reported as byte 3.
            fail(what + " holds the control character " + code + " (byte " +
                 std::to_string(bad - value.begin() + 1) + "), which a case file cannot hold");
        }
        // This is the argument itself, not a copy. Callers often pass a temporary, so they have to
        // copy the result within the same expression; a reference kept to it would dangle.
        return value;
    }

    std::string text(const pugi::xml_node& node, const char* name) const
    {
        // Only a missing attribute is refused; one that is present but empty is returned as an
        // empty text for the caller to judge. The offset tells apart the many elements of one
        // name.
        const pugi::xml_attribute attribute = node.attribute(name);
        if (!attribute)
            fail(std::string("<") + node.name() + "> without " + name + " (offset " +
                 std::to_string(node.offset_debug()) + ")");
        return attribute.value();
    }

    int integer(const pugi::xml_node& node, const char* name, long low, long high) const
    {
        const std::string value = text(node, name);
        // std::strtol sets errno on overflow but does not clear it on success, so an older ERANGE
        // would refuse a good number.
        errno = 0;
        char* end = nullptr;
        const long number = std::strtol(value.c_str(), &end, 10);
        // An empty text has to be tested by itself, because strtol then stops at the terminating
        // null just as it does after a good number. Text after the digits, as in "8a" or "8 ",
        // leaves end short of it. The range is compared as long, before the cast to int could cut
        // the number.
        if (value.empty() || *end != '\0' || errno == ERANGE || number < low || number > high)
            fail(std::string("<") + node.name() + "> " + name + " \"" + value +
                 "\" is not a number in range");
        return int(number);
    }

    // An id attribute: a whole number, the readers' ids being ints.
    int wholeNumber(int tooth, const pugi::xml_node& node, const char* name) const
    {
        const std::string value = text(node, name);
        if (!isInteger(value))
        {
            // A tooth has several options, so an option's code is added to tell which one is
            // meant. An element without a code attribute gives an empty text and adds nothing.
            const std::string code = node.attribute("code").value();
            fail("tooth " + std::to_string(tooth) + ": <" + node.name() + ">" +
                 (code.empty() ? "" : " " + code) + " " + name + " \"" + value + "\" is not a whole number");
        }
        return toInt(value);
    }

    // A placement the unit's frame can be built from: an axis and a facial direction neither zero
    // nor along each other.
    void checkFrame(const DescribedTooth& tooth, const std::string& axisText) const
    {
        const std::string unit = "tooth " + std::to_string(tooth.number) + ": <placement> ";
        const auto length = [](const std::array<double, 3>& v)
        { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); };
        // The zero tests come before the directions are compared, since normalized() returns a
        // zero vector as it is and the cross product would then report it as lying along the axis.
        // The negated form refuses NaN as well.
        if (!(length(tooth.axis) > kShortest))
            fail(unit + "axis is zero");
        if (!(length(tooth.facial) > kShortest))
            fail(unit + "facial is zero");
        // An axis of (0, -1, 0) and a facial of (0, 2, 0) give a cross product of length 0 and are
        // refused: placementRecord could not get its x direction from them.
        if (!(length(cross(normalized(tooth.axis), normalized(tooth.facial))) > kShortest))
            fail(unit + "facial lies along the axis");
        // The axis runs from the platform (or ridge) to the crown: towards the opposing arch, the
        // upper one at +y.
        const bool upper = tooth.number <= 16;
        // For an axis of (0, -1, 0) tooth 8 gives -1 * -1 = 1 and passes, while tooth 20 gives -1
        // and is refused. An axis with no y part gives 0 and is refused in both arches.
        if (!(normalized(tooth.axis)[1] * (upper ? -1.0 : 1.0) > 0))
            fail(unit + "axis \"" + axisText + "\" points into the jaw: from the " +
                 (tooth.implant ? "platform" : "ridge") + " to the crown it must run towards the " +
                 (upper ? "lower arch (-y)" : "upper arch (+y)"));
    }

    // An implant tooth names its implant and interface as the editor reads them: the business
    // options IMPLANT and INTERFACE (without IMPLANT the editor drops the tooth).
    void checkImplantOptions(const DescribedTooth& tooth) const
    {
        // Only the option's presence is tested; its value was already checked as a whole number
        // when the option was read. A group's option does not count, since the groups are read
        // after the teeth.
        for (const char* code : {"IMPLANT", "INTERFACE"})
            if (std::none_of(tooth.options.begin(), tooth.options.end(),
                             [code](const DescribedOption& option)
                             { return !option.design && option.code == code; }))
                fail("tooth " + std::to_string(tooth.number) + ": an implant tooth without " +
                     (std::string(code) == "IMPLANT" ? "its implant" : "its implant's interface") +
                     ": no business option " + code);
    }

    // Every unit has its placement: an implant's platform, a pontic's place on the ridge.
    void checkPlaced(const CaseDescription& description) const
    {
        std::vector<const DescribedTooth*> unplaced;
        for (const DescribedTooth& tooth : description.teeth)
            if (!tooth.placed)
                unplaced.push_back(&tooth);
        // Sorted by tooth number, so the message does not depend on the order of the <tooth>
        // elements: units 9 and 5 are reported as "tooth 5: ...; tooth 9: ...".
        std::sort(unplaced.begin(), unplaced.end(),
                  [](const DescribedTooth* a, const DescribedTooth* b) { return a->number < b->number; });
        std::string reason;
        for (const DescribedTooth* tooth : unplaced)
            reason += (reason.empty() ? "" : "; ") + ("tooth " + std::to_string(tooth->number) + ": ") +
                      (tooth->implant ? "an implant without a <placement> (its platform and axis)"
                                      : "a pontic without a <placement> (its place on the ridge)");
        if (!reason.empty())
            fail(reason);
    }

    // The interface catalogue gives each interface once, with the diameter of its platform.
    void checkInterfaceRecords(const CaseDescription& description) const
    {
        // Maps an interface's id to the record that first gave it. It is kept across the tables,
        // so an interface repeated in a second interfaceparameters table is caught too.
        std::map<int, std::size_t> first;
        for (const DescribedTable& table : description.tables)
        {
            if (table.file != "interfaceparameters")
                continue;
            for (std::size_t k = 0; k < table.records.size(); ++k)
            {
                const auto& record = table.records[k];
                const std::string where = "table interfaceparameters, record " + std::to_string(k + 1) + ": ";
                const auto diameter = record.find("Uf_interface_dia");
                // checkPlatforms fetches this field with at(), which would throw an exception
                // without the file's name if the field were absent.
                if (diameter == record.end())
                    fail(where + "no Uf_interface_dia (the diameter of the interface's platform)");
                // "4.1" passes, while "0" and "10.5" are refused. The limit itself, 10, is
                // allowed.
                const double value = toDouble(diameter->second);
                if (!(value > 0 && value <= kWidestPlatform))
                    fail(where + "Uf_interface_dia \"" + diameter->second +
                         "\" is no platform's diameter (more than 0, at most " + kWidestPlatformText +
                         " mm)");
                // No tooth can name a record without an id, so it cannot be a repeat either.
                const auto id = record.find("Uf_interface_id");
                if (id == record.end())
                    continue;
                // emplace leaves an existing entry alone, so for a repeat the entry still holds
                // the number of the first record, which the message quotes.
                const auto [at, added] = first.emplace(toInt(id->second), k + 1);
                if (!added)
                    fail(where + "interface " + id->second + " again (record " + std::to_string(at->second) +
                         " lists it): the editor reads one record an interface");
            }
        }
    }

    // An inspection criteria row covers the heights (f1) and counts (i1) between its bounds.
    void checkCriteriaRows(const CaseDescription& description) const
    {
        for (const DescribedTable& table : description.tables)
        {
            if (table.file != "inspectioncriteria")
                continue;
            for (std::size_t k = 0; k < table.records.size(); ++k)
            {
                const auto& record = table.records[k];
                const auto item = record.find("Uf_insp_item");
                // The two pairs of bounds are tested separately: a row can have sound heights and
                // still be refused for its counts.
                for (const auto& [low, high, what] :
                     {std::tuple<const char*, const char*, const char*>{"Uf_lower_bound_f1",
                                                                        "Uf_upper_bound_f1", "height"},
                      {"Uf_lower_bound_i1", "Uf_upper_bound_i1", "number of abutments"}})
                {
                    const auto lower = record.find(low), upper = record.find(high);
                    // A row that gives only one of the two bounds is left alone, and equal bounds
                    // stand, since they still cover one value. Bounds of 5 and 3 cover nothing, so
                    // the row would never apply.
                    if (lower == record.end() || upper == record.end() ||
                        toDouble(lower->second) <= toDouble(upper->second))
                        continue;
                    fail("table inspectioncriteria, record " + std::to_string(k + 1) +
                         (item == record.end() ? std::string() : " (" + item->second + ")") + ": " + low +
                         " " + lower->second + " is above " + high + " " + upper->second +
                         ": the row covers no " + what);
                }
            }
        }
    }

    // A tooth's business options ask for one kind of crown: screw-retained or cement-retained,
    // and a cement-retained one full-contour or cut back.
    void checkCrownKinds(const CaseDescription& description) const
    {
        // For each tooth, the codes of the options that are switched on, from its own options and
        // from the groups it belongs to. A conflict between a tooth's option and a group's is
        // found this way too.
        std::map<int, std::vector<std::string>> asked;
        // An option counts as asked for only when its value is the whole number 1. With "0" or
        // another text the code may stand beside its opposite.
        const auto note = [&asked](int tooth, const std::string& code, const std::string& value)
        {
            std::string bare = value;
            bare.erase(0, bare.find_first_not_of(" \t\r\n"));
            // On an empty text find_last_not_of gives npos, and npos + 1 wraps to 0, so erasing
            // from there is valid and a value of blanks ends up empty.
            bare.erase(bare.find_last_not_of(" \t\r\n") + 1);
            if (isInteger(bare) && toInt(bare) == 1)
                asked[tooth].push_back(code);
        };
        for (const DescribedTooth& tooth : description.teeth)
            for (const DescribedOption& option : tooth.options)
                if (!option.design)
                    note(tooth.number, option.code, option.value);
        // writeCaseFiles writes a group's option as a business option of each of its teeth, so it
        // weighs here like the tooth's own.
        for (const DescribedGroup& group : description.groups)
            for (int tooth : group.teeth)
                note(tooth, group.code, group.value);
        // A code of the first set and a code of the second must not be asked for on the same
        // tooth; codes within one set do not exclude each other by that entry.
        struct Conflict
        {
            std::set<std::string> one, other;
            const char* kinds;
        };
        static const std::vector<Conflict> conflicts = {
            {{"ScrewRetainedCrown"},
             {"HardCementedCrown", "DigitalCementedCrown", "FullContourCrown", "CutbackCrown", "TempCrown"},
             "a screw-retained and a cement-retained crown"},
            {{"FullContourCrown"}, {"CutbackCrown"}, "a full-contour and a cut-back crown"},
        };
        // Each pair is tried in both orders, so it does not matter which option came first.
        // ScrewRetainedCrown with TempCrown is refused, while FullContourCrown with TempCrown
        // matches neither entry.
        for (const auto& [tooth, codes] : asked)
            for (const Conflict& conflict : conflicts)
                for (const std::string& a : codes)
                    for (const std::string& b : codes)
                        if (conflict.one.count(a) && conflict.other.count(b))
                            fail("tooth " + std::to_string(tooth) + ": the options " + a + " and " + b +
                                 " ask for " + conflict.kinds + " at once");
    }

    // Two implants of an arch stand apart: their platforms (the interfaces' diameters) do not
    // overlap.
    void checkPlatforms(const CaseDescription& description) const
    {
        std::map<int, double> diameters;
        for (const DescribedTable& table : description.tables)
            if (table.file == "interfaceparameters")
                for (const auto& record : table.records)
                    if (const auto id = record.find("Uf_interface_id"); id != record.end())
                        diameters[toInt(id->second)] = toDouble(record.at("Uf_interface_dia"));
        struct Platform
        {
            const DescribedTooth* tooth;
            double diameter;
        };
        std::vector<Platform> platforms;
        // The pointers lead into the description's own teeth, which do not move while the check
        // runs. The subscript would give an unlisted interface a width of 0, but checkCatalogueIds
        // has already refused such ids.
        for (const DescribedTooth& tooth : description.teeth)
            for (const DescribedOption& option : tooth.options)
                if (tooth.implant && tooth.placed && !option.design && option.code == "INTERFACE")
                    platforms.push_back({&tooth, diameters[toInt(option.value)]});
        std::sort(platforms.begin(), platforms.end(),
                  [](const Platform& a, const Platform& b) { return a.tooth->number < b.tooth->number; });
        for (std::size_t i = 0; i < platforms.size(); ++i)
            for (std::size_t j = i + 1; j < platforms.size(); ++j)
            {
                const DescribedTooth& a = *platforms[i].tooth;
                const DescribedTooth& b = *platforms[j].tooth;
                // Upper teeth are 1-16 and lower ones 17-32; implants in opposite arches are not
                // compared.
                if ((a.number <= 16) != (b.number <= 16))
                    continue;
                const double apart = std::hypot(a.origin[0] - b.origin[0], a.origin[1] - b.origin[1],
                                                a.origin[2] - b.origin[2]);
                // Half the sum of the diameters is the distance at which two platforms just touch:
                // for 4.1 and 5.0 mm it is 4.55 mm, so origins 4.0 mm apart are refused. Platforms
                // that exactly touch pass.
                const double reach = (platforms[i].diameter + platforms[j].diameter) / 2;
                if (apart >= reach)
                    continue;
                std::ostringstream reason;
                // Keeps the decimal point and leaves out digit grouping whatever the program's
                // global locale is.
                reason.imbue(std::locale::classic());
                reason << std::fixed << std::setprecision(1) << "teeth " << a.number << " and " << b.number
                       << ": their implants' platforms overlap (their origins lie " << apart
                       << " mm apart, the platforms " << platforms[i].diameter << " and "
                       << platforms[j].diameter << " mm wide)";
                fail(reason.str());
            }
    }

    // Every implant and interface id the teeth name is one of the case's interface catalogue.
    void checkCatalogueIds(const CaseDescription& description) const
    {
        // Gathered from all interfaceparameters tables together. A case without such a table
        // leaves both sets empty, so the first id named is refused with "lists none".
        std::set<int> implants, interfaces;
        for (const DescribedTable& table : description.tables)
            if (table.file == "interfaceparameters")
                for (const auto& record : table.records)
                {
                    if (const auto found = record.find("Uf_implant_id"); found != record.end())
                        implants.insert(toInt(found->second));
                    if (const auto found = record.find("Uf_interface_id"); found != record.end())
                        interfaces.insert(toInt(found->second));
                }
        const auto check =
            [this](const std::vector<NamedId>& named, const std::set<int>& listed, const char* what)
        {
            for (const NamedId& id : named)
                if (!listed.count(id.value))
                {
                    // The set iterates in rising order, so the message lists the ids the case does
                    // offer sorted and without repeats.
                    std::string known;
                    for (int value : listed)
                        known += (known.empty() ? "" : " ") + std::to_string(value);
                    fail("tooth " + std::to_string(id.tooth) + ": " + what + " " + std::to_string(id.value) +
                         " (" + id.where + ") is in no catalogue table of the case (interfaceparameters " +
                         (known.empty() ? std::string("lists none") : "lists " + known) + ")");
                }
        };
        check(m_implants, implants, "implant");
        check(m_interfaces, interfaces, "interface");
    }

    // The margin templates are read by tooth and name: each table holds the records
    // "ozt_margin_templates" of one tooth 1-32 in the case form, each record named by a template of
    // that tooth ("square_T", "default_T", "round_T" or "init_T"), each name once (an initial
    // template once per margin width option).
    void checkMarginTemplates(const CaseDescription& description) const
    {
        // The key is the name with the width option. init_8 may therefore come once for each
        // width, while two records of square_8 without a width share the empty one and the second
        // is refused. The name holds the tooth, so tables of different teeth do not clash.
        std::set<std::pair<std::string, std::string>> seen;
        for (const DescribedTable& table : description.tables)
        {
            if (table.file != "margintemplates")
                continue;
            const std::string tooth = std::to_string(table.tooth);
            if (!table.caseForm || table.record != "ozt_margin_templates" || table.tooth < 1 ||
                table.tooth > 32)
                fail("table margintemplates: the templates of a tooth 1-32 in the case form with the records "
                     "ozt_margin_templates, not " +
                     (table.caseForm ? "tooth " + tooth + " and the records " + table.record
                                     : std::string("the table form")));
            for (const auto& record : table.records)
            {
                const auto type = record.find("Uf_type");
                // A record without Uf_type gets an empty name, which matches no template and is
                // refused below.
                const std::string name = type == record.end() ? std::string() : type->second;
                if (name != "square_" + tooth && name != "default_" + tooth && name != "round_" + tooth &&
                    name != "init_" + tooth)
                    fail("table margintemplates, tooth " + tooth + ": Uf_type \"" + name +
                         "\" names no template of the tooth (square_" + tooth + ", default_" + tooth +
                         ", round_" + tooth + " or init_" + tooth + ")");
                const auto option = record.find("Uf_MarginWidthOption");
                const std::string width = option == record.end() ? std::string() : option->second;
                if (!seen.insert({name, width}).second)
                    fail("table margintemplates, tooth " + tooth + ": the template " + name +
                         (width.empty() ? std::string() : " for " + width) + " is given twice");
            }
        }
    }

    // A pontic hangs between or beside implant teeth: the row of described teeth around it in its
    // arch holds an implant.
    void checkPontics(const CaseDescription& description) const
    {
        // Keyed by tooth number, so the walk below can step from a tooth to its neighbour whatever
        // the order of the description.
        std::map<int, bool> implantOf;
        for (const DescribedTooth& tooth : description.teeth)
            implantOf[tooth.number] = tooth.implant;
        const auto arch = [](int tooth) { return tooth <= 16 ? 0 : 1; };
        for (const auto& [number, implant] : implantOf)
        {
            if (implant)
                continue;
            bool carried = false;
            // Walks one way and then the other until an implant is found, a tooth is not described
            // or the arch ends. With pontics 3 and 4 and implant 5, tooth 3 stops at once towards
            // 2, then passes 4 and is carried by 5. Teeth 16 and 17 follow each other in number
            // but not in the mouth, hence the arch test.
            for (int step : {-1, 1})
                for (int next = number + step;
                     !carried && implantOf.count(next) && arch(next) == arch(number); next += step)
                    carried = implantOf.at(next);
            if (!carried)
                fail("tooth " + std::to_string(number) +
                     ": a pontic with no implant tooth beside it (no abutment carries it)");
        }
    }

    // The <parameter name="P">value</parameter> children of a tooth's <preference>: each one of the
    // stored parameters of a tooth's design preference (the record's key fields aside), once, with a
    // value of the kind the record stores there.
    std::map<std::string, std::string> preferenceParameters(int tooth, const pugi::xml_node& node) const
    {
        const std::string unit = "tooth " + std::to_string(tooth) + ": <preference> ";
        const Preference defaults;
        // The parameters of a default preference serve twice: their names are the ones a
        // description may use, and their values show what kind of value each one takes.
        const std::map<std::string, std::string> stored = detail::preferenceParameters(defaults, tooth);
        std::map<std::string, std::string> values;
        for (const pugi::xml_node parameter : node.children("parameter"))
        {
            const std::string name = text(parameter, "name");
            const std::string value = parameter.child_value();
            const auto known = stored.find(name);
            // The key fields are the order's; the retention flag's negation is written, not read.
            if (known == stored.end() || name == "PrefKeyType" || name == "PrefKey" || name == "type" ||
                name == "Uf_WithoutRetentionSurface")
                fail(unit + "parameter \"" + name + "\" is not one of a design preference's");
            if (values.count(name))
                fail(unit + "parameter " + name + " is given twice");
            // Only the two margin options take a fixed list of names; for the other parameters the
            // list stays empty and the default's value decides.
            std::vector<std::string> options;
            if (name == "Uf_MarginHeightOption")
                options = defaults.getMarginHeightOptionNames();
            else if (name == "Uf_MarginWidthOption")
                options = defaults.getMarginWidthOptionNames();
            // The default stands for the kind: "true" or "false" asks for one of these two, a
            // number asks for a number, and a default that is neither leaves the value unchecked.
            // A parameter whose default changes its form therefore also changes what is accepted
            // here.
            const std::string& example = known->second;
            if (!options.empty())
            {
                if (std::find(options.begin(), options.end(), value) == options.end())
                {
                    std::string names;
                    for (const std::string& option : options)
                        names += (names.empty() ? "" : ", ") + option;
                    fail(unit + name + " \"" + value + "\" is none of " + names);
                }
            }
            else if (example == "true" || example == "false")
            {
                if (value != "true" && value != "false")
                    fail(unit + name + " \"" + value + "\" is neither true nor false");
            }
            else if (readsAsNumber(example, kDecimalNumber) && !readsAsNumber(value, kDecimalNumber))
                fail(unit + name + " \"" + value + "\" is not " + kDecimalNumber);
            values[name] = value;
        }
        return values;
    }

    std::array<double, 3> vector(const pugi::xml_node& node, const char* name) const
    {
        std::istringstream in(text(node, name));
        // Makes the point the decimal sign whatever the global locale, so a description reads the
        // same on each machine.
        in.imbue(std::locale::classic());
        std::array<double, 3> v{};
        // Three numbers and then nothing but blanks: "0 -1 0 " passes, while "0 -1" and "0 -1 0 5"
        // are refused.
        if (!(in >> v[0] >> v[1] >> v[2]) || !(in >> std::ws).eof())
            fail(std::string("<placement> ") + name + " \"" + node.attribute(name).value() +
                 "\" is not three numbers");
        return v;
    }

    DescribedTable table(const pugi::xml_node& node) const
    {
        DescribedTable table;
        table.file = text(node, "file");
        if (!catalogueTables().count(table.file))
            fail("table \"" + table.file + "\" is not a catalogue table of the case");
        const std::string kind = text(node, "kind");
        if (kind != "case" && kind != "scan")
            fail("table " + table.file + ": kind \"" + kind + "\" is neither case nor scan");
        table.caseForm = kind == "case";
        // The two forms differ in their key: a case table holds records of one tooth under a
        // record name, the other form a plain named table. Both names are kept in the same field,
        // and writeCaseFiles picks the writer by caseForm.
        if (table.caseForm)
        {
            table.tooth =
                integer(node, "tooth", std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
            table.record = plainText("table " + table.file + ": record", text(node, "record"));
        }
        else
            table.record = plainText("table " + table.file + ": name", text(node, "name"));
        for (const pugi::xml_node record : node.children("record"))
        {
            std::map<std::string, std::string> values;
            for (const pugi::xml_node parameter : record.children("parameter"))
            {
                // The record being read is not in the list yet, so its number, counted from 1, is
                // the size plus one.
                const std::string where =
                    "table " + table.file + ", record " + std::to_string(table.records.size() + 1) + ": ";
                const std::string name = plainText(where + "a parameter's name", text(parameter, "name"));
                const std::string value = plainText(where + name, parameter.child_value());
                // Checked here once, so that the later checks can turn ids, diameters and bounds
                // into numbers without testing the text again.
                if (const char* needed = numberNeeded(table.file, name);
                    needed && !readsAsNumber(value, needed))
                    fail("table " + table.file + ", record " + std::to_string(table.records.size() + 1) +
                         ": " + name + " \"" + value + "\" is not " + needed);
                values[name] = value;
            }
            table.records.push_back(std::move(values));
        }
        return table;
    }

    // One mention of a catalogue id by a tooth. Where it stood is kept because the same id can
    // come from the <implant> element or from an option.
    struct NamedId
    {
        int tooth;
        std::string where;
        int value;
    };

    // Used both as the shortest length of a direction and as the smallest sine between axis and
    // facial.
    static constexpr double kShortest = 1e-9;
    // No implant's platform is wider (mm).
    static constexpr double kWidestPlatform = 10.0;
    // The same limit as the constant above, as the refusal prints it; the two have to be changed
    // together.
    static constexpr const char* kWidestPlatformText = "10";

    fs::path m_file;
    std::vector<NamedId> m_implants, m_interfaces;
};

// The unit's frame as a stored placement: y from the crown towards the implant (the parts'
// frames build upwards along -y), z lingual (the parts' facial side is -z), x = y cross z, the
// origin at the platform or, for a pontic, on the ridge (row-major, translation in the last column).
Transformer placementRecord(const DescribedTooth& tooth)
{
    // An axis of (0, -1, 0) with a facial of (0, 0, -1) gives y = (0, 1, 0), x = (1, 0, 0) and z =
    // (0, 0, 1), which points away from the facial side.
    const std::array<double, 3> axis = normalized(tooth.axis);
    const std::array<double, 3> y = {-axis[0], -axis[1], -axis[2]};
    // The facial direction need not be square to the axis: the cross product drops the part of it
    // that lies along y. checkFrame has refused the directions for which nothing would be left.
    const std::array<double, 3> x = normalized(cross(tooth.facial, y));
    // Needs no scaling, since x and y are unit vectors at right angles to each other, up to the
    // grid of normalized().
    const std::array<double, 3> z = cross(x, y);
    Transformer t;
    for (int row = 0; row < 3; ++row)
    {
        // The directions are the columns: row 1 of the matrix holds the y components of x, y and z
        // and then the origin's.
        t.m[row * 4 + 0] = x[row];
        t.m[row * 4 + 1] = y[row];
        t.m[row * 4 + 2] = z[row];
        t.m[row * 4 + 3] = tooth.origin[row];
    }
    t.m[15] = 1.0;
    return t;
}

// The identity placement. Only the diagonal is set; the other entries stay as Transformer
// constructs them.
Transformer unmoved()
{
    Transformer t;
    t.m[0] = t.m[5] = t.m[10] = t.m[15] = 1.0;
    return t;
}

} // namespace

// Has to run before the functions below read or write an order, since their access objects use the
// default pools. The pool goes to both the design and the business side, so both read and write in
// this one folder.
void useCaseFilePools(const fs::path& pool)
{
    // The managers read settings as they are made: with the stored settings source installed, the
    // store's first build would read them from the built-in default pool's database.
    const auto addPool = [&pool](ConnectionManager& manager) {
        manager.addPools(manager.getDefaultPoolName() + ".url=DRIVER={QMF File};PATH=" + pool.string() +
                         "\n");
    };
    addPool(*DesignConnectionManager::getInstance());
    addPool(*BusinessConnectionManager::getInstance());
    DesignConnectionManager::releaseInstance();
    BusinessConnectionManager::releaseInstance();
    // Comes after both managers have their pool, so that the stored settings are read from the
    // case's folder from the start.
    installStoredSettingsSource();
    Session::reset();
}

// Gives an empty text when the file can be opened for reading, otherwise the reason. Links are
// followed, so a link to a regular file counts as one.
std::string unreadableReason(const fs::path& file)
{
    struct stat status;
    // ENOTDIR means that a part of the path is a file and not a folder, which for the user comes
    // to the same as a missing file.
    if (::stat(file.c_str(), &status) != 0)
        return errno == ENOENT || errno == ENOTDIR ? "no such file" : systemReason(errno);
    if (S_ISDIR(status.st_mode))
        return "is a folder";
    // Tested before the file is opened, because opening a named pipe for reading would wait until
    // someone writes to it.
    if (!S_ISREG(status.st_mode))
        return "not a regular file";
    // Opening the file asks the system itself whether it may be read, which the permission bits
    // alone do not settle.
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return systemReason(errno);
    ::close(descriptor);
    return std::string();
}

CaseDescription readCaseDescription(const fs::path& file)
{
    return DescriptionReader(file).read();
}

// Expects a description that the reader has checked. The records go in a fixed order: the index
// record, each tooth's options and preference, groups, neighbours, casts, placements, then the
// catalogue tables. A record that is reported as not written ends the run with the file's name.
void writeCaseFiles(const CaseDescription& description, const fs::path& pool)
{
    const int order = description.number;
    const std::string number = toCoNum(order);
    // Serves the messages only; the records reach the file through the access objects.
    const std::string orderFile = (pool / (std::to_string(order) + ".qmf")).string();
    const auto fail = [&](const std::string& file, const std::string& reason)
    { throw StepError(Step::CaseFiles, file, reason); };

    // Every record goes into the cached documents; each file is written once, when the scope
    // closes (written record by record, an order of many options took quadratic time).
    CaseFileSaveScope scope;
    QmfBusinessOptionsCoOptionDAO business("");
    QmfDesignOptionsCoOptionDAO design("");
    const auto addOption = [&](int tooth, bool designSide, const std::string& code, const std::string& value)
    {
        // The two objects are of different types, so one side is cast to the common base to give
        // the conditional expression one type.
        CoOptionDAO& options = designSide ? static_cast<CoOptionDAO&>(design) : business;
        if (!options.create(std::make_shared<CoOption>(number, tooth, code, value)))
            fail(orderFile,
                 "the option " + code + " of tooth " + std::to_string(tooth) + " cannot be written");
    };
    // The order file starts with the first tooth's index record, which its first option or
    // preference would make: their writers look the record up first, and a look-up in an order file
    // that does not exist yet is logged as an error.
    if (!description.teeth.empty())
        QmfCaseToothIndexDAO(std::string()).create(order, description.teeth.front().number);
    std::unique_ptr<PreferenceDAO> preferences(PreferenceDAOFactory::getDAO(""));
    std::unique_ptr<TransformerDAO> transformers(TransformerDAOFactory::getDAO(""));
    if (!preferences || !transformers)
        fail(orderFile, "the default pool has no preference or transformer access");
    for (const DescribedTooth& tooth : description.teeth)
    {
        for (const DescribedOption& option : tooth.options)
            addOption(tooth.number, option.design, option.code, option.value);
        // A tooth without a <preference> still gets a record, the default one, so that each tooth
        // of the order has its preference stored.
        Preference preference;
        if (!tooth.preference.empty())
        {
            // Over a default record's parameters, so that a parameter left out keeps its default.
            std::map<std::string, std::string> values =
                detail::preferenceParameters(preference, tooth.number);
            for (const auto& [name, value] : tooth.preference)
                values[name] = value;
            detail::readPreferenceParameters(preference, values, tooth.number);
        }
        // A record that comes back without a key was not stored.
        if (preferences->create(order, tooth.number, preference).getPrefKey().empty())
            fail(orderFile,
                 "the design preference of tooth " + std::to_string(tooth.number) + " cannot be written");
    }
    // A group leaves no record of its own: a group with teeth "3 4 5" becomes the same business
    // option on each of the three teeth.
    for (const DescribedGroup& group : description.groups)
        for (int tooth : group.teeth)
            addOption(tooth, false, group.code, group.value);
    // Written on the design side, so a neighbour is not among the teeth readCastFeatures takes
    // from the business options.
    for (const DescribedNeighbour& neighbour : description.neighbours)
        addOption(neighbour.tooth, true, "H_NEIGHBOR", std::to_string(neighbour.kind));
    for (int castItem = kFirstCastItem; castItem <= kLastCastItem; ++castItem)
    {
        QmfCaseToothIndexDAO(std::string()).create(order, castItem);
        transformers->create(order, castItem, unmoved(), "ZPR6 Operation");
    }
    // A placed unit's parts start on its axis: the unmoved transform parameters of the abutment
    // (T) and of the crown (200 + T); the restoration's path of insertion is derived from them. A
    // pontic needs its placement too: the gap loading of the set-up refuses a unit without one.
    std::unique_ptr<TransformParametersDAO> parameterSets(TransformParametersDAOFactory::getDAO(""));
    if (!parameterSets)
        fail(orderFile, "the default pool has no transform parameters access");
    TransformParameters onAxis;
    onAxis.setOperation("ZPR6 Operation");
    for (const DescribedTooth& tooth : description.teeth)
        if (tooth.placed)
        {
            transformers->create(order, tooth.number, placementRecord(tooth), "ZPR6 Operation");
            // For tooth 8 these are the numbers 8 and 208. Both get the same unmoved parameters,
            // so abutment and crown start from the same axis; a sequence number of -1 tells that
            // the record was not stored.
            for (int number : {tooth.number, 200 + tooth.number})
                if (parameterSets->create(order, number, onAxis).getSeq() == -1)
                    fail(orderFile, "the transform parameters of tooth " + std::to_string(tooth.number) +
                                        " cannot be written");
        }

    for (const DescribedTable& table : description.tables)
    {
        const std::string file = (pool / (table.file + ".qmf")).string();
        bool written = false;
        if (table.caseForm)
        {
            XmlCaseDAO* proxy = XmlCaseDAO::getInstance(true, file.c_str());
            proxy->LoadFile();
            written = true;
            // Once a record fails, written stays false, the remaining ones are not inserted and
            // the file is not saved. A record counts as inserted only when as many parameters went
            // in as it has.
            for (const auto& record : table.records)
                written =
                    written && proxy->insertRecord(table.tooth, table.record, record) == int(record.size());
            written = written && proxy->SaveFile();
        }
        else
        {
            XmlDAO* proxy = XmlDAO::getInstance(true, file.c_str());
            proxy->LoadFile();
            written = true;
            for (const auto& record : table.records)
                written = written && proxy->insertTableRecord(table.record, record) != nullptr;
            written = written && proxy->SaveFile();
        }
        if (!written)
            fail(file, "the table " + table.file + " cannot be written");
    }
    // The scope is closed by hand to learn whether the files could be written, which a destructor
    // could not report. Only the first of the failed files is named.
    if (!scope.close())
        fail(scope.getFailedPaths().front(), "cannot be written");
    // Comes after the close, which writes the files from the cached documents.
    XmlCaseDAO::clearCache();
}

// Returns 0 when the folder holds no order file, which no described order can have as its number.
int savedOrderNumber(const fs::path& caseFolder)
{
    int found = 0;
    for (const auto& entry : fs::directory_iterator(caseFolder))
    {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".qmf")
            continue;
        const std::string stem = entry.path().stem().string();
        // Passes over the other .qmf files, such as screws.qmf. Eight digits also keep the number
        // within an int for atoi: "12345678.qmf" gives 12345678.
        if (stem.empty() || stem.size() > 8 || stem.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // With two order files there is no telling which one is meant, and the order of the
        // folder's entries is not fixed, so the run stops and does not take the first.
        if (found != 0)
            throw StepError(Step::CaseFiles, caseFolder.string(), "more than one order file \"<N>.qmf\"");
        found = std::atoi(stem.c_str());
    }
    return found;
}

// Copies the order file and the catalogue tables alike, so the run works on the pool's copies and
// not on the saved case's own files. Folders inside are not searched.
void copySavedCaseFiles(const fs::path& caseFolder, const fs::path& pool)
{
    for (const auto& entry : fs::directory_iterator(caseFolder))
    {
        if (entry.path().extension() != ".qmf")
            continue;
        // A folder or a device with this ending is refused and not skipped, since the case would
        // otherwise go on without a file it seems to have.
        if (!entry.is_regular_file())
            throw StepError(Step::CaseFiles, entry.path().string(), "not a regular file");
        std::error_code error;
        // With the error code the call does not throw by itself, so the refusal can name the step
        // and the file.
        fs::copy_file(entry.path(), pool / entry.path().filename(), fs::copy_options::overwrite_existing,
                      error);
        if (error)
            throw StepError(Step::CaseFiles, entry.path().string(), "cannot be copied: " + error.message());
    }
}

// Checks the features file for the order and returns nothing of it. The order's options must
// already be in the pool, because the teeth are taken from them.
void readCastFeatures(int order, const fs::path& file)
{
    if (const std::string reason = unreadableReason(file); !reason.empty())
        throw StepError(Step::CaseFiles, file.string(), reason);
    std::error_code error;
    // If the size cannot be read the file is not called empty; the reader below then meets the
    // problem and gives its own reason.
    if (fs::file_size(file, error) == 0 && !error)
        throw StepError(Step::CaseFiles, file.string(), "the file is empty");
    KTV::Dfd2Features features(order);
    try
    {
        features.readXml(file.string());
    }
    catch (const std::exception& e)
    {
        // The reader's text without its lead-ins and the file's name.
        std::string reason = e.what();
        // The leads are taken off in this order, since the file's name follows the opening words.
        // For a file F, "Error parsing dfd2 xml file: F (bad tag)" becomes "F (bad tag)", then
        // "(bad tag)", and the parentheses go below.
        for (const std::string& lead :
             {std::string("Error parsing dfd2 xml file: "), std::string("Couldn't parse dfd2 xml file: "),
              file.string() + " ", file.string()})
            if (reason.compare(0, lead.size(), lead) == 0)
                reason.erase(0, lead.size());
        if (reason.size() > 2 && reason.front() == '(' && reason.back() == ')')
            reason = reason.substr(1, reason.size() - 2);
        if (reason == "Not a valid dfd2 xml file")
            reason = "its document element is not <dfd2>";
        throw StepError(Step::CaseFiles, file.string(),
                        "not a cast-features file" + (reason.empty() ? std::string() : ": " + reason));
    }
    // The order's teeth, those of its options.
    std::set<int> teeth;
    // Only the numbers 1-32 are teeth. A set gives each one once and in rising order, though a
    // tooth has several options.
    for (const CoOptionPtr& option : QmfBusinessOptionsCoOptionDAO("").read(order))
        if (option && option->getToothNum() >= 1 && option->getToothNum() <= 32)
            teeth.insert(option->getToothNum());
    try
    {
        // What this throws has no step or file with it, so it is passed on as a StepError with its
        // own text.
        features.requireFeaturesOfAnyTooth(std::vector<int>(teeth.begin(), teeth.end()));
    }
    catch (const std::runtime_error& e)
    {
        throw StepError(Step::CaseFiles, file.string(), e.what());
    }
}

// Reads each file of the pool once, so that a damaged one is reported in this step and not in the
// middle of a later one. The messages name the file in the source folder, which the user knows,
// and not its copy in the pool.
void loadCaseFiles(int order, const fs::path& pool, const fs::path& sourceFolder)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(pool))
        if (entry.path().extension() == ".qmf" && entry.is_regular_file())
            files.push_back(entry.path());
    // A folder is listed in no fixed order; sorted, the same damaged case names the same file on
    // each run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files)
    {
        const fs::path source = sourceFolder / file.filename();
        if (fs::file_size(file) == 0)
            throw StepError(Step::CaseFiles, source.string(), "the file is empty");
        if (!XmlCaseDAO::getInstance(true, file.string().c_str())->LoadFile())
            throw StepError(Step::CaseFiles, source.string(),
                            "cannot be read: malformed, cut off or enciphered with another key");
    }
    const fs::path orderFile = pool / (std::to_string(order) + ".qmf");
    if (!fs::exists(orderFile))
        throw StepError(Step::CaseFiles, (sourceFolder / orderFile.filename()).string(), "no such file");
    // A file can load well and still hold nothing for this order number, for instance after it was
    // renamed, and the later steps would have no teeth to work on.
    if (QmfBusinessOptionsCoOptionDAO("").read(order).empty())
        throw StepError(Step::CaseFiles, (sourceFolder / orderFile.filename()).string(),
                        "the order has no options");
}

} // namespace KTV::mainjob
