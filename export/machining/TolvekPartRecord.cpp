/*
 * Turns a part record and its two matrices into the XML element of a design package, and supplies
 * the file names, colours and subtype that callers put into the record beforehand. The element is
 * returned as a string, so writing it to a stream stays with the caller. File names depend on the
 * tooth number alone, while the colours are looked up in the settings, for abutments by material.
 */
#include "export/machining/TolvekPartRecord.h"

#include "data/material/DetermineMaterial.h"
#include "export/writers/ExportValueFormatting.h"
#include "export/writers/XmlAttribute.h"
#include "geometry/transforms/Transformer.h"
#include "services/Config.h"
#include "services/Conversions.h"

namespace KTV
{

std::string writeTolvekPart(const TolvekPartRecord& part, const Transformer& viewMatrix,
                            const Transformer& partMatrix)
{
    // The part transform is written before the view transform, although the parameters arrive the
    // other way round. Both have the same type, so swapped arguments would still compile.
    const std::string transforms =
        writeXmlElement("transform", matrixToText(partMatrix), {{"type", "part"}}) +
        writeXmlElement("transform", matrixToText(viewMatrix), {{"type", "view"}});
    return writeXmlElement("part", transforms,
                           {{"type", part.type},
                            {"subtype", part.subtype},
                            {"datafile", part.datafile},
                            {"tooth", part.tooth},
                            {"color", part.color},
                            {"material", part.material},
                            {"shade", part.shade}});
}

std::string matrixToText(const Transformer& matrix)
{
    std::string text;
    for (int i = 0; i < 16; ++i)
        text += (i ? " " : "") + formatStreamDouble(matrix.m[i], std::ios_base::fmtflags(), 6);
    return text;
}

std::string tolvekAbutmentDataFile(int tooth)
{
    return "abutment_tolvek_" + intToString(tooth);
}

std::string tolvekHealingAbutmentDataFile(int tooth)
{
    return "healing_abutment_tolvek_" + intToString(tooth);
}

std::string tolvekTempCrownDataFile(int tooth)
{
    return "tempcrown_tolvek_" + intToString(tooth);
}

std::string tolvekVirtualCrownDataFile(int tooth)
{
    return "virtualcrown_tolvek_" + intToString(tooth);
}

std::string tolvekAbutmentColor(DetermineMaterial& material)
{
    return Config::getString("TolvekColor", material.isSunveil() ? "Abutment.Sunveil" : "Abutment.Titanium");
}

std::string tolvekTempCrownColor()
{
    return Config::getString("TolvekColor", "TempCrown");
}

std::string tolvekVirtualCrownColor()
{
    return Config::getString("TolvekColor", "VirtualCrown");
}

std::string tolvekAbutmentSubtype(DetermineMaterial& material)
{
    // The screw access is asked only for Dovren crowns; an angulated access on another material
    // still gives the empty subtype.
    if (!material.isDovrenCrown())
        return "";
    return material.isAngulatedScrewAccess() ? "CustomBaseASA" : "CustomBase";
}

} // namespace KTV
