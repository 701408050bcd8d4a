/*
 * Shows one chest reward as a tile with its count and picture and, for cards, a level and a
 * progress bar. UpdateMessage comes first: it stores the item, records the resting position and
 * hides the parts that appear later. Then ShowItemAnimation raises the tile into place with a
 * flash and fills the bar, or ShowItem flies it in from a given point; HideItem later puts it back
 * and switches it off. The shows and HideItem work on the same startPosition and first end the
 * tweens still running on the tile.
 */
#include "screens/chest_item_show_ui.h"

#include <string>

#include "engine/math/mathf.h"
#include "engine/render/particle_system.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/audio/audio_mgr.h"
#include "framework/config/language_text_data.h"
#include "framework/locale/language_manager.h"
#include "framework/logic/timer.h"
#include "framework/math_util_lite.h"
#include "framework/save/data_mgr.h"
#include "framework/utility.h"

namespace {

void SetShown(const eng::Ref<eng::GameObject>& object, bool shown) {
    if (eng::GameObject* go = object.get()) go->SetActive(shown);
}

// Callers pass the current sprite as the fallback, so a list without the wanted entry leaves the
// picture unchanged.
template <typename T>
T Pick(const std::vector<T>& list, int index, T fallback) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)]
                                                               : fallback;
}

}  // namespace

float ChestItemShowUI::Fill(float value, int maxCount) {
    // A manager that needs no more cards has a full bar.
    if (maxCount <= 0) return 1.0f;
    // Not capped here: 3 of 12 gives 0.25, and 15 of 12 gives 1.25.
    return value / static_cast<float>(maxCount);
}

bool ChestItemShowUI::IsCard() const {
    // False without an item, so chestItemData may be read wherever this returned true.
    return chestItemData && (chestItemData->itemType == ChestItemType::RareCard ||
                             chestItemData->itemType == ChestItemType::EpicCard);
}

void ChestItemShowUI::InitValue() {
    chestItemData.reset();
    curCountValue = 0.0f;
    // Until UpdateMessage sets this again, ShowItem does nothing.
    isEnable = false;
}

void ChestItemShowUI::ShowCount(float count) {
    curCountValue = count;
    eng::Text* text = addCount.get();
    if (!text) return;
    // A tile without countImg has only the plain label with a plus sign; the icons, font size and
    // position below are left alone.
    if (!countImg) {
        text->SetText("+" + MathUtilLite::FormatNum(count));
        return;
    }
    // Icon i belongs to item type i + 1, so type 3 shows icon 2. Without an item the type is 0,
    // which matches no icon.
    const int type = chestItemData ? static_cast<int>(chestItemData->itemType) : 0;
    for (std::size_t i = 0; i < showCountIcons.size(); ++i)
        SetShown(showCountIcons[i], static_cast<int>(i) == type - 1);
    text->SetText(MathUtilLite::FormatNum(count));
    text->SetFontSize(count < 1000.0f ? 52 : 38);
    // Narrow numbers sit further left, so that they stay beside the icon.
    const float shift = count < 10.0f ? 10.0f : count < 100.0f ? 5.0f : count < 1000.0f ? 3.0f : 0.0f;
    // A count of 7 lands at x 68, 70 at 73, 700 at 75 and 7000 at 78.
    if (eng::RectTransform* rect = text->rectTransform()) rect->SetAnchoredPosition({78.0f - shift, -3.0f});
}

