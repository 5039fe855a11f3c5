/*
 * Drives the paged dialog through its manager and its buttons: pages are added, the dialog is
 * shown, and taps turn the pages until the last one accepts. The dialogs and their pages are shown
 * and hidden through their CanvasGroup, while the previous button is switched on and off as an
 * object, so the helpers read the two in different ways. Further tests cover the error for a
 * dialog without pages, the order among siblings, the demo dialog, and finding the manager again
 * after a scene change.
 */
#include <gtest/gtest.h>

#include "engine/services/GameError.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/dialogs/DemoDialog.h"
#include "game/dialogs/DialogsManager.h"
#include "tests/support/GameContentEngine.h"
#include "tests/support/Tap.h"

namespace game {

using namespace engine;
using testing_support::GameContentEngine;

namespace {

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        t->loadSceneFileNow(testing_support::fixtureSceneFile("DialogFixture"));
        t.frames(1);
    }
    // Builds a dialog but does not show it, so a test can still set its titles and accept action.
    // The texts count from 1 and the page indices from 0: "Page 1" is pages[0].
    PageableDialog* make(int pages) {
        PageableDialog* d = DialogsManager::Instance()->CreatePageableDialog();
        for (int i = 1; i <= pages; ++i) d->AddPage("Page " + std::to_string(i));
        return d;
    }
    // All three CanvasGroup values have to agree. A half-set group, such as one with alpha 1 that
    // takes no input, is neither visible nor hidden, and shownPage reports it. The object must
    // have a CanvasGroup, as the pointer is not checked.
    static bool visible(const GameObject& o) {
        const CanvasGroup* g = o.getComponent<CanvasGroup>();
        return g->alpha == 1 && g->interactable && g->blocksRaycasts;
    }
    static bool hidden(const GameObject& o) {
        const CanvasGroup* g = o.getComponent<CanvasGroup>();
        return g->alpha == 0 && !g->interactable && !g->blocksRaycasts;
    }
    // Which page shows, checking that every other one is hidden.
    static int shownPage(const PageableDialog& d) {
        // Stays -1 when no page is visible, which matches none of the expected indices.
        int shown = -1;
        for (std::size_t i = 0; i < d.pages.size(); ++i) {
            if (visible(d.pages[i]->gameObject())) {
                EXPECT_EQ(shown, -1) << "two pages visible";
                shown = static_cast<int>(i);
            } else {
                EXPECT_TRUE(hidden(d.pages[i]->gameObject()));
            }
        }
        return shown;
    }
    static std::string nextLabel(const PageableDialog& d) { return d.nextText->text; }
    static bool prevShown(const PageableDialog& d) { return d.prevButton->gameObject().activeSelf(); }
    void next(const PageableDialog& d) { testing_support::tap(t, d.nextButton->gameObject()); }
    void prev(const PageableDialog& d) { testing_support::tap(t, d.prevButton->gameObject()); }

    GameContentEngine t;
};

TEST_F(DialogTest, OnePageHasNoPreviousButtonAndTheNextButtonAccepts) {
    PageableDialog* d = make(1);
    int accepted = 0;
    d->OnAccept("Go!", [&] { ++accepted; }).SetTitle("Title").SetSubtitle("Sub").Show();
    EXPECT_TRUE(visible(d->gameObject()));
    EXPECT_EQ(d->title->text, "Title");
    EXPECT_EQ(d->subtitle->text, "Sub");
    EXPECT_FALSE(prevShown(*d));
    EXPECT_EQ(nextLabel(*d), "Go!");
    EXPECT_EQ(shownPage(*d), 0);
    EXPECT_EQ(d->pages[0]->pageText->text, "Page 1");
    next(*d);
    EXPECT_EQ(accepted, 1);
    // Showing the last page again does not double the action.
    d->ShowPage(0);
    next(*d);
    // One tap before and one after the repeated ShowPage make 2. Had showing the page again added
    // the action a second time, the count would be 3.
    EXPECT_EQ(accepted, 2);
}

TEST_F(DialogTest, ThreePagesTurnWithTheButtonsAndAcceptOnlyOnTheLast) {
    PageableDialog* d = make(3);
    int accepted = 0;
    d->OnAccept("Done", [&] { ++accepted; }).Show();
    struct Expect {
        int page;
        bool prev;
        const char* label;
    };
    // What each page must look like in turn: the previous button is missing only on the first, and
    // the accept label stands only on the last.
    const Expect pages[] = {{0, false, "Next Page"}, {1, true, "Next Page"}, {2, true, "Done"}};
    for (const Expect& e : pages) {
        EXPECT_EQ(shownPage(*d), e.page);
        EXPECT_EQ(prevShown(*d), e.prev) << e.page;
        EXPECT_EQ(nextLabel(*d), e.label) << e.page;
        // No tap on the last page, so the count checked after the loop is still that of turning
        // pages alone.
        if (e.page < 2) next(*d);
    }
    EXPECT_EQ(accepted, 0) << "turning onto the last page does not accept";
    prev(*d);
    EXPECT_EQ(shownPage(*d), 1);
    EXPECT_EQ(nextLabel(*d), "Next Page");
    next(*d);
    next(*d);
    EXPECT_EQ(accepted, 1);
    // Three taps from page 2: the first two lead to pages 1 and 0, and the third finds the
    // previous button switched off and must change nothing.
    prev(*d);
    prev(*d);
    prev(*d);
    EXPECT_EQ(shownPage(*d), 0) << "no page before the first";
    EXPECT_EQ(accepted, 1) << "the accept left the next button with the last page";
}

