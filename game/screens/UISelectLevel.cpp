/*
 * Offers the player a few levels to pick from. DisplayPanelSelectLevel(true) gathers candidates
 * with GetUnplayLevels, widens them when there are none, draws a level for each card and picks one
 * card position to mark, all before the panel appears. It also shows the advertisement banner on
 * opening and hides it on closing. The cards are made once by BuildSelectLevelScreen, and their
 * order in childSelectLevels decides which pick each gets.
 */
#include "game/screens/UISelectLevel.h"

#include <algorithm>

#include "engine/Random.h"
#include "engine/Resources.h"
#include "game/data/Manager.h"
#include "game/screens/ChildSelectLevel.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/StickmanUI.h"
#include "game/screens/Theme.h"
#include "game/screens/UIController.h"
#include "game/screens/UIHome.h"
#include "game/screens/UIWin.h"
#include "game/services/bridge/BridgeController.h"

namespace Zorvin {

using Brisalt::Bridge::BridgeController;

namespace {

bool Contains(const std::vector<int>& list, int n) {
    return std::find(list.begin(), list.end(), n) != list.end();
}

// Removes and returns a uniformly random entry.
int TakeRandom(std::vector<int>& from) {
    // Range must leave out its upper bound here, as an index equal to the size would lie past the
    // end. For the same reason the list must not be empty, which the caller checks before each
    // draw.
    const auto i = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(from.size())));
    const int n = from[i];
    from.erase(from.begin() + static_cast<std::ptrdiff_t>(i));
    return n;
}

// Only levels the game has a file for are offered; a card for a missing one would end the level.
bool Playable(int level) {
    return engine::Resources::HasPrefab("levels/Level_" + std::to_string(level));
}

}  // namespace

void UISelectLevel::DeclareFields(engine::FieldList<UISelectLevel>& f) {
    f.Ref("pnlSelectLevel", &UISelectLevel::pnlSelectLevel);
    f.RefList("childSelectLevels", &UISelectLevel::childSelectLevels);
}

// With at least 19 wins, the length of levelsEasy, every unplayed level qualifies. Below that, the
// unplayed easy levels alone are returned if three or more remain, enough for all cards. With two
// or fewer, the other unplayed levels are added and the draw no longer favours the easy ones: with
// 53 and 54 left, both merely join the rest. The result is empty when nothing playable is
// unplayed.
std::vector<int> UISelectLevel::GetUnplayLevels() const {
    const Manager* store = Manager::instance.get();
    const std::vector<int> played = store ? store->PlayedLevels() : std::vector<int>{};
    const int wins = store ? store->LevelWin() : 0;
    std::vector<int> out;
    if (wins >= static_cast<int>(levelsEasy.size())) {
        for (int n = 1; n <= UIController::kLastLevel; ++n)
            if (!Contains(played, n) && Playable(n)) out.push_back(n);
        return out;
    }
    for (int n : levelsEasy)
        if (!Contains(played, n) && Playable(n)) out.push_back(n);
    if (out.size() > 2) return out;
    // Easy levels already in out are skipped to keep the list free of duplicates. The cards differ
    // because of that and because TakeRandom removes each level it returns.
    for (int n = 1; n <= UIController::kLastLevel; ++n)
        if (!Contains(played, n) && !Contains(out, n) && Playable(n)) out.push_back(n);
    return out;
}

