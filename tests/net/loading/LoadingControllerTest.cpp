/*
 * Covers the choice of overlay parts per loader type, the current type as loaders come and go, and
 * the progress texts. Init and Hide change the controller's registrations, and the controller
 * passes the outcome to the overlay view. A progress view instead reads the controller when
 * UpdateView is called. Init takes a plain pointer to a progress set, so a set must outlive its
 * registration or be replaced by null first.
 */
#include <gtest/gtest.h>

#include <memory>

#include <vector>

#include "net/loading/LoadingController.h"

using LT = DEFINE_APP::ACCESS::LOADER_TYPE;

namespace {

struct FakeSet : IAccessProgress {
    int32_t total = 0, finished = 0;
    float current = 0;
    FakeSet(int32_t t, int32_t f, float c) : total(t), finished(f), current(c) {}
    int32_t totalCount() const override { return total; }
    int32_t finishCount() const override { return finished; }
    float progressCurrent() const override { return current; }
    float progressTotal() const override {
        // With 3 of 10 files finished and the fourth half done this gives 3/10 + 0.5/10 = 0.35. An
        // empty set counts as complete, which also avoids dividing by zero.
        return total == 0 ? 1.0f : static_cast<float>(finished) / total + current / total;
    }
};

struct RecordingView : ILoadingOverlayView {
    std::vector<LoadingParts> shown;
    bool visible = false;
    void SetParts(const LoadingParts& p) override { shown.push_back(p); }
    void SetVisible(bool v) override { visible = v; }
};

}  // namespace

TEST(LoadingController, PartsByHighestLoaderType) {
    //                 collider glay  loading bg    chara  item
    struct Row {
        LT type;
        LoadingParts parts;
    };
    const std::vector<Row> table = {
        {LT::COLLIDER, {true, false, false, true, false, false}},
        {LT::GLAY, {false, true, false, false, false, false}},
        {LT::LOADING, {false, false, true, true, false, false}},
        {LT::Normal, {true, false, true, true, false, false}},
        {LT::LOADING_GLAY, {true, true, true, false, false, false}},
        {LT::TIPS, {true, true, true, false, false, false}},
        {LT::MANGA, {true, true, true, false, false, false}},
        {LT::CHARA, {true, false, false, true, true, false}},
        {LT::ITEM, {false, false, false, true, false, true}},
        {LT::MOVIE, {false, false, false, true, false, false}},
    };
    // The type is printed as a number on failure, since the loop gives no other hint of which row
    // failed.
    for (const Row& r : table)
        EXPECT_EQ(LoadingController::PartsFor(static_cast<int32_t>(r.type)), r.parts) << static_cast<int>(r.type);
}

TEST(LoadingController, RegistrationsShowTheHighestAndHidingFallsBack) {
    auto view = std::make_shared<RecordingView>();
    LoadingController c(view);
    c.Init(LT::Normal, nullptr);
    c.Init(LT::CHARA, nullptr);
    EXPECT_TRUE(view->visible);
    EXPECT_EQ(c.currentLoaderType, LT::CHARA);
    EXPECT_TRUE(c.parts().chara);
    EXPECT_FALSE(c.parts().loading);
    // Normal is still registered, so the overlay drops back to its parts instead of disappearing.
    c.Hide(LT::CHARA);
    EXPECT_EQ(c.parts(), LoadingController::PartsFor(5));
    c.Hide(LT::ITEM);  // not registered: the others are shown again
    EXPECT_EQ(c.currentLoaderType, LT::Normal);
    EXPECT_TRUE(view->visible);
    c.Hide(LT::Normal);
    EXPECT_FALSE(view->visible);
    EXPECT_EQ(c.currentLoaderType, LT::None);

    c.Init(LT::TIPS, nullptr);
    c.Init(LT::MOVIE, nullptr);
    EXPECT_EQ(c.parts(), LoadingController::PartsFor(128));
    c.Hide(LT::MOVIE);
    // MANGA after TIPS keeps the tips type as the current one.
    c.Init(LT::MANGA, nullptr);
    // TIPS and MANGA have equal rows in the parts table, so only the current type can tell which
    // of them won.
    EXPECT_EQ(c.currentLoaderType, LT::TIPS);
}

TEST(LoadingController, ProgressTextsOverTheRegisteredSets) {
    struct Case {
        const char* what;
        std::vector<FakeSet> sets;
        const char* count;
        const char* percent;
    };
    // The count is the finished files plus the one in progress, capped at the total: 3 + 1 = 4 of
    // 10, but 3 of 3 stays 3. Percentages of several sets are added, not averaged: two half-done
    // sets give 0.5 + 0.5, shown as 100.0%.
    const std::vector<Case> cases = {
        {"fourth file half done", {FakeSet(10, 3, 0.5f)}, "4/10", "(35.0%)"},
        {"two sets half done", {FakeSet(4, 2, 0.0f), FakeSet(2, 1, 0.0f)}, "4/6", "(100.0%)"},
        {"empty set", {FakeSet(0, 0, 0.0f)}, "0/0", "(100.0%)"},
        {"all done", {FakeSet(3, 3, 0.0f)}, "3/3", "(100.0%)"},
    };
    for (const Case& k : cases) {
        LoadingController c;
        std::vector<FakeSet> sets = k.sets;
        const LT types[] = {LT::Normal, LT::TIPS};
        // The controller keeps pointers into this vector, so it must not grow or be reassigned
        // once the sets are registered. The two types allow at most two sets per case.
        for (size_t i = 0; i < sets.size(); ++i) c.Init(types[i], &sets[i]);
        c.Init(LT::CHARA, nullptr);  // a registration without a set counts nothing
        LoadingProgressView v;
        v.Init(&c);
        v.UpdateView();
        EXPECT_EQ(v.txtCount, k.count) << k.what;
        EXPECT_EQ(v.txtPercentTotal, k.percent) << k.what;
    }
}

// A line that keeps its loader up after its batch ended registers again
// without one: the ended batch is not read any more (it may be gone).
TEST(LoadingController, ARegistrationWithoutASetDropsTheEndedOne) {
    LoadingController c;
    auto set = std::make_unique<FakeSet>(5, 2, 0.0f);
    c.Init(LT::Normal, set.get());
    c.Init(LT::Normal, nullptr);
    // Freed before the totals are read: the second Init for the same type must have replaced the
    // pointer, giving 0 and 0 instead of 5 and 2.
    set.reset();
    EXPECT_EQ(c.totalCount(), 0);
    EXPECT_EQ(c.finishCount(), 0);
}
