/*
 * Defines how the mission table and a world's saved mission states are read, indexed and written
 * back. After reading, each row turns its enumeration names into values, and MissionData::Init
 * then builds lookups of pointers into the table's own arrays. MissionSaveData works with
 * positions instead: Init drops duplicate entries and indexes the rest, Record updates or appends,
 * and ToJson writes the document by hand. Both Init calls must come before any lookup, since the
 * lookups are not part of the JSON.
 */
#include "economy/mission_data.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

#include "engine/platform/log.h"
#include "framework/config/config_json_read.h"

DAIRY_JSON_DEFINE_AFTER_READ(Mission, id, desc, conditionTypeStr, conditionValue, rewardTypeStr, rewardValue,
                             rewardId)
DAIRY_JSON_DEFINE_AFTER_READ(BatchMission, id, desc, tips, missionIds, rewardTypeStr, rewardValue)
ENG_JSON_DEFINE(WorldMission, id, municipalMissionId, batchMissionIds)
ENG_JSON_DEFINE(BatchMissionGroup, desc, tips, batchMissions)
ENG_JSON_DEFINE(MunicipalMission, id, missions)
ENG_JSON_DEFINE(CollectionCustomer, id, icon, model, Name, UnlockType, UnlockLevel, Order)
ENG_JSON_DEFINE(HandBookMission, id, missions_Customer, missions_Cheese, missions_CheeseJoyful,
                collectionCustomer)
ENG_JSON_DEFINE(MissionData, worldMissions, batchMissionGroup, missions, municipalMissionGroup,
                handBookMissionGroup)
ENG_JSON_DEFINE(MissionSave, missionID, progressValue, missionStateStr)
ENG_JSON_DEFINE(MissionSaveData, batchMissionSaves, missionSaves)

