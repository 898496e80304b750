/*
 * Shows the full list of levels and leads back to the home screen. The entries are made from
 * prefabs at the first display and kept; later displays only refresh them with the played levels.
 */
#include "ui/UILevel.h"

#include "data/Manager.h"
#include "ui/ChildLevel.h"
#include "ui/UIController.h"
#include "ui/UIHome.h"

namespace Zorvin {

void UILevel::DeclareFields(engine::FieldList<UILevel>& f) {
    f.Ref("pnlSelectLevel", &UILevel::pnlSelectLevel);
    f.Ref("scrollLevel", &UILevel::scrollLevel);
    f.RefList("childSelectLevels", &UILevel::childSelectLevels);
    f.Ref("preChildLevel", &UILevel::preChildLevel);
    f.Ref("prePage", &UILevel::prePage);
}

void UILevel::DisplayPanelSelectLevel(bool enable) {
    if (!enable) {
        if (pnlSelectLevel) pnlSelectLevel->SetActive(false);
        return;
    }
    const Manager* store = Manager::instance.get();
    const std::vector<int> played = store ? store->PlayedLevels() : std::vector<int>{};
    // Shown first, so the entries wake as they are made.
    if (pnlSelectLevel) pnlSelectLevel->SetActive(true);
    // Set before the loop, so the entries are built once however often the list is opened.
    if (!setup) {
        setup = true;
        engine::ScrollRect* scroll = scrollLevel.get();
        engine::Transform* content = scroll && scroll->content ? scroll->content->transform() : nullptr;
        engine::Transform* page = content;
        for (int n = 1; n <= UIController::kLastLevel && preChildLevel && content; ++n) {
            // A new page starts at n = 1 and after each full page: with 20 entries per page, at 1,
            // 21, 41. Without a page prefab the entries go straight under the content.
            if (prePage && (n - 1) % kEntriesPerPage == 0)
                page = engine::Instantiate(prePage.get(), content)->transform();
            ChildLevel* entry = engine::Instantiate(preChildLevel.get(), page);
            entry->gameObject()->SetName("Level_" + std::to_string(n));
            entry->SetUp(n);
            // A new entry gets its number from SetUp before Display compares it with the played
            // levels.
            entry->Display(played);
            childSelectLevels.emplace_back(entry);
        }
    } else {
        // Entries that have been destroyed since give null and are passed over.
        for (const auto& ref : childSelectLevels)
            if (ChildLevel* entry = ref.get()) entry->Display(played);
    }
}

void UILevel::OnClickButtonBack() {
    if (pnlSelectLevel) pnlSelectLevel->SetActive(false);
    if (UIController* ui = UIController::instance.get())
        if (UIHome* home = ui->UIHome()) home->DisplayPanelHome(true);
}

}  // namespace Zorvin
