/*
 * Turns free note text into blank-separated tokens with bars between clauses by passing one string
 * through a fixed series of small rewriting steps. normaliseCaseNote holds that order, and it
 * matters: a step relies on the punctuation that earlier ones removed, kept or inserted. The first
 * steps edit characters, while many later ones cut the note with blankTokens and write it back
 * token by token. No state is kept between calls, but separateGluedWords reads the shared
 * vocabulary, which must be built beforehand or glued words pass through whole.
 */
#include "design/notes/NoteNormaliser.h"

#include "design/notes/NoteNumbers.h"
#include "design/notes/NoteVocabulary.h"
#include "services/Environment.h"

namespace KTV
{
namespace
{

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::vector<std::string> blankTokens(const std::string& note)
{
    std::vector<std::string> tokens;
    splitOnSpaces(note, tokens);
    return tokens;
}

bool contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// Line feeds: joined by blanks, or closed as a sentence.
std::string joinLines(const std::string& note)
{
    // The words are compared in lower case, so the note must already be lowered. This branch drops
    // carriage returns and adds no closing period.
    if ((contains(note, "later order") && contains(note, "***")) || contains(note, "remake"))
    {
        std::string out;
        for (const char c : note)
        {
            if (c == '\n')
                out += ' ';
            else if (c != '\r')
                out += c;
        }
        return out;
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The added line feed gives the last line an end too, so find cannot return npos inside the
    // loop.
    const std::string text = note + "\n";
    while (start < text.size())
    {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        if (i > 0)
            out += ' ';
        out += lines[i];
    }
    return out + ". ";
}

// "SE": "3,5 mm" and "3,5mm" take a decimal point.
void readDecimalCommas(std::string& note)
{
    std::vector<std::size_t> digits;
    for (std::size_t i = 0; i < note.size(); ++i)
        if (isDigit(note[i]))
            digits.push_back(i);
    for (const std::size_t i : digits)
    {
        // The size test comes first because size() - 3 would wrap around for a shorter note.
        if (note.size() < 3 || i > note.size() - 3 || note[i + 1] != ',' || !isDigit(note[i + 2]))
            continue;
        // The whole part may have one digit only: in "13,5 mm" the 3 follows another digit, so
        // that comma is left for the later step that turns commas into bars.
        if (i > 0 && note[i - 1] != ' ')
            continue;
        if (i + 5 > note.size() - 1)
            break;
        if (note.compare(i + 3, 3, " mm") == 0 || note.compare(i + 3, 2, "mm") == 0)
            note[i + 1] = '.';
    }
}

// Edits in place, so the length never changes: a note opening with "1)" gets two blanks, and "a 2)
// b" becomes "a |  b". In "12)" the byte before the last digit is neither blank nor parenthesis,
// so the number stays and only its parenthesis is blanked below.
void replaceEnumerators(std::string& note)
{
    for (std::size_t p = 1; p < note.size(); ++p)
    {
        if (note[p] != ')' || !isDigit(note[p - 1]))
            continue;
        if (p == 1)
        {
            note[0] = ' ';
            note[1] = ' ';
        }
        else if (note[p - 2] == '(' || note[p - 2] == ' ')
        {
            note[p - 2] = ' ';
            note[p - 1] = '|';
            note[p] = ' ';
        }
    }
    for (char& c : note)
        if (c == '(' || c == ')')
            c = ' ';
}

void replacePeriods(std::string& note)
{
    std::string out;
    const std::size_t n = note.size();
    for (std::size_t i = 0; i < n; ++i)
    {
        const char c = note[i];
        if (c != '.')
        {
            out += c;
            continue;
        }
        if (i + 1 == n)
            continue;
        // The look at the byte before makes both dots of "1..5" separators, while "1.5" and ".5"
        // keep theirs.
        const bool decimalPoint = isDigit(note[i + 1]) && (i == 0 || note[i - 1] != '.');
        const bool webAddress = n - i - 1 >= 3 && note.compare(i + 1, 3, "com") == 0;
        if (decimalPoint || webAddress)
            out += c;
        else
            out += " | ";
    }
    // Without this pass the period added by joinLines would leave an empty clause at the end. It
    // stops at index 2, so the first two bytes are not touched.
    for (std::size_t i = out.size(); i-- > 2;)
    {
        if (out[i] != ' ' && out[i] != '|')
            break;
        out[i] = ' ';
    }
    note = out;
}

void blankTrailingBars(std::string& note)
{
    const std::size_t n = note.size();
    if (n < 4)
        return;
    if (note[n - 3] == '|' && note[n - 2] == ' ' && note[n - 1] == ' ')
        note[n - 3] = ' ';
    if (note[n - 2] == '|' && note[n - 1] == ' ')
        note[n - 2] = ' ';
    if (note[n - 1] == '|')
        note[n - 1] = ' ';
}

void splitMillimetres(std::string& note)
{
    std::string out;
    for (const std::string& token : blankTokens(note))
    {
        const std::size_t n = token.size();
        // The length test keeps n - 3 in range; "10mm" becomes "10 mm".
        if (n > 3 && token.compare(n - 2, 2, "mm") == 0 && isDigit(token[n - 3]))
            out += " " + token.substr(0, n - 2) + " mm ";
        else
            out += " " + token + " ";
    }
    note = out;
}

// Joins with "\" because replaceHyphens would later cut a hyphen between digits: "12/2024" becomes
// "12\2024" and "111-222-3333" becomes "111\222\3333". Two pieces that are not both numbers are
// joined with a hyphen even if a slash stood there, while "3/4" and "12-14" fail the length tests
// and stay as written.
void joinNumberGroups(std::string& note)
{
    std::string out;
    for (const std::string& token : blankTokens(note))
    {
        std::vector<std::string> pieces;
        splitOnDelimiters(token, "/-", pieces);
        std::string written = token;
        if (pieces.size() == 2)
        {
            if (isNumberToken(pieces[0]) && isNumberToken(pieces[1]))
            {
                if ((pieces[0].size() == 2 || pieces[0].size() == 3) && pieces[1].size() == 4)
                    written = pieces[0] + "\\" + pieces[1];
            }
            else
            {
                written = pieces[0] + "-" + pieces[1];
            }
        }
        else if (pieces.size() == 3 && isNumberToken(pieces[0]) && isNumberToken(pieces[1]) &&
                 isNumberToken(pieces[2]) && pieces[0].size() == 3 && pieces[1].size() == 3 &&
                 pieces[2].size() == 4)
        {
            written = pieces[0] + "\\" + pieces[1] + "\\" + pieces[2];
        }
        out += written + " ";
    }
    note = out;
}

void rejoinTokens(std::string& note)
{
    std::string out;
    for (const std::string& token : blankTokens(note))
        out += (token == "pre-op" ? std::string("pre_op") : token) + " ";
    note = out;
}

void replaceHyphens(std::string& note)
{
    // Turns "sub-g" into "sub_g" first, since the second pass would replace that hyphen by a blank
    // and split the word.
    for (std::size_t i = 0; i + 2 < note.size(); ++i)
        if (note[i] == '-' && (note[i + 1] == 'g' || note[i + 1] == 'G'))
            note[i] = '_';
    std::string out;
    for (std::size_t i = 0; i < note.size(); ++i)
    {
        if (note[i] != '-')
        {
            out += note[i];
            continue;
        }
        if (i + 1 == note.size())
            continue;
        // At the start 'a' acts as a non-digit neighbour, so a leading "-5" keeps its sign.
        const char previous = i == 0 ? 'a' : note[i - 1];
        out += keepsHyphen(previous, note[i + 1]) ? '-' : ' ';
    }
    note = out;
}

void replaceSlashes(std::string& note)
{
    for (std::size_t i = 0; i < note.size(); ++i)
    {
        if (note[i] != '/')
            continue;
        if (i == 0)
        {
            note[i] = ' ';
            continue;
        }
        const char previous = note[i - 1];
        const char next = i + 1 < note.size() ? note[i + 1] : '\0';
        // A slash before a digit has to survive for convertFraction, which runs later.
        const bool kept =
            (previous == 'b' && next == 'f') || (previous == 'm' && next == 'd') || isDigit(next);
        if (!kept)
            note[i] = ' ';
    }
}

void separateHashes(std::string& note)
{
    std::string out;
    for (std::size_t i = 0; i < note.size(); ++i)
    {
        // The blank goes before the sign only, so "site#5" gives "site" and "#5", a form the
        // vocabulary lists.
        if (note[i] == '#' && i > 0 && note[i - 1] != ' ')
            out += ' ';
        out += note[i];
    }
    note = out;
}

// The first "/" of the note, when it is a one-digit fraction, becomes a two-decimal number.
void convertFraction(std::string& note)
{
    // Four blanks in front and three behind keep k - 4 and k + 2 inside the string wherever the
    // slash stands.
    const std::string padded = "    " + note + "   ";
    const std::size_t k = padded.find('/');
    if (k == std::string::npos)
        return;
    const auto digit = [&padded](std::size_t i) { return isDigit(padded[i]); };
    if (!digit(k + 1) || padded[k + 1] == '0' || digit(k + 2) || !digit(k - 1) || padded[k - 2] != ' ')
        return;
    const double n = padded[k - 1] - '0';
    const double d = padded[k + 1] - '0';
    double value = 0.0;
    std::size_t first = 0;
    // "1 3/4" gives 1 + 0.75, written "1.75"; a bare "3/4" gives "0.75". In "12 3/4" the fourth
    // byte before the slash is a digit, so neither case applies and the note stays unchanged.
    if (padded[k - 4] == ' ' && digit(k - 3))
    {
        value = (padded[k - 3] - '0') + n / d;
        first = k - 3;
    }
    else if (!digit(k - 3))
    {
        value = n / d;
        first = k - 1;
    }
    else
    {
        return;
    }
    const std::string formatted = formatNoteFixed2(value);
    // Values of ten or more, such as 9 9/1 = 18.00, take five characters and are not written. A
    // formatting failure gives an empty text and ends here too.
    if (formatted.size() != 4)
        return;
    note = padded.substr(0, first) + formatted + padded.substr(k + 2);
}

} // namespace

void replaceFirst(std::string& note, const std::string& search, const std::string& replacement)
{
    // The padding lets a search such as " st " match at either end of the note: "st 5" becomes "
    // soft tissue 5 ".
    const std::string padded = " " + note + " ";
    const std::size_t k = padded.find(search);
    if (k == std::string::npos || search.empty())
        return;
    note = (k <= 1 ? std::string() : padded.substr(0, k)) + replacement + padded.substr(k + search.size());
}

void replaceChar(std::string& note, char c, const std::string& replacement)
{
    // Built in a second string, so a replacement that contains c itself, such as " + " for '+', is
    // not scanned again.
    std::string out;
    for (std::size_t i = 0; i < note.size(); ++i)
    {
        if (note[i] != c)
            out += note[i];
        else if (i + 1 < note.size())
            out += replacement;
    }
    note = out;
}

void replaceCharOutside(std::string& note, char c, const std::string& replacement, const std::string& keep)
{
    const std::string padded = " " + note + " ";
    const std::size_t k = keep.empty() ? std::string::npos : padded.find(keep);
    if (k == std::string::npos)
    {
        replaceChar(note, c, replacement);
        return;
    }
    std::string before = k <= 1 ? std::string() : padded.substr(0, k);
    std::string after = padded.substr(k + keep.size());
    replaceChar(before, c, replacement);
    replaceChar(after, c, replacement);
    note = before + keep + after;
}

bool isNumberToken(const std::string& token)
{
    if (token.empty())
        return false;
    for (std::size_t i = 0; i < token.size(); ++i)
    {
        if (token[i] == '-' && i > 0)
            return true;
        if (!isDigit(token[i]))
            return false;
    }
    return true;
}

std::size_t splitOnDelimiters(const std::string& text, const std::string& delimiters,
                              std::vector<std::string>& pieces)
{
    pieces.clear();
    return detail::appendNotePieces(text, delimiters, pieces);
}

bool keepsHyphen(char previous, char next)
{
    // A hyphen stays as a sign in " -5" and as a link in "2-piece"; between two digits, as in
    // "12-14", or between two letters it goes.
    const bool nextNumeric = isDigit(next) || next == '.';
    if (!isDigit(previous))
        return nextNumeric;
    return !nextNumeric;
}

std::string separateGluedWords(const std::string& note)
{
    std::string out;
    for (const std::string& token : blankTokens(note))
    {
        std::string word;
        // The first category with a hit decides, and within it the first listed word: "softtissue"
        // yields "tissue" from "alarm" and comes out as "soft tissue".
        for (const char* category : {"alarm", "designS", "design"})
        {
            word = containedCategoryWord(token, category);
            if (!word.empty())
                break;
        }
        if (word.empty())
        {
            out += token + " ";
            continue;
        }
        const std::string lower = lowerNoteText(token);
        const std::size_t at = lower.find(word);
        const std::string before = token.substr(0, at);
        std::string after = token.substr(at + word.size());
        if (after == "s")
            after.clear();
        // Short words also occur inside unrelated ones, so they are split off only at the token's
        // ends or beside digits: "eps2" becomes "eps 2", but "steps" stays whole.
        if (word.size() < 5)
        {
            const bool beforeFits = before.empty() || isDigit(before.back());
            const bool afterFits = after.empty() || isDigit(after.front());
            if (!beforeFits || !afterFits)
            {
                out += token + " ";
                continue;
            }
        }
        out += before + " " + word + " " + after + " ";
    }
    return out;
}

std::string expandDegreeSigns(const std::string& note)
{
    const char sign = '\xF8';
    std::string out;
    bool first = true;
    for (const std::string& token : blankTokens(note))
    {
        if (!first)
            out += ' ';
        first = false;
        if (token.size() == 1 && token[0] == sign)
            out += " degree";
        else if (token.back() == sign)
            out += token.substr(0, token.size() - 1) + " " + " degree";
        else
            out += token;
    }
    return out;
}

void normaliseCaseNote(const std::string& source, std::string& output)
{
    output = source;
    if (output.empty())
        return;
    std::string& note = output;
    if (note.size() > 3 && note.compare(0, 3, "\xEF\xBB\xBF") == 0)
        note.erase(0, 3);
    note = lowerNoteText(note);
    note = joinLines(note);
    // Must precede the comma step below, which would turn a decimal comma into a bar.
    if (getFacility() == "SE")
        readDecimalCommas(note);
    replaceChar(note, '+', " + ");
    replaceEnumerators(note);
    // Has to run before replacePeriods, or the inner dots would become bars.
    replaceFirst(note, "e.p.s", " eps");
    replaceChar(note, ',', " | ");
    replaceChar(note, ';', " | ");
    replacePeriods(note);
    replaceFirst(note, "also", " | ");
    replaceFirst(note, "ALSO", " | ");
    replaceFirst(note, "Also", " | ");
    blankTrailingBars(note);
    replaceChar(note, '!', " ");
    replaceChar(note, ':', " ");
    replaceChar(note, '"', " ");
    replaceCharOutside(note, '*', " ", " *** ");
    replaceFirst(note, " s t ", " soft tissue ");
    replaceFirst(note, " st ", " soft tissue ");
    replaceFirst(note, " and ", " | ");
    replaceChar(note, '=', " = ");
    replaceChar(note, '\xB0', " \xB0");
    replaceChar(note, '\xF8', " \xF8 ");
    splitMillimetres(note);
    joinNumberGroups(note);
    rejoinTokens(note);
    replaceHyphens(note);
    replaceSlashes(note);
    separateHashes(note);
    // Each pass converts one fraction, so at most four are handled; a first slash that is no
    // fraction stays in place and stops the later passes as well.
    for (int i = 0; i < 4; ++i)
        convertFraction(note);
    note = expandDegreeSigns(separateGluedWords(note));
    for (char& c : note)
    {
        if (c == '\x84')
            c = '\xE4';
        else if (c == '\x82')
            c = '\xE9';
    }
}

} // namespace KTV