namespace {

// Older tables spell the parking condition so.
constexpr std::string_view kMisspeltParking = "UnlockPakingSpaces";

// Stores the address of each row, so the vector must not grow, shrink or be reassigned while the
// index is in use. When two rows share an id, the later one takes the place of the earlier.
template <typename T>
void Index(RowIndex<int, T>& index, std::vector<T>& rows) {
    index.clear();
    for (T& row : rows) index[row.id] = &row;
}

void AppendInt(std::string& out, int value) {
    // A 32-bit int needs at most 11 characters with its sign, so to_chars cannot run out of room.
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// The shortest text that reads back as the same float.
void AppendFloat(std::string& out, float value) {
    // JSON has no notation for NaN or infinity; writing one would make the whole document
    // unreadable on the next load.
    if (!std::isfinite(value)) value = 0.0f;
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void AppendEntries(std::string& out, const std::vector<MissionSave>& entries) {
    out += '[';
    bool first = true;
    for (const MissionSave& entry : entries) {
        if (!first) out += ',';
        first = false;
        out += "{\"missionID\":";
        AppendInt(out, entry.missionID);
        out += ",\"progressValue\":";
        AppendFloat(out, entry.progressValue);
        out += ",\"missionStateStr\":\"";
        // Member names need no escaping.
        out += entry.missionStateStr;
        out += "\"}";
    }
    out += ']';
}

// Keeps the last entry of each id, in the order of the first, and indexes them.
void Dedupe(std::vector<MissionSave>& list, std::unordered_map<int, std::size_t>& lookup) {
    // Positions are noted in the kept list. For the ids 5, 7, 5 the result is two entries: the
    // second 5 at position 0 and 7 at position 1.
    lookup.clear();
    std::vector<MissionSave> kept;
    kept.reserve(list.size());
    for (MissionSave& entry : list) {
        if (std::optional<MissionState> state = eng::EnumParse<MissionState>(entry.missionStateStr)) {
            entry.m_missionState = *state;
        } else {
            eng::Log::Format(eng::LogLevel::Warning,
                             "MissionSave: mission {} has the unknown state \"{}\"; read as {}",
                             entry.missionID, entry.missionStateStr, eng::EnumName(MissionState::NotUnLock));
            // The name is replaced along with the value, so the next ToJson writes a state that
            // can be parsed again.
            entry.m_missionState = MissionState::NotUnLock;
            entry.missionStateStr = eng::EnumName(MissionState::NotUnLock);
        }
        auto it = lookup.find(entry.missionID);
        if (it == lookup.end()) {
            lookup.emplace(entry.missionID, kept.size());
            kept.push_back(entry);
        } else {
            kept[it->second] = entry;
        }
    }
    list = std::move(kept);
}

}  // namespace

// ---- rows ----

void Mission::OnAfterDeserialize(eng::json_detail::ReadContext& context) {
    // Only this local copy is corrected; conditionTypeStr keeps the spelling of the table.
    const std::string condition =
        conditionTypeStr == kMisspeltParking ? "UnlockParkingSpaces" : conditionTypeStr;
    if (auto type = config_json::ParseEnumText<MCType>(condition, "conditionTypeStr", context))
        m_conditionType = *type;
    if (auto type = config_json::ParseEnumText<ResourcesType>(rewardTypeStr, "rewardTypeStr", context))
        m_rewardType = *type;
    // A freshly read mission starts locked with no progress; saved values are laid over it later
    // by MissionMgr::LoadSave.
    m_missionState = MissionState::NotUnLock;
    progressValue = 0.0f;
}

void BatchMission::OnAfterDeserialize(eng::json_detail::ReadContext& context) {
    if (auto type = config_json::ParseEnumText<ResourcesType>(rewardTypeStr, "rewardTypeStr", context))
        m_rewardType = *type;
}

void MissionData::Init() {
    Index(idMissionDic, missions);
    Index(idMunicipalDic, municipalMissionGroup);
    Index(idHandBookDic, handBookMissionGroup);
    Index(idWorldMissionDic, worldMissions);

    idBatchMissionDic.clear();
    batchMissionsList.clear();
    for (BatchMission& batch : batchMissionGroup.batchMissions) {
        // Rows of the table may carry texts of their own, but the group's single pair overwrites
        // them.
        batch.desc = batchMissionGroup.desc;
        batch.tips = batchMissionGroup.tips;
        idBatchMissionDic[batch.id] = &batch;
        batchMissionsList.push_back(&batch);
    }

    // Needs idBatchMissionDic filled above. Only ids found there are listed, so readers of this
    // map may look a batch up without a null check. A world left with no valid batch gets no entry
    // at all.
    worldBatchMissionIDDic.clear();
    for (const WorldMission& world : worldMissions) {
        for (int id : world.batchMissionIds) {
            if (!idBatchMissionDic.Find(id)) {
                eng::Log::Format(eng::LogLevel::Error, "worldMissions 配置中的批任务 {} 数据中不存在", id);
                continue;
            }
            worldBatchMissionIDDic[world.id].push_back(id);
        }
    }
}

// ---- saved state ----

void MissionSaveData::Init() {
    Dedupe(batchMissionSaves, batchMissionSaveDic);
    Dedupe(missionSaves, idMissionSaveDic);
}

const MissionSave* MissionSaveData::FindMission(int id) const {
    // The returned pointer leads into the vector, so a later Record that appends an entry can
    // invalidate it.
    auto it = idMissionSaveDic.find(id);
    return it == idMissionSaveDic.end() ? nullptr : &missionSaves[it->second];
}

const MissionSave* MissionSaveData::FindBatch(int id) const {
    auto it = batchMissionSaveDic.find(id);
    return it == batchMissionSaveDic.end() ? nullptr : &batchMissionSaves[it->second];
}

bool MissionSaveData::Record(std::vector<MissionSave>& list, std::unordered_map<int, std::size_t>& lookup,
                             int id, float progress, MissionState state) {
    auto it = lookup.find(id);
    if (it == lookup.end()) {
        // The position is taken before the push, when the size equals the index the new entry is
        // about to get.
        lookup.emplace(id, list.size());
        list.push_back(MissionSave{id, progress, eng::EnumName(state), state});
        return true;
    }
    MissionSave& entry = list[it->second];
    // An exact comparison is enough here: an unchanged report repeats the same stored float, and
    // false lets the caller skip writing the document.
    if (entry.progressValue == progress && entry.m_missionState == state) return false;
    entry.progressValue = progress;
    // The name and the parsed state must change together, because ToJson writes only the name.
    if (entry.m_missionState != state) entry.missionStateStr = eng::EnumName(state);
    entry.m_missionState = state;
    return true;
}

bool MissionSaveData::RecordMission(int id, float progress, MissionState state) {
    return Record(missionSaves, idMissionSaveDic, id, progress, state);
}

bool MissionSaveData::RecordBatch(int id, MissionState state) {
    return Record(batchMissionSaves, batchMissionSaveDic, id, 0.0f, state);
}

const std::string& MissionSaveData::ToJson() {
    // The text is rebuilt from the start in the same member, so a reference returned earlier shows
    // the new document after this call.
    m_text.clear();
    m_text += "{\"batchMissionSaves\":";
    AppendEntries(m_text, batchMissionSaves);
    m_text += ",\"missionSaves\":";
    AppendEntries(m_text, missionSaves);
    m_text += '}';
    return m_text;
}
