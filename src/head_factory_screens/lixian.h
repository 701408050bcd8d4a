#pragma once
// The Head Factory's own offline earnings and daily reset. Once a second it checks its stamp
// ("offline_timestamp", Unix milliseconds): a new calendar day resets the chest panel's free diamonds and the
// login-day flag, and an absence of 90 s or more (after the first tutorial) offers up to two hours of income
// in a pop-up. The first check hands the time away to the chest panel's waits.
//
// A device clock behind the latest moment any stamp of the save records (this part's own stamp, and the
// world pop-ups' stamps as the scene found them) finds no absence, and the stamp is not written back before
// that moment: a clock turned back pays nothing until it has passed it again, so moving the clock back and
// forth cannot collect the same hours twice.
//
// While an offer stands unclaimed the stamp stands still (also at a pause), so a game closed with the pop-up
// open offers the absence again at the next start; a claim credits the money and writes the stamp in one
// save, and pays only once.
//
// Time away reaches the stations (MainMgr::Online) through the world's offline pop-up (OfflinePlane), which
// reports each stretch of it once; this part reports nothing, or world 1 would hear every absence twice.
//
// World 1 shows both offline rewards after an absence, one after the other: this card first (its first check
// runs as the scene starts, before the world's pop-up's first frame), then the login days, then the world's
// pop-up (which waits for the pop-up flag) and its daily reward. An absence found while another pop-up holds
// the flag is offered (amount fixed, stamp frozen) and the card opens at the first check after it closes.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class ParticleSystem;
class Text;
}  // namespace eng

class CameraControl;
class baoxiang;
class denglu7;
class guanbi;
class shexian;
class shuju;

class lixian : public BaseBehavior {
public:
    static constexpr int kMinSeconds = 90;
    static constexpr int kCapSeconds = 7200;
    static constexpr float kDoubleDiamonds = 50.0f;
    static constexpr int kFreeDiamondUses = 2;

    // ---- scene references ----
    eng::Ref<eng::GameObject> UI;
    eng::Ref<eng::Text> jiage;
    eng::Ref<eng::Text> shijian;
    eng::Ref<eng::Text> limitTime;
    eng::Ref<eng::ParticleSystem> PRA;
    eng::Ref<eng::GameObject> Double_Free;
    eng::Ref<eng::GameObject> Double_Ticket;
    eng::Ref<eng::GameObject> Double_Ads;
    eng::Ref<guanbi> gb;
    eng::Ref<CameraControl> cam;
    eng::Ref<shuju> sj;
    eng::Ref<denglu7> denglu;
    eng::Ref<baoxiang> bx;
    eng::Ref<shexian> sx;

    // ---- state ----
    std::string timestampStr;
    std::int64_t curTimeStamp = 0;
    int offlineSeconds = 0;
    int baocun1 = 0;
    // The calendar date of the last daily reset and today's, as yyyymmdd.
    int ri = 0;
    int jinri = 0;
    // The offered reward; 64 bits, as a large income times two hours passes the int range.
    std::int64_t qian = 0;
    float time = 1.0f;

    // UTC now in Unix milliseconds.
    static std::int64_t GetTimeStamp();
    // The reward for an absence of `seconds` with `income` a minute: whole minutes of income (90 s to two
    // hours) plus the order bonus, held within 64 bits.
    static std::int64_t Reward(int seconds, float income, int orderStepSeconds, float orderFactor);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    void jiance(bool IsInit);
    // Collect; collect without closing; double for 50 diamonds. Each pays only while the offer stands.
    void jiaqian();
    void jiaqian0();
    void jiaqian1zuan();

    // An offer stands unclaimed (its card may still wait for another pop-up to close).
    bool Unclaimed() const { return m_bUnclaimed; }
    // The card is open.
    bool Shown() const;

private:
    void DailyReset();
    void WriteStamp();
    // Offers the measured absence; the card opens now unless another pop-up is up.
    void Offer();
    void OpenPopUp();
    // The offered money flies in that many icons (credited at once) and the absence ends.
    void Pay(float icons);
    // The stored stamp; none when missing or not a number.
    std::optional<std::int64_t> StoredStamp();
    // The later of the stored stamp and the world pop-ups' stamps found at the start (Unix milliseconds).
    std::optional<std::int64_t> Latest(std::optional<std::int64_t> stored) const;

    // The world pop-ups' stamps as the scene found them, before this start rewrote them.
    std::optional<std::int64_t> m_iSeenAtStart;
    bool m_bFirstCheck = true;
    bool m_bUnclaimed = false;
};
