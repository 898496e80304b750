// The skin shop and the skin offer, pressed as a player would, with the store on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UiDataFixture.h"
#include "engine/Audio.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "game/data/AudioController.h"
#include "game/screens/UISkin.h"
#include "game/screens/UISkinOffer.h"
#include "game/screens/widgets/TextNotice.h"

namespace {

using Zorvin::ChildSkin;
using Zorvin::Manager;
using Zorvin::SkinType;
using Zorvin::UISkin;
using Zorvin::UISkinOffer;

// Tests set the stored skins after Open and then show a panel, since showing is what brings the
// cards and the offer in line with the store. The helpers read the widgets' own objects, so they
// report what a player would see rather than what is stored.
class SkinShopTest : public ui_test::UiDataFixture {
protected:
    // Store, hub, a click sound to listen for, the shop and the toast on a canvas.
    void Open(bool testAds) {
        // Sounds recorded by an earlier test are dropped first, so that Clicks counts from this
        // opening on.
        engine::Audio::ClearRecorded();
        store_ = WakeStore();
        hub_ = WakeBridge(testAds);
        auto* audioGo = engine::GameObject::Create("Audio");
        auto* audio = audioGo->AddComponent<Zorvin::AudioController>();
        audio->soundSource = audioGo->AddComponent<engine::AudioSource>();
        audio->buttonClick = engine::AudioClip::Silent("click", 0.1f);
        ctx_ = MakeCanvas();
        shop_ = Zorvin::BuildSkinScreen(ctx_);
        offer_ = Zorvin::BuildSkinOfferScreen(ctx_);
        Zorvin::BuildNoticeLayer(ctx_);
        engine::Loop::RunFrames(1);
    }
    // The index is a place in the list of cards, which equals the skin id only with the default
    // catalogue. The tests use it once the shop has been shown; at() throws on a missing card
    // instead of reading past the end.
    ChildSkin* Card(int index) const { return shop_->childSkins.at(static_cast<std::size_t>(index)).get(); }
    static bool Locked(const ChildSkin* c) { return c->objLock->activeSelf(); }
    static bool Selected(const ChildSkin* c) { return c->objSelected->activeSelf(); }
    // Counts one-shot plays of the clip that Open named "click"; other sounds and other ways of
    // playing are ignored.
    static int Clicks() {
        int n = 0;
        for (const auto& e : engine::Audio::Recorded())
            if (e.kind == engine::Audio::Event::PlayOneShot && e.clip == "click") ++n;
        return n;
    }
    // Tells whether the request was made at any time since the hub woke. It says nothing of how
    // often or in what order.
    bool Asked(const std::string& request) const {
        const auto& r = hub_->requests();
        return std::find(r.begin(), r.end(), request) != r.end();
    }
    // Gives an empty string while the notice is hidden, whatever text its object still holds. It
    // goes through TextNotice::instance, so the notice layer has to be built first.
    static std::string Toast() {
        engine::Text* t = TextNotice::instance->txt.get();
        return t->gameObject()->activeSelf() ? t->text : "";
    }

