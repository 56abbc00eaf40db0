// The notice over the scene when saves cannot be written, and the question before quitting.

#include <gtest/gtest.h>

#include <sqlite3.h>

#include "app/SaveNotice.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

// Gives each test a save file of its own, a notice watching the store, and a second connection
// that can block the store's writes.
class SaveNoticeTest : public WorldTest {
  protected:
    SaveNoticeTest() : store(dataDir.path / "saves.sqlite") {
        load(R"({"objects": []})");
        // Written while nothing holds the file, so a later failure comes from the lock alone.
        store.setInt("Coins", 1);
        notice = &SaveNotice::install(world, &store);
    }
    // The lock is let go here, before the `store` member is destroyed, so the store doesn't close
    // against a blocked file. `other` is null when no lock was taken or the test has already
    // released it.
    ~SaveNoticeTest() override {
        if (other) {
            sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        }
    }
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without waiting for a first write, so
    // from here on the store's writes find the file busy.
    void holdLock() {
        ASSERT_EQ(SQLITE_OK, sqlite3_open((dataDir.path / "saves.sqlite").c_str(), &other));
        ASSERT_EQ(SQLITE_OK, sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
    }
    std::string title() { return obj("SaveNotice/Banner/Title").getComponent<Text>()->text; }
    PrefStore store;
    SaveNotice* notice = nullptr;
    sqlite3* other = nullptr;
};

TEST_F(SaveNoticeTest, ThePlayerIsToldOnceWithTheReasonAndAgainWhenSavingWorks) {
    frames(2);
    EXPECT_FALSE(obj("SaveNotice/Banner").activeSelf());  // nothing to say
    holdLock();
    // Two writes fail in a row, but they belong to one failure and should raise one notice.
    store.setInt("Coins", 2);
    store.setInt("Coins", 3);
    frames(1);
    ASSERT_TRUE(obj("SaveNotice/Banner").activeSelf());
    EXPECT_EQ(title(), "Your progress can't be saved right now: another program is using the save file");
    seconds(12);  // it goes after a while, and is not said again while the failure lasts
    EXPECT_FALSE(obj("SaveNotice/Banner").activeSelf());
    // Another failed write during the same failure must not bring the banner back.
    store.setInt("Coins", 4);
    frames(2);
    EXPECT_FALSE(obj("SaveNotice/Banner").activeSelf());

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Cleared so that the destructor doesn't close the connection a second time.
    other = nullptr;
    // The waiting writes must reach the file before the notice can say that saving works again.
    ASSERT_TRUE(store.flush(5000));
    frames(1);
    EXPECT_TRUE(obj("SaveNotice/Banner").activeSelf());
    EXPECT_EQ(title(), "Your progress is being saved again.");
    // A second store reads the file afresh, so this shows that the last value set under the lock,
    // 4, was written and not just remembered.
    PrefStore again(dataDir.path / "saves.sqlite");
    EXPECT_EQ(4, again.getInt("Coins"));
}

TEST_F(SaveNoticeTest, QuittingWithUnsavedProgressAsksAndTakesEitherAnswer) {
    holdLock();
    // This single write is the "1 change" in the question. The lock is held through both rounds,
    // so the count stays at 1.
    store.setInt("Coins", 9);
    frames(1);
    struct Case {
        const char* button;
        SaveNotice::Answer answer;
    } cases[] = {{"SaveNotice/Quit/Panel/Retry", SaveNotice::Answer::Retry},
                 {"SaveNotice/Quit/Panel/QuitAnyway", SaveNotice::Answer::QuitAnyway}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        notice->askBeforeQuit(store.waitingWrites());
        frames(1);
        EXPECT_TRUE(obj("SaveNotice/Quit").activeSelf());
        // In the second round this also shows that asking again clears the earlier Retry answer.
        EXPECT_EQ(notice->answer(), SaveNotice::Answer::None);
        EXPECT_EQ(notice->question,
                  "1 change could not be written (another program is using the save file).\nQuitting now "
                  "loses it.");
        ASSERT_TRUE(ui::click(world, c.button));
        EXPECT_EQ(notice->answer(), c.answer);
        // An answer alone doesn't close the question; the caller has to dismiss it.
        notice->dismissQuestion();
        EXPECT_FALSE(obj("SaveNotice/Quit").activeSelf());
    }
}

}  // namespace
}  // namespace mw::test
