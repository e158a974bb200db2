/*
 * Holds the built-in settings as key and value pairs, ended by an empty-key row.
 */
#include "services/DefaultSettings.h"

namespace KTV
{

const StyleDefault defaultSettings[] = {
    {"*Multithreading*Enable", "yes"},
    {"*Workflow*System", "TQD"},
    {"*Workflow*ADTName", ""},
    {"", ""},
};

} // namespace KTV
