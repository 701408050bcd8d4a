/*
 * Finds texts by key in two dictionaries, the current language's and then the English one, and
 * switches the first at run time. Load reads the table of languages before ChooseLanguage picks
 * one, since the packs and sprites are found through the paths in that table. A later ChangeText
 * reads the new pack, raises the overlay and replays the registered refresh actions, normally in a
 * coroutine. InChange is held from then until DisplayChangeLanguage, so that changes cannot
 * overlap.
 */
#include "framework/locale/language_manager.h"

#include "engine/core/engine.h"
#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/platform/json.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/image.h"
#include "framework/assets/game_sprites.h"

namespace {

// Preference texts: the chosen language and the device language when it was last taken over.
constexpr std::string_view kLanguageKey = "Language";
constexpr std::string_view kSystemLanguageKey = "SystemLanguage";
// Must match both the English row of the language table and the enum's name for English, since
// ChangeText compares the two.
constexpr std::string_view kEnglish = "English";

}  // namespace

// A destroyed manager counts as none, so the next call searches again and, failing that, creates
// one. Loading is left to the check at the end, which does nothing if Awake has already done it.
LanguageManager* LanguageManager::Instance() {
    LanguageManager* found = instance.get();
    if (!found || !found->alive()) {
        instance = eng::FindObjectOfType<LanguageManager>(true);
        if (!instance) {
            eng::GameObject* go =
                eng::GameObject::Create("Singleton of" + eng::ShortTypeName(typeid(LanguageManager)));
            if (!go) return nullptr;
            instance = go->AddComponent<LanguageManager>();
        }
        found = instance.get();
    }
    // Made inside a build its Awake waits: the lookups must work at once all the same.
    if (found && !found->loaded_) found->Load();
    return found;
}

// Only looks: unlike Instance(), it never creates or loads a manager.
bool LanguageManager::IsInitialized() {
    LanguageManager* found = instance.get();
    return found && found->alive();
}

void LanguageManager::Awake() {
    LanguageManager* current = instance.get();
    // A second manager placed in a later scene stays idle: the first one keeps the language.
    if (current && current != this && current->alive()) return;
    instance = this;
    if (!loaded_) Load();
}

void LanguageManager::Load() {
    // Set before reading, so a table that fails to load is reported once and not read again on
    // each Instance() call.
    loaded_ = true;
    if (auto table = eng::Json::ReadResource<AllLanguageCorresponding>(kLanguageDataPath))
        allLanguageCorresponding = std::move(*table);
    else
        eng::Log::Error(std::string("语言配置表加载失败 ") + std::string(kLanguageDataPath));
    if (auto list = eng::Json::ReadResource<AllLanguagInformation>(kLanguageSettingPath))
        allLanguageInformation = std::move(*list);

    for (const LanguageCorresponding& row : allLanguageCorresponding.languageCorrespondings) {
        LanguageDic[row.Language] = row.LanguageJson;
        LogoDic[row.Language] = row.LanguageLogo;
        SpinDic[row.Language] = row.LanguageSpin;
    }
    ChooseLanguage();
    // Done here rather than in Awake, so a manager first loaded through Instance() is kept as
    // well.
    if (gameObject()) eng::KeepAcrossLoads(gameObject());
}

// The stored choice holds only while the device language is the one last seen. With French stored
// and English seen, an English device gives French, but a German device gives German and
// overwrites both preferences.
void LanguageManager::ChooseLanguage() {
    const std::string stored = eng::PlayerPrefs::GetString(kLanguageKey);
    const std::string seen = eng::PlayerPrefs::GetString(kSystemLanguageKey);
    const std::string device = eng::EnumName(eng::Device::Language());

    std::string chosen;
    if (!seen.empty() && seen == device) {
        if (stored.empty()) {
            chosen = device;
            eng::PlayerPrefs::SetString(kLanguageKey, device);
        } else {
            chosen = stored;
        }
    } else {
        // First start, or the device language changed: it replaces the player's earlier choice.
        chosen = device;
        eng::PlayerPrefs::SetString(kLanguageKey, device);
        eng::PlayerPrefs::SetString(kSystemLanguageKey, device);
    }

    // The preferences keep the device's name even though English is shown, so that language is
    // used once the table has a pack for it. One read fills both dictionaries.
    if (!LanguageDic.contains(chosen)) {
        NowLanguageType = eng::SystemLanguage::English;
        ReadPack(std::string(kEnglish), &LanguagePackDic, &EnglishDic);
        if (LogoImage) LogoImage->SetSprite(SpriteOf(LogoDic, std::string(kEnglish), false));
        SpinSprite = SpriteOf(SpinDic, std::string(kEnglish), false);
        return;
    }
    NowLanguageType = eng::EnumParse<eng::SystemLanguage>(chosen).value_or(eng::SystemLanguage::Unknown);
    ReadPack(chosen, &LanguagePackDic, nullptr);
    if (LogoImage) LogoImage->SetSprite(SpriteOf(LogoDic, chosen, true));
    SpinSprite = SpriteOf(SpinDic, chosen, false);
    ReadPack(std::string(kEnglish), &EnglishDic, nullptr);
}

