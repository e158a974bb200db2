/*
 * Turns notes into one-line texts so that a whole interpretation can be checked by comparing two
 * strings. A row of the table goes through interpretCorpusNote, the record it gives goes through
 * describeNoteInfo, and the text must equal the row's own record string. Fields at their default
 * add nothing, so a change in a result shows as an extra, missing or altered word. Each row gets
 * its own facility setting and context, so rows do not influence one another and their order is
 * free.
 */
#pragma once
// The interpreter corpus: (facility, implant teeth, raw note) and the record it gives, written as
// the record's non-default fields (see describeNoteInfo).

#include "design/notes/CaseWorld.h"
#include "design/notes/NoteNormaliser.h"
#include "design/notes/tests/NoteTestSupport.h"

#include <charconv>
#include <string>
#include <vector>

namespace KTV::test
{

// An aggregate that the table fills by position, so moving a field means changing the rows too.
struct CorpusCase
{
    // Decides the result as much as the note does: "#8" gives tooth=8 under "US" but unsafe alarm
    // tooth=8 under "SE".
    const char* facility;
    // Stands in for the implant loader. With tooth 12 given, a bare "12" is read as that tooth
    // (unsafe design tooth=12).
    std::vector<int> implantTeeth;
    // Raw bytes before normalising. In a literal a hex escape runs on through digits and the
    // letters a to f, so split the literal when one of these follows.
    std::string note;
    // Compared character by character: the words must stand in the order in which describeNoteInfo
    // adds them, with single spaces between.
    const char* record;
};

// The fields that differ from the empty-note record, in field order; "-" when none. readSafe is
// written when it is false ("unsafe"); margin info as {type reference position faces push option eps}.
inline std::string describeNoteInfo(const DesignNoteInfo& r)
{
    std::string out;
    const auto add = [&out](const std::string& part) { out += (out.empty() ? "" : " ") + part; };
    // to_chars gives the shortest digits that read back as the same double, with a point in any
    // locale: 1.5 gives 1.5 and 3.0 gives 3. It writes no terminating zero, hence the string from
    // buffer to end.
    const auto number = [](double v)
    {
        char buffer[64];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
        return std::string(buffer, end);
    };
    if (!r.readSafe)
        add("unsafe");
    if (r.contactRequest)
        add("contact");
    if (r.boxRequest)
        add("box");
    if (r.shipRequest)
        add("ship");
    if (r.historyMention)
        add("history");
    if (r.adtMention)
        add("adt");
    if (r.designContent)
        add("design");
    if (r.alarm)
        add("alarm");
    // Each flag repeats what its value already says, so the two must agree. No row expects this
    // word, so a disagreement fails the comparison.
    if (r.hasOccClearance != (r.OccClearanceVal > NOVAL) || r.hasEps != (r.epsShape != 0))
        add("INCONSISTENT");
    if (r.hasOccClearance)
        add("occ=" + number(r.OccClearanceVal));
    if (r.option5)
        add("option5");
    if (r.option6)
        add("option6");
    if (r.hasEps)
        add("eps=" + std::to_string(r.epsShape));
    if (r.hasMarginInfo)
    {
        const MarginInfo& m = r.marginInfo;
        std::string info = "margin{" + std::to_string(m._type) + " " + std::to_string(m._reference) + " " +
                           std::to_string(m._position);
        const std::pair<const char*, double> values[] = {{"all", m._all},   {"b", m._buccal},
                                                         {"l", m._lingual}, {"m", m._mesial},
                                                         {"d", m._distal},  {"push", m._push}};
        // Values at or below NOVAL are left out. Zero is a real value: "margin as low as possible"
        // gives all=0. DEFAULTVAL is written as a word so that it is not mistaken for a measure.
        for (const auto& [name, value] : values)
            if (value > NOVAL)
                info += std::string(" ") + name + "=" + (value == DEFAULTVAL ? "default" : number(value));
        // Both are written even when zero. A shape given with a margin shows twice: "margin 1 mm
        // below tissue concave eps" gives eps=4 and, in here, eps4.
        info += " opt" + std::to_string(m._option) + " eps" + std::to_string(m._eps) + "}";
        add(info);
    }
    // -1 is no tooth. -2 comes from more than one mention, even of the same tooth: "#8 #8" gives
    // tooth=-2.
    if (r.toothNumber != -1)
        add("tooth=" + std::to_string(r.toothNumber));
    // The later-order flags are written independently: "later order" without the stars gives
    // nomarker but not later, and text after the stars can add trailing, inner or rescan.
    if (r.laterOrder)
        add("later");
    if (r.laterOrderTrailing)
        add("trailing");
    if (r.laterOrderInner)
        add("inner");
    if (r.laterOrderRescan)
        add("rescan");
    if (r.laterOrderNoMarker)
        add("nomarker");
    return out.empty() ? "-" : out;
}

// Interprets the note as the case component does, with the implant teeth of the case given here.
inline DesignNoteInfo interpretCorpusNote(const CorpusCase& c)
{
    ScopedFacility facility(c.facility);
    CaseWorld world;
    // With no teeth to supply, or no text to read, interpret does the whole work; -1 stands for no
    // case number.
    if (c.implantTeeth.empty() || c.note.empty())
        return world.interpret(c.note, -1);
    // interpret takes a case number and not a list of teeth, so the steps are done here one by
    // one. The note must be normalised before it is read, and the record is made last, from what
    // readNote left in the context.
    std::string normalised;
    normaliseCaseNote(c.note, normalised);
    world.readNote(normalised, c.implantTeeth);
    return world.makeDesignNoteInfo();
}

// Every edge case of the interpreter, its labels and statements, and the notes that a lax number
// reader misreads.
inline const std::vector<CorpusCase>& noteCorpus()
{
    // Built on the first call and kept for the rest of the process, so the returned reference
    // stays valid. Some rows sit on two sides of a limit: a clearance of 1.5mm gives occ=1.5,
    // while one of 3mm gives unsafe design and no value.
    static const std::vector<CorpusCase> corpus = {
        {"US", {}, "", "-"},
        {"US", {}, "    ", "-"},
        {"SE", {}, "greetings", "-"},
        {"US", {}, "greetings friends", "-"},
        {"US", {}, "please call me", "unsafe alarm"},
        {"US", {}, "Align with arch", "-"},
        {"US", {}, "align", "unsafe alarm"},
        {"US", {}, "#8", "tooth=8"},
        {"SE", {}, "#8", "unsafe alarm tooth=8"},
        {"US", {}, "#8-#9", "unsafe tooth=-2"},
        {"US", {}, "#8 and #9", "unsafe tooth=-2"},
        {"US", {}, "#8 #8", "unsafe tooth=-2"},
        {"US", {}, "tooth 40", "-"},
        {"US", {}, "tooth 150", "-"},
        {"US", {}, "site 3", "tooth=3"},
        {"US", {}, "2nd", "-"},
        {"US", {}, "1.5 mm", "unsafe design"},
        {"US", {}, "12 14", "unsafe"},
        {"US", {12}, "12", "unsafe design tooth=12"},
        {"US", {12}, "#12", "tooth=12"},
        {"US", {}, "12\\15", "-"},
        {"US", {}, "nine", "-"},
        {"SE", {}, "none ten", "unsafe alarm"},
        {"US", {}, "3/16", "unsafe alarm"},
        {"US", {}, "occlusal clearance 1.5mm 3/16", "unsafe alarm"},
        {"US", {}, "3/4 mm", "unsafe design"},
        {"US", {}, "option 5", "design option5"},
        {"US", {}, "option 6", "unsafe design option6"},
        {"US", {}, "no option 5", "-"},
        {"US", {}, "occlusal clearance 1.5mm", "design occ=1.5"},
        {"US", {}, "occlusal clearance 3mm", "unsafe design"},
        {"US", {}, "occlusal clearance 1 mm default", "unsafe alarm"},
        {"US", {}, "concave eps", "design eps=4"},
        {"US", {}, "no eps", "design eps=2"},
        {"US", {}, "8 will be a pontic", "history"},
        {"US", {}, "use the poi", "unsafe design"},
        {"US", {}, "large abutment", "unsafe design"},
        {"US", {}, "margin 0.5 mm below tissue buccal", "design margin{2 1 4 b=0.5 opt5 eps0}"},
        {"SE", {}, "Margin 0,5 mm below tissue buccal.", "design margin{2 1 4 b=0.5 opt5 eps0}"},
        {"US", {}, "margin as low as possible", "design margin{2 2 2 all=0 opt5 eps0}"},
        {"US", {}, "margin 1 mm below tissue concave eps", "design eps=4 margin{2 1 4 all=1 opt5 eps4}"},
        {"US", {}, "push tissue 1 mm", "design margin{3 0 0 push=1 opt1 eps0}"},
        {"US", {}, "margin 3 mm below tissue", "unsafe alarm margin{2 1 4 all=3 opt5 eps0}"},
        {"US", {}, "margin 1 mm below tissue per rx", "unsafe alarm margin{2 1 4 all=1 opt5 eps0}"},
        {"US", {}, "per rx", "unsafe"},
        {"US", {}, "later order ***", "later"},
        {"US", {}, "later order *** occlusal clearance 1.5mm", "unsafe design alarm occ=1.5 later"},
        {"US", {}, "later order *** | please rescanned", "later trailing rescan"},
        {"US", {}, "later order", "unsafe history nomarker"},
        {"SE", {}, "nachbestellung ***", "later"},
        {"SE", {}, "nachbestellung *** bitte", "unsafe later trailing inner"},
        {"SE", {}, "senare best\x84llning ***", "later"},
        {"SE", {}, "commande ult\x82rieure ***", "later"},
        {"SE", {}, "nachbestellung *** later order ***", "unsafe history later trailing inner"},
        {"US", {}, "a=b", "design"},
        {"US", {}, "information please", "-"},
        {"SE", {}, "information please", "-"},
        {"US", {}, "thanks nanny", "-"},
        {"US", {}, "tooth information", "-"},
        {"US", {}, "0x1p3", "-"},
        {"US", {}, "99999999999999999999", "-"},
        {"US", {}, "tooth 99999999999999999999", "-"},
        {"US", {}, "#99999999999999999999", "-"},
        {"DE", {}, "thanks", "unsafe alarm"},
        {"", {}, "#8", "unsafe alarm tooth=8"},
        {"US", {}, "please do not", "unsafe alarm"},
        {"US", {}, "compare", "unsafe alarm"},
        {"US", {}, "prepare apart", "-"},
        {"US", {}, "adt05 please", "unsafe adt"},
        {"US", {}, "model and die", "box"},
        {"US", {}, "ship asap", "ship"},
        {"US", {}, "please check email", "contact"},
        {"US", {}, "check me@lab", "contact"},
        {"US", {}, "dr smith", "history"},
        {"US", {}, "call 555-555-5555 urgent", "contact"},
        {"SE", {}, "thanks thanks thanks thanks zebra quokka yak gnu emu owl", "unsafe alarm"},
        {"SE", {}, "thanks thanks thanks thanks thanks zebra quokka yak gnu emu", "-"},
        {"SE", {}, "thanks thanks thanks thanks zebra quokka yak", "unsafe alarm"},
        {"US", {}, "thanks zebra quokka yak gnu emu owl", "-"},
        {"US", {}, "what??? ok", "unsafe alarm"},
        {"US", {}, "30\xF8 angle", "unsafe design alarm"},
        {"US", {}, "make the margin deeper on the buccal", "unsafe design"},
        {"US", {}, "Ignore the above values", "-"},
        {"US", {}, "see notes attached", "unsafe"},
        {"US", {}, "make it as big as possible", "unsafe alarm"},
        {"SE", {}, "follow soft tissue zebra quokka yak", "-"},
        {"SE", {}, "zebra quokka yak", "unsafe alarm"},
        {"US", {}, "would like", "-"},
        {"US", {}, "like", "unsafe alarm"},
        {"US", {}, "i cant", "unsafe alarm"},
        {"US", {}, "automate", "unsafe alarm"},
        {"US", {}, "#8 as possible", "tooth=8"},
        {"US", {}, "2 mm", "unsafe design"},
        {"US", {}, "30 degrees", "unsafe design"},
        {"US", {}, "2mm", "unsafe design"},
        {"US", {}, "5x", "-"},
        {"US", {}, "3.5", "unsafe design"},
        {"US", {}, "mistake", "unsafe alarm"},
    };
    return corpus;
}

} // namespace KTV::test
