// The tool-bar icons of the installed data root: every action of the view panel's tool bar and of the
// three parameter panels' tool bars finds its picture in the "bitmaps" folder the sample
// installation writes.
#include "TempFolder.h"
#include "plugin/PelkoACAbutmentEditor.h"
#include "plugin/PelkoConusAbutmentEditor.h"
#include "plugin/PelkoStandardAbutmentEditor.h"
#include "plugin/PelkoViewInterface.h"
#include "plugin/tests/display/WindowTestSupport.h"
#include "services/Environment.h"

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QToolBar>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

// The data root's two variables for the lifetime of the object, then the previous values again.
class DataRootScope
{
public:
    explicit DataRootScope(const std::string& root)
        : m_root(KTV::getEnv("QUORVANE_ROOT")), m_app(KTV::getEnv("QUORVANE_APP"))
    {
        KTV::setEnv("QUORVANE_ROOT", root);
        KTV::setEnv("QUORVANE_APP", "quorvane");
    }
    ~DataRootScope()
    {
        KTV::setEnv("QUORVANE_ROOT", m_root);
        KTV::setEnv("QUORVANE_APP", m_app);
    }
    DataRootScope(const DataRootScope&) = delete;
    DataRootScope& operator=(const DataRootScope&) = delete;

private:
    std::string m_root, m_app;
};

// Whether the picture draws anything: a pixel that is not fully transparent.
bool drawsSomething(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
    return false;
}

TEST(ToolBarIcons, EveryToolBarActionFindsItsIconInTheInstalledDataRoot)
{
    pelko::test::windowApplication();
    KTV::test::TempFolder folder("tool-bar-icons");
    const std::string root = folder.file("install");
    const std::string install = std::string("KTV_WRITE_LSM_TEMPLATES='") + KTV_WRITE_LSM_TEMPLATES +
                                "' bash '" + KTV_INSTALL_SAMPLE + "' '" + root + "' >/dev/null";
    ASSERT_EQ(std::system(install.c_str()), 0) << install;
    ASSERT_TRUE(std::filesystem::is_directory(root + "/quorvane/bitmaps"));

    DataRootScope scope(root);
    pelko::PelkoViewInterface view(nullptr);
    pelko::PelkoStandardAbutmentEditor standard(nullptr, nullptr);
    pelko::PelkoACAbutmentEditor aca(nullptr, nullptr);
    pelko::PelkoConusAbutmentEditor conus(nullptr, nullptr);
    struct Panel
    {
        const char* name;
        QWidget* widget;
        int actions;
    };
    for (const Panel& panel : {Panel{"view", &view, 6}, Panel{"standard", &standard, 3},
                               Panel{"custom abutment", &aca, 3}, Panel{"conus", &conus, 3}})
    {
        SCOPED_TRACE(panel.name);
        auto* toolBar = panel.widget->findChild<QToolBar*>();
        ASSERT_NE(toolBar, nullptr);
        int seen = 0;
        for (QAction* action : toolBar->actions())
        {
            if (action->isSeparator())
                continue;
            ++seen;
            const QIcon icon = action->icon();
            EXPECT_FALSE(icon.availableSizes().isEmpty()) << action->text().toStdString() << ": no picture";
            const QImage image = icon.pixmap(32, 32).toImage();
            EXPECT_TRUE(!image.isNull() && drawsSomething(image)) << action->text().toStdString();
        }
        EXPECT_EQ(seen, panel.actions);
    }
}

} // namespace
