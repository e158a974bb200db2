#pragma once
// One folder as the whole data of a generated implant case, and the product's case editor that
// opens it as the plug-in does (test and benchmark helper): the
// default pools of both sides (plain or enciphered case files), the inspection criteria and implant
// catalogues, the site settings, and the case files of the order (an implant with its interface on every
// tooth, a design preference per tooth, the cast items with their placements and two cube casts). Throws
// std::runtime_error when a file cannot be made.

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

struct GeneratedCase
{
    int caseNumber;
    std::vector<int> teeth;
    // Lines added to the site settings.
    std::string settings;
    // The pools' kind: enciphered (".qmf") or plain XML case files.
    bool enciphered = false;
};

// folder: an existing folder below which the settings root ("root/conf" with the cipher secrets)
// is set already; shippedDefaults and catalogues: the shipped "defaults.txt" and the folder of the
// catalogue fixtures.
void useGeneratedCaseFolder(const std::string& folder, const GeneratedCase& generated,
                            const std::string& shippedDefaults, const std::string& catalogues);
// Points the environment away from the folder again.
void leaveGeneratedCaseFolder();

} // namespace KTV::test
