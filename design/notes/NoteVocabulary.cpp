/*
 * Holds the fixed words of the note language and matches note tokens against them. The words come
 * in two forms: numbered lists read through noteWordList, which need no preparation, and named
 * categories in one process-wide table. buildNoteVocabulary fills that table once and must run
 * before the category lookups, which otherwise find nothing rather than building it themselves.
 * Matching works on lowered text, either on the whole token with a few endings or on a word
 * contained in it, and WordTally counts the distinct words of one category over a token list.
 */
#include "design/notes/NoteVocabulary.h"

#include "automation/AdtList.h"
#include "services/Conversions.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <map>
#include <mutex>
#include <string_view>

namespace KTV
{
namespace
{

// Defines one constant array of string literals, so a WordList can point at it without owning
// anything. The order of entries is significant: the matchers return the first hit, not the
// longest. In the "alarm" words "corefile" stands before "core" for that reason, since the token
// "corefile" would otherwise be found as "core". Capitals are allowed because the matchers lower
// each word before comparing. Blanks inside entries such as " lo " belong to the text and are
// passed on unchanged.
#define KTV_NOTE_LIST(name, ...) const char* const name[] = {__VA_ARGS__};

// Categories.
KTV_NOTE_LIST(mmCategory, "mm", "mn", "millimeter")
KTV_NOTE_LIST(degreeCategory, "degree", "degrees", "\xB0")
KTV_NOTE_LIST(profileCategory, "on", "off", "straight", "striaght", "srtaight", "concave", "convave",
              "concavity", "convex", "pellix", "golf")
KTV_NOTE_LIST(clearanceCategory, "clearance", "clerance", "clearence", "clearnce", "room", "height", "space")
KTV_NOTE_LIST(occlusalCategory, "occlusion", "occlusal", "occlusial", "occ", "occl", "opposing", "opposer",
              "incisal", "opp")
KTV_NOTE_LIST(epsCategory, "eps", "esp", "ets", "emergence", "emergense", "emergance", "emmergence",
              "emergency", "profile", "profiling")
KTV_NOTE_LIST(optionCategory, "option", "opption", "potion", "position", "opt", "type")
KTV_NOTE_LIST(negationCategory, "no", "not", "nothing", "don't", "avoid")
KTV_NOTE_LIST(fiveCategory, "5", "#5", "five")
KTV_NOTE_LIST(sixCategory, "6", "#6", "six")
KTV_NOTE_LIST(optionNumberCategory, "5", "#5", "five", "6", "#6", "six")
KTV_NOTE_LIST(mhfaceCategory, "all", "360", "rest", "other", "buccal", "buc", "bucc", "buccul", "bucca",
              "bucall", "baccal", "buck", "B", "lingual", "palatinal", "ling", "B/F", "B&F", "buccal/facial",
              "f/b", "facial", "F", "labial", "L", "mesail", "mesial", "mes", "M", "distal", "D", "M/D",
              "M&D", "proximal", "interproximal", "values", "value")
KTV_NOTE_LIST(mhrefCategory, "interface", "implant", "neighbor", "neighboring", "adjacent", "surrounding",
              "line", "mark", "tissue", "gingiva", "gingival", "gum", "crest", "supgingival", "subgingival",
              "supragingival", "supra-gingival", "sub-gingival", "supergingival", "sub-g", "supra-g", "subg",
              "sub", "subging", "subginival", "supra")
KTV_NOTE_LIST(mhposCategory, "level", "even", "at", "flush", "@", "close", "closest", "follow", "above",
              "over", "positive", "high", "height", "hiegth", "up", "below", "depth", "deep", "low", "lowest",
              "negative", "under", "down")
KTV_NOTE_LIST(mwidthCategory, "tissue", "width", "support", "sculpt", "fill", "full", "flare", "pressure",
              "press", "blanch", "blanching", "push", "out", "expand", "impinge", "impingement",
              "displacement", "displace")
KTV_NOTE_LIST(dullCategory, "unit", "can", "only", "s", "is", "was", "also", "a", "help", "to", "the", "etc",
              "ATTN", "give", "any", "disinfected", "cdc", "guideline", "i", "know", "that", "there", "isn't",
              "hello", "greeting", "we", "have", "this")
KTV_NOTE_LIST(semodullCategory, "are", "in", "the", "thank", "you", "thankyou", "thanks", "thanx", "tx",
              "thx", "copy", "wax", "demo", "for")
KTV_NOTE_LIST(materialCategory, "metal", "titanium", "ti", "zirconium", "zirconia", "zr", "zirc", "ceramic",
              "Emax", "pfm", "pfm'", "porcelain", "porcelian", "porc", "cement", "screw", "access", "fgc",
              "gold")
KTV_NOTE_LIST(politeCategory, "thanks", "thankyou", "thank", "thanx", "you", "thx", "please", "pls", "plz",
              "happy", "holiday")
KTV_NOTE_LIST(commCategory, "call", "email", "contact", "talk", "question", "?", "?'")
// Neutral placeholders that no note contains; a site names its technicians in the settings.
KTV_NOTE_LIST(adtBuiltIn, "adt01", "adt02", "adt03", "adt04", "adt05", "adt06", "adt07", "adt08", "adt09",
              "adt10", "adt11", "adt12")
KTV_NOTE_LIST(imperativeCategory, "imperative", "concern", "careful", "urgent", "must", "not", "no", "avoid",
              "decide", "approve", "aprove", "approval", "appoval", "discuss", "verify", "verifies", "asap",
              "view", "review", "prior", "before", "shade", "check", "need")
KTV_NOTE_LIST(historyCategory, "OE", "dr", "dr.", "dentist", "he", "she", "doctor", "patient", "lost", "pour",
              "forgot", "may", "will", "be", "being", "end", "had", "future", "been", "after", "using",
              "extract", "speaking", "change", "order", "late", "later", "remake", "redo")
KTV_NOTE_LIST(shipCategory, "case", "design", "ship", "send", "deliver", "delivery", "process", "careful",
              "damage", "fedex", "photos", "mill", "milling", "fed", "ups", "shade", "back", "together",
              "return", "rush", "hurry", "asap", "extra", "xtra", "track", "delay", "quickly", "expedite",
              "due", "finish", "billable", "lab", "monday", "tuesday", "wednesday", "thursday", "friday")
KTV_NOTE_LIST(metadentalCategory, "ideal", "correct", "best", "rx", "form", "cpp", "spec", "default",
              "custom", "prescription", "case", "design", "model", "mock", "cast", "diagnostic", "mandibular",
              "maxillary", "removable", "wax", "wax_up", "arch", "registration")
KTV_NOTE_LIST(boxCategory, "model", "die", "wax", "wax_up", "waxup", "cast", "case", "articulate",
              "articulator", "artic", "counter", "scan", "registrationline", "mark", "diagnostic",
              "removable", "bite", "image", "pic", "sent", "sending", "include", "enclose", "provide")
KTV_NOTE_LIST(weakdesignCategory, "smile", "tiss", "strong", "bite", "registration", "restoration",
              "resteration", "abutment", "abut", "designnote", "see", "consider", "take", "make", "edit",
              "build", "use", "fabricate")
KTV_NOTE_LIST(designSCategory, "tissue", "study", "extra", "pre_op", "margin", "collar", "taper", "shoulder",
              "chamfer", "champher", "core", "bellied", "belly", "emergence", "emergense", "emergency",
              "emmergence", "eps", "esp", "profile", "contour", "wall", "option", "opt", "placement", "show",
              "showing", "crown", "concave", "convex", "bucc", "buc", "buck", "buccal", "baccal", "buccul",
              "bucca", "bucall", "buccally", "buccual", "lingual", "palatinal", "palatal", "palate", "ling",
              "lin", "lingually", "facial", "facially", "mes", "mesial", "meaisl", "messial", "mesially",
              "dist", "distal", "distaal", "distally", "labial", "labially", "palatally", "connection",
              "edge", "embrasure", "cusp", "alignment")
KTV_NOTE_LIST(designCategory, "blanch", "retained", "preparation", "provisional", "fill", "German", "option",
              "opt", "tooth", "site", "teeth", "stock", "jaw", "gingiva", "gingival", "subgingival",
              "supragingival", "supra-gingival", "sub-gingival", "supergingival", "sub-g", "supra-g", "sub",
              "gum", "vestibule", "curve", "collar", "cingulum", "crest", "ridge", "ging", "crests",
              "occlusion", "occlusal", "occlusial", "occ", "occl", "opposing", "opp", "clearance", "clerance",
              "clearence", "post", "platform", "bicuspid", "bisuspid", "canine", "incisor", "incisal",
              "interface", "gearing", "prep", "prepped", "mastication", "channel", "anatomic", "root",
              "pontic", "bow", "hole", "gap", "space", "room", "groove", "temp", "healing", "healingabut",
              "healingabutment", "support", "forward", "palatal", "central", "lateral", "proximal",
              "interproximal", "protrusive", "B/F", "F/B", "M/D", "B", "M", "F", "D", "L", "mesial", "distal",
              "lingual", "palate", "palatinal", "buc", "buccal", "baccal", "buck", "all sides", "upper",
              "lower", "analog", "anolog", "anterior", "posterior", "telescope", "bevel", "fare", "flare",
              "flair", "conicity", "conical", "class I", "class II", "class III", "line", "mark", "red",
              "blue", "black")
KTV_NOTE_LIST(designVCategory, "lingualize", "labialize", "position", "bring", "scoop", "vent", "trim",
              "tilt", "angle", "lean", "leave", "pull", "offset", "move", "push", "close", "expand", "extend",
              "place", "fill", "soften", "seat", "connect", "correct")
KTV_NOTE_LIST(relationCategory, "minimal", "min", "minimize", "max", "maximal", "maximize", "low", "high",
              "lowest", "highest", "visible", "sub", "sub_g", "sbgingival", "subcrestal", "supra", "over",
              "at", "@", "up", "down", "under", "above", "below", "between", "level", "align", "even",
              "follow", "following", "toward", "allow", "copy", "according", "match", "room", "away",
              "accommodate", "guide", "towards", "near", "far", "fit", "harmony", "adjust", "vertical",
              "contralateral", "reverse", "center", "distance", "side", "impingement", "pressure", "presure",
              "compression", "displacement", "displacment", "displace", "diplace", "tight", "close", "light",
              "on")
KTV_NOTE_LIST(sizeposCategory, "+", "dimension", "direction", "shape", "more", "much", "slight", "tall",
              "huge", "big", "bigger", "large", "larger", "small", "smaller", "tiny", "little", "long",
              "length", "lenght", "short", "wide", "wider", "width", "deep", "deeper", "depth", "height",
              "heavy", "full", "soft", "sharp", "sarp", "round", "flat", "axial", "angulation", "inclination",
              "rotation", "neighbor", "neighboring", "adjacent", "adjecent", "narrow", "narrower", "thick",
              "accurate", "open", "closed", "negative", "rectangle", "rectangular", "circle", "circular",
              "oval")
KTV_NOTE_LIST(alarmCategory, "\xB0", "\xF8", "corefile", "core", "hex", "senare", "complaint", "complain",
              "???", "????", "?????", "??????", "???????", "protrusive", "conus", "tissue", "resubmit",
              "submit", "mimic", "mirror", "copy", "match", "angle", "drawing", "diagram", "preference",
              "mistake", "remake", "redo", "stock", "pfm", "pfm'", "emax", "extract", "drawn", "molar",
              "premolar", "pre-molar", "primolar", "bicuspid", "bisuspid", "sulcus", "fossa", "bridge",
              "brigde", "splint", "crossbite", "cross-bite", "diastema", "diestema", "diastama", "axis",
              "draw", "like", "parallel", "paralell", "parrallel", "parallell", "paralel", "parelel",
              "parrellel", "parellell", "parallelism", "parralle", "paarallel", "eps", "esp", "ets",
              "straight", "striaght", "srtaight", "concave", "convave", "convex", "cantilever", "cantlever",
              "cantiliver", "cantilevering", "catilever", "chamfer", "champher", "anatomical", "anatomic",
              "anotomical", "bevel", "blanch", "blanching", "gingival", "equigingival", "supgingival",
              "subgingival", "supragingival", "supra-gingival", "sub-gingival", "subginival", "supergingival",
              "gingiva", "sub-g", "subging", "supra-g", "sub", "golf", "correction", "groove", "retention",
              "retentive", "hold", "bad", "automate", "mill", "milling", "resolution", "lap", "molded",
              "screwmentable", "mentable", "moulded", "shoulder", "sholder", "shoulders", "pin", "section",
              "veneer", "sleeve", "cap", "small", "peak", "valley", "stump", "stub", "bone", "cej", "smooth")
KTV_NOTE_LIST(unitCategory, "degree", "mm", "mn", "millimeter")

// Word lists.
KTV_NOTE_LIST(sizeList, "fat", "big", "large", "wide", "wider", "broad", "bulky", "tall", "long", "low",
              "short")
KTV_NOTE_LIST(tissueList, "gingiva", "subginival", "tissue", "gum", "supra_g", "sub_g", "ridge", "gm crest")
KTV_NOTE_LIST(implantList, "interface", "fixture", "implant", "analog")
KTV_NOTE_LIST(neighbourList, "neighbor", "adjacent")
KTV_NOTE_LIST(lineList, "line", "mark")
KTV_NOTE_LIST(levelList, " at", "flush", "even with", "match")
KTV_NOTE_LIST(higherList, " hi ", "high", "raise")
KTV_NOTE_LIST(lowerList, " lo ", " low", "deep", "lower", "drop")
KTV_NOTE_LIST(aboveList, "above", "supra", "supra_g", "super", "positive")
KTV_NOTE_LIST(belowList, "below", "sub", "sub_g", "subgingival", "subginivalunder", "depth")
KTV_NOTE_LIST(closeList, "close to", "close", "closest")
KTV_NOTE_LIST(millimetreList, "mm", "mn", "millimeter")
KTV_NOTE_LIST(slightList, "just", "slightly", "may be")
KTV_NOTE_LIST(asPossibleList, "as possible", "if possible", "as poss")
KTV_NOTE_LIST(marginList, "margin height", "outline", "margin", "collar", "margins", "gingival", "gingiva",
              "tissue", "soft", "softtissue", "blanch", "blanching")
KTV_NOTE_LIST(anatomicalList, "anatomical", "anatomic", "full")
KTV_NOTE_LIST(contourList, "contour")
KTV_NOTE_LIST(supportList, "support", "expand", "push", "tissue pressure", "blanch", "blanching")
KTV_NOTE_LIST(displaceList, "displace", "displacement", "noimpingement", "impinge", "impingement")
KTV_NOTE_LIST(allAroundList, "all sides", "all around", "360", "circumferential", "around", "all")
KTV_NOTE_LIST(restList, "other", "rest")
KTV_NOTE_LIST(buccalList, "baccal", "buccal", "bucc", "buc", "buck", "buccul", "bucca", "bucall", " b ",
              "b/f", "b&f", "buccal/facial", "facial", "labial", "f/b")
KTV_NOTE_LIST(lingualList, "lingual", "ling", " l ", "palatinal", "palatal")
KTV_NOTE_LIST(mesialList, "mesail", "mesial", "mes", " m ", "m/d", "m&d", "proximal", "interproximal")
KTV_NOTE_LIST(distalList, "distal", " d ", "m/d", "m&d", "proximal", "interproximal")

#undef KTV_NOTE_LIST

template <std::size_t N> WordList listOf(const char* const (&array)[N])
{
    return WordList{array, static_cast<int>(N)};
}

// The position here is the index callers pass to noteWordList, so an entry must not be moved or
// removed: 0 is sizeList, 12 millimetreList and 25 distalList. Index 1 is kept as an empty list so
// that the later numbers hold.
const WordList noteWordLists[noteWordListCount] = {
    listOf(sizeList),       WordList{},          listOf(tissueList),     listOf(implantList),
    listOf(neighbourList),  listOf(lineList),    listOf(levelList),      listOf(higherList),
    listOf(lowerList),      listOf(aboveList),   listOf(belowList),      listOf(closeList),
    listOf(millimetreList), listOf(slightList),  listOf(asPossibleList), listOf(marginList),
    listOf(anatomicalList), listOf(contourList), listOf(supportList),    listOf(displaceList),
    listOf(allAroundList),  listOf(restList),    listOf(buccalList),     listOf(lingualList),
    listOf(mesialList),     listOf(distalList)};

// The process-wide table, filled once.
struct CategoryTable
{
    std::map<std::string, WordCategory> byName;
    // Names in the order of insertion, which the map loses because it sorts by name.
    std::vector<std::string> order;

