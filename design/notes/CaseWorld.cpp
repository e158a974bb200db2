/*
 * Turns the free text of a customer note into one DesignNoteInfo. interpret() clears the context,
 * normalises the note, lets readNote() fill the counters, labels and flags, and has
 * makeDesignNoteInfo() derive the result from them. The stages of readNote() share two parallel
 * arrays, the tokens and their marks: a mark says a token is explained, and the dull step then
 * overwrites its text with "dull" so that later stages cannot read it again. Stage order therefore
 * decides what each stage sees. The functions at the end supply the note text and implant teeth
 * and do the token edits.
 */
#include "design/notes/CaseWorld.h"

#include "data/production/Workflow.h"
#include "design/crowninit/ImplantLoader.h"
#include "design/notes/MarginStatements.h"
#include "design/notes/NoteLabels.h"
#include "design/notes/NoteNormaliser.h"
#include "design/notes/NoteNumbers.h"
#include "services/ConsoleLine.h"
#include "services/Conversions.h"
#include "services/Environment.h"
#include "services/Logger.h"
#include "services/Trim.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace KTV
{
namespace
{

const Logger& notesLogger()
{
    static const Logger logger("morvane.design.notes");
    return logger;
}

// Builds a fresh label per call, so no match state carries over from one phrase to the next.
// Several callers ignore the result and call it just for the marks it leaves.
bool matchPhrase(const NoteTokens& tokens, NoteMarks& marks, const char* phrase)
{
    ConstantLabel label(phrase, true);
    label.match(tokens, marks);
    return label.matched;
}

bool containsText(const std::string& token, const char* part)
{
    return token.find(part) != std::string::npos;
}

// "%ld" after the literal prefix.
bool scanWithPrefix(const std::string& token, const char* prefix, long& value)
{
    // When the prefix is absent, value is left untouched and the token is not scanned at all;
    // callers initialise value themselves.
    const std::string p(prefix);
    if (token.compare(0, p.size(), p) != 0)
        return false;
    return scanNoteLong(std::string_view(token).substr(p.size()), value) > 0;
}

// Counts distinct words, so a repeated word does not raise the score twice. Where the count is
// dropped, the call matters for its marks.
unsigned tallyOf(const NoteTokens& tokens, NoteMarks& marks, const char* category)
{
    WordTally tally(category);
    tally.tally(tokens, marks);
    return static_cast<unsigned>(tally.distinctWords());
}

} // namespace

NotesWorld::~NotesWorld() = default;

void NotesWorld::reset()
{
    counter = 0;
}

void ShippingWorld::reset()
{
    NotesWorld::reset();
    imperative = 0;
}

void DesignWorld::reset()
{
    NotesWorld::reset();
    toothReferences = 0;
    values = 0;
    unit = 0;
    weakdesign = 0;
    alarm = 0;
    material = 0;
    occClearance.reset();
    eps.reset();
    option.reset();
    laterOrder.reset();
    bigAbutment.reset();
    pathOfInsertion.reset();
    toothWillBe.reset();
    // The label's own reset keeps its matched flag; a reused context must not carry it over.
    toothWillBe.matched = false;
}

bool DesignWorld::instructionsUnderstood(const std::vector<MarginInfo>& marginInfos) const
{
    // These three labels rule out the result even when another label is supported. Of the options
    // just number 5 passes: a matched option 6 gives false here, though makeDesignNoteInfo() still
    // reports it.
    if (toothWillBe.matched || bigAbutment.matched || pathOfInsertion.matched)
        return false;
    if (option.matched && option.optionNumber != 5)
        return false;
    // At least one supported instruction must be present; an empty context is not understood.
    return occClearance.matched || eps.matched || option.matched || marginInfos.size() == 1;
}

CaseWorld::CaseWorld()
{
    buildNoteVocabulary();
    reset();
}

void CaseWorld::reset()
{
    NotesWorld::reset();
    // The call is virtual, so the shipping and design parts also clear their own fields. A new
    // member world has to join this list, or its counts leak into the next note.
    for (NotesWorld* world : std::initializer_list<NotesWorld*>{&polite, &comm, &box, &ship, &history,
                                                                &design, &abutment, &site, &adt})
        world->reset();
    equalsSeen = false;
    atSeen = false;
    notReadSafe = false;
    severalNumbers = false;
    refersToOtherNotes = false;
    namedTooth = -1;
    marginInfos.clear();
}

// An empty note yields a default DesignNoteInfo without passing through makeDesignNoteInfo(). With
// caseNumber -1 the implant list stays empty, so no plain number can be recognised as an implant
// tooth.
DesignNoteInfo CaseWorld::interpret(const std::string& note, const int& caseNumber)
{
    reset();
    if (note.empty())
        return DesignNoteInfo();
    std::vector<int> implantTeeth;
    if (caseNumber != -1)
        collectImplantTeeth(caseNumber, implantTeeth);
    std::string normalised;
    normaliseCaseNote(note, normalised);
    readNote(normalised, implantTeeth);
    return makeDesignNoteInfo();
}

// Does not reset: flags are only raised and marginInfos only appended to, so a direct caller must
// start from a fresh context. The early returns leave the remaining counters and labels as they
// were.
void CaseWorld::readNote(const std::string& note, const std::vector<int>& implantTeeth)
{
    const std::string facility = getFacility();
    const bool us = facility == "US";
    if (!us && facility != "SE")
    {
        notReadSafe = true;
        return;
    }
    NoteTokens tokens;
    if (splitOnSpaces(note, tokens) == 0)
        return;
    for (std::string& token : tokens)
    {
        // Runs before the fraction test and all matching, so later stages see "3" where the note
        // said "three".
        numberWordToDigit(token);
        if (hasDigitFraction(token))
        {
            notReadSafe = true;
            return;
        }
    }
    // One mark per token, index for index. Later steps replace token text but must not add or
    // remove tokens, or the marks would point at the wrong words.
    NoteMarks marks(tokens.size(), false);
    const auto dull = [&tokens, &marks]() { dullConsumedTokens(tokens, marks); };

    for (const char* phrase : {"Ignore above values", "Ignore the above value", "Ignore the above values"})
        matchPhrase(tokens, marks, phrase);
    // Matched and dulled ahead of the next list, which holds the bare word "align"; otherwise this
    // harmless phrase would also set needsReader. The result is kept for the clause skip further
    // down.
    const bool alignWithArch = matchPhrase(tokens, marks, "Align with arch");
    dull();

    bool needsReader = false;
    // The match stands left of the "||" on purpose: swapped, the first hit would short-circuit the
    // rest and their tokens would stay unmarked.
    for (const char* phrase :
         {"attn designers", "attention designers", "resubmit", "submit", "call me", "do not use",
          "don't make", "a bit", "other abutment", "other abutments", "insertion guide", "isertion guide",
          "cutback", "cut back", "cut-back", "in line", "align", "open bite"})
        needsReader = matchPhrase(tokens, marks, phrase) || needsReader;
    // Reading tokens[0] relies on the early return for a note without tokens.
    if (tokens.size() < 3 && tokens[0] == "greetings")
    {
        std::fill(marks.begin(), marks.end(), true);
        dull();
    }
    if (needsReader)
        notReadSafe = true;
    dull();

    {
        // Works on a copy of the marks, merged back only if a margin info could be built. A failed
        // attempt thus leaves its tokens open to the later stages.
        NoteMarks statementMarks = marks;
        std::vector<MarginStatement> margins;
        std::vector<TissueStatement> tissues;
        readStatements(tokens, statementMarks, margins, tissues);
        MarginInfo info;
        if (buildMarginInfo(margins, tissues, info))
        {
            // An implausible margin is still stored and reported, but the flag keeps the result
            // from being readSafe.
            if (!info.isPlausible())
                notReadSafe = true;
            marginInfos.push_back(info);
            mergeMarks(statementMarks, marks);
            if (info._writtenNotes)
                refersToOtherNotes = true;
        }
    }

    if (refersToWrittenNotes(tokens, marks))
        refersToOtherNotes = true;
    for (const char* phrase : {"notes from customer", "customer notes", "notes attached"})
    {
        if (matchPhrase(tokens, marks, phrase))
            refersToOtherNotes = true;
        dull();
    }
    dull();

    for (const char* phrase : {"follow the tissue contour", "follow the tissue contours",
                               "following the soft tissue contour", "replicate the soft tissue",
                               "no soft tissue", "contour s of soft tissue", "contour s of the soft tissue"})
        matchPhrase(tokens, marks, phrase);
    SoftTissueLabel softTissue;
    softTissue.match(tokens, marks);
    matchPhrase(tokens, marks, "please design");
    if (!hasNoSizeRequest(tokens, marks))
        notReadSafe = true;
    dull();

    tallyOf(tokens, marks, "weakdesign");
    // Just the marked tokens ahead of the first "dull" are overwritten. Those behind it keep their
    // text for the clause phrases below, and the next full dull() replaces them.
    dullConsumedTokensBeforeDull(tokens, marks);

    bool clauseToSkip = softTissue.matched || alignWithArch;
    for (const char* phrase :
         {"ATTN  RECEIVING", "ENCLOSED  SOFT", "ENCLOSED  ARTIC",
          "included is a removable wax up to help aid in the design",
          "Please give to Customer Service any cases that require wax ups provisional etc",
          "Customer Service", "Please design accordingly while following the soft tissue",
          "Please design accordingly while following the soft tissue contour"})
        clauseToSkip = matchPhrase(tokens, marks, phrase) || clauseToSkip;
    // Marks everything from the first marked token of the whole note up to the next "|", whichever
    // stage set that first mark. With tokens "a b c | d" and b marked, c becomes marked while a
    // and d do not. Without any mark the loop does not run.
    if (clauseToSkip)
    {
        const auto first = std::find(marks.begin(), marks.end(), true);
        for (auto i = static_cast<std::size_t>(first - marks.begin()); i < tokens.size() && tokens[i] != "|";
             ++i)
            marks[i] = true;
    }
    dull();

    matchPhrase(tokens, marks, "only upper jaw");
    matchPhrase(tokens, marks, "only lower jaw");
    dull();
    tallyOf(tokens, marks, "dull");
    dull();
    for (const char* phrase : {"would like", "stone tissue", "stonetissue"})
    {
        matchPhrase(tokens, marks, phrase);
        dull();
    }
    const bool doNot = matchPhrase(tokens, marks, "do not");
    dull();
    if (doNot)
        notReadSafe = true;

    // A shape given by the margin statement takes precedence: the label is filled from it and the
    // EPS text match below is skipped.
    EPSLabel statementShape;
    if (marginInfos.size() == 1 && marginInfos.front()._eps != 0)
        statementShape.setFromShapeCode(marginInfos.front());

    // Explained tokens already read "dull" here, so only leftover words can raise these flags.
    for (const std::string& token : tokens)
    {
        if (containsText(token, "="))
            equalsSeen = true;
        if (containsText(token, "@"))
            atSeen = true;
        // "parallel" contains "par" and sets the flag; "part" and "prepared" contain it too but
        // are exempted by the first two tests.
        if (!containsText(token, "part") && !containsText(token, "epare") &&
            (containsText(token, "par") || containsText(token, "paar")))
            notReadSafe = true;
        if (containsText(token, "cant"))
            notReadSafe = true;
        if (std::count(token.begin(), token.end(), '?') > 2)
            notReadSafe = true;
        if (containsText(token, "default") || containsText(token, "automate"))
            notReadSafe = true;
    }

    design.occClearance.match(tokens, marks);
    if (statementShape.matched)
    {
        design.eps.text = statementShape.text;
        design.eps.matched = statementShape.matched;
        design.eps.profile = statementShape.profile;
    }
    else
    {
        design.eps.match(tokens, marks);
    }
    design.option.match(tokens, marks);
    if (us)
    {
        design.laterOrder.match(tokens, marks);
    }
    else
    {
        ForeignLaterOrder foreign;
        foreign.match(tokens, marks);
        if (foreign.matched)
        {
            design.laterOrder.setMatched();
            // Unexplained text sets both position flags. The one for text after the marker later
            // makes makeDesignNoteInfo() clear readSafe for this facility.
            if (foreign.unexplainedText)
            {
                design.laterOrder.textBeforeMarker = true;
                design.laterOrder.textAfterMarker = true;
            }
        }
    }
    design.bigAbutment.match(tokens, marks);
    design.pathOfInsertion.match(tokens, marks);
    design.toothWillBe.match(tokens, marks);
    dull();

    // The tallies run one after another on the same marks, without a dull step between them, so
    // tokens keep their text until readNumbers(), which looks for unit words.
    polite.counter = tallyOf(tokens, marks, "polite");
    history.counter = tallyOf(tokens, marks, "history");
    tallyOf(tokens, marks, "metadental");
    box.counter = tallyOf(tokens, marks, "box");
    ship.counter = tallyOf(tokens, marks, "ship");
    comm.counter = tallyOf(tokens, marks, "comm");
    ship.imperative = tallyOf(tokens, marks, "imperative");
    adt.counter = tallyOf(tokens, marks, "adt");
    design.weakdesign = tallyOf(tokens, marks, "weakdesign");
    const unsigned designWords = tallyOf(tokens, marks, "design");
    const unsigned designS = tallyOf(tokens, marks, "designS");
    design.alarm = tallyOf(tokens, marks, "alarm");
    const unsigned designV = tallyOf(tokens, marks, "designV");
    const unsigned sizepos = tallyOf(tokens, marks, "sizepos");
    design.unit = tallyOf(tokens, marks, "unit");
    const unsigned relation = tallyOf(tokens, marks, "relation");
    design.material = tallyOf(tokens, marks, "material");
    // The design score. A size word together with a designV word earns an extra point: one of each
    // gives 1 + 1 + 1 = 3, which is above the limit of 2 in makeDesignNoteInfo() and counts as
    // design content by itself.
    design.counter = relation + 2 * designS + sizepos + designV + designWords + (sizepos && designV ? 1 : 0);

    // "soon as possible" is about time, so it is tried first and its match skips the second test.
    // Only another "as possible", such as "as wide as possible", adds to the score.
    if (!matchPhrase(tokens, marks, "soon as possible") && matchPhrase(tokens, marks, "as possible"))
        design.counter += 2;

    readNumbers(tokens, marks, implantTeeth, us);

    tallyOf(tokens, marks, "semodull");
    dull();

    // Separators are left out of the unexplained tokens but included in count. The first test
    // means 60 percent or more in whole numbers: 2 unexplained of 3 tokens gives 10 >= 9 and sets
    // the flag, though neither of the other limits is reached.
    std::size_t unexplained = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (!marks[i] && tokens[i] != "|")
            ++unexplained;
    const std::size_t count = tokens.size();
    if (!us && (5 * unexplained >= 3 * count || unexplained > 5 || (count < 8 && unexplained > 2)))
        notReadSafe = true;
}

// A second mention gives -2 even if it repeats the same tooth, and -2 then stays until reset().
// makeDesignNoteInfo() never calls such a note readSafe.
void CaseWorld::nameTooth(long tooth)
{
    namedTooth = namedTooth == -1 ? static_cast<int>(tooth) : -2;
}

// Tooth numbers, phone numbers and dates, plain numbers, numbers with units.
void CaseWorld::readNumbers(NoteTokens& tokens, NoteMarks& marks, const std::vector<int>& implantTeeth,
                            bool us)
{
    // Set by a marker word and used by the token after it, so "tooth 12" is read like "#12". A
    // token that is no number clears it.
    bool toothMarker = false;
    for (std::size_t i = 0; i < tokens.size(); ++i)
    {
        const std::string& token = tokens[i];
        if (token == "#" || token == "tooth" || token == "site")
        {
            toothMarker = true;
            marks[i] = true;
            continue;
        }
        long n = 0;
        if (!scanWithPrefix(token, "#", n) && !(toothMarker && scanNoteLong(token, n) > 0))
        {
            toothMarker = false;
            continue;
        }
        // The cast turns negative numbers into huge ones, so one comparison keeps just 0 to 99.
        // That range is also what the digit count below relies on.
        if (static_cast<unsigned long>(n) >= 100)
            continue;
        const std::size_t digitCount = n < 10 ? 1 : 2;
        bool rangeEnd = false;
        // Skips the "#" and the digits to look for a range: "#12-14" leaves "-14" and "#12-#14"
        // leaves "-#14". Either counts as two references, though only the first tooth is named.
        if (token.size() > digitCount + 1)
        {
            const std::string rest = token.substr(digitCount + 1);
            long end = 0;
            rangeEnd = scanWithPrefix(rest, "-", end) || scanWithPrefix(rest, "-#", end);
        }
        long plain = 0;
        if (toothMarker && scanNoteLong(token, plain) > 0)
        {
            // A bare number after a marker names a tooth only from 1 to 32, but it counts as a
            // reference in any case.
            if (plain >= 1 && plain <= 32)
                nameTooth(plain);
        }
        else
        {
            nameTooth(n);
        }
        design.toothReferences += rangeEnd ? 2 : 1;
        marks[i] = true;
        toothMarker = false;
    }
    // Tested before the later loops add references from ordinals and plain numbers, so only teeth
    // written with a marker count here.
    if (!us && (design.toothReferences != 0 || namedTooth == -2))
        notReadSafe = true;

    for (std::size_t i = 0; i < tokens.size(); ++i)
    {
        std::vector<std::string> pieces;
        splitOnDelimiters(tokens[i], "\\", pieces);
        // all_of is true for an empty list; the size test beside it rejects that case.
        const bool numbers = std::all_of(pieces.begin(), pieces.end(), isNumberToken);
        if (!numbers || (pieces.size() != 2 && pieces.size() != 3))
            continue;
        marks[i] = true;
        // Pieces of 3, 3 and 4 characters count as contact information, which makeDesignNoteInfo()
        // combines with imperative words into contactRequest. Other groups of two or three numbers
        // are merely marked.
        if (pieces.size() == 3 && pieces[0].size() == 3 && pieces[1].size() == 3 && pieces[2].size() == 4)
        {
            dullConsumedTokens(tokens, marks);
            comm.counter += 1;
        }
    }

    WordCategory mm;
    WordCategory degree;
    findCategory("mm", mm);
    findCategory("degree", degree);
    // Looks at the text of the next token, not its mark, so a unit word already marked by a tally
    // still counts as long as it has not been overwritten with "dull".
    const auto nextIsUnit = [&tokens, &mm, &degree](std::size_t i)
    {
        return i + 1 < tokens.size() &&
               (matchCategoryWord(tokens[i + 1], mm) >= 0 || matchCategoryWord(tokens[i + 1], degree) >= 0);
    };

    unsigned plainNumbers = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i)
    {
        if (marks[i])
            continue;
        const std::string& token = tokens[i];
        double value = 0.0;
        std::string chars;
        // Catches ordinals by the first letter after the number: "1st", "2nd", "3rd" and "4th"
        // give s, n, r and t. chars[0] is read only after the scan has reported both fields.
        if (scanNoteNumberAndChars(token, value, chars, 1) == 2 &&
            std::string("strn").find(chars[0]) != std::string::npos && !isNumberToken(token))
        {
            design.toothReferences += 1;
            marks[i] = true;
            continue;
        }
        if (!isNumberToken(token))
            continue;
        const int n = toInt(token);
        // Ordinals have left the loop by now, so only bare numbers add up; the second one keeps
        // the note from being readSafe.
        if (++plainNumbers >= 2)
            severalNumbers = true;
        if (std::find(implantTeeth.begin(), implantTeeth.end(), n) != implantTeeth.end())
        {
            design.toothReferences += 1;
            nameTooth(n);
            continue;
        }
        // "2 mm" counts as a value, a lone "2" as a tooth reference.
        if (nextIsUnit(i))
            design.values += 1;
        else
            design.toothReferences += 1;
        marks[i] = true;
    }

    // Handles what the loop above left unmarked, such as numbers with letters attached. "2mm" is a
    // value, while a number with other letters counts as a tooth reference unless a unit word
    // follows.
    for (std::size_t i = 0; i < tokens.size(); ++i)
    {
        if (marks[i])
            continue;
        const std::string& token = tokens[i];
        double value = 0.0;
        std::string two;
        std::string six;
        const int mmFields = scanNoteNumberAndChars(token, value, two, 2);
        const int degreeFields = scanNoteNumberAndChars(token, value, six, 6);
        const bool isMm = mmFields == 2 && (two == "mm" || two == "MM");
        const bool isDegree = degreeFields == 2 && (six == "degree" || six == "DEGREE");
        const bool letters = (mmFields > 1 || degreeFields > 1) && !isMm && !isDegree;
        if (!readsNoteNumber(token, value))
            continue;
        if (isMm || isDegree || nextIsUnit(i))
            design.values += 1;
        else if (letters)
            design.toothReferences += 1;
        else
            design.values += 1;
        marks[i] = true;
    }
}

