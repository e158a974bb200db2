/*
 * Checks how PelkoPluginBase exposes page values as Qt properties, and how values set through
 * properties, overrides and imported page parameters meet in parameter(). One table pairs each Qt
 * name with its storage key and accessors, so the meta-object check and the round-trip check run
 * over the same rows. Every case that stores values builds its own object, so none carries over to
 * the next.
 */
#include "plugin/PelkoPluginBase.h"

#include "plugin/tests/PluginTestSupport.h"

#include <QMetaObject>
#include <QMetaProperty>
#include <QVariant>

#include <string>
#include <vector>

namespace pelko
{
namespace
{

class PluginBase : public ::testing::Test
{
protected:
    void SetUp() override { test::application(); }
};

// The six page properties: Qt name, the key of the page values, the getter.
struct PropertyRow
{
    const char* name;
    // Equals the Qt name except for allowEditor, which is stored all in lower case; authKey keeps
    // its capital K.
    const char* key;
    QString (PelkoPluginBase::*get)();
    void (PelkoPluginBase::*set)(const QString&);
};

// Row order matters: row i is compared with the i-th property the class declares itself, so a new
// property needs its row at the same position.
const std::vector<PropertyRow> propertyRows = {
    {"host", "host", &PelkoPluginBase::hostProperty, &PelkoPluginBase::setHostProperty},
    {"order", "order", &PelkoPluginBase::orderProperty, &PelkoPluginBase::setOrderProperty},
    {"allowEditor", "alloweditor", &PelkoPluginBase::allowEditorProperty,
     &PelkoPluginBase::setAllowEditorProperty},
    {"numbering", "numbering", &PelkoPluginBase::numberingProperty, &PelkoPluginBase::setNumberingProperty},
    {"session", "session", &PelkoPluginBase::sessionProperty, &PelkoPluginBase::setSessionProperty},
    {"authKey", "authKey", &PelkoPluginBase::authKeyProperty, &PelkoPluginBase::setAuthKeyProperty},
};

TEST_F(PluginBase, SixStringPropertiesInOrderWithTheMimeEntry)
{
    const QMetaObject& meta = PelkoPluginBase::staticMetaObject;
    // Skips the properties inherited from QObject, such as objectName, so that index 0 is "host".
    const int first = meta.propertyOffset();
    ASSERT_EQ(meta.propertyCount() - first, int(propertyRows.size()));
    for (std::size_t i = 0; i < propertyRows.size(); ++i)
    {
        const QMetaProperty property = meta.property(first + int(i));
        EXPECT_STREQ(property.name(), propertyRows[i].name);
        EXPECT_EQ(property.type(), QVariant::String);
        EXPECT_TRUE(property.isReadable() && property.isWritable() && property.isDesignable() &&
                    property.isScriptable() && property.isStored());
        EXPECT_FALSE(property.hasNotifySignal());
    }
    const int info = meta.indexOfClassInfo("MIME");
    // indexOfClassInfo gives -1 for an absent entry, so the value is read only after this check.
    ASSERT_GE(info, 0);
    EXPECT_STREQ(meta.classInfo(info).value(), "application/x-zpr:zpr:Abutment data");
}

TEST_F(PluginBase, PropertiesLandUnderTheirKeys)
{
    for (const PropertyRow& row : propertyRows)
    {
        PelkoPluginBase base(nullptr);
        // Unset: empty, and the read adds the key empty (an override of another key does not count).
        EXPECT_EQ((base.*row.get)(), QString());
        EXPECT_EQ(base.parameter(row.key), "");
        // setProperty returns false for a name that is not declared and would add a dynamic
        // property instead, so a misspelt Qt name stops here.
        ASSERT_TRUE(base.setProperty(row.name, QString::fromUtf8("Zähne 11")));
        EXPECT_EQ((base.*row.get)(), QString::fromUtf8("Zähne 11")) << row.name;
        // The umlaut must come back as its two UTF-8 bytes, c3 a4.
        EXPECT_EQ(base.parameter(row.key), "Z\xc3\xa4hne 11") << row.name;
        (base.*row.set)("second");
        EXPECT_EQ(base.property(row.name).toString(), "second") << row.name;
        EXPECT_EQ(base.parameter(row.key), "second") << row.name;
    }
}

TEST_F(PluginBase, OverridesWinOverPageValues)
{
    PelkoPluginBase base(nullptr);
    base.setOrderProperty("17");
    base.setOverride("order", "42");
    base.setOverride("extra", "x");
    EXPECT_EQ(base.parameter("order"), "42");
    // The override leaves the stored page value alone: parameter() gives 42 while the property
    // still reads 17.
    EXPECT_EQ(base.orderProperty(), "17");
    EXPECT_EQ(base.parameter("extra"), "x");
    EXPECT_EQ(base.parameter("missing"), "");
    // An empty override still counts as set, so the result is "" and not the 17 beneath it.
    base.setOverride("order", "");
    EXPECT_EQ(base.parameter("order"), "");
}

TEST_F(PluginBase, PageParametersAreImportedLowerCased)
{
    PelkoPluginBase base(nullptr);
    base.setAuthKeyProperty("from the property");
    base.setHostProperty("old host");
    base.setParameters(
        {{"host", "orders.example"}, {"authkey", "k"}, {"AllowEditor", "true"}, {"id", "pelko1"}});
    // Keys are lowered on import, so AllowEditor arrives as alloweditor, and an imported host
    // replaces the one set before.
    base.importPageParameters();
    EXPECT_EQ(base.parameter("host"), "orders.example");
    EXPECT_EQ(base.parameter("alloweditor"), "true");
    EXPECT_EQ(base.parameter("authkey"), "k");
    EXPECT_EQ(base.parameter("id"), "pelko1");
    // Only the capital-K entry is the property.
    EXPECT_EQ(base.authKeyProperty(), "from the property");
}

} // namespace
} // namespace pelko
