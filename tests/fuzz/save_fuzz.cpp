// The world's stored maps and the lists and maps kept inside their texts.

#include "framework/save/data_mgr.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const std::string text = fuzz::Text(data, size);
    DataMgr::Dictionary<int> ints;
    DataMgr::Dictionary<float> floats;
    DataMgr::Dictionary<std::string> texts;
    // A map that reads is written back as a text that reads as the same map.
    if (!DataMgr::ReadEntry(text, ints)) {
        DataMgr::Dictionary<int> again;
        fuzz::Check(!DataMgr::ReadEntry(DataMgr::ToJson(ints), again) && again == ints);
    }
    if (!DataMgr::ReadEntry(text, texts)) {
        DataMgr::Dictionary<std::string> again;
        fuzz::Check(!DataMgr::ReadEntry(DataMgr::ToJson(texts), again) && again == texts);
    }
    DataMgr::ReadEntry(text, floats);

    DataMgr::keyValueStrDic.clear();
    DataMgr::keyValueStrDic["list"] = text;
    DataMgr::GetArrayByStr("list", {});
    DataMgr::GetArrayStr("list", {});
    std::map<std::string, int> dic;
    DataMgr::GetDic("list", dic);
    return 0;
}
