#include "meta_screens/hand_book_panel.h"

#include "engine/platform/player_prefs.h"
#include "head_factory/visitors/shengcheng.h"

void HandBookPanel::AddNewVisitorModel(const eng::Template& model) {
    if (eng::PlayerPrefs::GetInt("Collction", 0) != 1) {
        if (model) queuedVisitorModels.push_back(model);
        return;
    }
    shengcheng* spawner = shengcheng::Instance();
    if (!spawner) return;
    if (!queuedVisitorModels.empty()) {
        for (const eng::Template& queued : queuedVisitorModels) spawner->AddNewVisitorModel(queued);
        queuedVisitorModels.clear();
        return;
    }
    spawner->AddNewVisitorModel(model);
}
