#include "design/notes/NoteLabels.h"

#include "design/notes/NoteNumbers.h"

namespace KTV
{
namespace
{

std::vector<std::string> splitWords(const std::string& text)
{
    std::vector<std::string> words;
    splitOnSpaces(text, words);
    return words;
}

} // namespace

WorldLabel::WorldLabel(const std::string& text) : text(text.substr(0, 100)) {}

WorldLabel::~WorldLabel() = default;

void WorldLabel::reset()
{
    matched = false;
}

void WorldLabel::setMatched()
{
    matched = true;
}

ConstantLabel::ConstantLabel(const std::string& text, bool contiguous)
    : WorldLabel(text), words(splitWords(lowerNoteText(text))), contiguous(contiguous)
{
}

void ConstantLabel::match(const NoteTokens& tokens, NoteMarks& consumed)
{
    matched = false;
    const std::size_t n = words.size();
    if (n == 0)
    {
        matched = true;
        return;
    }
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (lowerNoteText(tokens[i]) == words[0])
            starts.push_back(i);
    if (starts.empty())
        return;
    if (contiguous)
    {
        for (const std::size_t s : starts)
        {
            if (s + n > tokens.size())
                return;
            bool equal = true;
            for (std::size_t j = 0; j < n && equal; ++j)
                equal = lowerNoteText(tokens[s + j]) == words[j];
            if (equal)
            {
                matched = true;
                for (std::size_t j = 0; j < n; ++j)
                    if (s + j < consumed.size())
                        consumed[s + j] = true;
                return;
            }
        }
        return;
    }
    const std::size_t s = starts.front();
    if (s + n > tokens.size())
        return;
    std::vector<int> recorded;
    for (std::size_t i = s; i < tokens.size() && recorded.size() < n; ++i)
        if (lowerNoteText(tokens[i]) == words[recorded.size()])
            recorded.push_back(static_cast<int>(i));
    if (recorded.size() == n)
    {
        matched = true;
        markConsumed(recorded, consumed);
    }
}

BlankLabel::BlankLabel(const std::string& text) : WorldLabel(text), words(splitWords(text)) {}

void BlankLabel::match(const NoteTokens& tokens, NoteMarks& consumed)
{
    for (std::size_t s = 0; s < tokens.size(); ++s)
    {
        int index = -1;
        const std::string b = fillBlankPhrase(tokens, words, static_cast<int>(s), index);
        if (b.empty())
            continue;
        for (std::size_t j = 0; j < words.size(); ++j)
            if (s + j < consumed.size())
                consumed[s + j] = true;
        blankIndex = index;
        blank = b;
        matched = true;
        return;
    }
}

void BlankLabel::reset()
{
    blank.clear();
    blankIndex = -1;
}

bool compileNotePattern(const std::string& pattern, std::vector<std::string>& items)
{
    items.clear();
    for (const std::string& piece : splitWords(pattern.substr(0, 99)))
    {
        if (piece[0] == '%' || piece[0] == '$')
        {
            const std::string name = piece.substr(1);
            WordCategory category;
            if (!findCategory(name, category))
                return false;
            items.push_back(name);
            if ((piece[0] == '%') == category.isNumber)
                return false;
        }
        else
        {
            items.push_back("_" + piece);
        }
    }
    return true;
}

int matchNotePattern(const NoteTokens& tokens, std::vector<int>& found, const std::string& pattern,
                     std::initializer_list<NotePatternOutput> outputs)
{
    std::vector<std::string> items;
    if (!compileNotePattern(pattern, items))
        return 0;
    int count = 0;
    auto output = outputs.begin();
    for (const std::string& item : items)
    {
        if (item[0] == '_')
        {
            int j = -1;
            if (!findLiteralToken(tokens, item.substr(1), j))
                return 0;
            found.push_back(j);
            ++count;
            continue;
        }
        const NotePatternOutput* target = output != outputs.end() ? output++ : nullptr;
        WordCategory category;
        findCategory(item, category);
        int i = -1;
        if (category.isNumber)
        {
            const double value = findNumberToken(tokens, category, i);
            if (value == NOVAL)
                continue;
            found.push_back(i);
            if (static_cast<std::size_t>(i) + 1 < tokens.size() &&
                matchCategoryWord(tokens[static_cast<std::size_t>(i) + 1], category) >= 0)
                found.push_back(i + 1);
            if (target && target->value)
                *target->value = value;
            ++count;
        }
        else
        {
            const std::string word = findCategoryToken(tokens, category, i);
            if (i < 0)
                continue;
            found.push_back(i);
            if (target && target->word)
                *target->word = word;
            ++count;
        }
    }
    return count;
}

bool findLiteralToken(const NoteTokens& tokens, const std::string& word, int& index)
{
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i] == word)
        {
            index = static_cast<int>(i);
            return true;
        }
    return false;
}

