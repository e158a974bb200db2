// Built-in connection texts, used by a manager when no connection file is found. Host names are
// deployment values; the texts carry no passwords (a deployment that uses the database pools
// supplies a connection file whose URLs carry the credentials).
#include "data/access/ConnectionManager.h"

#include "services/Config.h"
#include "services/Logger.h"

namespace KTV::detail
{

namespace
{
// Each entry ends with a line break, so designDefaults can append more lines directly. The names
// contain no dot, so createPools keeps them for every facility.
const char* const webOrderPools = R"(http_ostrel_production.url=https://ostrel.example.com/
http_ostrel_development.url=https://ostrel-dev.example.com/
http_ostrel_test.url=https://ostrel-test.example.com/
)";

// libpq option naming the certificate authority of the web-order database, from the setting
// "Database" / "SSLRootCert"; without it libpq uses ~/.postgresql/root.crt.
std::string rootCertificateOption()
{
    std::string path;
    // A setting that cannot be read is treated like an empty one: the option is left out and the
    // connection text stays usable.
    try
    {
        path = Config::getString("Database", "SSLRootCert");
    }
    catch (const std::exception&)
    {
        return {};
    }
    if (path.empty())
        return {};
    // The path ends up inside a braced value of a semicolon-separated connection text, which is
    // itself one line of a properties text. Any of these characters would end the value or the
    // line early and change what follows.
    if (path.find_first_of(";{}\r\n") != std::string::npos)
    {
        Logger("morvane.data.connectionmanager")
            .error("Ignoring the setting Database/SSLRootCert: a path may not hold ';', '{', '}' or line "
                   "breaks.");
        return {};
    }
    // The leading semicolon continues the connection text. A path of /etc/ca.crt gives
    // ";pqopt={sslrootcert=/etc/ca.crt}".
    return ";pqopt={sslrootcert=" + path + "}";
}
} // namespace

std::string plainDefaults()
{
    return webOrderPools;
}

std::string businessDefaults()
{
    // In a raw string the backslash of C:\xml stands as it is. URLs without a DRIVER entry become
    // HTTP pools. Names such as test.US are kept for their own facility, while names without a
    // dot, such as xml, are kept for all.
    return R"(test.url=DRIVER={QMF File};PATH=C:\xml
production.url=DRIVER={QMF File};PATH=C:\xml
test.US.url=http://tqd-test-us.example.com/OZKTestUS/WebServices/TQDWS.asmx
test.SE.url=http://tqd-test-se.example.com/OZKTestSE/WebServices/TQDWS.asmx
test.JP.url=http://tqd-test-jp.example.com/OZKTestJP/WebServices/TQDWS.asmx
test.BE.url=http://tqd-test-be.example.com/OZKTestBEB/WebServices/TQDWS.asmx
production.US.url=http://tqd-us.example.com/OZKProdUS/WebServices/TQDWS.asmx
production.SE.url=http://tqd-se.example.com/OZKProdSE/WebServices/TQDWS.asmx
production.JP.url=http://tqd-jp.example.com/OZKProdJP/WebServices/TQDWS.asmx
production.BE.url=http://tqd-be.example.com/OZKProdBEB/WebServices/TQDWS.asmx
development.US.url=http://tqd-dev-us.example.com/tqddevus/webservices/tqdws.asmx
pilot.US.url=http://tqd-test-us.example.com/OZKTestUS/WebServices/TQDWS.asmx
xml.url=DRIVER={XML File};PATH=C:\xml
test.maxconn=0
production.maxconn=0
)";
}

