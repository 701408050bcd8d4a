// The older upgrade path of the Head Factory buildings: progress strips driven by older level rows with
// electricity, coin and star prices.

#include <cstdint>
#include <numeric>

#include "economy/building_base.h"
#include "economy/main_mgr.h"
#include "economy/shengxing.h"
#include "economy/shexian.h"
#include "economy/shuju.h"
#include "engine/core/core.h"
#include "engine/math/color.h"
#include "engine/platform/culture.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/audio/audio_mgr.h"
#include "framework/camera/camera_tweens.h"
#include "head_factory/brine/yanshuichi.h"
#include "head_factory/jindu.h"
#include "screens/resources_tips.h"

namespace {

// Colour channels run from 0 to 1, so the 0 to 255 values are divided. This dark red marks a price
// that can't be met.
const eng::Color kPriceShort(162.0f / 255.0f, 6.0f / 255.0f, 6.0f / 255.0f, 1.0f);
const eng::Color kPriceOk(1.0f, 1.0f, 1.0f, 1.0f);

// Null for an index past the end as well as for an empty slot, so a strip set up with fewer labels
// is simply left without that text.
eng::Text* TextAt(const std::vector<eng::Ref<eng::Text>>& texts, std::size_t index) {
    return index < texts.size() ? texts[index].get() : nullptr;
}

void SetTextAt(const std::vector<eng::Ref<eng::Text>>& texts, std::size_t index, const std::string& text) {
    if (eng::Text* label = TextAt(texts, index)) label->SetText(text);
}

void ColourAt(const std::vector<eng::Ref<eng::Text>>& texts, std::size_t index, const eng::Color& colour) {
    if (eng::Text* label = TextAt(texts, index)) label->SetColor(colour);
}

// Switches only whether the button reacts. Its look is set separately through SetButtonMaterial,
// so a button can look unavailable and still take taps.
void SetButtonEnabled(jindu& strip, bool enabled) {
    if (eng::GameObject* ui = strip.shengjiUI.get())
        if (auto* button = ui->GetComponent<eng::Button>()) button->SetEnabled(enabled);
}

void SetButtonMaterial(jindu& strip, const std::shared_ptr<eng::Material>& material) {
    if (eng::GameObject* ui = strip.shengjiUI.get())
        if (auto* image = ui->GetComponent<eng::Image>()) image->SetMaterial(material);
}

// Without a hub this is 0, so any strip with a positive electricity price counts as short.
int HubCapacity() {
    const shuju* hub = shuju::instance.get();
    return hub ? hub->dian2 : 0;
}

// Without the main manager this is false even for a price of 0, which shows coins as short rather
// than as affordable.
bool CoinsSuffice(int price) {
    MainMgr* main = MainMgr::Instance();
    return main && main->IsEnoughResouce(static_cast<float>(price), ResourcesType::Coin);
}

}  // namespace

// The result points into LevelData and is meant for use at once; it must not be kept across a
// change to that strip's map. A missing level is an ordinary outcome at the top level, where
// UpgradeLv asks for the level after the last.
const BuildingLevelData* BuildingBase::StripRow(std::size_t index, int level) const {
    if (index >= LevelData.size()) {
        eng::Log::Format(eng::LogLevel::Error, "{}: strip {} has no level rows; it is left as it is",
                         BuildingName, index);
        return nullptr;
    }
    auto it = LevelData[index].find(level);
    if (it == LevelData[index].end()) {
        eng::Log::Format(eng::LogLevel::Error, "{}: strip {} has no row for level {}", BuildingName, index,
                         level);
        return nullptr;
    }
    return &it->second;
}

void BuildingBase::SetButtonClick() {
    for (std::size_t i = 0; i < jdList.size(); ++i) {
        jindu* strip = jdList[i].get();
        // An empty slot is skipped without closing the gap, so UpgradeIndex stays equal to the
        // position in jdList, LVList and LevelData.
        if (!strip) continue;
        strip->UpgradeIndex = static_cast<int>(i);
        strip->Building = this;
    }
}

