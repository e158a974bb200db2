// The small widgets of the plug-in window: the load page and its proxy login, the notes pinned onto
// the 3D view, the screenshot page, the scaled image and the hidden tab bar.
#include "TempFolder.h"
#include "editor/base/LoadProgressCommand.h"
#include "editor/bus/CommandManager.h"
#include "plugin/HiddenTabWidget.h"
#include "plugin/PelkoDialogs.h"
#include "plugin/PelkoLoadUi.h"
#include "plugin/PelkoNoteController.h"
#include "plugin/PelkoScreenshotView.h"
#include "plugin/PelkoViewWidget.h"
#include "plugin/ScaledImageView.h"
#include "plugin/tests/display/WindowTestSupport.h"

#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedLayout>
#include <QTabBar>
#include <QTextEdit>

#include <vtkActor2DCollection.h>
#include <vtkCaptionActor2D.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using pelko::test::windowApplication;

// The load page's stacked layout and the page it shows.
int loadPage(pelko::PelkoLoadUi& page)
{
    // As the tests use them, index 0 is the error page, 1 the progress page and 2 the login form.
    return page.findChild<QStackedLayout*>()->currentIndex();
}

class LoadPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        windowApplication();
        // Set before the page is built, because the page registers itself with the current bus.
        brandel::CommandManager::setCurrent(&bus);
        page = std::make_unique<pelko::PelkoLoadUi>(nullptr);
        page->show();
        // Connected after construction and show, so `enabled_` records only what the test itself
        // triggers.
        QObject::connect(page.get(), &pelko::PelkoLoadUi::enableControls, page.get(),
                         [this](bool enabled) { enabled_.push_back(enabled); });
    }
    void TearDown() override
    {
        // The page takes itself off the bus when destroyed, so it goes while the bus is still
        // current.
        page.reset();
        brandel::CommandManager::setCurrent(nullptr);
    }
    void broadcast(float fraction)
    {
        brandel::LoadProgressCommand progress(fraction);
        bus.broadcast(progress);
    }

    brandel::CommandManager bus{"commandManager"};
    std::unique_ptr<pelko::PelkoLoadUi> page;
    std::vector<bool> enabled_;
};

// The progress page is up from the start. A fraction below 1 shows the page and disables the
// controls, exactly 1 hides it and enables them, and a new load starting at 0.1 brings it back.
TEST_F(LoadPage, ProgressFractionsShowAndHideThePage)
{
    EXPECT_EQ(loadPage(*page), 1);
    EXPECT_EQ(bus.receivers(brandel::CommandManager::typeName<brandel::LoadProgressCommand>()),
              (std::vector<std::string>{"PelkoLoadUi"}));
    broadcast(0.999f);
    EXPECT_TRUE(page->isVisible());
    // The percentage is cut off, not rounded: 0.999 gives 99, so the bar reaches 100 only at the
    // real end.
    EXPECT_EQ(page->findChild<QProgressBar*>()->value(), 99);
    broadcast(1.0f);
    EXPECT_FALSE(page->isVisible());
    EXPECT_EQ(page->findChild<QProgressBar*>()->value(), 100);
    broadcast(0.1f);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(enabled_, (std::vector<bool>{false, true, false}));

    page.reset();
    // Destroying the page must end its registration, or a later broadcast would reach a dead
    // object.
    EXPECT_TRUE(bus.receivers(brandel::CommandManager::typeName<brandel::LoadProgressCommand>()).empty());
}

TEST_F(LoadPage, ErrorAfterTheEndStaysHidden)
{
    // Takes a percentage, unlike the broadcast, which carries a fraction; 100 hides the page and
    // enables the controls.
    page->setProgress(100);
    page->setError("No case number given");
    // The error switches the inner page and disables the controls again, but does not bring the
    // hidden page back.
    EXPECT_FALSE(page->isVisible());
    EXPECT_EQ(loadPage(*page), 0);
    EXPECT_EQ(page->findChild<QLabel*>("loadError")->text(), "No case number given");
    EXPECT_EQ(enabled_, (std::vector<bool>{true, false}));
}

