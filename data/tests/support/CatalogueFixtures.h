#pragma once
// Catalogue files copied into the pool folder of an order-side test, plain and enciphered
// (test helper).

#include "data/files/Crypto.h"

#include "OrderFixtures.h"

#include <string>

namespace KTV::test
{

// The pools "plain" and "ciphered" share one folder: a catalogue file is put there under its
// ".xml" name and, enciphered with the settings' cipher texts, under its ".qmf" name.
class CatalogueFolderTest : public OrderFolderTest
{
protected:
    // Copies the fixture of that name into the folder in both forms.
    void installFixture(const std::string& xmlName)
    {
        const std::string text = TempFolder::read(std::string(KTV_TEST_DATA_DIR) + "/" + xmlName);
        ASSERT_FALSE(text.empty()) << xmlName;
        TempFolder::write(file(xmlName), text);
        std::string cipher;
        Crypto(getCipherKeyText(), getCipherIvText()).encrypt(text, cipher);
        TempFolder::write(file(xmlName.substr(0, xmlName.size() - 4) + ".qmf"), cipher);
    }

    // Makes the folder the design manager's default pool, of the plain or enciphered kind.
    void useFolderAsDefaultPool(bool enciphered)
    {
        ConnectionManager* manager = DesignConnectionManager::getInstance();
        manager->addPools(manager->getDefaultPoolName() + ".url=DRIVER={" + (enciphered ? "QMF" : "XML") +
                          " File};PATH=" + folder() + "\n");
        DesignConnectionManager::releaseInstance();
    }
};

} // namespace KTV::test
