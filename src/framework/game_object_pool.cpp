/*
 * Lends out scene objects by pool name and takes them back, reusing idle copies before building
 * new ones. The manager finds the pool by name; the pool then takes the front of its idle queue or
 * instantiates its template. GameObjectInfo closes the loop: Take writes the lifetime and pool
 * name into it, activation starts its timer, and the timer hands the copy back through the
 * manager. A pool tracks its idle copies alone, so one that is out is unknown to it until it is
 * returned.
 */
#include "framework/game_object_pool.h"

#include <algorithm>
#include <utility>

#include "engine/core/engine.h"
#include "engine/math/quaternion.h"
#include "engine/platform/log.h"

// ---- GameObjectInfo -------------------------------------------------------------------------------------

void GameObjectInfo::OnEnable() {
    // With a lifetime of 0 no wait starts, and the copy stays out until a caller returns it.
    if (lifetime > 0.0f) StartCoroutine(ReturnAfter(lifetime));
}

eng::Routine GameObjectInfo::ReturnAfter(float seconds) {
    co_await eng::WaitSeconds(seconds);
    // The pool is looked up by name only now, so if it was forgotten during the wait nothing
    // happens and the copy stays active.
    GameObjectPoolMgr::instance()->RemoveGameObject(poolName, gameObject(), true);
}

// ---- GameObjectPool -------------------------------------------------------------------------------------

void GameObjectPool::Init(std::string name, eng::Transform* parentTransform) {
    poolName = std::move(name);
    parent = eng::Ref<eng::Transform>(parentTransform);
}

eng::GameObject* GameObjectPool::Get(eng::Vector3 pos, eng::Vector3 rotate, float lifeTime) {
    return Take(lifeTime, true, pos, rotate);
}

eng::GameObject* GameObjectPool::Get(float lifeTime) {
    return Take(lifeTime, false, {}, {});
}

void GameObjectPool::DropDestroyed() {
    std::erase_if(objQueue, [](const eng::Ref<eng::GameObject>& copy) {
        // A destroy request takes effect later than it is made, so a non-null pointer alone does
        // not prove that a copy can be reused.
        eng::GameObject* go = copy.get();
        return !go || go->destroyRequested() || !go->alive();
    });
}

eng::GameObject* GameObjectPool::Take(float lifeTime, bool place, eng::Vector3 pos, eng::Vector3 rotate) {
    if (lifeTime < 0.0f) {
        eng::Log::Info("-------Error : lifeTime-------");
        return nullptr;
    }
    DropDestroyed();
    eng::GameObject* copy = nullptr;
    if (!objQueue.empty()) {
        copy = objQueue.front().get();
        objQueue.pop_front();
    } else {
        copy = eng::Instantiate(prefab, parent.get());
        if (!copy) return nullptr;  // an empty template or a builder that made nothing (logged)
        // Switched off first so that SetActive(true) below is a real activation: OnEnable then
        // runs after lifetime and poolName have been set, not before.
        copy->SetActive(false);
    }
    GameObjectInfo* info = copy->GetOrAddComponent<GameObjectInfo>();
    info->lifetime = lifeTime;
    info->poolName = poolName;
    if (place) copy->transform()->SetPositionAndRotation(pos, eng::Quaternion::Euler(rotate));
    copy->SetActive(true);
    return copy;
}

void GameObjectPool::Remove(eng::GameObject* obj, bool isResetParent) {
    if (!obj) return;
    // Destroyed copies must leave first, or they would count towards maxCount.
    DropDestroyed();
    if (std::find(objQueue.begin(), objQueue.end(), obj) != objQueue.end()) {
        eng::Log::Info("----对象已在池中不能销毁-----");
        return;
    }
    // Tested before the insertion: with maxCount 10, a copy returned to 10 idle ones is kept as
    // the eleventh, and one returned to 11 is destroyed.
    if (static_cast<int>(objQueue.size()) > maxCount) {
        eng::Destroy(obj);
        return;
    }
    objQueue.emplace_back(obj);
    if (isResetParent) obj->transform()->SetParent(parent.get());
    obj->SetActive(false);
}

void GameObjectPool::Destory() {
    objQueue.clear();
}

// ---- GameObjectPoolMgr ----------------------------------------------------------------------------------

GameObjectPoolMgr* GameObjectPoolMgr::instance() {
    static GameObjectPoolMgr manager;
    // Destroy leaves m_bIsInit set, so a destroyed root is not rebuilt here but by
    // CreateObjectPool, through RootAlive.
    if (!manager.m_bIsInit) manager.Init();
    return &manager;
}

void GameObjectPoolMgr::Init() {
    m_bIsInit = true;
    namePoolDict.clear();
    eng::GameObject* root = eng::GameObject::Create("ObjcetPoolManager");
    rootPoolTrans = eng::Ref<eng::Transform>(root ? root->transform() : nullptr);
}

bool GameObjectPoolMgr::RootAlive() const {
    eng::Transform* root = rootPoolTrans.get();
    // The destroy request counts as gone already, so no new pool is hung on a root that is about
    // to be freed.
    return root && root->alive() && !root->gameObject()->destroyRequested();
}

GameObjectPool* GameObjectPoolMgr::FindPool(std::string_view poolName) const {
    auto it = namePoolDict.find(poolName);
    return it == namePoolDict.end() ? nullptr : it->second.get();
}

void GameObjectPoolMgr::Register(const std::string& poolName, std::unique_ptr<GameObjectPool> pool) {
    eng::GameObject* holder = eng::GameObject::Create(poolName, rootPoolTrans.get());
    pool->Init(poolName, holder ? holder->transform() : nullptr);
    namePoolDict[poolName] = std::move(pool);
}

eng::GameObject* GameObjectPoolMgr::GetGameObject(std::string_view poolName, eng::Vector3 position,
                                                  eng::Vector3 rotate, float lifetTime) {
    GameObjectPool* pool = FindPool(poolName);
    return pool ? pool->Get(position, rotate, lifetTime) : nullptr;
}

eng::GameObject* GameObjectPoolMgr::GetGameObject(std::string_view poolName, float lifetTime) {
    GameObjectPool* pool = FindPool(poolName);
    return pool ? pool->Get(lifetTime) : nullptr;
}

void GameObjectPoolMgr::RemoveGameObject(std::string_view poolName, eng::GameObject* go, bool isResetParent) {
    if (GameObjectPool* pool = FindPool(poolName)) pool->Remove(go, isResetParent);
}

void GameObjectPoolMgr::Destroy() {
    namePoolDict.clear();
    if (eng::Transform* root = rootPoolTrans.get()) eng::Destroy(root->gameObject());
    // The root is gone for this manager now, even before the frame's end frees it.
    rootPoolTrans.reset();
}

bool GameObjectPoolMgr::IsContainsPool(std::string_view poolName) const {
    return FindPool(poolName) != nullptr;
}