TEST_F(LoadPage, LoginReturnsToThePageShownBefore)
{
    std::vector<std::string> auth;
    int canceled = 0;
    QObject::connect(page.get(), &pelko::PelkoLoadUi::proxyAuth, page.get(),
                     [&auth](QString user, QString password)
                     { auth.push_back((user + " " + password).toStdString()); });
    QObject::connect(page.get(), &pelko::PelkoLoadUi::proxyAuthCanceled, page.get(),
                     [&canceled] { ++canceled; });
    // Moves away from the initial progress page, so that returning to index 0 shows that the
    // earlier page was remembered.
    page->setError("Proxy authentication failed");
    page->getProxyAuth();
    EXPECT_EQ(loadPage(*page), 2);
    page->findChild<QPushButton*>("proxyCancel")->click();
    EXPECT_EQ(loadPage(*page), 0);
    EXPECT_EQ(canceled, 1);

    // From the error page the form returns to the error page again.
    page->getProxyAuth();
    const auto edits = page->findChildren<QLineEdit*>();
    ASSERT_EQ(edits.size(), 2);
    // The two fields are told apart by echo mode, not by the order findChildren returns. If
    // neither were a password field, the first would be taken as the user and the check on
    // `password` below would fail.
    QLineEdit* user = edits[0]->echoMode() == QLineEdit::Password ? edits[1] : edits[0];
    QLineEdit* password = user == edits[0] ? edits[1] : edits[0];
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    user->setText("alice");
    // The percent sign checks that the password arrives unchanged.
    password->setText("s3cr%t");
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // The Return key goes straight to the field, so the window needs no keyboard focus. It submits
    // the form: the signal carries both texts, the error page returns and the user name stays
    // filled in.
    QCoreApplication::sendEvent(password, &press);
    EXPECT_EQ(auth, (std::vector<std::string>{"alice s3cr%t"}));
    EXPECT_EQ(loadPage(*page), 0);
    EXPECT_EQ(user->text(), "alice");
}

// The 3D view with one renderer, shown so that it renders and picks (needs the X server).
class Notes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        windowApplication();
        // Skipping in SetUp also skips the test body, while TearDown still runs and resets
        // pointers that are empty.
        if (!pelko::test::hasDisplay())
            GTEST_SKIP() << "picking needs OpenGL on an X server";
        view = std::make_unique<pelko::PelkoViewWidget>(nullptr);
        view->resize(200, 160);
        renderer = vtkSmartPointer<vtkRenderer>::New();
        view->renderWindow()->AddRenderer(renderer);
        view->show();
        // The window has to be on screen and drawn once before the controller is attached, since
        // the clicks pick in the rendered view.
        ASSERT_TRUE(pelko::test::waitForExposed(*view));
        view->renderWindow()->Render();
        notes = std::make_unique<pelko::PelkoNoteController>(view.get(), renderer);
    }
    void TearDown() override
    {
        // The controller was given a raw pointer to the view, so it is destroyed first.
        notes.reset();
        view.reset();
    }

    // Sends the event directly to the view at the fixed point (50, 40), inside its 200 x 160 area.
    // Only a left press fills in the event's single button; a right press shows up solely in the
    // set of held buttons, and that is enough to place a note.
    void click(Qt::MouseButtons buttons, QEvent::Type type = QEvent::MouseButtonPress)
    {
        QMouseEvent event(type, QPointF(50, 40), buttons & Qt::LeftButton ? Qt::LeftButton : Qt::NoButton,
                          buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(view.get(), &event);
    }
    // Lists the caption texts in the order the actors were added to the renderer; 2D actors of
    // other types are skipped.
    std::vector<std::string> captions()
    {
        std::vector<std::string> texts;
        vtkActor2DCollection* actors = renderer->GetActors2D();
        actors->InitTraversal();
        while (vtkActor2D* actor = actors->GetNextActor2D())
            if (auto* caption = vtkCaptionActor2D::SafeDownCast(actor))
                texts.push_back(caption->GetCaption());
        return texts;
    }

    std::unique_ptr<pelko::PelkoViewWidget> view;
    vtkSmartPointer<vtkRenderer> renderer;
    std::unique_ptr<pelko::PelkoNoteController> notes;
};

