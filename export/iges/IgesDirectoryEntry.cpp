/*
 * Overwrites a node's directory fields, including the form and subscript its constructor may have
 * set; a node's own matrixPointer mark must therefore be set after the copy, not before.
 */
#include "export/iges/IgesDirectoryEntry.h"

#include "export/iges/IgesNode.h"

namespace KTV
{

void copyDirectoryEntry(const IgesDirectoryEntry& entry, IgesNode& node)
{
    node.lineFontPattern = entry.lineFontPattern;
    node.level = entry.level;
    node.view = entry.view;
    node.matrixPointer = entry.matrixPointer;
    node.labelDisplay = entry.labelDisplay;
    node.status = entry.status;
    node.lineWeight = entry.lineWeight;
    node.colour = entry.colour;
    node.form = entry.form;
    node.label = entry.label;
    node.subscript = entry.subscript;
}

} // namespace KTV
