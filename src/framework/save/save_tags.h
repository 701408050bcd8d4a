#pragma once
// The keys of saved values. Keys that belong to one world end with the current world id ("w" below, the
// scene's MainMgr::worldID); keys shared by both worlds do not. Texts are stored data: keep them letter for
// letter ("diretor", "st_Time_").

#include <string>
#include <string_view>

#include "framework/game_enums.h"

class SaveTags {
public:
    // w: the current world id as decimal text (1 when the scene has no MainMgr, logged).
    static std::string WordTag();

    static std::string StoreMilkInDairy01() { return "st_store_milk_in_dairy01_" + WordTag(); }
    static std::string StoreMilkInDairy02() { return "st_store_milk_in_dairy02_" + WordTag(); }
    static std::string StorageMilkInTank() { return "st_storage_milk_in_tank_" + WordTag(); }
    static std::string MilkCarAuto() { return "st_milk_car_auto_" + WordTag(); }
    static std::string MilkCarAutoUnlock() { return "st_milk_car_auto_unlock_" + WordTag(); }
    static std::string StorageCheeseBox() { return "st_storage_cheese_box_" + WordTag(); }
    // Boxes delivered to orders since the world began.
    static std::string SoldCheeseBox() { return "st_sold_cheese_box_" + WordTag(); }
    // Boxes the last packing worker has been paid for and not yet stacked.
    static std::string PackingBoxesHeld() { return "st_packing_boxes_held_" + WordTag(); }
    static std::string FirstLoadScene() { return "st_first_load_scene_" + WordTag(); }
    static std::string NoviceGuideTag() { return "st_novice_guide_" + WordTag(); }
    static std::string FoodOrderCompleteTag() { return "st_food_order_complete_" + WordTag(); }
    // 1 while a timed construction of that building (its BuildingName, "Tasting") counts down.
    static std::string ConstructionTag(std::string_view buildingName) {
        return Join(buildingName, WordTag());
    }
    // Milk a Head Factory milking stall has made and not yet poured, and milk on board a milk truck, by the
    // stall's or truck's own tag (stable across starts, unlike an object's engine id).
    static std::string StallMilkTag(std::string_view stallTag) {
        return "st_stall_milk_" + std::string(stallTag) + "_" + WordTag();
    }
    static std::string MilkTruckLoadTag(std::string_view truckTag) {
        return "st_milk_truck_load_" + std::string(truckTag) + "_" + WordTag();
    }

    static inline const std::string LeaderboardSaveTag = "st_leader_board";
    static inline const std::string LeaderboardPlayerTag = "st_leader_board_player";
    static inline const std::string LeaderboardReward = "st_leader_board_reward";
    static inline const std::string Soaking2ConveyorBeltCount = "st_soaking2_conveyorbelt_count";
    static inline const std::string SoakingBeltEmptyRack = "st_soaking_belt_empty";
    static inline const std::string CarryNpc01Tag = "carry_npc_01";
    static inline const std::string CarryNpc02Tag = "carry_npc_02";
    static inline const std::string UserReviewShowCount = "user_review_show";

    // "st_building_level_" w "_" areaId "_" buildingId
    static std::string GetBLevelTag(int areaId, int buildingId);
    // "st_unit_level_" w "_" unitId "_" dataId
    static std::string GetBUnitLevelTag(int unitId, int dataId);
    // "st_building_unlock_" w "_" the area's member name (its number when it has none) "_" buildId
    static std::string GetBUnlockTag(BAreaType bAreaType, int buildId);
    // The same keys of a given world (a store written before its scene exists).
    static std::string GetBLevelTag(int areaId, int buildingId, int worldId);
    static std::string GetBUnitLevelTag(int unitId, int dataId, int worldId);
    static std::string GetBUnlockTag(BAreaType bAreaType, int buildId, int worldId);
    static std::string GetDiretorLvTag(int id) { return "st_diretor_level_" + std::to_string(id); }
    static std::string GetDiretorCardTag(int id) { return "st_diretor_card_" + std::to_string(id); }

    static std::string Money() { return "st_money_" + WordTag(); }
    static std::string Coin() { return "st_coin_" + WordTag(); }
    // Shared by both worlds.
    static inline const std::string Diamond = "st_diamond_normal";
    static inline const std::string Ticket = "st_ticket_normal";
    static std::string Electricity() { return "st_electricity_" + WordTag(); }
    static std::string Achievement() { return "st_achievement_" + WordTag(); }
    // The same keys of a given world (a world that is not the current one is wiped by them).
    static std::string Money(int worldId) { return "st_money_" + std::to_string(worldId); }
    static std::string Coin(int worldId) { return "st_coin_" + std::to_string(worldId); }
    static std::string Electricity(int worldId) { return "st_electricity_" + std::to_string(worldId); }
    static std::string Achievement(int worldId) { return "st_achievement_" + std::to_string(worldId); }

    static std::string CheeseStorage(std::string_view tag) { return Join("st_storage_cheese_", tag); }
    static std::string ShowRackTag(std::string_view tag) { return Join("st_show_rack_", tag); }
    static std::string FullRackTag(std::string_view tag) { return Join("st_full_rack_", tag); }
    static std::string EmptyRackTag(std::string_view tag) { return Join("st_empty_rack_", tag); }
    static std::string CompleteRackTag(std::string_view tag) { return Join("st_complete_rack_", tag); }
    static std::string TimeTag(std::string_view tag) { return Join("st_Time_", tag); }
    // The same timer of the current world: both worlds have slots of the same tag.
    static std::string WorldTimeTag(std::string_view tag) { return Join("st_Time_", tag) + "_" + WordTag(); }
    // A press line's batch between the draw and the racks (stirring and press states, lumps, vat, output,
    // paid).
    static std::string PressLineTag(int line, std::string_view field) {
        return Join("st_press_line_", std::to_string(line) + "_" + std::string(field));
    }
    // The boxes in an order carrier's hands, by the carrier's name.
    static std::string CarryBoxTag(std::string_view name) { return Join("st_carry_box_", name); }
    // The lump in a press porter's hands.
    static std::string CarryLumpTag(std::string_view tag) { return Join("st_carry_lump_", tag); }
    static std::string GoodsStatusTag(std::string_view tag) { return Join("st_goods_status_", tag); }
    // A timed offer's value, its tag's name followed by the part ("Ads_MilkenableData").
    static std::string AdsTag(std::string_view offerTag, std::string_view part) {
        return Join(offerTag, part);
    }

private:
    static std::string Join(std::string_view prefix, std::string_view tag) {
        std::string key(prefix);
        key += tag;
        return key;
    }
};
