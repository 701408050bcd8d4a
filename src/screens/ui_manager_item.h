#pragma once
// A manager cell. For now it carries what the upgrade screen's managers tab calls: a cell shows one manager
// and its level. The rest of the cell comes with the managers screen.

#include <string>

#include "economy/director_mgr.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "framework/base_behavior.h"

class UIManagerItem : public BaseBehavior {
public:
    eng::Ref<eng::Text> txtLv;
    // The manager shown.
    int m_iIDTag = 0;

    void UpdateCardStatus(int idTag) {
        m_iIDTag = idTag;
        DirectorMgr* directors = DirectorMgr::Instance();
        const int level = directors ? directors->GetDiretorLevel(idTag) : 0;
        if (eng::Text* label = txtLv.get()) label->SetText("lv." + std::to_string(level));
    }
};