    void insert(const std::string& name, WordCategory category)
    {
        // emplace leaves an existing entry alone, so the first category under a name wins and the
        // name enters the order list only once.
        if (byName.emplace(name, std::move(category)).second)
            order.push_back(name);
    }
};

// A local static is constructed on first use, under the language's own guard against concurrent
// initialisation, so the table does not depend on the order in which other static objects are set
// up.
CategoryTable& table()
{
    static CategoryTable instance;
    return instance;
}

std::once_flag& fillFlag()
{
    static std::once_flag flag;
    return flag;
}

// A separate flag is needed because a once_flag cannot be asked whether it has run. Readers test
// it before touching the table, which has no lock: once it is true, the code here no longer
// changes the table.
std::atomic<bool>& filled()
{
    static std::atomic<bool> value{false};
    return value;
}

// The array size is deduced, so a word added to a list is counted without another edit.
// setCategoryWords leaves isNumber alone, which is why it is set here afterwards.
template <std::size_t N> WordCategory categoryOf(const char* const (&array)[N], bool isNumber = false)
{
    WordCategory category;
    setCategoryWords(category, array, static_cast<int>(N));
    category.isNumber = isNumber;
    return category;
}

// Runs inside call_once. If something throws halfway, the flag stays false and a later
// buildNoteVocabulary tries again; insert then skips the names already present. The order of the
// calls is the order noteCategoryNames reports, so a new category placed in the middle shifts
// those after it.
void fillTable()
{
    CategoryTable& t = table();
    // This category has no words, so no token can match it; it exists for its name and its
    // isNumber mark.
    WordCategory null;
    null.isNumber = true;
    t.insert("null", null);
    t.insert("mm", categoryOf(mmCategory, true));
    t.insert("degree", categoryOf(degreeCategory, true));
    t.insert("profile", categoryOf(profileCategory));
    t.insert("clearance", categoryOf(clearanceCategory));
    t.insert("occlusal", categoryOf(occlusalCategory));
    t.insert("eps", categoryOf(epsCategory));
    t.insert("option", categoryOf(optionCategory));
    t.insert("negation", categoryOf(negationCategory));
    t.insert("five", categoryOf(fiveCategory));
    t.insert("six", categoryOf(sixCategory));
    t.insert("optionnumber", categoryOf(optionNumberCategory));
    t.insert("mhface", categoryOf(mhfaceCategory));
    t.insert("mhref", categoryOf(mhrefCategory));
    t.insert("mhpos", categoryOf(mhposCategory));
    t.insert("mwidth", categoryOf(mwidthCategory));
    t.insert("dull", categoryOf(dullCategory));
    t.insert("semodull", categoryOf(semodullCategory));
    t.insert("material", categoryOf(materialCategory));
    t.insert("polite", categoryOf(politeCategory));
    t.insert("comm", categoryOf(commCategory));
    // The built-in names are used only when reading the site's list throws. A list that reads as
    // empty counts as a success and leaves "adt" without words.
    WordCategory adt;
    if (!readAdtNames(adt))
        setCategoryWords(adt, adtBuiltIn, static_cast<int>(std::size(adtBuiltIn)));
    t.insert("adt", adt);
    t.insert("imperative", categoryOf(imperativeCategory));
    t.insert("history", categoryOf(historyCategory));
    t.insert("ship", categoryOf(shipCategory));
    t.insert("metadental", categoryOf(metadentalCategory));
    t.insert("box", categoryOf(boxCategory));
    t.insert("weakdesign", categoryOf(weakdesignCategory));
    t.insert("designS", categoryOf(designSCategory));
    t.insert("design", categoryOf(designCategory));
    t.insert("designV", categoryOf(designVCategory));
    t.insert("relation", categoryOf(relationCategory));
    t.insert("sizepos", categoryOf(sizeposCategory));
    t.insert("alarm", categoryOf(alarmCategory));
    t.insert("unit", categoryOf(unitCategory));
    // Must stay the last statement: a reader that sees true goes straight to the table, and would
    // meet a half-filled map if this were set earlier.
    filled() = true;
}

// The token prepared for matching: lower case, one trailing "-" dropped.
std::string matchForm(const std::string& token)
{
    // "buccal-" is thus compared as "buccal". Only one hyphen goes, so "buccal--" still ends in
    // one and does not match the word as a whole token.
    std::string t = lowerNoteText(token);
    if (!t.empty() && t.back() == '-')
        t.pop_back();
    return t;
}

} // namespace

// Takes the text by value, so the caller's string keeps its case; toLower changes the local copy.
std::string lowerNoteText(std::string text)
{
    toLower(text);
    return text;
}

// An index outside the table gives a shared empty list instead of failing, so the returned
// reference stays valid for the life of the program. A caller cannot tell this from index 1, which
// is empty as well.
const WordList& noteWordList(int index)
{
    static const WordList none;
    if (index < 0 || index >= noteWordListCount)
        return none;
    return noteWordLists[index];
}

// Appends to tokens without clearing them, unlike splitOnDelimiters. When the vector already holds
// entries, the result counts those too.
std::size_t splitOnSpaces(const std::string& text, NoteTokens& tokens)
{
    return detail::appendNotePieces(text, "", tokens);
}

namespace detail
{

// Collects bytes until a separator and stores the piece only if it is not empty, so runs of
// separators and separators at the ends leave no gaps: "555--1234" cut at "/-" gives "555" and
// "1234". The pieces do not tell which separator stood between them.
std::size_t appendNotePieces(const std::string& text, const std::string& delimiters, NoteTokens& pieces)
{
    std::string piece;
    for (const char c : text)
    {
        // The blank is tested on its own, so an empty delimiter text still splits at blanks. Tabs
        // and line feeds are ordinary bytes unless listed.
        if (c != ' ' && delimiters.find(c) == std::string::npos)
        {
            piece += c;
            continue;
        }
        if (!piece.empty())
            pieces.push_back(piece);
        piece.clear();
    }
    // The last piece has no separator behind it and would be lost without this step.
    if (!piece.empty())
        pieces.push_back(piece);
    return pieces.size();
}

} // namespace detail

// May be called repeatedly and from several threads: one caller fills the table while the others
// wait, so after a normal return the table is complete. Calls after that do nothing, and the list
// of site names is not read again.
void buildNoteVocabulary()
{
    std::call_once(fillFlag(), fillTable);
}

bool isNoteVocabularyBuilt()
{
    return filled();
}

// Returns a copy, in insertion order rather than alphabetically, and an empty vector before the
// table is built.
std::vector<std::string> noteCategoryNames()
{
    return filled() ? table().order : std::vector<std::string>();
}

// The name is compared exactly, which keeps "design", "designS" and "designV" apart. On success
// out receives a copy; on failure it is reset, so a reused object does not carry the words of an
// earlier lookup. An unbuilt table gives the same result as an unknown name.
bool findCategory(const std::string& name, WordCategory& out)
{
    if (filled())
    {
        const auto found = table().byName.find(name);
        if (found != table().byName.end())
        {
            out = found->second;
            return true;
        }
    }
    out = WordCategory();
    return false;
}

// Returns the index of the first listed word that equals the token or becomes it with one of the
// accepted endings, or -1. The earlier entry wins even over an exact one: in "design" the token
// "crests" gives the index of "crest", which stands before "crests". The endings are not checked
// against grammar, so "level" accepts "leveled" and "mm" accepts "mms".
int matchCategoryWord(const std::string& token, const WordCategory& category)
{
    const std::string t = matchForm(token);
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < category.words.size(); ++i)
    {
        // t is the lowered word itself or it followed by "ed", "d", "s" or "ly"; no copies.
        const std::string& w = category.words[i];
        // The longest ending has two letters, so longer tokens are ruled out by length. The lower
        // bound also keeps t[k] and the substr below within the token.
        if (t.size() < w.size() || t.size() > w.size() + 2)
            continue;
        bool prefix = true;
        for (std::size_t k = 0; k < w.size() && prefix; ++k)
            prefix = t[k] == lower(w[k]);
        if (!prefix)
            continue;
        const std::string_view tail = std::string_view(t).substr(w.size());
        if (tail.empty() || tail == "ed" || tail == "d" || tail == "s" || tail == "ly")
            return static_cast<int>(i);
    }
    return -1;
}

