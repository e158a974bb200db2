#include "commands/ArchiveEarlierZipCmd.h"

#include "services/DataPaths.h"
#include "services/Logger.h"

#include <filesystem>

namespace KTV
{

namespace
{
const std::string revisionLetters = "abcdefghijklmnopqrstuvwxyz";
}

ArchiveEarlierZipCmd::ArchiveEarlierZipCmd(int orderNumber, int toothNumber, const std::string& revision,
                                           const std::string& namePart)
    : orderNumber(orderNumber), toothNumber(toothNumber), revision(revision), namePart(namePart),
      logger(std::make_shared<Logger>("morvane.zpr.commands.archiveearlierzipcmd"))
{
}

ArchiveEarlierZipCmd::~ArchiveEarlierZipCmd() = default;

std::string ArchiveEarlierZipCmd::exportName(char letter) const
{
    return std::to_string(orderNumber) + namePart + "-" + std::to_string(toothNumber) + letter + ".zip";
}

void ArchiveEarlierZipCmd::execute()
{
    namespace fs = std::filesystem;
    logger->debug("ArchiveEarlierZipCmd::execute() started...");
    const std::string::size_type last = revisionLetters.find(revision);
    if (last == std::string::npos)
    {
        failed = true;
        addMessage("Will not archive revision prior to revision '" + revision +
                   "'. Revision must be one of the following characters:\n"
                   "a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r,s,t,u,v,w,x,y,z.");
    }
    else
    {
        try
        {
            const fs::path source = DataPaths::exportDir();
            const fs::path target = DataPaths::join(DataPaths::archive(), std::to_string(orderNumber));
            if (!fs::exists(target))
                fs::create_directories(target);
            logger->debug("source dir: " + source.string());
            logger->debug("target dir: " + target.string());
            for (std::string::size_type p = 0; p <= last; ++p)
            {
                const std::string name = exportName(revisionLetters[p]);
                const fs::path from = source / name;
                if (!fs::exists(from))
                    continue;
                const fs::path to = target / name;
                if (fs::exists(to))
                {
                    fs::remove(to);
                    logger->info("Overwriting file... " + to.string());
                }
                fs::rename(from, to);
            }
        }
        catch (const fs::filesystem_error& error)
        {
            failed = true;
            addMessage(std::string("Error moving file: ") + error.what());
        }
    }
    if (failed)
        logger->error(messages);
    logger->debug("ArchiveEarlierZipCmd::execute() ended.");
}

} // namespace KTV
