#pragma once
// One fixed statement text of the database back ends, with what its markers take and what its
// select list gives back.

#include "odbc/PreparedStatement.h"

#include <string>
#include <vector>

namespace KTV
{

// A statement as the data access objects run it: `text` is prepared as it stands (after the
// library or version rendering its owner applies), `binds` holds the type of each "?" marker in
// marker order, and `columns` the names under which the reader takes the select list's values
// (by name, letter case ignored; empty for statements that return no rows).
struct SqlStatement
{
    std::string name;
    std::string text;
    std::vector<odbc::SqlType> binds;
    std::vector<std::string> columns;
};

// One column of a table: its name and the type it is bound and read as.
struct SqlColumn
{
    std::string name;
    odbc::SqlType type;
};

using SqlColumns = std::vector<SqlColumn>;

namespace detail
{
// Columns from "name:T, name:T, ..." with T one of I (integer), D (double), T (text),
// B (Boolean), S (date-time), X (binary). Throws std::invalid_argument for another letter.
SqlColumns columns(const std::string& list);
// Types from a string of the letters above ("IIT").
std::vector<odbc::SqlType> types(const std::string& letters);
// The letter of a type.
char typeLetter(odbc::SqlType type);
// Names of columns joined by ", ".
std::string joinNames(const SqlColumns& columns);
std::vector<std::string> names(const SqlColumns& columns);
std::vector<odbc::SqlType> typesOf(const SqlColumns& columns);
// The name a reader uses for a select-list item: the alias after " as " (either case), else the
// text after the last ".".
std::string readName(const std::string& item);
// Read names of a select list "a, t.b, c as d".
std::vector<std::string> readNames(const std::string& selectList);
// Number of "?" markers in a text.
std::size_t markerCount(const std::string& text);

// The statement forms of the per-tooth design tables (key pair Uf_case_tooth_id, Uf_seq).
// `versioned` puts the version marker before the ordering.
std::string insertForm(const std::string& table, const SqlColumns& columns);
std::string latestRowForm(const std::string& table, const SqlColumns& select, bool versioned);
std::string oneSequenceForm(const std::string& table, const SqlColumns& select, bool versioned);
std::string existenceForm(const std::string& table, const SqlColumns& select);
// Every column except Uf_seq and Uf_case_tooth_id is set; the key pair follows.
std::string updateForm(const std::string& table, const SqlColumns& columns);
std::string deleteForm(const std::string& table);
// The columns an update form sets (the key pair left out).
SqlColumns withoutKeys(const SqlColumns& columns);
} // namespace detail

} // namespace KTV
