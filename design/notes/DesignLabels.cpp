/*
 * Matches single design instructions in a tokenised note and turns them into values or a plain
 * matched flag. A match reads the tokens through matchNotePattern or a list of ConstantLabel
 * phrases, checks the hit count, range or negation, and marks the words it explained in consumed,
 * where labels run later with the same marks can see them. EPSLabel gives up on words already
 * marked, so the order in which labels run on a note can change the result. ForeignLaterOrder and
 * SoftTissueLabel set matched in match but do not clear it there, so reset has to come before the
 * next note.
 */
#include "design/notes/DesignLabels.h"

#include "design/notes/NoteNormaliser.h"
#include "services/ConsoleLine.h"
#include "services/Conversions.h"

namespace KTV
{
namespace
{

// The first all-literal pattern whose count equals its need: marks it and reports true.
bool matchFirstLiteralPattern(const NoteTokens& tokens, NoteMarks& consumed,
                              std::initializer_list<std::pair<const char*, int>> patterns)
{
    for (const auto& [pattern, need] : patterns)
    {
        // A fresh vector per pattern keeps the positions of a partly matched pattern out of the
        // marks. need is the word count of the pattern, so two of the three words of "path of
        // insertion" are not enough.
        std::vector<int> found;
        if (matchNotePattern(tokens, found, pattern) == need)
        {
            markConsumed(found, consumed);
            return true;
        }
    }
    return false;
}

std::vector<std::unique_ptr<ConstantLabel>> phraseLabels(std::initializer_list<const char*> texts)
{
    // The vector owns the labels; the flag true asks for the words of a phrase to stand next to
    // each other.
    std::vector<std::unique_ptr<ConstantLabel>> labels;
    for (const char* text : texts)
        labels.push_back(std::make_unique<ConstantLabel>(text, true));
    return labels;
}

// matched := false, then the reset of each phrase.
void resetPhrases(WorldLabel& label, std::vector<std::unique_ptr<ConstantLabel>>& phrases)
{
    label.matched = false;
    for (auto& phrase : phrases)
        phrase->reset();
}

} // namespace

OccClearanceLabel::OccClearanceLabel() : WorldLabel("%clearance $mm %occlusal") {}

void OccClearanceLabel::reset()
{
    matched = false;
    clearance = NOVAL;
}

void OccClearanceLabel::match(const NoteTokens& tokens, NoteMarks& consumed)
{
    clearance = NOVAL;
    matched = false;
    std::string clearanceWord;
    std::string occlusalWord;
    double value = NOVAL;
    std::vector<int> found;
    int count = matchNotePattern(tokens, found, text, {&clearanceWord, &value, &occlusalWord});
    // A number without its unit leaves value at NOVAL after the first pattern, so a second pass
    // tries it as a bare number.
    if (value == NOVAL)
        count = matchNotePattern(tokens, found, "%clearance $null %occlusal",
                                 {&clearanceWord, &value, &occlusalWord});
    // Both ends are allowed: 0.0 and 2.5 pass, while 2.6 returns before anything is marked.
    if (value < 0.0 || value > 2.5)
        return;
    // With two hits the clearance word must be one of them; a number beside an occlusal word alone
    // is not accepted.
    if (count == 3 || (count == 2 && !clearanceWord.empty()))
    {
        clearance = value;
        markConsumed(found, consumed);
        matched = true;
    }
    // The veto runs last and switches off matched alone, so the marks set above stay as well.
    ConstantLabel veto("default", false);
    veto.match(tokens, consumed);
    if (veto.matched)
        matched = false;
}

EPSLabel::EPSLabel() : WorldLabel("%negation %eps %profile") {}

void EPSLabel::reset()
{
    matched = false;
    profile.clear();
}

void EPSLabel::setFromShapeCode(const MarginInfo& info)
{
    // matched is set even for code 0 or an unknown code; shapeWord then leaves profile empty.
    matched = true;
    profile = shapeWord(info._eps);
}

void EPSLabel::match(const NoteTokens& tokens, NoteMarks& consumed)
{
    profile.clear();
    matched = false;
    std::string neg;
    std::string eps;
    std::string prof;
    std::vector<int> found;
    const int count = matchNotePattern(tokens, found, text, {&neg, &eps, &prof});
    // One word that is already marked drops the whole match, so a word explained elsewhere is not
    // read again as a profile.
    for (const int i : found)
        if (static_cast<std::size_t>(i) < consumed.size() && consumed[static_cast<std::size_t>(i)])
            return;
    const std::size_t n = tokens.size();
    std::string accepted;
    bool accept = false;
    if (neg.empty())
    {
        if (count == 1 && !eps.empty())
        {
            accepted = "on";
            accept = true;
        }
        else if (count == 1 && !prof.empty())
        {
            // A lone profile word counts only in a note of at most two tokens; in a longer one it
            // may describe something else. "on" is refused because by itself it says nothing about
            // a profile.
            accept = prof != "on" && n <= 2;
            accepted = prof;
        }
        else if (count == 2)
        {
            accepted = prof;
            accept = true;
        }
    }
    else
    {
        if (count == 2 && !eps.empty())
        {
            accepted = "off";
            accept = true;
        }
        else if (found.size() >= 2 && found[1] - found[0] - 1 >= -3 && found[1] - found[0] - 1 <= 3)
        {
            // The negation stands close to the next matched word and cancels it. With the negation
            // at token 1 and the word at token 4 the test gives 4 - 1 - 1 = 2, which lies within
            // -3 to 3, so nothing is accepted.
            accept = false;
        }
        else if (count == 2)
        {
            accept = prof != "on" && n <= 3;
            accepted = prof;
        }
        else if (count == 3)
        {
            // The negation is too far from the emergence word to concern it, so the profile word
            // stands as written.
            accepted = prof;
            accept = true;
        }
    }
    if (!accept)
        return;
    profile = accepted;
    markConsumed(found, consumed);
    matched = true;
}

OptionNLabel::OptionNLabel() : WorldLabel("%negation %option %optionnumber") {}

void OptionNLabel::reset()
{
    matched = false;
    optionNumber = 0;
}

bool OptionNLabel::isOption5() const
{
    return optionNumber == 5;
}

void OptionNLabel::match(const NoteTokens& tokens, NoteMarks& consumed)
{
    // optionNumber is written only on a match and otherwise keeps its last value, so it has to be
    // read together with matched.
    matched = false;
    std::string neg;
    std::string option;
    std::string number;
    std::vector<int> found;
    const int count = matchNotePattern(tokens, found, text, {&neg, &option, &number});
    if (count < 2)
        return;
    if (count == 2)
    {
        // With two hits the pair must be the option and its number; a negation among them means
        // that one of those two is absent.
        if (!neg.empty())
            return;
        markConsumed(found, consumed);
        matched = true;
        optionNumber = optionNumberOf(number);
        return;
    }
    if (count == 3 && found.size() >= 3)
    {
        // A negation near the option cancels it: the three words are marked as explained, yet
        // matched stays false. With the negation at 2 and the option at 3 the gap is 1 and the
        // option is refused; with the option at 6 the gap is 4, so the option counts and the
        // negation stays unmarked.
        const int gap = found[1] - found[0];
        if (gap >= -1 && gap <= 2)
        {
            markConsumed({found[0], found[1], found[2]}, consumed);
            return;
        }
        matched = true;
        optionNumber = optionNumberOf(number);
        markConsumed({found[1], found[2]}, consumed);
    }
}

int optionNumberOf(const std::string& word)
{
    WordCategory five;
    WordCategory six;
    // "five" is tested first and wins for a word found in both categories.
    findCategory("five", five);
    findCategory("six", six);
    if (matchCategoryWord(word, five) >= 0)
        return 5;
    if (matchCategoryWord(word, six) >= 0)
        return 6;
    return -1;
}

LaterOrderLabel::LaterOrderLabel() : WorldLabel("later order") {}

void LaterOrderLabel::reset()
{
    matched = false;
    rescanRequested = false;
    textBeforeMarker = false;
    textAfterMarker = false;
    markerMissing = false;
}

void LaterOrderLabel::match(const NoteTokens& tokens, NoteMarks& consumed)
{
    reset();
    std::vector<int> found;
    matchNotePattern(tokens, found, text);
    if (found != std::vector<int>{0, 1})
        return;
    // found grows with each matchNotePattern call, so its size here, 2, is the index where the
    // marker's position will land.
    const std::size_t before = found.size();
    if (matchNotePattern(tokens, found, "***") == 0)
    {
        writeConsoleLine("\n!!!!!!!!!!!!!!!! OOPS! LATER ORDER WITHOUT the *** !!!!!!!!!!!!!!!!!!");
        // Without the marker no token is marked and matched stays false, so a caller has to look
        // at markerMissing to notice this case.
        markerMissing = true;
        return;
    }
    const std::size_t m = static_cast<std::size_t>(found[before]);
    // For "later order *** | a b" m is 2, token 3 is the bar and the note has 6 tokens, so the
    // flag is set.
    if (m + 1 < tokens.size() && tokens[m + 1] == "|" && tokens.size() > 5)
        textAfterMarker = true;
    // For "later order for 12 ***" m is 4 and token 2 is "for", so text stands between the phrase
    // and its marker.
    if (m != 2 && tokens.size() > 2 && tokens[2] != "|")
        textBeforeMarker = true;
    // These matches are added to found too, so the rescan wording is marked with the rest below.
    // The second phrase needs its full eight words.
    if (matchNotePattern(tokens, found, "rescanned") == 1 ||
        matchNotePattern(tokens, found, "new models must be provided digital or physical") == 8)
        rescanRequested = true;
    markConsumed(found, consumed);
    matched = true;
}

// The escapes \xE4 and \xE9 are single bytes, a-umlaut and e-acute in Latin-1, so these two
// phrases match only tokens in that encoding.
ForeignLaterOrder::ForeignLaterOrder()
    : WorldLabel(""),
      phrases(phraseLabels({"senare best\xE4llning ***", "nachbestellung ***", "commande ult\xE9rieure ***",
                            "latere bestelling ***", "later order ***", "ordine successivo  ***"}))
{
}

void ForeignLaterOrder::reset()
{
    resetPhrases(*this, phrases);
}

void ForeignLaterOrder::match(const NoteTokens& tokens, NoteMarks& consumed)
{
    const NoteTokens workingTokens = tokens;
    // The phrases mark a copy, and consumed stays untouched unless exactly one language is found.
    // Two hits, such as a German and an English phrase in one note, leave matched as it was.
    NoteMarks working = consumed;
    int hits = 0;
    for (auto& phrase : phrases)
    {
        phrase->match(workingTokens, working);
        hits += phrase->matched ? 1 : 0;
    }
    if (hits == 1)
        matched = true;
    if (!matched)
        return;
    mergeMarks(working, consumed);
    // The copy holds earlier marks as well as those of the phrase, so a token still unmarked here
    // is text that nothing has explained yet.
    for (const bool mark : working)
        if (!mark)
            unexplainedText = true;
}

SoftTissueLabel::SoftTissueLabel()
    : WorldLabel(""),
      phrases(phraseLabels({"soft tissue is", "soft tissue on", "soft tissue model", "soft tissue has",
                            "follow soft tissue", "contour soft tissue", "of soft tissue"}))
{
}

void SoftTissueLabel::reset()
{
    resetPhrases(*this, phrases);
}

void SoftTissueLabel::match(const NoteTokens& tokens, NoteMarks& consumed)
{
    for (auto& phrase : phrases)
    {
        // Each phrase starts from a new copy, which drops whatever a failed phrase may have
        // marked. The order of the list decides which phrase wins.
        NoteMarks working = consumed;
        phrase->match(tokens, working);
        if (phrase->matched)
        {
            matched = true;
            mergeMarks(working, consumed);
            return;
        }
    }
}

BigAbutment::BigAbutment() : ConstantLabel("oversize dull", true) {}

void BigAbutment::match(const NoteTokens& tokens, NoteMarks& consumed)
{
    matched = matchFirstLiteralPattern(tokens, consumed,
                                       {{"oversize dull", 2}, {"over size dull", 3}, {"large dull", 2}});
}

PathOfInsertion::PathOfInsertion() : ConstantLabel("path of insertion", true) {}

void PathOfInsertion::match(const NoteTokens& tokens, NoteMarks& consumed)
{
    matched = matchFirstLiteralPattern(tokens, consumed,
                                       {{"path of insertion", 3},
                                        {"path of ins", 3},
                                        {"poi", 1},
                                        {"insertdirektion", 1},
                                        {"insert direction", 2},
                                        {"insertion direction", 2}});
}

ToothWillBeLabel::ToothWillBeLabel() : ConstantLabel("will be a", true) {}

void ToothWillBeLabel::reset()
{
    tooth = -1;
    restorationWord.clear();
}

void ToothWillBeLabel::match(const NoteTokens& tokens, NoteMarks& consumed)
{
    matched = false;
    tooth = -1;
    restorationWord.clear();
    // The shortest sentence has five tokens: tooth, "will", "be", "a" and the restoration.
    if (tokens.size() < 5)
        return;
    std::vector<int> found;
    if (matchNotePattern(tokens, found, "will be a") != 3)
        return;
    // At 0 there is no token before "will" that could name the tooth, and the index w - 1 below
    // would wrap.
    const int w = found[0];
    if (w == 0)
        return;
    std::string t = tokens[static_cast<std::size_t>(w) - 1];
    if (!t.empty() && t[0] == '#')
        t.erase(0, 1);
    // For "#12 will be a crown" w is 1, t becomes "12" and after is 4, which gives tooth 12 and
    // the word "crown".
    const std::size_t after = static_cast<std::size_t>(found[2]) + 1;
    if (!isNumberToken(t) || after >= tokens.size())
        return;
    tooth = toInt(t);
    // The tooth and the restoration word join the three pattern words, so the whole sentence is
    // marked as explained.
    found.push_back(w - 1);
    found.push_back(static_cast<int>(after));
    restorationWord = tokens[after];
    markConsumed(found, consumed);
    matched = true;
}

} // namespace KTV
