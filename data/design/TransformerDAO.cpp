#include "data/design/TransformerDAO.h"

#include "data/design/TransformerDAOFactory.h"

namespace KTV
{

TransformerDAO::~TransformerDAO() = default;

void TransformerDAO::readAll(int caseNumber, std::vector<TransformerRow>& rows)
{
    rows.clear();
    const Transformer none;
    for (auto [first, last] :
         {std::pair{1, 32}, std::pair{100, 102}, std::pair{201, 232}, std::pair{301, 332}})
        for (int tooth = first; tooth <= last; ++tooth)
        {
            const Transformer transform = read(caseNumber, tooth, nullptr, nullptr);
            if (transform == none)
                continue;
            TransformerRow row;
            row.transform = transform;
            row.caseNumber = caseNumber;
            row.toothNumber = tooth;
            rows.push_back(row);
        }
}

} // namespace KTV
