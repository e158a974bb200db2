/*
 * Gathers a job's export folder into one XML header and packs it, with the folder's remaining
 * entries, into an enciphered ZIP under the order's folder. The header is finished and closed
 * first, then the order folder is checked against the configured root, then the password is read
 * and the archive built. Entries are queued with libzip through a scope-bound writer, and nothing
 * reaches the target before its final commit, so an exception on the way leaves an earlier package
 * in place. The source files are read during that commit and must stay unchanged until then.
 */
#include "commands/DesignPackage.h"

#include "data/production/Workflow.h"
#include "services/Config.h"
#include "services/DataPaths.h"
#include "services/Logger.h"

#include <algorithm>
#include <cerrno>
#include <deque>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string.h>
#include <sys/stat.h>
#include <system_error>
#include <zip.h>

namespace KTV
{

namespace
{
namespace fs = std::filesystem;

const char* const passwordSetting = "*Export*DesignPackagePassword";

// Built on first use, so it does not depend on the order in which static objects of different
// files are initialised.
const Logger& logger()
{
    static const Logger logger("morvane.zpr.commands.designpackage");
    return logger;
}

// Overwrites the bytes of the secret held in a string when the scope ends.
class SecretWipe
{
public:
    explicit SecretWipe(std::string& secret) : secret(secret) {}
    // explicit_bzero is not optimised away, as a memset on a dying string could be. It covers the
    // string's bytes at scope end, so the string must not be reassigned or grown while the guard
    // lives.
    ~SecretWipe() { ::explicit_bzero(secret.data(), secret.size()); }
    SecretWipe(const SecretWipe&) = delete;
    SecretWipe& operator=(const SecretWipe&) = delete;

private:
    std::string& secret;
};

// An archive open for writing: discarded, nothing written, unless committed.
class ArchiveWriter
{
public:
    // Takes ownership of archive. path and password are only borrowed and must outlive the writer.
    ArchiveWriter(zip_t* archive, const std::string& path, const char* password)
        : archive(archive), path(path), password(password)
    {
    }
    ~ArchiveWriter()
    {
        if (archive)
            zip_discard(archive);
    }
    ArchiveWriter(const ArchiveWriter&) = delete;
    ArchiveWriter& operator=(const ArchiveWriter&) = delete;

    // Adds the entry for source under name, as the command-line archiver named it: a file by its
    // bytes, a symbolic link by its target, a folder as name + "/" followed by its content, in
    // name order, recursively. Files and links are enciphered; every entry keeps its mode and time.
    void add(const fs::path& source, const std::string& name)
    {
        // lstat, not stat: a link must be seen as a link here, or its target's content would be
        // packed instead.
        struct stat info;
        if (::lstat(source.c_str(), &info) != 0)
            fail(source, std::error_code(errno, std::generic_category()).message());
        if (S_ISDIR(info.st_mode))
        {
            describe(zip_dir_add(archive, name.c_str(), ZIP_FL_ENC_GUESS), info, 0x10, source);
            std::error_code error;
            std::vector<fs::path> content;
            // A failed open or increment ends the loop with error set, so a folder read only in
            // part is caught by the check below instead of being packed incomplete.
            for (fs::directory_iterator at(source, error), end; !error && at != end; at.increment(error))
                content.push_back(at->path());
            if (error)
                fail(source, error.message());
            std::sort(content.begin(), content.end());
            for (const fs::path& inner : content)
                add(inner, name + "/" + inner.filename().string());
        }
        else if (S_ISREG(info.st_mode))
            describe(addData(zip_source_file(archive, source.c_str(), 0, 0), name, source), info, 0x20,
                     source);
        else if (S_ISLNK(info.st_mode))
        {
            std::error_code error;
            const fs::path target = fs::read_symlink(source, error);
            if (error)
                fail(source, error.message());
            // libzip keeps the pointer and reads it at zip_close; the last argument 0 leaves the
            // buffer's ownership here. A deque does not move its elements when it grows at the
            // end, whereas a vector could move short strings and leave earlier pointers dangling.
            const std::string& bytes = linkTargets.emplace_back(target.string());
            describe(addData(zip_source_buffer(archive, bytes.data(), bytes.size(), 0), name, source), info,
                     0x20, source);
        }
        else
            fail(source, "neither a file, a folder nor a link");
    }

    // Writes the archive; libzip replaces the file at path only once the new one is complete.
    void commit()
    {
        // A failed zip_close leaves the handle open: its error text can still be read, and the
        // destructor discards it. After success the handle is gone, so the pointer is cleared to
        // keep the destructor away from it.
        if (zip_close(archive) != 0)
        {
            logger().error("Cannot write " + path + ": " + zip_strerror(archive));
            throw std::runtime_error("Cannot create ZIP archive");
        }
        archive = nullptr;
    }

private:
    [[noreturn]] void fail(const fs::path& source, const std::string& reason) const
    {
        logger().error("Cannot write " + path + ": " + source.string() + ": " + reason);
        throw std::runtime_error("Cannot create ZIP archive");
    }