void UISelectLevel::DisplayPanelSelectLevel(bool enable) {
    BridgeController* bridge = BridgeController::instance.get();
    if (enable) {
        std::vector<int> candidates = GetUnplayLevels();
        // Every level with a file is played: the cycle starts again, as the win screen's reset
        // does. With no level beyond the reset ones, the played ones are offered again.
        if (Manager* store = Manager::instance.get(); candidates.empty() && store) {
            // The reset list is stored before asking again, because GetUnplayLevels reads the
            // played levels from the Manager.
            store->SetPlayedLevels(UIWin::PlayedLevelsAfterReset());
            candidates = GetUnplayLevels();
        }
        if (candidates.empty())
            for (int n = 1; n <= UIController::kLastLevel; ++n)
                if (Playable(n)) candidates.push_back(n);
        std::vector<int> picks;
        while (picks.size() < childSelectLevels.size() && !candidates.empty())
            picks.push_back(TakeRandom(candidates));
        // One of 0, 1 and 2, matching the three cards BuildSelectLevelScreen makes.
        const int marked = engine::Random::Range(0, 3);
        // Fewer picks than cards only happens with a played list that names a level twice; the
        // cards without a level are left out.
        for (size_t i = 0; i < childSelectLevels.size(); ++i) {
            ChildSelectLevel* card = childSelectLevels[i].get();
            if (!card) continue;
            card->gameObject()->SetActive(i < picks.size());
            if (i < picks.size()) card->SetUp(picks[i], static_cast<int>(i) == marked);
        }
        if (pnlSelectLevel) pnlSelectLevel->SetActive(true);
        if (bridge) bridge->ShowBannerCollapsible();
    } else {
        if (pnlSelectLevel) pnlSelectLevel->SetActive(false);
        if (bridge) bridge->HideBannerCollapsible();
    }
    // Done on closing as well as on opening.
    if (UIController* ui = UIController::instance.get()) UIController::HideNativeAd(ui->nativeAds.get());
}

void UISelectLevel::OnClickButtonBack() {
    if (pnlSelectLevel) pnlSelectLevel->SetActive(false);
    if (UIController* ui = UIController::instance.get())
        if (UIHome* home = ui->UIHome()) home->DisplayPanelHome(true);
}

// --- The screen ------------------------------------------------------------------------------

using namespace ScreenParts;

UISelectLevel* BuildSelectLevelScreen(ScreenContext& ctx) {
    auto* choice = ScreenObject<UISelectLevel>(ctx, "UISelectLevel");
    RectTransform* pnl = HiddenPanel(choice, "pnlSelectLevel");
    choice->pnlSelectLevel = pnl->gameObject();
    Theme::AddMenuBackdrop(pnl);
    Transform* t = pnl->transform();
    ScreenTitle(t, "PICK A LEVEL");

    // The cards sit high enough that the HOME button below them clears a bottom banner.
    const float ys[] = {390, -20, -430};
    // Cards are 380 tall and 410 apart, leaving 30 between them. childSelectLevels is filled from
    // the top card down, so picks[0] lands on the top one.
    for (int i = 0; i < 3; ++i) {
        auto* rt = NewRect(t, "ChildSelectLevel", kCentre, {0, ys[i]}, {920, 380});
        CardPlate(rt);
        Transform* ct = rt->transform();
        auto* card = rt->gameObject()->AddComponent<ChildSelectLevel>();
        AddPreview(ct, {0, 0.5f}, {185, 8}, 300, card->imgPreview, card->placeholder);
        auto* number = Theme::AddText(NewRect(ct, "txtNumber", {0, 0.5f}, {540, 110}, {330, 56}), "Level 1",
                                      40, P::InkSoft, engine::TextAnchor::MiddleLeft);
        card->txtNumber = number;
        auto* name = Theme::AddText(NewRect(ct, "txtName", {0, 0.5f}, {540, 20}, {330, 120}), "", 58, P::Ink,
                                    engine::TextAnchor::MiddleLeft);
        // Each name is sized on its own here, between 34 and 58, with no common size across the
        // cards.
        name->bestFit = true;
        name->maxFontSize = 58;
        name->minFontSize = 34;
        card->txtName = name;
        AddChip(ct, "Play", {0, 0.5f}, {520, -110}, {290, 96}, P::Green, P::GreenLip, IconKind::Play, "PLAY");
        // The ads layer fills the card, and its UNLOCK chip has the same place and size as PLAY.
        // Being added later it is drawn over PLAY, so showing or hiding this one object switches
        // what the card offers.
        auto* ads = NewFill(ct, "ads");
        AddChip(ads->transform(), "Watch", {0, 0.5f}, {520, -110}, {290, 96}, P::Orange, P::OrangeLip,
                IconKind::Ad, "UNLOCK");
        Theme::AddAdBadge(ads->transform(), 1.1f);
        card->ads = ads->gameObject();
        card->stickmanUI = StickmanUI::Build(NewRect(ct, "Stickman", {1, 0.5f}, {-120, 0}, {180, 300}));
        choice->childSelectLevels.emplace_back(card);
    }

    AddHomeButton(t, Call(choice, &UISelectLevel::OnClickButtonBack));
    return choice;
}

}  // namespace Zorvin
