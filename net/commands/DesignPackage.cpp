#include "commands/DesignPackage.h"

#include "commands/Archiver.h"
#include "data/Workflow.h"
#include "services/Config.h"
#include "services/DataPaths.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace KTV
{

namespace
{
namespace fs = std::filesystem;

const char* const passwordSetting = "*Export*DesignPackagePassword";

std::string settingOrEmpty(const std::string& section, const std::string& name)
{
    try
    {
        return Config::getString(section, name);
    }
    catch (const ConfigItemNotFound&)
    {
        return std::string();
    }
}

bool hasParentStep(const fs::path& path)
{
    for (const fs::path& part : path)
        if (part == "..")
            return true;
    return false;
}

// Appends the bytes of the file at path; false when it cannot be read.
bool appendFile(std::ostream& out, const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    char buffer[65536];
    while (in)
    {
        in.read(buffer, sizeof buffer);
        out.write(buffer, in.gcount());
    }
    return in.eof() && !in.bad();
}

// True when every component of root begins path.
bool liesUnder(const fs::path& path, const fs::path& root)
{
    auto at = path.begin();
    for (const fs::path& part : root)
    {
        if (part.empty())
            continue; // the empty last component of a root written with a trailing "/"
        if (at == path.end() || *at != part)
            return false;
        ++at;
    }
    return true;
}
} // namespace

std::string confinedOrderFolder(const std::string& orderFolder)
{
    const std::string root = settingOrEmpty("Export", "DesignPackageRoot");
    const fs::path given(orderFolder);
    if (!root.empty() && !orderFolder.empty() && orderFolder.front() != '-' && !hasParentStep(given))
    {
        std::error_code error;
        const fs::path folder = fs::absolute(given, error).lexically_normal();
        const fs::path base = fs::absolute(fs::path(root), error).lexically_normal();
        if (!error && liesUnder(folder, base))
            return folder.string();
    }
    throw std::runtime_error("Order folder outside the file store: " + orderFolder);
}

void writeDesignPackageHeader(std::ostream& out, int job, int orderId)
{
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<ostrel version=\"1.24\">\n"
        << "<case tqd_order_reference=\"" << job << "\" tqd_order_id=\"" << orderId << "\">\n";
}

void zipWithPassword(const std::vector<std::string>& files, const std::string& archive,
                     const std::string& password)
{
    if (password.empty())
        throw std::runtime_error(std::string("Cannot create ZIP archive: the design package password ") +
                                 passwordSetting + " is not set in the installation's secrets file");
    std::vector<std::string> arguments = {"a", "-tzip", "-p" + password, archive};
    arguments.insert(arguments.end(), files.begin(), files.end());
    if (runProgram(archiverPath(), arguments) != 0)
        throw std::runtime_error("Cannot create ZIP archive");
}

void writeDesignPackage(int job, const std::string& folder)
{
    const std::string headerPath = DataPaths::join(folder, "header.xml");
    std::ofstream header(headerPath, std::ios::binary | std::ios::trunc);
    if (!header)
        throw std::runtime_error("Cannot create XML header file");

    Workflow workflow(getUserName(), 0, true);
    const std::string jobText = std::to_string(job);
    const int orderId = workflow.getOrderId(jobText, true);
    writeDesignPackageHeader(header, job, orderId);

    std::vector<std::string> toZip;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    {
        const fs::path& path = entry.path();
        if (path.filename() != "header.xml" && path.extension() == ".xml" && entry.is_regular_file())
        {
            if (!appendFile(header, path))
                throw std::runtime_error("Cannot create XML header file");
        }
        else
            toZip.push_back(path.string());
    }
    header << "</case>\n"
           << "</ostrel>\n";
    header.close();
    if (!header)
        throw std::runtime_error("Cannot create XML header file");

    const std::string orderFolder = confinedOrderFolder(workflow.getOrderFolder(jobText));
    const std::string archive = DataPaths::join(DataPaths::join(orderFolder, "CAD"), jobText + ".qelt");
    zipWithPassword(toZip, archive, settingOrEmpty("Export", "DesignPackagePassword"));
}

} // namespace KTV