// Lists the pools of every site and leaves the choice to createPools, which drops other facilities
// unless all were asked for. An entry without the ".url" suffix makes no pool.
std::string designDefaults()
{
    // The web-order database is reached over TLS with the server's certificate and host name
    // checked against the configured certificate authority.
    const std::string ostrel =
        "DRIVER={PostgreSQL "
        "ANSI};SERVER=ostrel-db.example.com;PORT=5432;DATABASE=ostrel;SSL=true;SSLMode=verify-full" +
        rootCertificateOption();
    std::string text = std::string("# web-order site\n") + webOrderPools;
    text += "# web-order database\n";
    // All five pools share one connection text, so a change to the certificate option reaches them
    // together.
    for (const char* pool :
         {"ostrel_test.US", "ostrel_test.SE", "ostrel_test.BE", "ostrel_test.JP", "ostrel_production"})
        text += std::string(pool) + ".url=" + ostrel + "\n";
    text += "# design database\n";
    for (const char* site : {"US", "SE", "BE", "JP"})
    {
        std::string lower = site;
        for (char& c : lower)
            c = char(c - 'A' + 'a');
        for (const char* environment : {"test", "production"})
        {
            // Test hosts carry an extra "test-" part: for SE the hosts are design-test-se and
            // design-se.
            std::string host =
                std::string(environment) == "test" ? "design-test-" + lower : "design-" + lower;
            std::string url = "DRIVER={SQL Server};SERVER=" + host + ".example.com;DATABASE=quorvane_design";
            // The US entries also name the TCP port and DBMSSOCN, the TCP/IP network library of
            // the SQL Server driver.
            if (std::string(site) == "US")
                url += ";ADDRESS=" + host + ".example.com,1433;NETWORK=DBMSSOCN";
            // For test and SE this adds "test.SE.url=DRIVER={SQL
            // Server};SERVER=design-test-se.example.com;DATABASE=quorvane_design". Four sites and
            // two environments give eight lines.
            text += std::string(environment) + "." + site + ".url=" + url + "\n";
        }
    }
    // This is an ordinary string, so the backslash is doubled; the text holds a single one, as in
    // businessDefaults.
    text += "# files\nxml.url=DRIVER={XML File};PATH=C:\\xml\n";
    text += "# zirconia machining database\n";
    // Written out because the sites differ: the alt0 pools exist for SE, BE and JP but not for US.
    // All fourteen names lead to the same server and database, so the name tells the pools apart,
    // not the URL.
    for (const char* pool :
         {"zirconia_machining_test.US", "zirconia_machining_test.SE", "zirconia_machining_test.BE",
          "zirconia_machining_test.JP", "zirconia_machining_alt0_test.SE", "zirconia_machining_alt0_test.BE",
          "zirconia_machining_alt0_test.JP", "zirconia_machining_production.US",
          "zirconia_machining_production.SE", "zirconia_machining_production.BE",
          "zirconia_machining_production.JP", "zirconia_machining_alt0_production.SE",
          "zirconia_machining_alt0_production.JP", "zirconia_machining_alt0_production.BE"})
        text += std::string(pool) +
                ".url=DRIVER={SQL Server};SERVER=machining.example.com;DATABASE=zirconia_machining\n";
    text += "# titanium machining database\n";
    // Same pattern with sixteen names, where JP alone also has alt1 pools.
    for (const char* pool :
         {"titanium_machining_test.US", "titanium_machining_test.SE", "titanium_machining_test.BE",
          "titanium_machining_test.JP", "titanium_machining_alt0_test.SE", "titanium_machining_alt0_test.BE",
          "titanium_machining_alt0_test.JP", "titanium_machining_alt1_test.JP",
          "titanium_machining_production.SE", "titanium_machining_production.US",
          "titanium_machining_production.BE", "titanium_machining_production.JP",
          "titanium_machining_alt0_production.SE", "titanium_machining_alt0_production.BE",
          "titanium_machining_alt0_production.JP", "titanium_machining_alt1_production.JP"})
        text += std::string(pool) +
                ".url=DRIVER={SQL Server};SERVER=machining.example.com;DATABASE=titanium_machining\n";
    // These keys create nothing by themselves. createPools reads a limit under the exact pool name
    // plus ".maxconn", as with ostrel_production, and takes 0 when there is no such key.
    text += R"(ostrel_production.maxconn=0
ostrel_test.maxconn=0
test.maxconn=0
production.maxconn=0
zirconia_machining_test.maxconn=0
zirconia_machining_production.maxconn=0
zirconia_machining_alt.maxconn=0
titanium_machining_test.maxconn=0
titanium_machining_production.maxconn=0
titanium_machining_alt.maxconn=0
)";
    return text;
}

} // namespace KTV::detail