// Looser than matchCategoryWord: the word may stand anywhere in the token, with anything around
// it. "softtissue" is found through "tissue", but a one-letter entry such as "s" in "dull" hits
// any token with that letter, so short words need care in categories used here.
int findCategoryWordInToken(const std::string& token, const WordCategory& category)
{
    const std::string t = matchForm(token);
    for (std::size_t i = 0; i < category.words.size(); ++i)
        if (t.find(lowerNoteText(category.words[i])) != std::string::npos)
            return static_cast<int>(i);
    return -1;
}

// Returns the word in lower case, because separateGluedWords looks it up again in the lowered
// token and cuts by its length. The first entry contained in the token wins: for "subgingival" in
// "alarm" the result is "gingival", which is listed before the longer word. An unbuilt table, an
// unknown category and a token without a hit all give an empty text.
std::string containedCategoryWord(const std::string& token, const std::string& categoryName)
{
    if (!filled())
        return std::string();
    const auto found = table().byName.find(categoryName);
    if (found == table().byName.end())
        return std::string();
    const std::string t = lowerNoteText(token);
    for (const std::string& word : found->second.words)
    {
        // Only words with capitals are copied and lowered; the others are searched for as they
        // stand.
        const bool lowered =
            std::none_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
        const std::string w = lowered ? word : lowerNoteText(word);
        if (t.find(w) != std::string::npos)
            return w;
    }
    return std::string();
}

