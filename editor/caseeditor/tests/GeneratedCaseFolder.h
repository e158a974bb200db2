#pragma once
// One folder as the whole data of a generated implant case, and the product's case editor that
// opens it as the plug-in does (test and benchmark helper): the default pools of both sides (plain or
// enciphered case files), the inspection criteria and implant catalogues, the site settings, and the
// case files of the order (an implant with its interface on every tooth, a design preference per
// tooth, further order options, the cast items with their placements and cube casts away from the
// units). Throws std::runtime_error when a file cannot be made.

#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include <memory>
#include <string>
#include <vector>

namespace KTV::test
{

// Makes the product's case model and builds its tree, as the plug-in's editor does.
class ProductCaseEditor : public brandel::QuorvaneCaseEditor
{
public:
    using QuorvaneCaseEditor::QuorvaneCaseEditor;

    std::unique_ptr<brandel::CaseModel> createCaseModel(int caseNumber) override;
};

// One order option of a tooth beyond its implant and interface ("FullContourCrown", "1").
struct OrderOption
{
    int tooth;
    std::string code;
    std::string value;
};

struct GeneratedCase
{
    int caseNumber;
    std::vector<int> teeth;
    // Lines added to the site settings.
    std::string settings = {};
    // The pools' kind: enciphered (".qmf") or plain XML case files.
    bool enciphered = false;
    std::vector<OrderOption> options = {};
    // Cube scans "<case>-<cast>.stl" of the case.
    std::vector<std::string> casts = {"upper", "lower"};
};

// folder: an existing folder below which the settings root ("root/conf" with the cipher secrets)
// is set already; shippedDefaults and catalogues: the shipped "defaults.txt" and the folder of the
// catalogue fixtures.
void useGeneratedCaseFolder(const std::string& folder, const GeneratedCase& generated,
                            const std::string& shippedDefaults, const std::string& catalogues);
// Adds one order option to the generated case's order in its folder.
void addOrderOption(const GeneratedCase& generated, const OrderOption& option);
// The site settings of the folder: the shipped defaults, the constants an installation adds to them
// (the case root's two, the abutment channel's tool radii) and the lines; the settings store is
// rebuilt.
void useGeneratedCaseSettings(const std::string& folder, const std::string& shippedDefaults,
                              const std::string& lines);
// Points the environment away from the folder again.
void leaveGeneratedCaseFolder();

} // namespace KTV::test