DesignNoteInfo CaseWorld::makeDesignNoteInfo() const
{
    DesignNoteInfo r;
    r.readSafe = false;
    r.contactRequest = ship.imperative != 0 && (comm.counter != 0 || atSeen);
    r.boxRequest = box.counter > 1;
    r.shipRequest = ship.imperative != 0 && ship.counter != 0;
    r.historyMention = history.counter != 0;
    r.adtMention = adt.counter != 0;
    r.alarm = design.alarm != 0 || notReadSafe;

    const unsigned d = design.counter;
    // Design content that the labels do not account for. A score of 2 needs support: with one
    // tooth reference it is true, with no references, values, materials, units or weak design
    // words it is false.
    const bool plain =
        d > 2 || design.values != 0 ||
        (d == 2 && (design.toothReferences != 0 || design.weakdesign != 0 || design.material != 0 ||
                    design.unit != 0)) ||
        (d >= 1 && (design.weakdesign > 1 || design.toothReferences > 2 || design.material > 1));
    const bool fired = design.occClearance.matched || design.eps.matched || design.option.matched ||
                       marginInfos.size() == 1 || design.toothWillBe.matched || design.bigAbutment.matched ||
                       design.pathOfInsertion.matched;
    // An alarm sends even a matched label to the else branch, where readSafe becomes false. From
    // here on readSafe is only ever lowered, so a new check should likewise only clear it.
    if (fired && !r.alarm)
    {
        r.designContent = true;
        r.readSafe = design.instructionsUnderstood(marginInfos) && !plain;
    }
    else
    {
        r.designContent = plain;
        r.readSafe = !plain && !r.alarm;
    }
    // Has to precede the later-order test, which reads designContent: an equals sign plus a later
    // order raises the alarm.
    if (equalsSeen)
        r.designContent = true;
    if (design.laterOrder.matched && r.designContent)
    {
        r.alarm = true;
        r.readSafe = false;
    }
    r.laterOrder = design.laterOrder.matched;
    r.laterOrderTrailing = design.laterOrder.textAfterMarker;
    r.laterOrderInner = design.laterOrder.textBeforeMarker;
    r.laterOrderRescan = design.laterOrder.rescanRequested;
    r.laterOrderNoMarker = design.laterOrder.markerMissing;
    if (getFacility() != "US" && r.laterOrderTrailing)
        r.readSafe = false;
    r.OccClearanceVal = design.occClearance.matched ? design.occClearance.clearance : NOVAL;
    if (design.option.matched)
    {
        r.option5 = design.option.optionNumber == 5;
        r.option6 = design.option.optionNumber == 6;
    }
    if (design.eps.matched)
        r.epsShape = shapeCode(design.eps.profile);
    r.marginInfo = marginInfos.size() == 1 ? marginInfos.front() : MarginInfo();
    // A matched label whose clearance is NOVAL is reported as having none.
    r.hasOccClearance = r.OccClearanceVal > NOVAL;
    r.hasEps = r.epsShape != 0;
    r.hasMarginInfo = marginInfos.size() == 1;
    if (refersToOtherNotes)
        r.readSafe = false;
    r.toothNumber = namedTooth;
    if (namedTooth == -2)
        r.readSafe = false;
    if (severalNumbers || notReadSafe || r.laterOrderNoMarker)
        r.readSafe = false;
    if (r.adtMention)
        r.readSafe = false;
    return r;
}