// Compares sums, not unit by unit: niuLV values 10 and 20 against lvmaxint {0, 10, 20} give 30 >=
// 30 and pass, and so would 5 and 25. The maxima are those jindutiao last wrote to the strip, so
// it has to run before this answer means anything.
bool BuildingBase::CanLevelUp(const std::vector<int>& indices, int index) {
    const jindu* strip = index >= 0 && static_cast<std::size_t>(index) < jdList.size()
                             ? jdList[static_cast<std::size_t>(index)].get()
                             : nullptr;
    if (!strip) return false;
    std::int64_t levels = 0;
    for (int k : indices) {
        if (k < 0 || static_cast<std::size_t>(k) >= niuLV.size()) {
            eng::Log::Format(eng::LogLevel::Error,
                             "{}: strip {} counts unit level {}, which it does not have", BuildingName, index,
                             k);
            // A bad index adds nothing to the sum, which can only make the gate harder to pass.
            continue;
        }
        levels += niuLV[static_cast<std::size_t>(k)];
    }
    // The 64-bit start value makes the whole sum 64-bit; a plain 0 would add up in int.
    const std::int64_t maxima =
        std::accumulate(strip->lvmaxint.begin(), strip->lvmaxint.end(), std::int64_t{0});
    return levels >= maxima;
}

bool BuildingBase::EnoughStart(int index) {
    const shuju* hub = shuju::instance.get();
    if (!hub) return false;
    // The switch is tested before the star counter and the strip are looked up, so it lifts the
    // limit even when either is absent.
    if (hub->GMStartLimit) return true;
    const shengxing* stars = hub->shengxing.get();
    const jindu* strip = index >= 0 && static_cast<std::size_t>(index) < jdList.size()
                             ? jdList[static_cast<std::size_t>(index)].get()
                             : nullptr;
    // The star price is the copy jindutiao stored in the strip, not the level row itself.
    return stars && strip && stars->xingxingshuju >= strip->xing;
}

// Unknown names are ignored. The index matters only for "SoakNumber", where 0 picks the first pool
// maximum and any other value the second; the milk cans are told apart by name.
void BuildingBase::Get_UP_Value(const std::string& des, int value, int index) {
    shuju* hub = shuju::instance.get();
    if (des == "MilkCan1" || des == "MilkCan2") {
        if (!hub) return;
        (des == "MilkCan1" ? hub->naitong1max : hub->naitong2max) = value;
        // Runs after the new maximum is stored, so the hub handles the unchanged amount against
        // the new limit.
        hub->MilkAdd(0, false);
    } else if (des == "SoakNumber") {
        if (auto* pools = GetComponent<yanshuichi>())
            (index == 0 ? pools->MaxNumber1 : pools->MaxNumber2) = value;
    }
}