TEST_F(Notes, OneNotePerArmedClick)
{
    int added = 0;
    QObject::connect(notes.get(), &pelko::PelkoNoteController::noteAdded, notes.get(), [&added] { ++added; });
    EXPECT_EQ(view->getRenderer(), renderer.Get());
    testing::internal::CaptureStdout();
    notes->addNote();
    // Arming twice prints the message twice but still allows just one note.
    notes->addNote();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Activating note mode\nActivating note mode\n");
    EXPECT_EQ(view->cursor().shape(), Qt::CrossCursor);
    // A move without buttons keeps note mode.
    click(Qt::NoButton, QEvent::MouseMove);
    EXPECT_TRUE(captions().empty());
    click(Qt::LeftButton);
    // The first click used up note mode, so this one adds nothing, and the cursor is back to the
    // arrow.
    click(Qt::LeftButton);
    EXPECT_EQ(captions(), (std::vector<std::string>{"Note 1"}));
    EXPECT_EQ(added, 1);
    EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(Notes, NumberingStartsAgainAfterClear)
{
    for (int i = 0; i < 3; ++i)
    {
        notes->addNote();
        // A right press places a note just as a left one does. Each note needs its own addNote
        // call before it.
        click(Qt::RightButton);
    }
    EXPECT_EQ(captions(), (std::vector<std::string>{"Note 1", "Note 2", "Note 3"}));
    // Removes the captions from the renderer and resets the counter, so the next note is "Note 1"
    // and not "Note 4".
    notes->clear();
    EXPECT_TRUE(captions().empty());
    notes->addNote();
    click(Qt::LeftButton);
    EXPECT_EQ(captions(), (std::vector<std::string>{"Note 1"}));
    auto* note = vtkCaptionActor2D::SafeDownCast(renderer->GetActors2D()->GetLastActor2D());
    ASSERT_NE(note, nullptr);
    // Width and height are fractions of the viewport: 15 % by 5 %.
    EXPECT_DOUBLE_EQ(note->GetWidth(), 0.15);
    EXPECT_DOUBLE_EQ(note->GetHeight(), 0.05);
    EXPECT_TRUE(note->GetBorder());
    EXPECT_TRUE(note->GetThreeDimensionalLeader());
}

TEST(ViewWidget, SavesTheRenderedViewAsPng)
{
    windowApplication();
    if (!pelko::test::hasDisplay())
        GTEST_SKIP() << "rendering needs OpenGL on an X server";
    KTV::test::TempFolder folder("ViewWidgetPng");
    pelko::PelkoViewWidget view(nullptr);
    // Before a renderer is added the getter gives null.
    EXPECT_EQ(view.getRenderer(), nullptr);
    vtkSmartPointer<vtkRenderer> renderer = vtkSmartPointer<vtkRenderer>::New();
    // A pure red background makes the saved picture checkable by one pixel: red 255 and green 0 at
    // the centre.
    renderer->SetBackground(1.0, 0.0, 0.0);
    view.renderWindow()->AddRenderer(renderer);
    view.resize(64, 48);
    view.show();
    ASSERT_TRUE(pelko::test::waitForExposed(view));
    view.renderWindow()->Render();
    const QString file = QString::fromStdString((folder.path() / "view.png").string());
    view.saveImage(file);
    const QImage image(file);
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 0);
    const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
    EXPECT_EQ(centre.red(), 255);
    EXPECT_EQ(centre.green(), 0);
}

// Save As answers one scripted target.
class ScriptedSaveDialog : public pelko::PelkoDialogs
{
public:
    QString getSaveFileName(QWidget*, const QString& caption, const QString& proposed,
                            const QString& filter) override
    {
        // Records the request as "caption|proposed|filter" and returns `answer`, which is empty
        // until a test sets it and then stands for a cancelled dialog.
        asked.push_back((caption + "|" + proposed + "|" + filter).toStdString());
        return answer;
    }
    int message(QWidget*, Icon, const QString&, const QString&, const QString&, const std::vector<Button>&,
                int) override
    {
        return -1;
    }
    QString answer;
    std::vector<std::string> asked;
};

QString writePng(const std::filesystem::path& file, int width, int height, Qt::GlobalColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    const QString name = QString::fromStdString(file.string());
    image.save(name, "PNG");
    return name;
}

