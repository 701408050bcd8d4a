#pragma once
// The portrait that a manager cell and the manager pop-up share: the manager's data, the lock mask, the back
// of its quality and both heads.

#include "economy/director_mgr.h"
#include "framework/config/director_tables.h"
#include "screens/widget_shows.h"

namespace screens {

// `Card` has m_cCardData, cardMask, rareCardBgTag, epicCardBgTag, headIcon and maskHeadIcon.
template <typename Card>
void ShowPortrait(Card& card, int idTag, bool masked) {
    DirectorMgr* directors = DirectorMgr::Instance();
    card.m_cCardData = directors ? directors->GetDirectorData(idTag) : nullptr;
    Show(card.cardMask, masked);
    const DQuality quality = card.m_cCardData ? card.m_cCardData->quality : DQuality::None;
    Show(card.rareCardBgTag, quality == DQuality::Rare);
    Show(card.epicCardBgTag, quality == DQuality::Epic);
    const eng::Sprite* head = directors ? directors->GetDiretorIconSprite(idTag) : nullptr;
    SetSprite(card.headIcon, head);
    SetSprite(card.maskHeadIcon, head);
}

}  // namespace screens
