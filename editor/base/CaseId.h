#pragma once
// Identity of a case: its order number, -1 for none. A plain value every component copies.

namespace brandel
{

class CaseId
{
public:
    explicit CaseId(int id = -1) : id(id) {}
    int id;
};

} // namespace brandel