std::string utf8ToLatin1(const std::string& text)
{
    const char substitute = '\x1A';
    iconv_t cd = iconv_open("ISO-8859-1", "UTF-8");
    // Without a converter each input byte becomes one substitute, so the length is kept but no
    // text survives.
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string(text.size(), substitute);
    std::string out;
    std::string input = text;
    char* in = input.data();
    std::size_t inLeft = input.size();
    char buffer[256];
    while (inLeft > 0)
    {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t done = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        if (done != static_cast<std::size_t>(-1))
            break;
        // The output buffer is full; iconv has advanced the input, so the loop goes on from there.
        if (errno == E2BIG)
            continue;
        // An invalid or unconvertible character: one substitute byte for the whole sequence.
        out += substitute;
        // The lead byte tells how long the sequence should be, so E2 82 AC is skipped as 3 bytes
        // for one substitute. The loop below stops at the first byte that is no continuation: in
        // E2 41 only E2 is dropped and the "A" survives.
        const unsigned char lead = static_cast<unsigned char>(*in);
        std::size_t length = 1;
        if (lead >= 0xF0 && lead <= 0xF7)
            length = 4;
        else if (lead >= 0xE0)
            length = lead <= 0xEF ? 3 : 1;
        else if (lead >= 0xC2)
            length = 2;
        std::size_t skip = 1;
        while (skip < length && skip < inLeft && (static_cast<unsigned char>(in[skip]) & 0xC0) == 0x80)
            ++skip;
        // EINVAL means the input ends inside a sequence, so the remainder is dropped and the loop
        // ends.
        if (errno == EINVAL)
            skip = inLeft;
        in += skip;
        inLeft -= skip;
    }
    iconv_close(cd);
    return out;
}

