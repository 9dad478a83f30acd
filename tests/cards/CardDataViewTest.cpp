// The card icon, its album form and the medium picture, driven through
// their templates: what each Init draws, the badges, and what a tap does.

#include <gtest/gtest.h>

#include "cards/CardsServices.h"
#include "engine/ui/Graphic.h"
#include "model/master/event/MstEventData.h"
#include "net/atlas/SpriteAtlas.h"
#include "tests/cards/CardViewFixture.h"
#include "ui/basic/ButtonComponent.h"

namespace {

using card_view_test::CardViewTest;
using JOB = DEFINE_APP::DECK_CARD_JOB_TYPE;

// Builds card views from their templates and checks what their Init overloads draw, which badges
// show and what a tap sets off. Most tests call Init several times on one view, so each step also
// proves that the state of the previous card is replaced or, where intended, kept. Pictures are
// checked by the paths collected in requested, sounds by the fixture's log. The event badge test
// puts its own list of open events in place of the service's source.
class CardDataViewTest : public CardViewTest {
protected:
    // Reads the object's own switch and not that of its parents; an empty handle counts as
    // inactive.
    static bool Active(const Handle<SceneObject>& o) { return o.Get() && o.Get()->activeSelf(); }
    // Components have no switch of their own here, so the object that carries them is asked.
    template <class C>
    static bool Active(const Handle<C>& c) {
        return c.Get() && c.Get()->object()->activeSelf();
    }
    // The picture is hidden by its alpha and not by switching its object off: 0 without a card, 1
    // once one is drawn.
    static float PictureAlpha(CardDataView* v) { return v->imageView.Get()->targetTexture.Get()->color().a; }
};

// A source of open events fixed by the test.
class FixedEvents : public IOpenEventSource {
public:
    // Handed out by reference, so a test can change the list between two calls and the next call
    // sees the new events.
    std::vector<ValidEventData> events;
    const std::vector<ValidEventData>& openEventDict() override { return events; }
};

TEST_F(CardDataViewTest, EachInitDrawsItsCard) {
    auto* icon = Make<CardDataView>(CardDataView::kPrefabPath);
    ASSERT_NE(icon, nullptr);
    // Before any card: an empty cell, no badge and no white picture.
    for (const Handle<SceneObject>* mark :
         {&icon->objEvolveBadge, &icon->objEffectBadge, &icon->objMainBadge, &icon->objSubBadge, &icon->objNewBadge})
        EXPECT_FALSE(Active(*mark));
    EXPECT_FALSE(Active(icon->imgEvolveIcon));
    EXPECT_FALSE(Active(icon->imgOverlimitIcon));
    EXPECT_FLOAT_EQ(PictureAlpha(icon), 0);

    // Card id 0 stands for no card: the level is hidden, its text emptied, and no picture is
    // requested at all.
    icon->Init(0, true);  // an empty cell
    EXPECT_FALSE(Active(icon->objLv));
    EXPECT_EQ(TextOf(icon->txtLv), "");
    EXPECT_FLOAT_EQ(PictureAlpha(icon), 0);
    EXPECT_TRUE(requested.empty());

    // A master row has no player record behind it, so the level object stays hidden and the
    // picture and evolution icon use number 0.
    icon->Init(MasterTables::instance().card()->at(102));  // master data only
    EXPECT_EQ(icon->cardId(), 102);
    EXPECT_FALSE(Active(icon->objLv));
    EXPECT_EQ(TextOf(icon->txtLv), "0");
    EXPECT_FLOAT_EQ(PictureAlpha(icon), 1);
    EXPECT_EQ(requested.back(), "image/card/card_102_0_s.jpg");
    EXPECT_EQ(icon->imgEvolveIcon.Get()->spriteName(), "icon_0_kaika");

    // Each number ends up in a name: illust_type 2 in card_203_2_s, evolve_count 3 in icon_3_kaika
    // and overlimit_count 1 in icon_1_shouka.
    Apply(
        R"({"user_table_data_update":{"user_card":[{"card_id":203,"illust_type":2,"evolve_count":3,"overlimit_count":1}]}})");
    icon->Init(203, true);
    EXPECT_TRUE(Active(icon->objLv));
    EXPECT_EQ(TextOf(icon->txtLv), "4");
    EXPECT_EQ(requested.back(), "image/card/card_203_2_s.jpg");
    EXPECT_EQ(icon->imgEvolveIcon.Get()->spriteName(), "icon_3_kaika");
    EXPECT_EQ(icon->imgOverlimitIcon.Get()->spriteName(), "icon_1_shouka");
    // Marks prepared but hidden; the new badge is left as it was.
    icon->SetNewBadge(true);
    // The evolution icon is switched on first so that the following Init has something to hide.
    // Only the new badge outlives a change of card.
    icon->SetActiveEvolveIcon(true);
    icon->Init(Card(101));
    EXPECT_FALSE(Active(icon->imgEvolveIcon));
    EXPECT_FALSE(Active(icon->objMainBadge));
    EXPECT_TRUE(Active(icon->objNewBadge));

    struct Job {
        JOB job;
        bool main, sub;
    } jobs[] = {{JOB::MAIN, true, false}, {JOB::SUB, false, true}, {JOB::NONE, false, false}};
    // One icon goes through all three jobs, so each call must also clear the badge of the job
    // before; NONE clears both.
    for (const Job& j : jobs) {
        icon->SetJob(j.job);
        EXPECT_EQ(Active(icon->objMainBadge), j.main) << static_cast<int>(j.job);
        EXPECT_EQ(Active(icon->objSubBadge), j.sub) << static_cast<int>(j.job);
    }
}

TEST_F(CardDataViewTest, TapsCallBackAndKeepColoursWhenDisabled) {
    auto* icon = Make<CardDataView>(CardDataView::kPrefabPath);
    std::vector<int32_t> taps;
    // The callback receives the base type. The cast down is valid because the view that was tapped
    // is this CardDataView.
    icon->Init(
        101, [&taps](BaseDataView* v) { taps.push_back(static_cast<CardDataView*>(v)->cardId()); }, nullptr, true);
    EXPECT_EQ(icon->btnSelect.Get()->seId, DEFINE_APP::SE_ID::SELECT);
    Tap({0, 0});
    EXPECT_EQ(taps, std::vector<int32_t>{101});
    // The whole log is compared, so a second sound for the same tap would fail.
    EXPECT_EQ(log, std::vector<std::string>{"se:se_main_0142"});

    // The colour is taken while the button is enabled, to show that disabling it does not tint the
    // frame.
    const Color frame = icon->object()->GetComponent<Image>()->color();
    icon->SetEnableSelectBtn(false, nullptr);
    Tap({0, 0});
    EXPECT_EQ(taps.size(), 1u);
    EXPECT_EQ(icon->object()->GetComponent<Image>()->color(), frame);
    icon->SetEnableSelectBtn(true, nullptr);  // the earlier callback is kept
    Tap({0, 0});
    EXPECT_EQ(taps.size(), 2u);

    // Without a callback an empty cell does nothing (no scene to open a
    // detail in either: nothing is opened, nothing fails).
    auto* empty = Make<CardDataView>(CardDataView::kPrefabPath, 300, 0);
    empty->Init(0, false);
    EXPECT_NO_THROW(Tap({300, 0}));
}

TEST_F(CardDataViewTest, AlbumCellsOpenNothingAndEmptyOnesAreSilent) {
    auto* cell = Make<AlbumCardDataView>("Prefabs/Parts/Card/AlbumCardDataView");
    ASSERT_NE(cell, nullptr);
    cell->Init(0, false);
    // An empty album cell has no sound set, so the tap leaves the log empty. Init with a real card
    // on the same cell has to bring the select sound back.
    EXPECT_EQ(cell->btnSelect.Get()->seId, DEFINE_APP::SE_ID::NONE);
    Tap({0, 0});
    EXPECT_TRUE(log.empty());
    int taps = 0;
    cell->Init(
        Card(202), [&taps](BaseDataView*) { ++taps; }, nullptr);
    EXPECT_EQ(cell->btnSelect.Get()->seId, DEFINE_APP::SE_ID::SELECT);
    Tap({0, 0});
    EXPECT_EQ(taps, 1);
}

TEST_F(CardDataViewTest, EventEffectBadgeFollowsTheOpenEvents) {
    // Card 101, the one on the icon, is listed for event 20 alone; event 30 lists card 202.
    WriteTable("m_event_effective_card", R"({"list":[
        {"event_effective_card_id":1,"event_id":20,"card_id":101},
        {"event_effective_card_id":2,"event_id":30,"card_id":202}]})");
    auto* icon = Make<CardDataView>(CardDataView::kPrefabPath);
    icon->Init(Card(101));

    FixedEvents events;
    // The service keeps the address, so the later edits to the list need no second assignment.
    cardsServices->openEvents = &events;
    // The first open event's effect has ended: id 0 takes the live second.
    events.events = {{30, false, false, nullptr}, {20, true, true, nullptr}};
    // Id 0 lets the view pick from the open events: it passes over 30, whose flags are false, and
    // settles on 20, which lists the card. Any other id asks about that event alone.
    icon->SetEventEffectBadge(0);
    EXPECT_TRUE(Active(icon->objEffectBadge));
    icon->SetEventEffectBadge(30);  // ended effect
    EXPECT_FALSE(Active(icon->objEffectBadge));
    icon->SetEventEffectBadge(20);
    EXPECT_TRUE(Active(icon->objEffectBadge));
    events.events = {{40, true, true, nullptr}};  // open, but no effective cards
    icon->SetEventEffectBadge(0);
    EXPECT_FALSE(Active(icon->objEffectBadge));
    // With no open event there is nothing to pick, and the badge goes off without an error.
    events.events.clear();
    icon->SetEventEffectBadge(0);
    EXPECT_FALSE(Active(icon->objEffectBadge));
}

