/*
 * Checks how Url and Host split a text into parts and write it back, and which exception a bad
 * text raises. The larger tests are tables: a loop builds the object from each row's text, and
 * SCOPED_TRACE puts that text into any failure message, so a new case is normally just a new row.
 * Url's tests also cover its user information and the replacing of its query, Host's the choice
 * between name, IPv4 and IPv6.
 */
#include "http/Url.h"
#include "http/Host.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using KTV::Host;
using KTV::Url;

namespace
{

// One row: the text given to Url, the parts expected from it, and what toString must return.
struct UrlCase
{
    std::string text;
    std::string scheme;
    std::string userInfo; // "-" when absent
    std::string host;     // "-" when no authority
    int port;             // -1 when absent
    std::string path;
    std::string query;    // "-" when absent
    std::string fragment; // "-" when absent
    std::string written;
};

const std::vector<UrlCase> urlCases = {
    {"https://user:pw@h:8443/a/b?x=1#f", "https", "user:pw", "h", 8443, "/a/b", "x=1", "f",
     "https://user:pw@h:8443/a/b?x=1#f"},
    {"http://h", "http", "-", "h", -1, "/", "-", "-", "http://h/"},
    {"http://h?x=1", "http", "-", "h?x=1", -1, "/", "-", "-", "http://h?x=1/"},
    {"http://h/p#a?b", "http", "-", "h", -1, "/p", "-", "a?b", "http://h/p#a?b"},
    {"http://h/p?", "http", "-", "h", -1, "/p", "", "-", "http://h/p?"},
    {"http://h/p?q#", "http", "-", "h", -1, "/p", "q", "", "http://h/p?q#"},
    {"http://user@h/", "http", "user", "h", -1, "/", "-", "-", "http://user@h/"},
    {"http://u:@h:0/", "http", "u:", "h", 0, "/", "-", "-", "http://u:@h:0/"},
    {"HTTP://Example.COM:65535/", "HTTP", "-", "Example.COM", 65535, "/", "-", "-",
     "HTTP://Example.COM:65535/"},
    {"http://10.1.2.3:80/x", "http", "-", "10.1.2.3", 80, "/x", "-", "-", "http://10.1.2.3:80/x"},
    {"http://[2001:db8::1]:8080/", "http", "-", "[2001:db8::1]", 8080, "/", "-", "-",
     "http://[2001:db8::1]:8080/"},
    {"http://[::1]/", "http", "-", "[::1]", -1, "/", "-", "-", "http://[::1]/"},
    {"mailto:someone", "mailto", "-", "-", -1, "someone", "-", "-", "mailto:someone"},
};

} // namespace

TEST(UrlTest, ParsesEachPartAndWritesItBack)
{
    for (const UrlCase& c : urlCases)
    {
        SCOPED_TRACE(c.text);
        const Url url(c.text);
        EXPECT_EQ(url.getScheme(), c.scheme);
        EXPECT_EQ(url.hasUserInfo(), c.userInfo != "-");
        // Each optional part is read only when the object reports it, so a wrong has... answer
        // shows up as its own failure, not as one from the getter.
        if (url.hasUserInfo())
        {
            EXPECT_EQ(url.getUserInfo(), c.userInfo);
        }
        EXPECT_EQ(url.hasHost(), c.host != "-");
        if (url.hasHost())
        {
            EXPECT_EQ(url.getHost(), c.host);
        }
        EXPECT_EQ(url.hasPort(), c.port >= 0);
        if (url.hasPort())
        {
            EXPECT_EQ(url.getPort(), c.port);
        }
        EXPECT_EQ(url.getPath(), c.path);
        EXPECT_EQ(url.hasQuery(), c.query != "-");
        if (url.hasQuery())
        {
            EXPECT_EQ(url.getQuery(), c.query);
        }
        EXPECT_EQ(url.hasFragment(), c.fragment != "-");
        if (url.hasFragment())
        {
            EXPECT_EQ(url.getFragment(), c.fragment);
        }
        EXPECT_EQ(url.toString(), c.written);
        EXPECT_EQ(Url(url.toString()).toString(), c.written);
        const Url copy(url);
        EXPECT_EQ(copy.toString(), c.written);
    }
}

// The user information splits at the colon, "user:pw" into "user" and "pw". Without a colon all of
// it is the user and there is no password.
TEST(UrlTest, UserInformationWithAndWithoutPassword)
{
    const Url withPassword("http://user:pw@h/");
    EXPECT_EQ(withPassword.getUser(), "user");
    // ASSERT ends the test here on failure, so getPassword is not asked for a password that was
    // not found.
    ASSERT_TRUE(withPassword.hasPassword());
    EXPECT_EQ(withPassword.getPassword(), "pw");
    const Url without("http://user@h/");
    EXPECT_EQ(without.getUser(), "user");
    EXPECT_FALSE(without.hasPassword());
    EXPECT_EQ(without.getUserInfo(), "user");
}