// Both handlers fall through to the console line and the "mistake" return, so a caller cannot tell
// a failure from a note with that very text. The log entry carries the case number.
std::string fetchCaseNote(int caseNumber)
{
    try
    {
        Workflow workflow("", 0, true);
        const int orderId = workflow.getOrderId(std::to_string(caseNumber), true);
        const std::string notes = workflow.getOrderInfo(orderId).getCustomerNotes();
        return trim(utf8ToLatin1(notes), " \t\n\v\f\r");
    }
    catch (const std::exception& e)
    {
        notesLogger().error("Could not get note for case " + std::to_string(caseNumber) + ": " + e.what());
    }
    catch (...)
    {
        notesLogger().error("Could not get note for case " + std::to_string(caseNumber));
    }
    writeConsoleLine("Could not get note for this caseno");
    return "mistake";
}

void collectImplantTeeth(int caseNumber, std::vector<int>& teeth)
{
    teeth.clear();
    ImplantLoader loader;
    try
    {
        loader.load(caseNumber, false);
    }
    catch (...)
    {
        // The failure is not logged. The note is still read, but its plain numbers can no longer
        // be matched to implant teeth.
        return;
    }
    for (const std::vector<ImplantGroup>* groups : {&loader.upperGroups, &loader.lowerGroups})
    {
        std::vector<ImplantInfo> flat;
        flattenImplantGroups(*groups, flat, XForm());
        for (const ImplantInfo& info : flat)
            teeth.push_back(info.tooth);
    }
}

