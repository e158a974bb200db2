#include "apps/mainjob/CaseFiles.h"

#include "apps/mainjob/MainJob.h"
#include "data/design/TransformParametersDAO.h"
#include "data/design/TransformParametersDAOFactory.h"
#include "data/design/TransformerDAO.h"
#include "data/design/TransformerDAOFactory.h"
#include "data/files/XmlCaseDAO.h"
#include "data/files/XmlDAO.h"
#include "data/options/CoOption.h"
#include "data/options/CoOptionDAOs.h"
#include "data/orders/CaseToothIndexDAOs.h"
#include "data/orders/OrderNumberText.h"
#include "data/records/Preference.h"
#include "data/settings/PreferenceDAOFactory.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace KTV::mainjob
{
namespace
{

// The catalogue tables a case reads: the only file names a description may give.
const std::set<std::string>& catalogueTables()
{
    static const std::set<std::string> names = {
        "interfaceparameters", "screws",   "interfacescrewxref", "interface-xref", "blanks",
        "inspectioncriteria",  "toothdata"};
    return names;
}

constexpr int kFirstCastItem = 101;
constexpr int kLastCastItem = 106;

class DescriptionReader
{
public:
    explicit DescriptionReader(const fs::path& file) : m_file(file) {}

    CaseDescription read()
    {
        pugi::xml_document document;
        const pugi::xml_parse_result parsed = document.load_file(m_file.c_str());
        if (!parsed)
        {
            if (parsed.status == pugi::status_file_not_found)
                fail("no such file");
            if (parsed.status == pugi::status_io_error)
                fail("cannot be read");
            fail(std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset));
        }
        const pugi::xml_node root = document.child("case");
        if (!root)
            fail("no <case> element");
        CaseDescription description;
        description.number = integer(root, "number", 1, 99999999);
        std::set<int> seen;
        for (const pugi::xml_node node : root.children("tooth"))
        {
            DescribedTooth tooth;
            tooth.number =
                integer(node, "number", std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
            if (tooth.number < 1 || tooth.number > 32)
                fail("tooth " + std::to_string(tooth.number) + " is outside 1-32");
            if (!seen.insert(tooth.number).second)
                fail("tooth " + std::to_string(tooth.number) + " is described twice");
            const std::string kind = node.attribute("kind").value();
            if (kind != "implant" && kind != "pontic")
                fail("tooth " + std::to_string(tooth.number) + ": kind \"" + kind +
                     "\" is neither implant nor pontic");
            tooth.implant = kind == "implant";
            for (const pugi::xml_node option : node.children("option"))
            {
                const std::string side = option.attribute("side").value();
                if (side != "business" && side != "design")
                    fail("tooth " + std::to_string(tooth.number) + ": option side \"" + side + "\"");
                tooth.options.push_back({side == "design", text(option, "code"), text(option, "value")});
            }
            if (const pugi::xml_node placement = node.child("placement"))
            {
                tooth.placed = true;
                tooth.origin = vector(placement, "origin");
                tooth.axis = vector(placement, "axis");
                tooth.facial = vector(placement, "facial");
            }
            description.teeth.push_back(std::move(tooth));
        }
        if (description.teeth.empty())
            fail("no tooth");
        for (const pugi::xml_node node : root.children("group"))
        {
            DescribedGroup group{text(node, "code"), text(node, "value"), {}};
            std::istringstream teeth(node.attribute("teeth").value());
            for (int tooth = 0; teeth >> tooth;)
            {
                if (!seen.count(tooth))
                    fail("group " + group.code + ": tooth " + std::to_string(tooth) + " is not described");
                group.teeth.push_back(tooth);
            }
            if (!teeth.eof() || group.teeth.empty())
                fail("group " + group.code + ": teeth \"" + node.attribute("teeth").value() + "\"");
            description.groups.push_back(std::move(group));
        }
        for (const pugi::xml_node node : root.children("table"))
            description.tables.push_back(table(node));
        return description;
    }

private:
    [[noreturn]] void fail(const std::string& reason) const
    {
        throw StepError(Step::CaseFiles, m_file.string(), reason);
    }

    std::string text(const pugi::xml_node& node, const char* name) const
    {
        const pugi::xml_attribute attribute = node.attribute(name);
        if (!attribute)
            fail(std::string("<") + node.name() + "> without " + name + " (offset " +
                 std::to_string(node.offset_debug()) + ")");
        return attribute.value();
    }

    int integer(const pugi::xml_node& node, const char* name, long low, long high) const
    {
        const std::string value = text(node, name);
        errno = 0;
        char* end = nullptr;
        const long number = std::strtol(value.c_str(), &end, 10);
        if (value.empty() || *end != '\0' || errno == ERANGE || number < low || number > high)
            fail(std::string("<") + node.name() + "> " + name + " \"" + value +
                 "\" is not a number in range");
        return int(number);
    }

    std::array<double, 3> vector(const pugi::xml_node& node, const char* name) const
    {
        std::istringstream in(text(node, name));
        in.imbue(std::locale::classic());
        std::array<double, 3> v{};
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
        if (table.caseForm)
        {
            table.tooth =
                integer(node, "tooth", std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
            table.record = text(node, "record");
        }
        else
            table.record = text(node, "name");
        for (const pugi::xml_node record : node.children("record"))
        {
            std::map<std::string, std::string> values;
            for (const pugi::xml_node parameter : record.children("parameter"))
                values[text(parameter, "name")] = parameter.child_value();
            table.records.push_back(std::move(values));
        }
        return table;
    }

    fs::path m_file;
};

// Unit vectors' cross product.
std::array<double, 3> cross(const std::array<double, 3>& a, const std::array<double, 3>& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

std::array<double, 3> normalized(std::array<double, 3> v)
{
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length > 0)
        for (double& c : v)
            c /= length;
    return v;
}

// The unit's frame as a stored placement: y from the crown towards the implant (the parts'
// frames build upwards along -y), z facial, the origin at the platform or, for a pontic, on the
// ridge (row-major, translation in the last column).
Transformer placementRecord(const DescribedTooth& tooth)
{
    const std::array<double, 3> axis = normalized(tooth.axis);
    const std::array<double, 3> y = {-axis[0], -axis[1], -axis[2]};
    const std::array<double, 3> x = normalized(cross(y, tooth.facial));
    const std::array<double, 3> z = cross(x, y);
    Transformer t;
    for (int row = 0; row < 3; ++row)
    {
        t.m[row * 4 + 0] = x[row];
        t.m[row * 4 + 1] = y[row];
        t.m[row * 4 + 2] = z[row];
        t.m[row * 4 + 3] = tooth.origin[row];
    }
    t.m[15] = 1.0;
    return t;
}

Transformer unmoved()
{
    Transformer t;
    t.m[0] = t.m[5] = t.m[10] = t.m[15] = 1.0;
    return t;
}

} // namespace

CaseDescription readCaseDescription(const fs::path& file)
{
    return DescriptionReader(file).read();
}

void writeCaseFiles(const CaseDescription& description, const fs::path& pool)
{
    const int order = description.number;
    const std::string number = toCoNum(order);
    const std::string orderFile = (pool / (std::to_string(order) + ".qmf")).string();
    const auto fail = [&](const std::string& file, const std::string& reason)
    { throw StepError(Step::CaseFiles, file, reason); };

    QmfBusinessOptionsCoOptionDAO business("");
    QmfDesignOptionsCoOptionDAO design("");
    const auto addOption = [&](int tooth, bool designSide, const std::string& code, const std::string& value)
    {
        CoOptionDAO& options = designSide ? static_cast<CoOptionDAO&>(design) : business;
        if (!options.create(std::make_shared<CoOption>(number, tooth, code, value)))
            fail(orderFile,
                 "the option " + code + " of tooth " + std::to_string(tooth) + " cannot be written");
    };
    std::unique_ptr<PreferenceDAO> preferences(PreferenceDAOFactory::getDAO(""));
    std::unique_ptr<TransformerDAO> transformers(TransformerDAOFactory::getDAO(""));
    if (!preferences || !transformers)
        fail(orderFile, "the default pool has no preference or transformer access");
    for (const DescribedTooth& tooth : description.teeth)
    {
        for (const DescribedOption& option : tooth.options)
            addOption(tooth.number, option.design, option.code, option.value);
        preferences->create(order, tooth.number, Preference());
    }
    for (const DescribedGroup& group : description.groups)
        for (int tooth : group.teeth)
            addOption(tooth, false, group.code, group.value);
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
            fail(file, "cannot be written");
    }
    XmlCaseDAO::clearCache();
}

int savedOrderNumber(const fs::path& caseFolder)
{
    int found = 0;
    for (const auto& entry : fs::directory_iterator(caseFolder))
    {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".qmf")
            continue;
        const std::string stem = entry.path().stem().string();
        if (stem.empty() || stem.size() > 8 || stem.find_first_not_of("0123456789") != std::string::npos)
            continue;
        if (found != 0)
            throw StepError(Step::CaseFiles, caseFolder.string(), "more than one order file \"<N>.qmf\"");
        found = std::atoi(stem.c_str());
    }
    return found;
}

void copySavedCaseFiles(const fs::path& caseFolder, const fs::path& pool)
{
    for (const auto& entry : fs::directory_iterator(caseFolder))
    {
        if (entry.path().extension() != ".qmf")
            continue;
        if (!entry.is_regular_file())
            throw StepError(Step::CaseFiles, entry.path().string(), "not a regular file");
        std::error_code error;
        fs::copy_file(entry.path(), pool / entry.path().filename(), fs::copy_options::overwrite_existing,
                      error);
        if (error)
            throw StepError(Step::CaseFiles, entry.path().string(), "cannot be copied: " + error.message());
    }
}

void loadCaseFiles(int order, const fs::path& pool, const fs::path& sourceFolder)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(pool))
        if (entry.path().extension() == ".qmf" && entry.is_regular_file())
            files.push_back(entry.path());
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
    if (QmfBusinessOptionsCoOptionDAO("").read(order).empty())
        throw StepError(Step::CaseFiles, (sourceFolder / orderFile.filename()).string(),
                        "the order has no options");
}

} // namespace KTV::mainjob