TEST_F(CardDataViewTest, MediumPictureShowsTheSignatureOnlyWithASerialCode) {
    auto* m = Make<CardDataViewM>(CardDataViewM::kPrefabPath);
    ASSERT_NE(m, nullptr);
    m->Init(Card(101));
    EXPECT_EQ(requested.back(), "image/card/card_101_0_m.jpg");
    EXPECT_FALSE(m->imgSignView.Get()->object()->activeSelf());
    EXPECT_FALSE(m->objSerialCode.Get()->activeSelf());
    m->Init(Card(203));
    // The last request is now the signature and no longer the card's own picture, as it was for
    // card 101.
    EXPECT_EQ(requested.back(), "image/card_sign/card_sign_002_05_m.png");
    EXPECT_TRUE(m->objSerialCode.Get()->activeSelf());
    EXPECT_EQ(TextOf(m->txtSerialCode), "A0001");
}

TEST_F(CardDataViewTest, ParameterRowNamesIconsAndPlainNumbers) {
    using P = DEFINE_APP::COMMON::PARAMETER_TYPE;
    auto* row = Make<CardParameterDataView>(CardParameterDataView::kPrefabPath);
    ASSERT_NE(row, nullptr);
    // Values appear without thousands separators, unlike the HP text in the card detail.
    row->Init(P::HP, 12345, 23456, Color::white(), Color{0, 0.85f, 0.67f, 1});
    EXPECT_EQ(TextOf(row->txtParameterName), "体力");
    EXPECT_EQ(TextOf(row->txtBeforeValue), "12345");
    EXPECT_EQ(TextOf(row->txtAfterValue), "23456");
    EXPECT_TRUE(row->imgIcon.Get()->object()->activeSelf());
    EXPECT_EQ(row->imgIcon.Get()->spriteName(), "common_status_heart");
    // The same row is used again, so the icon shown for HP must be switched off: LV has a name but
    // no icon.
    row->Init(P::LV);
    EXPECT_EQ(TextOf(row->txtParameterName), "LV");
    EXPECT_FALSE(row->imgIcon.Get()->object()->activeSelf());
    // This overload takes finished text and shows it as given, and NONE leaves the name empty
    // instead of keeping the last one.
    row->Init(P::NONE, "—", Color::white());
    EXPECT_EQ(TextOf(row->txtParameterName), "");
    EXPECT_EQ(TextOf(row->txtBeforeValue), "—");
}

}  // namespace