TEST(ScreenshotPage, SaveAsReplacesTheTargetAndSendCarriesTheComment)
{
    windowApplication();
    KTV::test::TempFolder folder("ScreenshotPage");
    ScriptedSaveDialog dialogs;
    // The installed pointer refers to a local object, so it is taken back at the end of the test
    // before `dialogs` goes out of scope.
    pelko::PelkoDialogs::install(&dialogs);
    QWidget stack;
    stack.resize(300, 240);
    // Owned by `stack` through Qt's parent link, so it is not deleted here.
    auto* page = new pelko::PelkoScreenshotView(&stack);
    const QString shot = writePng(folder.path() / "shot.png", 40, 20, Qt::blue);
    page->setScreenshot(shot);
    // Showing a screenshot caps the parent at its current height, so a large picture cannot
    // stretch it.
    EXPECT_EQ(stack.maximumHeight(), 240);

    // Cancel does nothing; an existing target is replaced.
    page->findChild<QPushButton*>("screenshotSave")->click();
    const QString target = writePng(folder.path() / "old.png", 5, 5, Qt::green);
    dialogs.answer = target;
    page->findChild<QPushButton*>("screenshotSave")->click();
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_NE(dialogs.asked[0].find("Save File|"), std::string::npos);
    EXPECT_NE(dialogs.asked[0].find("/screenshot.png|Images (*.png)"), std::string::npos) << dialogs.asked[0];
    // The old file was 5 x 5 and the screenshot is 40 x 20, so the size shows which one is on
    // disk. A copy that refuses an existing target would leave 5 x 5.
    EXPECT_EQ(QImage(target).size(), QSize(40, 20));

    std::vector<std::string> sent;
    int canceled = 0;
    // The signal is overloaded, so the version with the comment has to be chosen explicitly.
    QObject::connect(page, qOverload<QString>(&pelko::PelkoScreenshotView::sendClicked), page,
                     [&sent](QString comment) { sent.push_back(comment.toStdString()); });
    QObject::connect(page, &pelko::PelkoScreenshotView::cancelClicked, page, [&canceled] { ++canceled; });
    page->findChild<QTextEdit*>()->setPlainText("Please lower the margin");
    page->findChild<QPushButton*>("screenshotSend")->click();
    page->findChild<QPushButton*>("screenshotCancel")->click();
    EXPECT_EQ(sent, (std::vector<std::string>{"Please lower the margin"}));
    EXPECT_EQ(canceled, 1);

    page->clear();
    EXPECT_TRUE(page->findChild<QTextEdit*>()->toPlainText().isEmpty());
    page->disableSending();
    EXPECT_FALSE(page->findChild<QPushButton*>("screenshotSend")->isEnabled());
    EXPECT_FALSE(page->findChild<QTextEdit*>()->isEnabled());
    pelko::PelkoDialogs::install(nullptr);
}

TEST(ScaledImage, WidthFollowsTheHeightAndAnEmptyImageShowsNothing)
{
    windowApplication();
    KTV::test::TempFolder folder("ScaledImage");
    pelko::ScaledImageView view(nullptr);
    view.resize(400, 100);
    view.show();
    auto* label = view.findChild<QLabel*>();
    // Fixes the label's height at 50 before the image is shown: a 300 x 100 picture then gets a
    // maximum width of 50 * 300 / 100 = 150.
    label->resize(label->width(), 50);
    view.showImage(writePng(folder.path() / "wide.png", 300, 100, Qt::red));
    EXPECT_EQ(label->maximumWidth(), 50 * 300 / 100);
    EXPECT_TRUE(label->hasScaledContents());
    view.clearImage();
    EXPECT_TRUE(label->pixmap(Qt::ReturnByValue).isNull());

    // A file that does not load: no division by its zero height.
    view.showImage(QString::fromStdString((folder.path() / "missing.png").string()));
    view.resize(420, 120);
    // The resize event is sent by hand so that the width is computed again at once. With no image
    // loaded the limit goes back to Qt's maximum, which means no limit.
    QResizeEvent resize(QSize(420, 120), QSize(400, 100));
    QCoreApplication::sendEvent(&view, &resize);
    EXPECT_EQ(label->maximumWidth(), QWIDGETSIZE_MAX);
}

TEST(HiddenTabs, TheTabBarIsHidden)
{
    windowApplication();
    pelko::HiddenTabWidget tabs(nullptr);
    tabs.addTab(new QWidget(), "Standard");
    tabs.addTab(new QWidget(), "Custom");
    // The window must be shown first: in a window that is not shown, isVisible is false for the
    // tab bar in any case, and the check would prove nothing.
    tabs.show();
    EXPECT_FALSE(tabs.tabBar()->isVisible());
    // Pages can still be switched from code without the bar.
    tabs.setCurrentIndex(1);
    EXPECT_EQ(tabs.currentIndex(), 1);
}

} // namespace
