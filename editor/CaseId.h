#pragma once
// Identity of a case: its number.

namespace brandel
{

class CaseId
{
public:
    explicit CaseId(int number = -1) : number(number) {}
    int number;
};

} // namespace brandel
