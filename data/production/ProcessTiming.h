#pragma once
// One process timing: who did which production step on which job, when it started and ended.

#include <string>

namespace KTV
{

// A plain value. transaction is assigned by the store (-1 before); start and end are seconds
// (since the database server's midnight, or since 1970 in the file form); login and site default
// to the current user and machine and are not kept by the file form.
struct ProcessTiming
{
    ProcessTiming();

    int transaction = -1;
    std::string employee;
    std::string postDate;
    std::string job;
    std::string operation;
    int start = 0;
    int end = 0;
    bool closed = false;
    std::string login;
    std::string site;
    std::string version = "12.7.3-1";
};

} // namespace KTV
