#pragma once
// Rewrites a customer note into the regular form the interpreter tokenises: lower case, "|" between
// clauses, numbers, units and signs as separate tokens, simple fractions as decimals, phone numbers
// and month/year dates joined with "\", two code-page 437 letters repaired to Latin-1. Works on
// single bytes; only "SE" reads decimal commas.

#include <string>
#include <vector>

namespace KTV
{

// output := the normalised copy of source (an empty note stays empty).
void normaliseCaseNote(const std::string& source, std::string& output);

// Pads the note with one blank at each end and replaces the first occurrence of search there; the
// note is unchanged when there is none.
void replaceFirst(std::string& note, const std::string& search, const std::string& replacement);
// Every c becomes replacement, except one in the last position, which is dropped.
void replaceChar(std::string& note, char c, const std::string& replacement);
// replaceChar outside the first occurrence of keep in the padded note.
void replaceCharOutside(std::string& note, char c, const std::string& replacement, const std::string& keep);

// Digits (below 128) up to the first "-" after the first character: "12", "12-14"; not "-5", "1.5",
// "2nd" or the empty text.
bool isNumberToken(const std::string& token);
// Cuts text at blanks and at every byte of delimiters; pieces (clearing pieces first) without empty
// ones. Returns the number of pieces.
std::size_t splitOnDelimiters(const std::string& text, const std::string& delimiters,
                              std::vector<std::string>& pieces);
// Whether a hyphen between previous and next stays.
bool keepsHyphen(char previous, char next);
// Splits tokens around contained "alarm", "designS" or "design" words.
std::string separateGluedWords(const std::string& note);
// Rejoins with single blanks; a trailing byte 0xF8 (or the byte alone) becomes " degree".
std::string expandDegreeSigns(const std::string& note);

} // namespace KTV
