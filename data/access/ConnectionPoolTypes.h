#pragma once
// Kinds of connection pools; every data access factory switches on them.

namespace KTV
{

// Stored in each pool as an int; 0 means "no such pool".
enum ConnectionPoolTypes
{
    ODBC_POOL = 1, // database; the URL is the ODBC connection string
    XML_POOL = 2,  // folder of plain XML table files
    QMF_POOL = 3,  // folder of enciphered qmf files
    HTTP_POOL = 4, // web-service endpoint
    MOCK_POOL = 5  // no back end; factories give their mock objects
};

} // namespace KTV