double findNumberToken(const NoteTokens& tokens, const WordCategory& category, int& index)
{
    for (std::size_t i = 0; i < tokens.size(); ++i)
    {
        const bool candidate = category.words.empty() || findCategoryWordInToken(tokens[i], category) >= 0;
        if (!candidate)
            continue;
        double value = 0.0;
        if (readsNoteNumber(tokens[i], value))
        {
            index = static_cast<int>(i);
            return value;
        }
        if (i > 0 && readsNoteNumber(tokens[i - 1], value))
        {
            index = static_cast<int>(i) - 1;
            return value;
        }
    }
    return NOVAL;
}

std::string findCategoryToken(const NoteTokens& tokens, const WordCategory& category, int& index)
{
    for (std::size_t i = 0; i < tokens.size(); ++i)
    {
        const int r = matchCategoryWord(tokens[i], category);
        if (r >= 0)
        {
            index = static_cast<int>(i);
            return category.words[static_cast<std::size_t>(r)];
        }
    }
    index = -1;
    return std::string();
}

void markConsumed(const std::vector<int>& indices, NoteMarks& consumed)
{
    for (const int i : indices)
        if (i >= 0 && static_cast<std::size_t>(i) < consumed.size())
            consumed[static_cast<std::size_t>(i)] = true;
}

void mergeMarks(const NoteMarks& working, NoteMarks& consumed)
{
    for (std::size_t i = 0; i < working.size() && i < consumed.size(); ++i)
        if (working[i])
            consumed[i] = true;
}

std::string fillBlankPhrase(const NoteTokens& tokens, const std::vector<std::string>& words, int start,
                            int& index)
{
    if (words.empty() || start < 0)
        return std::string();
    std::string blank;
    int blankIndex = -1;
    for (std::size_t j = 0; j < words.size(); ++j)
    {
        const std::size_t t = static_cast<std::size_t>(start) + j;
        if (t >= tokens.size())
            return std::string();
        if (words[j] == "?")
        {
            blank = tokens[t];
            blankIndex = static_cast<int>(t);
        }
        else if (words[j] != tokens[t])
        {
            return std::string();
        }
    }
    if (!blank.empty())
        index = blankIndex;
    return blank;
}

bool hasNoSizeRequest(const NoteTokens& tokens, const NoteMarks& consumed)
{
    NoteMarks marks = consumed;
    int blankIndex = -1;
    for (const char* phrase : {"as ? as possible", "? as possible", "as ? possible"})
    {
        BlankLabel label(phrase);
        label.match(tokens, marks);
        if (label.matched)
        {
            blankIndex = label.blankIndex;
            break;
        }
    }
    if (blankIndex < 0 && tokens.size() == 3)
    {
        BlankLabel label("please make ?");
        label.match(tokens, marks);
        if (label.matched)
            blankIndex = label.blankIndex;
    }
    if (blankIndex < 0)
        return true;
    const WordList& sizes = noteWordList(sizeWords);
    for (int i = 0; i < sizes.count; ++i)
        if (tokens[static_cast<std::size_t>(blankIndex)] == sizes.entries[i])
            return false;
    return true;
}

} // namespace KTV
