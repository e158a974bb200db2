#pragma once
// The case files of the run: an order described in "case.xml" written into the pool through the
// data-layer access objects, or the files of a saved case folder copied into it as they are.

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace KTV::mainjob
{

struct DescribedOption
{
    bool design = false; // the design side's options, else the business side's
    std::string code;
    std::string value;
};

struct DescribedTooth
{
    int number = 0;       // universal numbering, 1-32
    bool implant = false; // else a pontic
    std::vector<DescribedOption> options;
    bool placed = false;
    // The unit in the casts' frame (mm): the implant's platform centre or the ridge under a pontic,
    // the axis towards the crown, the facial direction.
    std::array<double, 3> origin{}, axis{}, facial{};
    // The order's design preference of the tooth as stored parameters ("Uf_FacialDepth" to its
    // text); the parameters not given keep a default record's values; none: a default record.
    std::map<std::string, std::string> preference;
};

struct DescribedGroup
{
    std::string code;
    std::string value;
    std::vector<int> teeth;
};

// A tooth of the cast beside the order's units that the order marks as a neighbour: the design
// option "H_NEIGHBOR" of that tooth with the kind as its value (1: a natural tooth).
struct DescribedNeighbour
{
    int tooth = 0;
    int kind = 0;
};

// A catalogue table "<file>.qmf": in the tooth layout (caseForm: records named record under the
// tooth) or in the table layout (records of the table named record).
struct DescribedTable
{
    std::string file;
    bool caseForm = true;
    int tooth = 0;
    std::string record;
    std::vector<std::map<std::string, std::string>> records;
};

struct CaseDescription
{
    int number = 0;
    std::vector<DescribedTooth> teeth;
    std::vector<DescribedGroup> groups;
    std::vector<DescribedNeighbour> neighbours;
    std::vector<DescribedTable> tables;
};

// Makes the folder the default pool of the design and the business side (the case files, as the
// data layer's QMF files), then has the settings store read its stored settings from that pool: the
// built-in pools' databases are never tried. Before the first settings read of the run; the store is
// built again at its next read.
void useCaseFilePools(const std::filesystem::path& pool);

// Why the file cannot be read as an input: "no such file", "is a folder", "not a regular file",
// "permission denied" or the system's other text; empty when it opens for reading.
std::string unreadableReason(const std::filesystem::path& file);

// Reads a case description. Throws StepError (case-files, the file): unreadableReason, pugixml's
// text and offset for malformed XML, a tooth outside 1-32 or described twice, a table whose file is
// not one of the catalogue tables the case reads, a missing or non-numeric attribute, a catalogue
// value that is not the number its field is read as, a placement whose axis or facial direction is
// zero or whose facial direction lies along the axis, an implant or interface id (option or
// <implant>) that the case's interfaceparameters table does not list, a pontic with no implant tooth
// in the row of described teeth around it, a preference parameter that a tooth's design preference
// does not store, given twice, or whose value is not the number, the "true" or "false" or the
// option name it stores, a neighbour that is a unit of the order, is marked twice or has the kind 2
// or 3 of a pontic unit, a margintemplates table that is not one tooth's in the case form or whose
// record names no template of that tooth or one twice.
CaseDescription readCaseDescription(const std::filesystem::path& file);

// Writes the order "<N>.qmf" (both sides' options, a design preference per tooth: the described one
// or a default record, the neighbours' marks, the case-tooth
// index and transformers of the cast items 101-106 and of each placed unit) and the catalogue tables
// into the folder of the default pools, enciphered with the installed key. Throws StepError.
void writeCaseFiles(const CaseDescription& description, const std::filesystem::path& pool);

// The order number of a saved case folder: the one "<N>.qmf" at its top, or 0.
int savedOrderNumber(const std::filesystem::path& caseFolder);

// Copies the ".qmf" files at the top of a saved case folder into the pool. Throws StepError.
void copySavedCaseFiles(const std::filesystem::path& caseFolder, const std::filesystem::path& pool);

// Reads the order's cast features ("<N>-dfd2.xml") as the editor does, after the case files are
// loaded. Throws StepError (case-files, the file): unreadableReason, "not a cast-features file: "
// and the parser's text, or features of none of the order's teeth (Dfd2Features's text).
void readCastFeatures(int order, const std::filesystem::path& file);

// Loads every ".qmf" of the pool once; the first that cannot be read or deciphered, or an order
// without options, throws StepError naming sourceFolder's file of that name.
void loadCaseFiles(int order, const std::filesystem::path& pool, const std::filesystem::path& sourceFolder);

} // namespace KTV::mainjob
