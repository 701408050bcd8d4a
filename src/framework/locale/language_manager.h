#pragma once
// Text lookup by key in the current language, with English behind it. The manager chooses the language
// when it wakes (the player's stored choice, or the device language when that changed since it was last
// seen), keeps its object across scene loads, and runs the refresh actions of the text components when the
// language changes.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"
#include "engine/platform/device.h"
#include "framework/base_behavior.h"
#include "framework/locale/language_tables.h"

namespace eng {
class Image;
class Sprite;
}  // namespace eng

class LanguageManager : public BaseBehavior {
public:
    static constexpr std::string_view kNotFound = "(没有找到相应配置)";
    static constexpr std::string_view kLanguageDataPath = "GameData/Language_data";
    static constexpr std::string_view kLanguageSettingPath = "GameData/Language_Setting";
    static constexpr const char* kReloadRoutine = "LanguageReload";
    // Refresh actions run in batches of this many with a short wait between batches.
    static constexpr int kReloadBatch = 5;
    static constexpr float kReloadBatchWait = 0.05f;
    static constexpr float kReloadEndWait = 1.0f;

    // A refresh action; one with an owner is dropped once its owner has been destroyed.
    struct ReloadEntry {
        std::function<void()> action;
        eng::Ref<eng::Object> owner;
        bool owned = false;
    };

    // The scene's manager, or a new one on "Singleton of" + the type name; its tables are read before it
    // is returned. Null only without an engine.
    static LanguageManager* Instance();
    static bool IsInitialized();

    eng::SystemLanguage NowLanguageType = eng::SystemLanguage::English;
    std::optional<AllLanguageData> LanguageData;
    AllLanguageCorresponding allLanguageCorresponding;
    AllLanguagInformation allLanguageInformation;
    std::unordered_map<std::string, std::string> LanguagePackDic;
    std::unordered_map<std::string, std::string> EnglishDic;
    std::unordered_map<std::string, std::string> LanguageDic;
    std::unordered_map<std::string, std::string> LogoDic;
    std::unordered_map<std::string, std::string> SpinDic;
    std::vector<ReloadEntry> ReloadAction;
    eng::Ref<eng::Image> LogoImage;
    const eng::Sprite* SpinSprite = nullptr;
    bool InChange = false;

    // "-1" is an empty text; a missing key (nullptr, nullopt) is "NULL (没有找到相应配置)"; else the text in
    // the current language, then in English, then the key followed by "(没有找到相应配置)".
    std::string GetNewLanguage(std::string_view key) const;
    std::string GetNewLanguage(const std::string& key) const { return GetNewLanguage(std::string_view(key)); }
    std::string GetNewLanguage(const char* key) const;
    std::string GetNewLanguage(const std::optional<std::string>& key) const;
    // GetNewLanguage of the scene's manager; the key itself when there is none.
    static std::string Text(std::string_view key);

    // Switches the language at run time and refreshes the registered texts in batches. Nothing while a
    // change runs or when the language is already current.
    void ChangeText(eng::SystemLanguage language);
    void ShowChangeLanguage();
    void DisplayChangeLanguage();
    void InitLanguage() {}

    // Adds a refresh action; with an owner it lasts as long as the owner.
    void AddReloadAction(std::function<void()> action, const eng::Object* owner = nullptr);

    void Awake() override;

private:
    static inline eng::Ref<LanguageManager> instance;

    void Load();
    void ChooseLanguage();
    // Rows of the pack at the language's path into `dic` (later rows of a key win). False, logged, when the
    // language has no pack or the pack cannot be read.
    bool ReadPack(const std::string& languageName, std::unordered_map<std::string, std::string>* first,
                  std::unordered_map<std::string, std::string>* second);
    const eng::Sprite* SpriteOf(const std::unordered_map<std::string, std::string>& paths,
                                const std::string& languageName, bool logPath) const;
    eng::Routine ReloadRoutine();
    void PruneReloadActions();

    bool loaded_ = false;
};
