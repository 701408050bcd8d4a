/*
 * Checks the resource manager's lookups: sprites by full catalogue name, model templates by path,
 * the handbook table loaded on request, and the authoring edits on a PrefAssetItem. The manager
 * tests start a Harness, take the singleton through Instance() and then read or alter the
 * catalogue items it holds. One of them checks rows of the game's data file against the loaded
 * catalogues, so a row added without its model or pictures fails here. The authoring test works on
 * a bare PrefAssetItem and needs no manager.
 */
#include "framework/assets/resources_load_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/core.h"
#include "engine/testing/harness.h"
#include "engine/ui/sprite.h"
#include "framework/assets/game_sprites.h"
#include "framework/save/world_fixture.h"

namespace {

using eng::testing::Harness;

// Reads the data file from the source tree, whose root comes from a compile-time macro. If the
// file is absent, parse() gets empty input and throws, so the test fails at once and does not pass
// over an empty table.
nlohmann::json GameDataTable() {
    std::ifstream file(std::string(DAIRY_SOURCE_RESOURCES) + "/GameData/game_data.json");
    return nlohmann::json::parse(file);
}

TEST(ResourceCatalogue, NamesTheScreensLookUpAreThere) {
    Harness h;
    ResourcesLoadManager* res = ResourcesLoadManager::Instance();
    ASSERT_NE(res, nullptr);
    EXPECT_TRUE(res->IsInit);
    EXPECT_EQ(res->gameObject()->name(), "Singleton ofResourcesLoadManager");
    for (const char* name : {"UI/handbook/Img_Iconbg", "UI/handbook/Img_Maskbg", "UI/handbook/Img_Lock"})
        EXPECT_NE(res->GetSprite(name), nullptr) << name;
    EXPECT_EQ(res->GetSprite("Img_Lock"), nullptr);  // exact catalogue names only

    // Every handbook entry: its model in the catalogue, its icon (and mask) in the handbook catalogue.
    const nlohmann::json data = GameDataTable();
    const auto handbook = res->LoadHandBook();
    for (const char* table : {"collectionCustomer", "collectionCheese", "collectionCheeseHumorous"}) {
        // The table is asserted first because data is const, and operator[] on a const json object
        // with an absent key is undefined behaviour.
        ASSERT_TRUE(data.contains(table)) << table;
        for (const auto& row : data[table]) {
            const std::string model = "Model/" + row["model"].get<std::string>();
            const std::string icon = row["icon"].get<std::string>();
            // The entry list is searched directly, since GetGameobject would also need a
            // registered template, and no scene has registered one here.
            const bool found = std::any_of(res->prefAssetItem->m_GameObjectAssets.begin(),
                                           res->prefAssetItem->m_GameObjectAssets.end(),
                                           [&](const GameObjectItem& e) { return e.m_ObjectName == model; });
            EXPECT_TRUE(found) << model;
            EXPECT_TRUE(handbook.contains("Icon_" + icon)) << icon;
            // The second picture depends on the table. With icon "A", a customer row needs the
            // sprite "UI/handbook/Img_A", while the two cheese tables need "Mask_A" in the
            // handbook.
            if (std::string(table) == "collectionCustomer")
                EXPECT_NE(res->GetSprite("UI/handbook/Img_" + icon), nullptr)
                    << icon;  // the description picture
            else
                EXPECT_TRUE(handbook.contains("Mask_" + icon)) << icon;
        }
    }
    EXPECT_EQ(h.log().CountAtLeast(eng::LogLevel::Error), 0);

    h.LoadScene("Next");
    EXPECT_EQ(ResourcesLoadManager::Instance(), res);  // kept across scene loads
}

TEST(ResourceCatalogue, TemplatesResolveWhenAskedFor) {
    Harness h;
    ResourcesLoadManager* res = ResourcesLoadManager::Instance();
    EXPECT_FALSE(res->GetGameobject("Model/Visitor_01"));  // no scene has registered it yet
    // The same manager answers differently before and after this call, so templates are resolved
    // at lookup time and not cached as missing.
    eng::Templates::Register("Model/Visitor_01", [] { return eng::GameObject::Create("Visitor_01"); });
    eng::Template visitor = res->GetGameobject("Model/Visitor_01");
    ASSERT_TRUE(visitor);
    eng::GameObject* copy = eng::Instantiate(visitor);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Visitor_01");
    EXPECT_FALSE(res->GetGameobject("Model/Nobody"));
    EXPECT_TRUE(res->GetWorldModeGameobjet("Model/Visitor_01"));
}

TEST(ResourceCatalogue, FirstEntryOfANameWinsAndHandbookLoadsAfresh) {
    Harness h;
    ResourcesLoadManager* res = ResourcesLoadManager::Instance();
    const eng::Sprite* a = GameSprites::Get("Img_Iconbg");
    const eng::Sprite* b = GameSprites::Get("Img_Lock");
    // Two entries share one name, so the lookup has to settle the duplicate: the earlier one, a,
    // is returned.
    res->prefAssetItem->m_SpritesAssets = {{"UI/x", a}, {"UI/x", b}};
    EXPECT_EQ(res->GetSprite("UI/x"), a);

    auto first = res->LoadHandBook();
    const std::size_t entries = res->handbookItem->m_SpritesAssets.size();
    // Emptying the held item in place shows that the next load does not reuse it: the entry count
    // has to come back from the source.
    res->handbookItem->m_SpritesAssets.clear();
    auto second = res->LoadHandBook();
    EXPECT_EQ(res->handbookItem->m_SpritesAssets.size(), entries);  // loaded afresh
    EXPECT_EQ(first, second);
    second.clear();
    EXPECT_FALSE(first.empty());  // each call hands out its own table
    res->UnlockHandBook();
    EXPECT_FALSE(res->handbookItem.has_value());
}

TEST(ResourceCatalogue, MissingCatalogueLeavesLookupsEmpty) {
    GameSprites::Ensure();
    // The folder fixture has to exist before Instance() tries to load the catalogue. Being
    // declared ahead of the harness, it also outlives it, as locals are destroyed in reverse
    // order.
    test_world::ResourceFolder empty;
    Harness h;
    ResourcesLoadManager* res = ResourcesLoadManager::Instance();
    EXPECT_FALSE(res->prefAssetItem.has_value());
    EXPECT_TRUE(h.log().Contains(eng::LogLevel::Error, "Asset/PrefManager"));
    // With no catalogue, lookups give null, a false template or an empty table, so callers can
    // test the result as for an unknown name.
    EXPECT_EQ(res->GetSprite("UI/handbook/Img_Lock"), nullptr);
    EXPECT_FALSE(res->GetGameobject("Model/Visitor_01"));
    EXPECT_TRUE(res->LoadHandBook().empty());
}

TEST(PrefAssetAuthoring, AddReplacesByLastSegmentOrAppendsUnderThePath) {
    const eng::Sprite* lock = GameSprites::Get("Img_Lock");
    const eng::Sprite* frame = GameSprites::Get("Img_Iconbg");
    ASSERT_NE(lock, nullptr);
    ASSERT_NE(frame, nullptr);
    PrefAssetItem item;
    item.path = "Elsewhere/";
    item.m_SpritesAssets = {{"Old/Prefix/Img_Lock", nullptr}};
    item.AddList = {lock, frame};
    // Add() compares last path segments. Img_Lock matches "Old/Prefix/Img_Lock", which keeps its
    // old name and gains the sprite; Img_Iconbg matches nothing and is appended as path plus name,
    // "Elsewhere/Img_Iconbg". The path therefore has to carry its own trailing slash.
    item.Add();
    ASSERT_EQ(item.m_SpritesAssets.size(), 2u);
    EXPECT_EQ(item.m_SpritesAssets[0].m_SpriteName, "Old/Prefix/Img_Lock");
    EXPECT_EQ(item.m_SpritesAssets[0].sprite, lock);
    EXPECT_EQ(item.m_SpritesAssets[1].m_SpriteName, "Elsewhere/Img_Iconbg");

    item.AddList = {lock};
    // Delete() works from the same AddList, so the list is first narrowed to the one sprite that
    // should go.
    item.Delete();
    ASSERT_EQ(item.m_SpritesAssets.size(), 1u);
    EXPECT_EQ(item.m_SpritesAssets[0].sprite, frame);

    item.AddModleList = {"Model/Visitor_02"};
    item.AddModle();
    // The second call finds the entry made by the first and adds no duplicate.
    item.AddModle();
    ASSERT_EQ(item.m_GameObjectAssets.size(), 1u);
    EXPECT_EQ(item.m_GameObjectAssets[0].m_ObjectName, "Elsewhere/Visitor_02");
    // The list still says "Model/Visitor_02" while the entry is "Elsewhere/Visitor_02", so removal
    // cannot be comparing the whole listed name.
    item.DeleteModle();
    EXPECT_TRUE(item.m_GameObjectAssets.empty());
}

}  // namespace
