#pragma once
// The front end's visible texts by id ("pelko_..." and "grellan_..."): built-in English defaults,
// replaced by the entries of "i18n.xml" in the data folder ("<GenericDataLocation>/Corvel Tech/").
// One process-wide table, reset by each new main window. GUI thread only (no lock).

#include <QString>

namespace pelko
{

// The text of the id, or the id itself when the table has no entry; loads the table on first use.
QString uiText(const QString& id);
// On a loaded table: empties it, marks it not loaded and fills the defaults; else nothing.
void resetTexts();
// Fills the defaults, then reads "i18n.xml": root "ostrel", first child element "translation", its
// "string" elements (attribute "id", text content). A missing or malformed file leaves the defaults.
void loadTexts();
// Writes the built-in entries into the table, replacing the texts of those ids.
void fillDefaultTexts();

namespace detail
{
// How many built-in entries there are.
int defaultTextCount();
} // namespace detail

} // namespace pelko
