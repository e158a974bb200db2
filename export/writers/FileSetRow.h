#pragma once
// One row of a product writer's dispatch table: which views produce which file of an export.

#include <functional>
#include <string>

namespace KTV
{

class ExportView;

// The first row whose type identifier the view answers to (ExportView::isA) and whose export data
// flag is on decides the view's file; a view without such a row writes nothing in this export.
struct FileSetRow
{
    // Export: the tooth's folder; Viewer and Lab: the case's subfolder of the viewer or lab export
    // folder; Tolvek: the export data's output name.
    enum class Folder
    {
        Export,
        Viewer,
        Lab,
        Tolvek
    };
    // Suffix: base name + text; ViewerModel: base name + text + the viewer format, the part at
    // resolution 2 from this view on; CaseTooth: "<case>-<tooth>" + text; Named: text alone.
    enum class Naming
    {
        Suffix,
        ViewerModel,
        CaseTooth,
        Named
    };

    int typeId;
    int flag; // ExportData flag position
    Naming naming;
    std::string text;
    Folder folder;
    bool selfWriting; // else the writer opens the file and hands the view the stream
    bool package;     // the name goes into the package list
    bool lab;         // the name goes into the lab list
    bool stlType;     // the view's stlFileType follows the export data's file format
    // A further condition of the row; none: always.
    std::function<bool()> applies = {};
    // Runs before the view with the file name so far; may set view members and change the name.
    std::function<void(ExportView&, std::string&)> prepare = {};
    // A second name for the package list after the row's own (a file the view writes beside its
    // own); empty: none.
    std::function<std::string(const std::string& fileName)> extra = {};
};

} // namespace KTV