TEST_F(DialogTest, OutOfRangePagesShowTheFirst) {
    PageableDialog* d = make(3);
    d->Show();
    // With three pages the valid indices are 0 to 2, so these are one below, one above and far
    // above the range.
    for (int page : {-1, 3, 99}) {
        // Starts from the last page each time, so that ending on page 0 is a real change and not
        // what was there before.
        d->ShowPage(2);
        d->ShowPage(page);
        EXPECT_EQ(shownPage(*d), 0) << page;
        EXPECT_FALSE(prevShown(*d)) << page;
    }
}

TEST_F(DialogTest, WithoutAnAcceptTheLastButtonReadsAcceptQuestAndDoesNothing) {
    PageableDialog* d = make(1);
    d->Show();
    // The fallback label when no accept was given. The tap that follows must neither fail nor
    // close the dialog.
    EXPECT_EQ(nextLabel(*d), "Accept Quest");
    next(*d);
    t.frames(1);
    EXPECT_TRUE(visible(d->gameObject()));
}

TEST_F(DialogTest, ShowingWithoutPagesIsAnErrorAfterTheDialogIsVisible) {
    PageableDialog* d = make(0);
    // Show makes the dialog visible first and throws afterwards, so a caller that catches the
    // error still has an empty dialog on the screen.
    try {
        d->Show();
        // Reached only if nothing was thrown. FAIL also returns from the test, so the visibility
        // check below is then skipped.
        FAIL() << "no error";
    } catch (const GameError& e) {
        EXPECT_STREQ(e.what(), "We have an error, m4te! Wrong implementation. You have to add pages to the dialog before showing it.");
    }
    EXPECT_TRUE(visible(d->gameObject()));
}

TEST_F(DialogTest, ANewDialogIsHiddenLastAmongItsSiblingsOnceShown) {
    PageableDialog* first = make(1);
    PageableDialog* second = make(1);
    EXPECT_TRUE(hidden(first->gameObject()));
    EXPECT_EQ(first->gameObject().parent(), t->find("Canvas"));
    first->Show();
    // The first dialog was created before the second, so only Show can have moved it to the end of
    // the canvas's children.
    EXPECT_EQ(first->gameObject().siblingIndex(), static_cast<int>(t->find("Canvas")->childCount()) - 1);
    EXPECT_LT(second->gameObject().siblingIndex(), first->gameObject().siblingIndex());
}

TEST_F(DialogTest, DemoDialogClosesItselfOnAcceptAndLogs) {
    LogCapture log;
    t->find("Dialogs")->getComponent<DemoDialog>()->DempPageExecute();
    // The demo keeps its dialog to itself, so the test looks it up by the name of the cloned
    // template.
    GameObject* dialog = t->findByName("DialogTemplate(Clone)");
    ASSERT_NE(dialog, nullptr);
    auto* d = dialog->getComponent<PageableDialog>();
    EXPECT_EQ(d->title->text, "Some NPC");
    EXPECT_EQ(d->subtitle->text, "Some quest");
    EXPECT_EQ(d->pages[2]->pageText->text, "Hello there 3");
    next(*d);
    next(*d);
    EXPECT_EQ(nextLabel(*d), "Accept!");
    next(*d);
    // Gives the closing a frame to take effect. From here on d must not be used, so the last check
    // searches by name again.
    t.frames(1);
    EXPECT_TRUE(log.contains(LogLevel::Info, "FINISHED"));
    EXPECT_EQ(t->findByName("DialogTemplate(Clone)"), nullptr);
}

TEST(Dialogs, InstanceIsFoundAgainAfterASceneChangeAndIsNoneWithoutAManager) {
    GameContentEngine t;
    t->loadSceneFileNow(testing_support::fixtureSceneFile("DialogFixture"));
    DialogsManager* first = DialogsManager::Instance();
    ASSERT_NE(first, nullptr);
    t->loadSceneFileNow(testing_support::fixtureSceneFile("DialogFixture"));
    DialogsManager* second = DialogsManager::Instance();
    ASSERT_NE(second, nullptr);
    // Compared with the component in the new scene and not with first: the old manager went with
    // its scene, and a new one could happen to get the same address.
    EXPECT_EQ(second, t->find("Dialogs")->getComponent<DialogsManager>());

    LogCapture log;
    t->loadSceneNow("Settings");
    // A scene without a manager gives null and a line in the log, not a stale pointer to the
    // manager of the scene before.
    EXPECT_EQ(DialogsManager::Instance(), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Info, "There need to be at least one active DialogsManager on the scene"));
    GameObject* holder = t->scene().createObject("Demo");
    holder->addComponent<DemoDialog>()->DempPageExecute();
    EXPECT_EQ(t->findByName("DialogTemplate(Clone)"), nullptr) << "the demo does nothing without a manager";
}

}  // namespace

}  // namespace game
