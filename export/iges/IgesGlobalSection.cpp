/*
 * Fills the global parameters of an IGES file and renders them as G lines. init sets the values,
 * single fields may be overwritten afterwards, and write prints whatever they hold at that moment.
 * write joins the values in a fixed order into one delimited text and cuts it into pieces of at
 * most 72 columns for appendRecord. A reader knows a parameter only by its position, so the order
 * of the array is part of the format.
 */
#include "export/iges/IgesGlobalSection.h"

#include "export/iges/IgesRecords.h"
#include "export/views/ExportClock.h"
#include "services/Config.h"
#include "services/DataPaths.h"

#include <ctime>

namespace KTV
{

namespace
{
// Columns of G data.
constexpr std::size_t kGlobalColumns = 72;

// A one-digit value gets a leading zero, so each part of the time keeps two columns: 7 gives "07".
std::string twoDigits(int value)
{
    return value < 10 ? "0" + igesInteger(value) : igesInteger(value % 100);
}

// "YYMMDD.hhmmss" of the export clock's local time; all zero when the time cannot be read.
std::string fileTime()
{
    const std::time_t now = exportNow();
    std::tm local{};
    if (now == static_cast<std::time_t>(-1) || !localtime_r(&now, &local))
        return "000000.000000";
    // tm_year counts from 1900 and tm_mon from 0, so December 2025 (125 and 11) gives "2512".
    return twoDigits(local.tm_year % 100) + twoDigits(local.tm_mon + 1) + twoDigits(local.tm_mday) + "." +
           twoDigits(local.tm_hour) + twoDigits(local.tm_min) + twoDigits(local.tm_sec);
}
} // namespace

void IgesGlobalSection::init(const std::string& path, int units)
{
    const std::string organisation = Config::getString("Export", "IgesOrganisation");
    senderProductId = organisation;
    fileName = path.empty() ? "New Part" : DataPaths::relativeToRoot(path);
    nativeSystemId = organisation;
    preprocessorVersion = "5.2";
    integerBits = 32;
    singleMaxPower = 38;
    singleDigits = 7;
    doubleMaxPower = 308;
    doubleDigits = 15;
    receiverProductId = "5.2";
    modelScale = 1.0;
    unitsFlag = units == 1 ? 2 : 1;
    unitsName = units == 1 ? "MM" : units == 0 ? "IN" : "Unknown";
    lineWeightGradations = 1;
    maxLineWeight = 0.001;
    creationTime = fileTime();
    minResolution = 0.000001;
    maxCoordinate = 0.0;
    author = "S/W Development";
    this->organisation = organisation;
    versionFlag = 5;
    draftingStandard = 0;
    // Copied, not read again, so both times agree even if the clock moves on.
    modificationTime = creationTime;
}

int IgesGlobalSection::write(std::string& out)
{
    // Delimiters are left empty: the receiver takes the defaults ',' and ';'.
    const std::string fields[] = {
        "",
        "",
        hollerith(senderProductId),
        hollerith(fileName),
        hollerith(nativeSystemId),
        hollerith(preprocessorVersion),
        igesInteger(integerBits),
        igesInteger(singleMaxPower),
        igesInteger(singleDigits),
        igesInteger(doubleMaxPower),
        igesInteger(doubleDigits),
        hollerith(receiverProductId),
        igesReal(modelScale, 6),
        igesInteger(unitsFlag),
        hollerith(unitsName),
        igesInteger(lineWeightGradations),
        igesReal(maxLineWeight, 6),
        hollerith(creationTime),
        igesReal(minResolution, 6),
        igesReal(maxCoordinate, 6),
        hollerith(author),
        hollerith(organisation),
        igesInteger(versionFlag),
        igesInteger(draftingStandard),
        hollerith(modificationTime),
    };
    std::string text;
    for (const std::string& value : fields)
        text += value + ',';
    text.back() = ';';

    int lines = 0;
    std::size_t pos = 0;
    while (pos < text.size())
    {
        std::string line = text.substr(pos, kGlobalColumns);
        std::size_t used = line.size();
        // Only a full line that stops inside a field, with text still to come, needs a different
        // cut.
        if (line.size() == kGlobalColumns && line.back() != ',' && pos + used < text.size())
        {
            // Cut inside a Hollerith string, or move the interrupted field to the next line.
            for (std::size_t k = kGlobalColumns; k-- > 0;)
            {
                // Scanning back, an 'H' met before a comma means string text, which may run on, so
                // all 72 columns stay.
                if (line[k] == 'H')
                    break;
                if (line[k] == ',')
                {
                    // pos advances by the shortened length, so the whole field starts the next
                    // line.
                    used = k + 1;
                    line.resize(used);
                    break;
                }
            }
        }
        appendRecord(out, line, 'G', ++lines);
        pos += used;
    }
    return lines;
}

} // namespace KTV