// Replaces the words of the category by the comma-separated names from readAdtList. If that
// throws, the category is left untouched and false tells fillTable to use its own names. True
// means only that the list was read, not that it holds a name.
bool readAdtNames(WordCategory& category)
{
    std::string joined;
    try
    {
        joined = readAdtList();
    }
    catch (...)
    {
        return false;
    }
    std::vector<std::string> names;
    std::size_t start = 0;
    // The bound includes size() because a text ending in a comma puts start exactly there; that
    // round adds nothing and then ends the loop.
    while (start <= joined.size())
    {
        std::size_t comma = joined.find(',', start);
        if (comma == std::string::npos)
            comma = joined.size();
        // Empty names, as in "a,,b", must be skipped: an empty word is contained in any text, so
        // the substring searches would hit on each token. Other names are taken byte for byte,
        // blanks included.
        if (comma > start)
            names.push_back(joined.substr(start, comma - start));
        start = comma + 1;
    }
    category.words = names;
    category.wordCount = static_cast<int>(names.size());
    return true;
}

// Copies the strings, so the category does not depend on the array afterwards. The array needs at
// least n valid entries. Earlier words are replaced, and wordCount is set with them so that it
// equals the size of words.
void setCategoryWords(WordCategory& category, const char* const* array, int n)
{
    category.words.assign(array, array + n);
    category.wordCount = n;
}

