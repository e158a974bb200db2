#pragma once
// Filling of the statement catalogue; only the catalogue's own sources include this.

#include "data/sql/SqlStatement.h"

#include <map>
#include <string>

namespace KTV::detail
{

class SqlCatalogueBuilder
{
public:
    explicit SqlCatalogueBuilder(std::map<std::string, SqlStatement>& statements) : m_statements(statements)
    {
    }

    // Adds a statement; binds as type letters. The columns are the read names of `selectList`.
    // Throws std::logic_error when the markers and binds disagree or the name is taken.
    void add(const std::string& name, const std::string& text, const std::string& binds,
             const std::string& selectList = std::string());
    void add(const std::string& name, const std::string& text, const std::vector<odbc::SqlType>& binds,
             const std::vector<std::string>& columns);

private:
    std::map<std::string, SqlStatement>& m_statements;
};

void addDesignTableStatements(SqlCatalogueBuilder& builder);
void addCatalogueTableStatements(SqlCatalogueBuilder& builder);
void addOrderTableStatements(SqlCatalogueBuilder& builder);
void addDb2Statements(SqlCatalogueBuilder& builder);

} // namespace KTV::detail
