/*
 * Collects the five sections of an IGES file as strings and writes them out in one go. The
 * entities in the list append to the directory and parameter strings and advance two shared
 * counters, from which the terminate record takes its totals. An entity failure returns before the
 * target path is touched.
 */
#include "export/iges/IgesFile.h"

#include "export/iges/IgesGlobalSection.h"
#include "export/iges/IgesNode.h"
#include "export/iges/IgesRecords.h"
#include "services/CrLfStream.h"
#include "services/Logger.h"

#include <ostream>

namespace KTV
{

int IgesFile::write(const std::string& path, IgesNode* head, int units, IgesGlobalSection*& globalSection,
                    const std::string&, int, int)
{
    static const Logger logger("morvane.export.igesfile");
    bool created = false;
    if (!globalSection)
    {
        // A section created here stays with the caller when a later step fails, because only the
        // success path deletes it.
        globalSection = new IgesGlobalSection;
        globalSection->init(path, units);
        created = true;
    }

    std::string start;
    appendRecord(start, "", 'S', 1);
    std::string global;
    const int globalLines = globalSection->write(global);

    std::string directory;
    std::string parameters;
    int directorySequence = 1;
    int parameterSequence = 1;
    for (IgesNode* node = head; node; node = node->next)
    {
        // Matrices are written by the entities that refer to them.
        if (node->entityType == 124 && !node->passThrough)
            continue;
        if (node->write(directory, directorySequence, parameters, parameterSequence) == EntityFailed)
        {
            logger.error("IGES entity of type " + igesInteger(node->entityType) + " could not be written; " +
                         path + " not written");
            return EntityFailed;
        }
    }

    std::string terminate;
    // Both counters hold the next free number, so the totals are one less: a directory counter of
    // 5 gives "D      4".
    appendRecord(terminate,
                 "S" + rightJustify(igesInteger(1), 7) + "G" + rightJustify(igesInteger(globalLines), 7) +
                     "D" + rightJustify(igesInteger(directorySequence - 1), 7) + "P" +
                     rightJustify(igesInteger(parameterSequence - 1), 7),
                 'T', 1);

    std::string error;
    const bool written = replaceTextFileWith(
        path,
        [&](std::ostream& out)
        {
            out << start << global << directory << parameters << terminate;
            // The stream state tells the replacing function whether all the text was accepted.
            return static_cast<bool>(out);
        },
        error);
    if (!written)
    {
        logger.error("IGES file not written: " + error);
        return OutputNotWritten;
    }
    if (created)
    {
        delete globalSection;
        // Clearing the pointer makes a later delete by the caller harmless.
        globalSection = nullptr;
    }
    return Written;
}

} // namespace KTV