    // Queues data under name and returns the entry's index. zip_file_add takes over the source
    // only when it succeeds; after a failure it is still ours and has to be freed.
    zip_int64_t addData(zip_source_t* data, const std::string& name, const fs::path& source)
    {
        if (!data)
            fail(source, zip_strerror(archive));
        const zip_int64_t index = zip_file_add(archive, name.c_str(), data, ZIP_FL_ENC_GUESS);
        if (index < 0)
        {
            zip_source_free(data);
            fail(source, zip_strerror(archive));
        }
        if (zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index), ZIP_EM_TRAD_PKWARE,
                                    password) != 0)
            fail(source, zip_strerror(archive));
        return index;
    }

    // The Unix mode in the high half of the external attributes, the MS-DOS attributes (0x10
    // folder, 0x20 archive) below, and the modification time.
    void describe(zip_int64_t index, const struct stat& info, zip_uint32_t dosAttributes,
                  const fs::path& source)
    {
        const auto at = static_cast<zip_uint64_t>(index);
        // The index is tested first because callers pass the result of zip_dir_add unchecked.
        // Example: a regular file with mode 0644 has st_mode 0x81A4, which with 0x20 gives the
        // attributes 0x81A40020.
        if (index < 0 ||
            zip_file_set_external_attributes(archive, at, 0, ZIP_OPSYS_UNIX,
                                             (static_cast<zip_uint32_t>(info.st_mode) << 16) |
                                                 dosAttributes) != 0 ||
            zip_file_set_mtime(archive, at, info.st_mtime, 0) != 0)
            fail(source, zip_strerror(archive));
    }

    zip_t* archive;
    const std::string& path;
    const char* password;
    std::deque<std::string> linkTargets; // read by zip_close
};

// A missing item reads as empty, which both the root check and the password check refuse. Other
// exceptions pass through.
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

// Compares whole components: "a/../b" is a hit, "a..b" is not.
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
    // The last read usually comes up short and sets eof and fail, but its gcount bytes still
    // count: 100000 bytes arrive as 65536 and then 34464. A file that did not open skips the loop
    // without eof, hence the answer false. Write errors stay in out for the caller to check.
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
    // The ".." test has to see the path as given, because lexically_normal below folds such steps
    // away.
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

// Both values are integers, so they need no XML escaping. The "ostrel" and "case" elements stay
// open for writeDesignPackage to close.
void writeDesignPackageHeader(std::ostream& out, int job, int orderId)
{
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<ostrel version=\"1.24\">\n"
        << "<case tqd_order_reference=\"" << job << "\" tqd_order_id=\"" << orderId << "\">\n";
}

void zipWithPassword(const std::vector<std::string>& files, const std::string& archive,
                     const std::string& password)
{
    // Both argument checks come before zip_open, so a refused call never touches the archive path.
    if (password.empty())
        throw std::runtime_error(std::string("Cannot create ZIP archive: the design package password ") +
                                 passwordSetting + " is not set in the installation's secrets file");
    if (files.empty())
    {
        logger().error("No files to put into " + archive);
        throw std::runtime_error("Cannot create ZIP archive");
    }
    int code = 0;
    // ZIP_TRUNCATE makes libzip ignore the entries of an existing archive; the file on disk stays
    // until zip_close.
    zip_t* opened = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!opened)
    {
        // Without a handle there is no zip_strerror, so the message is built from the bare code.
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        logger().error("Cannot open " + archive + ": " + zip_error_strerror(&error));
        zip_error_fini(&error);
        throw std::runtime_error("Cannot create ZIP archive");
    }
    ArchiveWriter writer(opened, archive, password.c_str());
    for (const std::string& file : files)
    {
        // "x/y/" has an empty file name; its parent path "x/y" gives the entry name "y".
        fs::path source(file);
        if (!source.has_filename())
            source = source.parent_path(); // a folder written with a trailing "/"
        writer.add(source, source.filename().string());
    }
    writer.commit();
}

void writeDesignPackage(int job, const std::string& folder)
{
    const std::string headerPath = DataPaths::join(folder, "header.xml");
    // Opened before the folder is listed, so header.xml can already turn up as an entry in the
    // loop below.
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
        // The header must not be appended to itself, so it falls to the else branch and is zipped.
        // So do a folder named "x.xml" and a file ending in ".XML", as the comparison is
        // case-sensitive.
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
    // Closing flushes the stream, so the check sees late write errors, and libzip later reads the
    // whole header from disk.
    header.close();
    if (!header)
        throw std::runtime_error("Cannot create XML header file");

    const std::string orderFolder = confinedOrderFolder(workflow.getOrderFolder(jobText));
    // Job 4711 gives <order folder>/CAD/4711.qelt. The CAD folder is not created here.
    const std::string archive = DataPaths::join(DataPaths::join(orderFolder, "CAD"), jobText + ".qelt");
    std::string password = settingOrEmpty("Export", "DesignPackagePassword");
    // Declared after password, so it is destroyed first and wipes a string that still exists, also
    // when zipWithPassword throws.
    const SecretWipe wipe(password);
    zipWithPassword(toZip, archive, password);
}

} // namespace KTV
