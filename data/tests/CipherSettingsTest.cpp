/*
 * Checks that enciphered case files take key and IV from the settings store and that without these
 * settings no proxy is made. The store is built once in a process, at its first use, so each test
 * sets its folder first, then asks for the cipher items and skips itself if an earlier build
 * answers.
 */
#include "data/files/Crypto.h"
#include "data/files/XmlCaseDAO.h"

#include "TempFolder.h"

#include "services/Config.h"
#include "services/Environment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using KTV::test::TempFolder;

namespace
{
// Points the settings store at a conf folder; effective when the store is first built.
void useConfFolder(const TempFolder& root, const std::string& secrets)
{
    std::filesystem::create_directories(root.path() / "conf");
    if (!secrets.empty())
    {
        TempFolder::write(root.file("conf/secrets.txt"), secrets);
        ::chmod(root.file("conf/secrets.txt").c_str(), 0600);
    }
    KTV::setEnv("QUORVANE_ROOT", root.path().string());
    KTV::setEnv("QUORVANE_APP", "");
}

// The lookup may itself build the store, so useConfFolder() has to run before this; errors other
// than a missing item pass through.
bool storeHasCipherItems()
{
    try
    {
        KTV::Config::getString("Crypto", "Key");
        return true;
    }
    catch (const KTV::ConfigItemNotFound&)
    {
        return false;
    }
}
} // namespace

TEST(CipherSettings, EncipheredProxyTakesKeyAndIvFromTheSettings)
{
    TempFolder root("cipher-settings");
    useConfFolder(root, "*Crypto*Key:0123456789abcdef\n*Crypto*IV:fedcba9876543210\n");
    if (!storeHasCipherItems() || KTV::Config::getString("Crypto", "Key") != "0123456789abcdef")
        GTEST_SKIP() << "the settings store was built before this test (run it in a process of its own)";

    std::string path = root.file("case.qmf");
    KTV::XmlCaseDAO* proxy = KTV::XmlCaseDAO::getInstance(true, path.c_str());
    proxy->LoadFile();
    proxy->insertRecord(11, "ozt_crown", {{"Uf_seq", "0"}});
    ASSERT_TRUE(proxy->SaveFile());

    std::string plain;
    // The key here is not the settings text itself but its four-character groups in the order
    // second, fourth, third, first.
    KTV::Crypto("4567cdef89ab0123", "ba98321076543fed").decrypt(TempFolder::read(path), plain);
    EXPECT_NE(plain.find("<TOOTH number=\"11\">"), std::string::npos) << plain;
    KTV::XmlCaseDAO::clearCache();
}

TEST(CipherSettings, MissingCipherSettingsLeaveNoProxy)
{
    TempFolder root("no-cipher-settings");
    useConfFolder(root, "");
    if (storeHasCipherItems())
        GTEST_SKIP() << "the settings store was built with cipher items before this test";
    std::string path = root.file("case.qmf");
    EXPECT_THROW(KTV::XmlCaseDAO::getInstance(true, path.c_str()), KTV::ConfigItemNotFound);
    // Asking twice matters: a proxy cached by the failed first call would be returned here instead
    // of an exception.
    EXPECT_THROW(KTV::XmlCaseDAO::getInstance(true, path.c_str()), KTV::ConfigItemNotFound)
        << "nothing was cached";
    EXPECT_NE(KTV::XmlCaseDAO::getInstance(false, path.c_str()), nullptr);
    KTV::XmlCaseDAO::clearCache();
}