// Works in two passes. The first copies prices, stars and maxima from the current level row into
// the strip; the second decides the button state through CanLevelUp and EnoughStart, which read
// those copies. Merging or swapping the passes could judge a strip by the numbers of its previous
// level.
void BuildingBase::jindutiao() {
    // The sum of the unit levels that gate strip i; 0 (logged) when the strip has no such list.
    auto unitLevels = [this](int i) -> std::int64_t {
        auto it = LevelUpNiuLvDic.find(i);
        if (it == LevelUpNiuLvDic.end()) return 0;
        std::int64_t sum = 0;
        for (int k : it->second)
            if (k >= 0 && static_cast<std::size_t>(k) < niuLV.size())
                sum += niuLV[static_cast<std::size_t>(k)];
        return sum;
    };

    for (std::size_t i = 0; i < jdList.size(); ++i) {
        if (i >= LVList.size()) {
            eng::Log::Format(eng::LogLevel::Error, "{}: strip {} has no level; it is left as it is",
                             BuildingName, i);
            continue;
        }
        if (LVList[i] == 0) continue;
        jindu* strip = jdList[i].get();
        const BuildingLevelData* row = StripRow(i, LVList[i]);
        if (!strip || !row) continue;

        std::int64_t maxima = 0;
        for (std::size_t k = 0; k < row->MaxLevel.size(); ++k) {
            // Unit k of the row goes to slot k + 1, in the maxima and in their labels alike. With
            // MaxLevel {10, 20} the list grows to three entries and slots 1 and 2 are filled,
            // while slot 0 isn't written here.
            if (strip->lvmaxint.size() <= k + 1) strip->lvmaxint.resize(k + 2, 0);
            strip->lvmaxint[k + 1] = row->MaxLevel[k];
            SetTextAt(strip->LVmax, k + 1, std::to_string(row->MaxLevel[k]));
            maxima += row->MaxLevel[k];
        }
        strip->jiage = row->NeedElectricNumber;
        strip->CoinNumber = row->NeedCoinNumber;
        strip->xing = row->NeedStartNumber;
        strip->shengji = row->OffsetLevelValue;
        // The label slots are fixed: 0 level, 1 percentage, 2 electricity price, 3 coin price. The
        // second pass colours slots 2 and 3.
        SetTextAt(strip->jinduText, 0, std::to_string(LVList[i]));
        SetTextAt(strip->jinduText, 2, std::to_string(strip->jiage));
        SetTextAt(strip->jinduText, 3, std::to_string(strip->CoinNumber));

        if (eng::Slider* slider = strip->jindutiao.get()) {
            // The offset is taken from both ends so that the bar starts at this level's own base.
            // With maxima of 60, an offset of 20 and unit levels adding up to 50, the bar shows 30
            // of 40, which is 75 percent.
            slider->SetMaxValue(static_cast<float>(maxima - strip->shengji));
            slider->SetValue(static_cast<float>(unitLevels(static_cast<int>(i)) - strip->shengji));
            // A strip without any level to gain shows no progress instead of dividing by zero.
            const float max = slider->maxValue();
            const float percent = max != 0.0f ? slider->value() / max * 100.0f : 0.0f;
            SetTextAt(strip->jinduText, 1, eng::FormatFloat(percent));
        }
        // Comes last, once the strip holds all the values of its current level.
        strip->UpdatePlane();
    }

    // Walks the keys 0 to size - 1 instead of iterating the map, so the gate lists must be
    // numbered from 0 without gaps. With keys 0 and 2 the loop would visit 0 and 1 and not reach
    // 2.
    for (int i = 0; i < static_cast<int>(LevelUpNiuLvDic.size()); ++i) {
        auto gate = LevelUpNiuLvDic.find(i);
        if (gate == LevelUpNiuLvDic.end()) {
            eng::Log::Format(eng::LogLevel::Error, "{}: no unit levels gate strip {}", BuildingName, i);
            continue;
        }
        const auto index = static_cast<std::size_t>(i);
        if (index >= LVList.size() || index >= jdList.size()) {
            eng::Log::Format(eng::LogLevel::Error, "{}: unit levels gate strip {}, which it does not have",
                             BuildingName, i);
            continue;
        }
        if (LVList[index] == 0) continue;
        jindu* strip = jdList[index].get();
        const BuildingLevelData* row = StripRow(index, LVList[index]);
        if (!strip || !row) continue;

        const bool electricityShort = HubCapacity() < row->NeedElectricNumber;
        const bool coinsShort = !CoinsSuffice(row->NeedCoinNumber);
        // Each price is coloured on its own, so a player short of coins alone sees only the coin
        // price in red.
        auto colourPrices = [&] {
            ColourAt(strip->jinduText, 2, electricityShort ? kPriceShort : kPriceOk);
            ColourAt(strip->jinduText, 3, coinsShort ? kPriceShort : kPriceOk);
        };
        if (CanLevelUp(gate->second, i)) {
            // Only the unit levels decide whether the button is enabled. Missing stars, coins or
            // electricity change its material but leave it tappable.
            SetButtonEnabled(*strip, true);
            if (EnoughStart(i)) {
                for (const eng::Ref<eng::GameObject>& star : strip->xingxing)
                    if (eng::GameObject* go = star.get()) go->SetActive(false);
                if (!electricityShort && !coinsShort) {
                    SetButtonMaterial(*strip, liang);
                    ColourAt(strip->jinduText, 2, kPriceOk);
                    ColourAt(strip->jinduText, 3, kPriceOk);
                } else {
                    colourPrices();
                    SetButtonMaterial(*strip, hui);
                }
            } else {
                colourPrices();
                // The star price itself is the index: a price of 3 shows element 3. A price
                // outside the list shows no star object.
                if (strip->xing >= 0 && static_cast<std::size_t>(strip->xing) < strip->xingxing.size())
                    if (eng::GameObject* go = strip->xingxing[static_cast<std::size_t>(strip->xing)].get())
                        go->SetActive(true);
                SetButtonMaterial(*strip, hui);
            }
        } else {
            colourPrices();
            SetButtonMaterial(*strip, hui);
            SetButtonEnabled(*strip, false);
        }
        // Applied on every refresh and whatever the button state, because these values belong to
        // the level already reached, not to the next one.
        for (const BuildingNumericalValue& entry : row->buildingNumericalValues)
            Get_UP_Value(entry.Des, entry.Value, i);
    }
}