// Copies the category, so the vocabulary must be built before the object is created; building it
// later does not reach this copy. The result of findCategory can be ignored because a miss leaves
// a category without words, and tally then finds nothing.
WordTally::WordTally(const std::string& categoryName)
{
    findCategory(categoryName, m_category);
    m_words = m_category.words;
    m_bitCount = m_words.size();
    m_hitBits.assign(m_bitCount, false);
}

// Starts from cleared bits, so each call describes its own tokens and does not add to the last.
// The marks in consumed are only ever set, which lets several tallies share one vector and gather
// the tokens that any of them recognised.
void WordTally::tally(const NoteTokens& tokens, NoteMarks& consumed)
{
    m_hitBits.assign(m_bitCount, false);
    for (std::size_t i = 0; i < tokens.size(); ++i)
    {
        const int r = matchCategoryWord(tokens[i], m_category);
        if (r < 0)
            continue;
        // consumed may be shorter than tokens; the tokens beyond its end still count but are not
        // marked.
        if (i < consumed.size())
            consumed[i] = true;
        m_hitBits[static_cast<std::size_t>(r)] = true;
    }
}

// Counts list entries hit by the last tally, not tokens: with "mhpos", "level" and "levels" share
// one entry and give 1. Variant spellings are entries of their own, so "buccal" and "bucc" in
// "mhface" give 2. Before the first tally the result is 0.
int WordTally::distinctWords() const
{
    int count = 0;
    for (const bool bit : m_hitBits)
        count += bit ? 1 : 0;
    return count;
}

} // namespace KTV
