#include "head_factory/brine/hj.h"

void HJ::InitEmptyCount(int count, const std::string& prefix) {
    (void)count;
    lumpRacks.InitRacks(kPlaces, 0, prefix);
    lumpRacks.UpdateUnlock(kPlaces, prefix);
    ShowRack();
}

int HJ::AddEmptyRack(int count) {
    if (eng::GameObject* model = zhishijia.get()) model->SetActive(true);
    const int rest = lumpRacks.AddEmptyRack(count);
    ShowRack();
    return rest;
}

int HJ::RemoveEmptyRack(int count) {
    const int rest = lumpRacks.RemoveEmptyRack(count);
    ShowRack();
    return rest;
}

void HJ::kaiqi() {
    if (eng::GameObject* model = zhishi.get()) model->SetActive(true);
}

void HJ::guanbi() {
    if (eng::GameObject* model = zhishi.get()) model->SetActive(false);
}

void HJ::ShowRack() {
    if (eng::GameObject* model = zhishijia.get()) model->SetActive(lumpRacks.GetShowRack() > 0);
}