// Expects LVList to hold the level before the upgrade, since it applies the row one above it and
// doesn't raise the level itself. The show starts before the index is checked, so a bad index
// still plays it but changes no values.
void BuildingBase::UpgradeLv(int index) {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Unlock();
    shuju* hub = shuju::instance.get();
    eng::GameObject* panel = hub ? hub->NowBuildingUI.get() : nullptr;
    // Read before the slide begins; taken later, it would be a position partway down and the panel
    // would return to the wrong place.
    const eng::Vector3 old = panel ? panel->transform()->localPosition() : eng::Vector3::zero;
    // Taps are blocked before the camera tween starts, because the end of that show is what allows
    // them again.
    if (::shexian* router = hub ? hub->shexian.get() : nullptr) router->CanClick = false;
    CameraSizeTween(old);
    if (index >= 0 && static_cast<std::size_t>(index) < LevelUpTx.size())
        if (eng::ParticleSystem* burst = LevelUpTx[static_cast<std::size_t>(index)].get()) burst->Play();
    // Takes 0.5 s, as long as the zoom out in CameraBounce, whose end then starts the way back.
    if (panel) eng::DOLocalMoveY(panel->transform(), old.y - 1000.0f, 0.5f);

    if (index < 0 || static_cast<std::size_t>(index) >= LVList.size()) {
        eng::Log::Format(eng::LogLevel::Error, "{}: strip {} has no level", BuildingName, index);
        return;
    }
    const auto strip = static_cast<std::size_t>(index);
    // At the top level there is no next row: nothing more to apply.
    if (const BuildingLevelData* next = StripRow(strip, LVList[strip] + 1))
        for (const BuildingNumericalValue& entry : next->buildingNumericalValues)
            Get_UP_Value(entry.Des, entry.Value, 0);
}

// Zooms out for 0.5 s, waits 0.25 s, then returns camera and panel together in 0.25 s, about 1 s
// in all. A camera of size 10 with a grow of 7 goes to 17 and back to 10. The callbacks outlive
// this call, so they hold refs by value and look each object up again before using it.
void BuildingBase::CameraBounce(eng::Vector3 oldPanelPosition, float grow) {
    shuju* hub = shuju::instance.get();
    eng::Ref<eng::GameObject> panel = hub ? hub->NowBuildingUI : eng::Ref<eng::GameObject>();
    eng::Ref<::shexian> router = hub ? hub->shexian : eng::Ref<::shexian>();
    eng::Ref<eng::Camera> camera = eng::Camera::main();
    const float size = camera ? camera->orthographicSize() : 0.0f;

    auto allowTaps = [router] {
        if (::shexian* taps = router.get()) taps->CanClick = true;
    };
    // Each step also ends when its tween is stopped, so the taps are never left blocked.
    eng::Tween out = camera_tweens::OrthoSize(camera.get(), size + grow, 0.5f);
    camera_tweens::OnMoveEnd(out, [camera, size, panel, oldPanelPosition, allowTaps] {
        if (eng::Camera* view = camera.get()) camera_tweens::OrthoSize(view, size, 0.25f).SetDelay(0.25f);
        eng::GameObject* back = panel.get();
        // With no panel to bring back there is no second tween to wait for, so taps return as soon
        // as the zoom out ends.
        if (!back) {
            allowTaps();
            return;
        }
        eng::Tween home = eng::DOLocalMove(back->transform(), oldPanelPosition, 0.25f).SetDelay(0.25f);
        camera_tweens::OnMoveEnd(home, allowTaps);
    });
}

// Does nothing unless coins are the sole obstacle. The prices come from the strip, so jindutiao
// must have filled them for the current level.
void BuildingBase::LvUpCoin(int index, CallBack action) {
    MainMgr* main = MainMgr::Instance();
    const jindu* strip = index >= 0 && static_cast<std::size_t>(index) < jdList.size()
                             ? jdList[static_cast<std::size_t>(index)].get()
                             : nullptr;
    if (!main || !strip) return;
    if (!main->IsEnoughResouce(static_cast<float>(strip->jiage), ResourcesType::Electricity) ||
        !EnoughStart(index))
        return;
    // Only coins actually missing are offered for diamonds.
    const std::int64_t shortfall = std::int64_t{strip->CoinNumber} - eng::TruncToInt(main->Coin());
    if (shortfall <= 0) return;
    ResourcesTips* tips = ResourcesTips::Current();
    if (!tips) return;
    tips->ShowTips(std::move(action), ResourcesType::Diamond, "Not enough M points. You can use Diamonds.",
                   {ResourcesUsed(ResourcesType::Coin, eng::SaturateToInt(static_cast<double>(shortfall)))});
}