    Manager* store_ = nullptr;
    Brisalt::Bridge::BridgeController* hub_ = nullptr;
    Zorvin::ScreenContext ctx_;
    UISkin* shop_ = nullptr;
    UISkinOffer* offer_ = nullptr;
};

TEST_F(SkinShopTest, OpeningMakesOneCardPerRecordOnceAndDrawsTheStoredChoice) {
    Open(false);
    store_->SetUnlockedSkins({0, 3});
    store_->SetSkinId(7);  // chosen, though not in the unlocked list
    shop_->DisplayPanelSkin(true);
    engine::Loop::RunFrames(1);
    // Stops the test here if the count is wrong, because the Card calls below would throw on a
    // missing index.
    ASSERT_EQ(shop_->childSkins.size(), 12u);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(Card(i)->skinData.id, i) << "catalogue order";
    EXPECT_EQ(Card(2)->txtName->text, "Masked");
    EXPECT_EQ(Card(2)->animSkin->skeleton.skinName(), "deadpool");

    // Locked and selected are checked separately because neither is the reverse of the other: card
    // 3 is owned but not chosen, so both are false.
    struct Marker {
        int card;
        bool locked, selected;
    };
    for (const Marker& m : {Marker{0, false, false}, Marker{3, false, false}, Marker{7, false, true},
                            Marker{1, true, false}, Marker{11, true, false}}) {
        EXPECT_EQ(Locked(Card(m.card)), m.locked) << "card " << m.card;
        EXPECT_EQ(Selected(Card(m.card)), m.selected) << "card " << m.card;
    }

    // Each showing refreshes the markers, never adds cards.
    shop_->DisplayPanelSkin(false);
    store_->SetSkinId(3);
    shop_->DisplayPanelSkin(true);
    EXPECT_EQ(shop_->childSkins.size(), 12u);
    EXPECT_TRUE(Selected(Card(3)));
    EXPECT_FALSE(Selected(Card(7)));
    // Card 7 showed no lock earlier only because it was the chosen one. It was never in the
    // unlocked list, so the lock returns as soon as the choice moves to 3.
    EXPECT_TRUE(Locked(Card(7)));
}

TEST_F(SkinShopTest, TheDefaultLookIsOwnedFromTheStartChosenWithoutAnAdAndNeverOffered) {
    Open(false);  // no rewarded advertisement ever ready
    store_->SetUnlockedSkins({});
    // No card has the id -1, so nothing is chosen and nothing is in the list. Card 0 can then be
    // free of its lock only because of its basic type.
    store_->SetSkinId(-1);
    shop_->DisplayPanelSkin(true);
    engine::Loop::RunFrames(1);
    ASSERT_EQ(Card(0)->skinData.type, SkinType::basic);
    EXPECT_FALSE(Locked(Card(0)));
    for (int i = 1; i < 12; ++i) EXPECT_TRUE(Locked(Card(i))) << "card " << i;

    Card(0)->OnClick();
    EXPECT_EQ(store_->SkinId(), 0);
    EXPECT_TRUE(store_->IsUseSkin());
    EXPECT_TRUE(Selected(Card(0)));
    EXPECT_EQ(Toast(), "");
    EXPECT_FALSE(Asked("ShowRewarded:unlockskin_shop"));
    EXPECT_TRUE(store_->UnlockedSkins().empty()) << "what is owned from the start is not stored";

    // With every other skin unlocked nothing is left to offer: the offer stays hidden.
    store_->SetUnlockedSkins({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    offer_->DisplayPanelSkinOffer(true);
    EXPECT_FALSE(offer_->pnlSkinOffer->activeSelf());
    // With one other skin locked, that one is always what it offers.
    store_->SetUnlockedSkins({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // The offer is drawn at random, so one showing proves little. If the default look were also in
    // an even draw, twenty showings in a row would miss it about once in a million runs.
    for (int i = 0; i < 20; ++i) {
        offer_->DisplayPanelSkinOffer(true);
        ASSERT_TRUE(offer_->pnlSkinOffer->activeSelf());
        EXPECT_EQ(offer_->skinTypeToUnlock, SkinType::panda);
        offer_->OnClickButtonClose();
    }
}

// The expected form is "z-", two digits and "-1-be", nine characters in all, such as "z-07-1-be".
// Which face a card gets is left open; only the form, the range and the looping are checked.
TEST_F(SkinShopTest, EveryCardPlaysOneOfTheNineteenWorriedFacesLooping) {
    Open(false);
    shop_->DisplayPanelSkin(true);
    for (const auto& card : shop_->childSkins) {
        const auto entry = card->animSkin->state.GetCurrent(0);
        ASSERT_TRUE(entry);
        const std::string& name = entry->animationName();
        // The length is settled before the name is cut up, so both substr calls stay inside it.
        ASSERT_EQ(name.size(), 9u) << name;
        EXPECT_EQ(name.substr(0, 2), "z-");
        EXPECT_EQ(name.substr(4), "-1-be");
        // stoi reads base ten, so "07" gives 7 despite its leading zero. Anything but digits at
        // the start would throw and fail the test.
        const int n = std::stoi(name.substr(2, 2));
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 19);
        EXPECT_TRUE(entry->loop());
    }
}

TEST_F(SkinShopTest, TheShopFadesInOnRealTimeWhileTheGameIsFrozen) {
    Open(false);
    // With the time scale at zero, an animation on game time would stay at its first value, so the
    // alpha can rise only if the fade runs on unscaled time.
    engine::Time::SetTimeScale(0);
    shop_->DisplayPanelSkin(true);
    EXPECT_FLOAT_EQ(shop_->canvasGroup->alpha, 0);
    RunSeconds(0.25);
    // The range is wide on purpose: it shows that the fade is under way without fixing its easing
    // curve or the exact frame. By 0.55 s in total it has to be finished.
    EXPECT_GT(shop_->canvasGroup->alpha, 0.3f);
    EXPECT_LT(shop_->canvasGroup->alpha, 0.7f);
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(shop_->canvasGroup->alpha, 1);
}

TEST_F(SkinShopTest, PressingAnUnlockedCardChoosesItAndOnlyIt) {
    Open(false);
    store_->SetUnlockedSkins({0, 4, 9});
    store_->SetSkinId(0);
    shop_->DisplayPanelSkin(true);
    // Longer than the 0.55 s by which the fade is known to be over, so the tap lands on a fully
    // shown shop.
    RunSeconds(0.6);
    Tap(Card(4)->gameObject());
    EXPECT_EQ(store_->SkinId(), 4);
    EXPECT_TRUE(store_->IsUseSkin());
    // Goes over all twelve cards, so it also proves that card 0, the former choice, lost its
    // marker.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(Selected(Card(i)), i == 4) << "card " << i;
    EXPECT_EQ(Clicks(), 1);

    // The chosen card again: nothing changes, the click still sounds.
    store_->SetIsUseSkin(false);
    Tap(Card(4)->gameObject());
    EXPECT_EQ(store_->SkinId(), 4);
    EXPECT_FALSE(store_->IsUseSkin());
    EXPECT_EQ(Clicks(), 2);
}

// The click sounds for a refused press too, while the choice, the unlocked list and the lock stay
// as they were.
TEST_F(SkinShopTest, ALockedCardWithoutAnAdShowsTheNoticeAndChangesNothing) {
    Open(false);
    store_->SetSkinId(0);
    store_->SetUnlockedSkins({0});
    shop_->DisplayPanelSkin(true);
    RunSeconds(0.6);
    Tap(Card(5)->gameObject());
    EXPECT_EQ(Toast(), "Ad is not ready!");
    EXPECT_FALSE(Asked("ShowRewarded:unlockskin_shop"));
    EXPECT_EQ(store_->SkinId(), 0);
    EXPECT_EQ(store_->UnlockedSkins(), std::vector<int>{0});
    EXPECT_TRUE(Locked(Card(5)));
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(SkinShopTest, ALockedCardUnlockedByAnAdIsChosenAndStaysSoAfterARestart) {
    // With test ads on, the reward has been handed out by the time Tap returns, so the results can
    // be checked straight away.
    Open(true);
    store_->SetUnlockedSkins({0});
    store_->SetSkinId(0);
    shop_->DisplayPanelSkin(true);
    RunSeconds(0.6);
    Tap(Card(8)->gameObject());
    EXPECT_TRUE(Asked("ShowRewarded:unlockskin_shop"));
    EXPECT_FALSE(Locked(Card(8)));
    for (int i = 0; i < 12; ++i) EXPECT_EQ(Selected(Card(i)), i == 8) << "card " << i;

    // Only the store is woken again, since the check is about what was saved. The new id stands
    // after the ones already owned, hence {0, 8}.
    engine::Loop::Reset();
    engine::PlayerPrefs::Close();
    Manager* again = WakeStore();
    EXPECT_EQ(again->SkinId(), 8);
    EXPECT_EQ(again->UnlockedSkins(), (std::vector<int>{0, 8}));
    EXPECT_TRUE(again->IsUseSkin());
}

// The shop closes as part of the same call, with no frame run in between and no advertisement
// ready, so leaving doesn't wait for the interstitial.
TEST_F(SkinShopTest, BackAsksForTheInterstitialAndCloses) {
    Open(false);
    shop_->DisplayPanelSkin(true);
    shop_->OnClickButtonBack();
    EXPECT_TRUE(Asked("ShowInterstitial:skin_back"));
    EXPECT_FALSE(shop_->pnlSkin->activeSelf());
}

// The lookups need only the record list, so the shop is a plain object with no canvas. Id 2 and
// type hulk each appear twice: a search for id 2 stops at the doge record and never reaches panda.
// An unknown id answers basic, an unknown type answers -1 and an empty name.
TEST(SkinLookups, FirstMatchInCatalogueOrderWithTheAbsentAnswers) {
    UISkin shop;
    shop.skinDataSO.skinDatas = {{5, SkinType::hulk, "Brute", 0},
                                 {2, SkinType::doge, "Shiba", 0},
                                 {9, SkinType::hulk, "Other brute", 0},
                                 {2, SkinType::panda, "Panda", 0}};
    EXPECT_EQ(shop.GetSkinTypeById(2), SkinType::doge);
    EXPECT_EQ(shop.GetSkinTypeById(-1), SkinType::basic);
    EXPECT_EQ(shop.GetSkinTypeById(77), SkinType::basic);
    EXPECT_EQ(shop.GetSkinIdByType(SkinType::hulk), 5);
    EXPECT_EQ(shop.GetSkinIdByType(SkinType::thanos), -1);
    EXPECT_EQ(shop.GetSkinName(SkinType::hulk), "Brute");
    EXPECT_EQ(shop.GetSkinName(SkinType::luffy), "");
}

TEST_F(SkinShopTest, TheOfferShowsARandomLockedSkinAndStaysHiddenWithNoneLeft) {
    Open(false);
    std::vector<int> all;
    for (int i = 0; i < 12; ++i) all.push_back(i);
    // The list holds 0 to 11 in order, so position 6 is also id 6. The same position is used below
    // to put it back.
    all.erase(all.begin() + 6);  // spiderman alone is locked
    store_->SetUnlockedSkins(all);
    offer_->DisplayPanelSkinOffer(true);
    ASSERT_TRUE(offer_->pnlSkinOffer->activeSelf());
    EXPECT_EQ(offer_->skinTypeToUnlock, SkinType::spiderman);
    // The preview figure and the name have to follow the drawn type, not just the field that the
    // unlock button reads.
    EXPECT_EQ(offer_->stickmanUI->skin, SkinType::spiderman);
    EXPECT_EQ(offer_->txtSkinName->text, "Climber");

    offer_->OnClickButtonClose();
    EXPECT_FALSE(offer_->pnlSkinOffer->activeSelf());
    all.insert(all.begin() + 6, 6);
    store_->SetUnlockedSkins(all);
    offer_->DisplayPanelSkinOffer(true);
    EXPECT_FALSE(offer_->pnlSkinOffer->activeSelf());
}

TEST_F(SkinShopTest, UnlockingTheOfferWithoutAnAdOnlyShowsTheNotice) {
    Open(false);
    store_->SetUnlockedSkins({0});
    offer_->DisplayPanelSkinOffer(true);
    offer_->OnClickButtonUnlock();
    EXPECT_EQ(Toast(), "Ad is not ready!");
    EXPECT_EQ(store_->UnlockedSkins(), std::vector<int>{0});
    // The panel stays up after a refusal; in these tests it goes away on closing or on a granted
    // unlock.
    EXPECT_TRUE(offer_->pnlSkinOffer->activeSelf());
}

TEST_F(SkinShopTest, UnlockingTheOfferChoosesTheSkinAndAnUncataloguedOneStoresMinusOne) {
    // No record shows panda: its lookup answers -1, which is stored like any id.
    WriteCatalogue(R"({"skinDatas": [{"id": 0, "type": "basic", "name": "Classic", "price": 0},
                                      {"id": 4, "type": "hulk", "name": "Brute", "price": 0}]})");
    // The short catalogue is written before this call, so that the store and screens made here
    // work from it and not from the default twelve.
    Open(true);
    struct Case {
        std::vector<int> unlocked;
        SkinType offered;
        int storedId;
    };
    // Both passes start from {0}. Hulk is found in the second record and leaves {0, 4}; panda has
    // no record and leaves {0, -1}. In each case the list has grown by exactly one.
    for (const Case& c : {Case{{0}, SkinType::hulk, 4}, Case{{0}, SkinType::panda, -1}}) {
        SCOPED_TRACE(static_cast<int>(c.offered));
        store_->SetUnlockedSkins(c.unlocked);
        // Set back to false for each pass; otherwise the true left by the first would satisfy the
        // check in the second.
        store_->SetIsUseSkin(false);
        offer_->DisplayPanelSkinOffer(true);
        offer_->skinTypeToUnlock = c.offered;  // the draw is random; pin the one under test
        offer_->OnClickButtonUnlock();
        EXPECT_TRUE(Asked("ShowRewarded:unlockskin_win"));
        EXPECT_TRUE(store_->IsUseSkin());
        EXPECT_EQ(store_->SkinId(), c.storedId);
        EXPECT_EQ(store_->UnlockedSkins().back(), c.storedId);
        EXPECT_EQ(store_->UnlockedSkins().size(), c.unlocked.size() + 1);
        EXPECT_FALSE(offer_->pnlSkinOffer->activeSelf());
    }
}

}  // namespace