void ChestItemShowUI::UpdateMessage(const ChestItemVeiwModle& item) {
    isEnable = true;
    chestItemData = item;
    // Both shows finish here, so the tile has to be at rest when this is called; in flight, a
    // point on its way would be recorded.
    startPosition = transform()->position();
    // Needs chestItemData set above, since the count icon is chosen by the item's type.
    ShowCount(item.count);

    const bool card = IsCard();
    const LanguageTextData* keys = DataMgr::LT();
    if (eng::Text* text = desText.get())
        text->SetText(card ? LanguageManager::Text(item.name) : std::string());
    if (eng::Text* text = lvText.get()) {
        if (!keys)
            text->SetText(std::to_string(item.curLv));
        else if (item.isMaxLv)
            text->SetText(LanguageManager::Text(keys->UIButtonTextData.Button_Max));
        else
            text->SetText(LanguageManager::Text(keys->uITextData.Text_lv) + std::to_string(item.curLv));
    }
    // The count and description wait for the tile's arrival, while the level and new-unlock marks
    // come back further down for cards.
    SetShown(showCountObj, false);
    if (eng::Text* text = desText.get()) text->gameObject()->SetActive(false);
    SetShown(lvObj, false);
    SetShown(newUnlcokObj, false);
    const int type = static_cast<int>(item.itemType);
    if (eng::Image* image = icon.get()) image->SetSprite(Pick(itemSprites, type - 1, image->sprite()));

    eng::Image* back = bg.get();
    if (card) {
        const bool rare = item.itemType == ChestItemType::RareCard;
        // One list serves several kinds: entry 0 is for rare cards, 1 for epic cards, 2 for coins
        // and 3 for money.
        if (back) back->SetSprite(Pick(itemBgs, rare ? 0 : 1, back->sprite()));
        if (eng::Image* level = lvBg.get()) level->SetSprite(Pick(lvBgs, rare ? 0 : 1, level->sprite()));
        // curCount is the number held before this reward, so the bar starts without the gain.
        SetBar(static_cast<float>(item.curCount));
        SetProgressAlpha(1.0f);
        isShowProgress = true;
        SetShown(lvObj, true);
        SetShown(newUnlcokObj, item.isNewUnlock);
        // A manager without a portrait keeps the card picture of its kind.
        if (eng::Image* image = icon.get(); image && item.iconSp) image->SetSprite(item.iconSp);
    } else {
        if (back && item.itemType == ChestItemType::Money) back->SetSprite(Pick(itemBgs, 3, back->sprite()));
        if (back && item.itemType == ChestItemType::Coin) back->SetSprite(Pick(itemBgs, 2, back->sprite()));
        // Hidden by alpha because both shows activate progressObj whatever the item is; switching
        // the object off would not last.
        SetProgressAlpha(0.0f);
        isShowProgress = false;
    }
    // Comes after the last sprite choice, as the native size follows the sprite in use.
    if (eng::Image* image = icon.get()) image->SetNativeSize();
}

void ChestItemShowUI::UpdateShowValue(float count) {
    ShowCount(count);
}

void ChestItemShowUI::SetBar(float value) {
    const int maxCount = chestItemData ? chestItemData->maxCount : 0;
    // The text rounds down while the bar keeps the fraction: 5.5 of 10 reads 5/10 and fills 0.55.
    if (eng::Text* text = progressText.get())
        text->SetText(std::to_string(eng::Mathf::FloorToInt(value)) + "/" + std::to_string(maxCount));
    if (eng::Image* bar = progress.get()) bar->SetFillAmount(Fill(value, maxCount));
}

void ChestItemShowUI::SetProgressAlpha(float alpha) {
    if (eng::GameObject* group = progressObj.get())
        if (eng::CanvasGroup* canvas = Utility::GetOrAddCompoment<eng::CanvasGroup>(group))
            canvas->SetAlpha(alpha);
}