TEST(UrlTest, QueryIsCreatedOrReplacedAndJoinsThePath)
{
    Url url("http://h/p");
    EXPECT_EQ(url.getPathAndQuery(), "/p");
    url.setQuery("a=1");
    EXPECT_EQ(url.getPathAndQuery(), "/p?a=1");
    // An empty query still counts as present, so the question mark stays in the written URL.
    url.setQuery("");
    EXPECT_EQ(url.toString(), "http://h/p?");
}

// A text of the wrong shape must give invalid_argument, a well-formed number that is too large
// out_of_range: 70000 exceeds port 65535, 300 exceeds 255, and fffff needs more than 16 bits. The
// twenty-digit port is too large even for 64 bits and must still be reported as out of range.
// Neither exception type derives from the other, so a mix-up fails the test.
TEST(UrlTest, RejectsTextsThatAreNoUrlOrHoldNumbersOutOfRange)
{
    struct Rejected
    {
        std::string text;
        bool outOfRange;
    };
    const std::vector<Rejected> rejected = {
        {"no-scheme-here", false},    {"http://h:x/", false},
        {"http://h:/", false},        {"http://h:70000/", true},
        {"http://10.1.2.300/", true}, {"http://[1:fffff::]/", true},
        {"http://[1:g::]/", false},   {"http://h:99999999999999999999/", true},
    };
    for (const Rejected& r : rejected)
    {
        SCOPED_TRACE(r.text);
        if (r.outOfRange)
            EXPECT_THROW(Url{r.text}, std::out_of_range);
        else
            EXPECT_THROW(Url{r.text}, std::invalid_argument);
    }
}

TEST(HostTest, KindFollowsTheWholeTextAndWritesBack)
{
    struct HostCase
    {
        std::string text;
        std::string kind;
        std::string written;
    };
    // Four dotted numbers make an IPv4 address; three or five leave a name. Leading zeros are
    // dropped and the number read as decimal, so 010 is 10. An IPv6 address needs its brackets, as
    // the bare "::1" row shows. When written, the longest run of zero groups becomes "::", the
    // first one on a tie: 1:0:0:2:0:0:3:4 gives 1::2:0:0:3:4. A single zero group is not
    // shortened, and hex letters come out in lower case.
    const std::vector<HostCase> cases = {
        {"example.com", "name", "example.com"},
        {"::1", "name", "::1"},
        {"1.2.3", "name", "1.2.3"},
        {"1.2.3.4.5", "name", "1.2.3.4.5"},
        {"010.001.002.003", "ipv4", "10.1.2.3"},
        {"255.255.255.255", "ipv4", "255.255.255.255"},
        {"[2001:db8::1]", "ipv6", "[2001:db8::1]"},
        {"[1:0:2:0:0:3:0:0]", "ipv6", "[1:0:2::3:0:0]"},
        {"[0:0:0:0:0:0:0:0]", "ipv6", "[::]"},
        {"[1:0:0:0:0:0:0:0]", "ipv6", "[1::]"},
        {"[0:0:0:0:0:0:0:1]", "ipv6", "[::1]"},
        {"[1:0:1:0:1:0:1:0]", "ipv6", "[1:0:1:0:1:0:1:0]"},
        {"[1:0:0:2:0:0:3:4]", "ipv6", "[1::2:0:0:3:4]"},
        {"[ABCD:0:0:0:0:0:0:Ef]", "ipv6", "[abcd::ef]"},
        {"[1:2:3:4:5:6:7:8:9]", "ipv6", "[1:2:3:4:5:6:7:8]"},
    };
    for (const HostCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        const auto host = Host::parse(c.text);
        // The kind is read from the dynamic type that parse chose; whatever is neither address
        // type counts as a name.
        const std::string kind = dynamic_cast<const Host::IPv4Address*>(host.get())   ? "ipv4"
                                 : dynamic_cast<const Host::IPv6Address*>(host.get()) ? "ipv6"
                                                                                      : "name";
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(host->toString(), c.written);
    }
}

TEST(HostTest, IPv6GroupsFillFromBothEndsOfTheGap)
{
    // 2001 and db8 fill the groups from the left and 1 from the right, which leaves five zero
    // groups for the gap.
    const Host::IPv6Address address("[2001:db8::1]");
    const std::array<std::uint16_t, 8> expected = {0x2001, 0xdb8, 0, 0, 0, 0, 0, 1};
    EXPECT_EQ(address.groups(), expected);
}