// Replaces only a whole token in lower case, from "one" to "nine"; "ten" stays a word.
void numberWordToDigit(std::string& token)
{
    static const char* const words[] = {"one", "two",   "three", "four", "five",
                                        "six", "seven", "eight", "nine"};
    for (int i = 0; i < 9; ++i)
        if (token == words[i])
        {
            token = std::to_string(i + 1);
            return;
        }
}

bool hasDigitFraction(const std::string& token)
{
    const std::size_t slash = token.find('/');
    if (slash == std::string::npos || slash == 0)
        return false;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // Wants a digit before the first slash and at least two characters after it, the first a
    // digit: "1/16" passes, "1/2" has only one character there and does not. The length test also
    // guards the last index.
    return digit(token[slash - 1]) && token.size() - slash - 1 >= 2 && digit(token[slash + 1]);
}

// The marks stay set, so the unexplained count still treats these tokens as explained.
void dullConsumedTokens(NoteTokens& tokens, const NoteMarks& consumed)
{
    for (std::size_t i = 0; i < tokens.size() && i < consumed.size(); ++i)
        if (consumed[i])
            tokens[i] = "dull";
}

void dullConsumedTokensBeforeDull(NoteTokens& tokens, const NoteMarks& consumed)
{
    std::size_t end = tokens.size();
    // A substring test, so any token containing "dull" ends the range. With all of "a dull b"
    // consumed, a is overwritten and b keeps its text.
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].find("dull") != std::string::npos)
        {
            end = i;
            break;
        }
    for (std::size_t i = 0; i < end && i < consumed.size(); ++i)
        if (consumed[i])
            tokens[i] = "dull";
}

} // namespace KTV