void ChestItemShowUI::ShowItemAnimation(float popupDuration, float duration) {
    eng::Transform* tile = transform();
    eng::DOKill(tile);
    // The timer of an earlier reveal would otherwise keep writing to the bar alongside the new
    // one.
    if (progressTimer) progressTimer->Cancel();
    gameObject()->SetActive(true);
    tile->SetPosition(startPosition - tile->up() * kRevealDrop);
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Unlock();
    if (eng::Image* flash = whiteball.get()) {
        flash->gameObject()->SetActive(true);
        eng::DOFade(flash, 1.0f, 0.01f);
    }
    eng::Ref<ChestItemShowUI> self(this);
    // The half turn is over almost at once and only sets the starting pose; its completion turns
    // the tile to the front in 0.1 seconds while the rise takes popupDuration.
    eng::DOLocalRotate(tile, {0.0f, 180.0f, 0.0f}, 0.01f)
        .SetEase(eng::Ease::Linear)
        .OnComplete([self, popupDuration, duration] {
            ChestItemShowUI* ui = self.get();
            if (!ui) return;
            eng::Transform* turned = ui->transform();
            eng::DOLocalRotate(turned, {0.0f, 0.0f, 0.0f}, 0.1f).SetEase(eng::Ease::Linear);
            if (eng::ParticleSystem* sparks = ui->white.get()) sparks->Play();
            eng::DOMove(turned, ui->startPosition, popupDuration)
                .SetEase(eng::Ease::OutQuad)
                .OnComplete([self, duration] {
                    ChestItemShowUI* arrived = self.get();
                    if (!arrived) return;
                    if (eng::ParticleSystem* sparks = arrived->white.get()) sparks->Stop();
                    if (eng::Text* text = arrived->desText.get()) text->gameObject()->SetActive(true);
                    SetShown(arrived->showCountObj, true);
                    SetShown(arrived->progressObj, true);
                    if (eng::Image* flash = arrived->whiteball.get()) {
                        eng::Ref<eng::Image> ball(flash);
                        eng::DOFade(flash, 0.0f, 1.0f).OnComplete([ball] {
                            if (eng::Image* gone = ball.get()) gone->gameObject()->SetActive(false);
                        });
                    }
                    // The card bar fills from the cards held before to those held now.
                    arrived->progressTimer = Timer::ProgressTimer(arrived, duration, [self](float t) {
                        ChestItemShowUI* ui = self.get();
                        if (!ui || !ui->IsCard()) return;
                        // With 3 cards held and 4 gained, t at 0.5 gives 5 and t at 1 gives 7.
                        ui->SetBar(static_cast<float>(ui->chestItemData->curCount) +
                                   t * ui->chestItemData->count);
                    });
                });
        });
}

void ChestItemShowUI::ShowItem(eng::Vector3 from) {
    if (!isEnable) return;
    // Each UpdateMessage allows one flight, so repeated calls do not restart it.
    isEnable = false;
    eng::Transform* tile = transform();
    eng::DOKill(tile);
    tile->SetPosition(from);
    gameObject()->SetActive(true);
    // This path has no bar timer, so the bar goes straight to its final value. curCountValue is
    // the count last shown, which UpdateShowValue may have changed since the item was stored.
    if (IsCard()) SetBar(curCountValue + static_cast<float>(chestItemData->curCount));
    eng::Ref<ChestItemShowUI> self(this);
    eng::DOMove(tile, startPosition, 0.5f).OnComplete([self] {
        if (ChestItemShowUI* ui = self.get()) {
            SetShown(ui->showCountObj, true);
            SetShown(ui->progressObj, true);
        }
    });
}

void ChestItemShowUI::HideItem(float delay) {
    if (!gameObject()->activeSelf()) return;
    eng::Ref<ChestItemShowUI> self(this);
    Timer::DelayTimer(this, delay, [self] {
        ChestItemShowUI* ui = self.get();
        if (!ui) return;
        if (eng::Text* text = ui->desText.get()) text->gameObject()->SetActive(false);
        SetShown(ui->showCountObj, false);
        // The timer and tweens are stopped before the position and rotation are reset, since a
        // running tween would move the tile away again. The next UpdateMessage relies on finding
        // it in its resting place.
        if (ui->progressTimer) ui->progressTimer->Cancel();
        eng::DOKill(ui->transform());
        ui->transform()->SetPosition(ui->startPosition);
        ui->transform()->SetLocalRotation(eng::Quaternion());
        ui->gameObject()->SetActive(false);
    });
}