// Either dictionary may be null. Both failures return before anything is written, so the texts
// already loaded stay in place.
bool LanguageManager::ReadPack(const std::string& languageName,
                               std::unordered_map<std::string, std::string>* first,
                               std::unordered_map<std::string, std::string>* second) {
    auto path = LanguageDic.find(languageName);
    if (path == LanguageDic.end()) {
        eng::Log::Error("语言包不存在: " + languageName);
        return false;
    }
    std::optional<AllLanguageData> pack = eng::Json::ReadResource<AllLanguageData>(path->second);
    if (!pack) {
        eng::Log::Error("语言包加载失败: " + languageName + " " + path->second);
        return false;
    }
    for (const ::LanguageData& row : pack->datas) {
        if (first) (*first)[row.Type] = row.Language;
        if (second) (*second)[row.Type] = row.Language;
    }
    LanguageData = std::move(pack);
    return true;
}

const eng::Sprite* LanguageManager::SpriteOf(const std::unordered_map<std::string, std::string>& paths,
                                             const std::string& languageName, bool logPath) const {
    auto path = paths.find(languageName);
    if (path == paths.end() || path->second.empty()) return nullptr;
    if (logPath) eng::Log::Debug(path->second);
    return GameSprites::Get(path->second);
}

std::string LanguageManager::Text(std::string_view key) {
    const LanguageManager* language = Instance();
    return language ? language->GetNewLanguage(key) : std::string(key);
}

// The suffix makes an untranslated key visible on screen. An empty key is not special: it is
// looked up like any other.
std::string LanguageManager::GetNewLanguage(std::string_view key) const {
    if (key == "-1") return {};
    const std::string text(key);
    if (auto it = LanguagePackDic.find(text); it != LanguagePackDic.end()) return it->second;
    if (auto it = EnglishDic.find(text); it != EnglishDic.end()) return it->second;
    return text + std::string(kNotFound);
}

// Needed because building a string_view from a null pointer is undefined behaviour.
std::string LanguageManager::GetNewLanguage(const char* key) const {
    if (!key) return "NULL " + std::string(kNotFound);
    return GetNewLanguage(std::string_view(key));
}

std::string LanguageManager::GetNewLanguage(const std::optional<std::string>& key) const {
    if (!key) return "NULL " + std::string(kNotFound);
    return GetNewLanguage(std::string_view(*key));
}

void LanguageManager::AddReloadAction(std::function<void()> action, const eng::Object* owner) {
    if (!action) return;
    ReloadEntry entry;
    entry.action = std::move(action);
    if (owner) {
        entry.owner = const_cast<eng::Object*>(owner);
        // An empty reference alone could mean "never had an owner" or "owner destroyed"; this flag
        // tells them apart, and only the second is pruned.
        entry.owned = true;
    }
    ReloadAction.push_back(std::move(entry));
}

void LanguageManager::PruneReloadActions() {
    std::erase_if(ReloadAction, [](const ReloadEntry& e) { return e.owned && !e.owner; });
}

void LanguageManager::ChangeText(eng::SystemLanguage language) {
    if (language == NowLanguageType || InChange) return;
    NowLanguageType = language;
    std::string name = eng::EnumName(language);
    // The name check avoids reading the English pack again when English itself has just failed.
    // After a fallback the preference saved below is English, not the language asked for.
    if (!ReadPack(name, &LanguagePackDic, nullptr) && name != kEnglish) {
        NowLanguageType = eng::SystemLanguage::English;
        name = std::string(kEnglish);
        ReadPack(name, &LanguagePackDic, nullptr);
    }
    SpinSprite = SpriteOf(SpinDic, name, false);
    eng::PlayerPrefs::SetString(kLanguageKey, name);
    ShowChangeLanguage();
    // Must come before the coroutine is started: the direct path below ends by clearing it, and
    // setting it afterwards would block every later change.
    InChange = true;
    if (!StartCoroutine(kReloadRoutine, ReloadRoutine())) {
        // The manager's object is off: refresh at once rather than stay "in change" for ever.
        PruneReloadActions();
        const std::size_t count = ReloadAction.size();
        for (std::size_t i = 0; i < count && i < ReloadAction.size(); ++i) {
            ReloadEntry entry = ReloadAction[i];
            if (!entry.owned || entry.owner) entry.action();
        }
        DisplayChangeLanguage();
    }
}

eng::Routine LanguageManager::ReloadRoutine() {
    PruneReloadActions();
    // Actions added by a refresh wait for the next change.
    const std::size_t count = ReloadAction.size();
    int run = 0;
    for (std::size_t i = 0; i < count && i < ReloadAction.size(); ++i) {
        // A copy: an action may add actions, which moves the list.
        ReloadEntry entry = ReloadAction[i];
        if (entry.owned && !entry.owner) continue;  // gone since the change began
        entry.action();
        // Only actions that ran are counted. Twelve of them pause after the fifth and the tenth,
        // then the last two run and the longer end wait follows.
        if (++run % kReloadBatch == 0) co_await eng::WaitSeconds(kReloadBatchWait);
    }
    co_await eng::WaitSeconds(kReloadEndWait);
    DisplayChangeLanguage();
}

void LanguageManager::ShowChangeLanguage() {
    eng::Transform* self = transform();
    // The overlay is whatever child comes first, so the order of the children matters; without
    // children nothing is shown.
    if (self && self->childCount() > 0) self->GetChild(0)->gameObject()->SetActive(true);
}

void LanguageManager::DisplayChangeLanguage() {
    eng::Transform* self = transform();
    if (self && self->childCount() > 0) {
        eng::Ref<eng::GameObject> overlay = self->GetChild(0)->gameObject();
        // The overlay is held by reference and tested when the delay ends, because it may be
        // destroyed within that second.
        Invoke(
            [overlay] {
                if (overlay) overlay->SetActive(false);
            },
            1.0f);
    }
    InChange = false;
}
