#pragma once
// Named pools of scene objects made from one template each: effects and flying icons reuse deactivated
// copies instead of being built anew, and a copy fetched with a lifetime goes back to its pool by itself.
//
//   auto* pool = GameObjectPoolMgr::instance()->CreateObjectPool<GameObjectPool>("FlyMoney");
//   pool->SetPrefab(eng::Templates::Find("UI/FlyMoney"));
//   eng::GameObject* coin = GameObjectPoolMgr::instance()->GetGameObject("FlyMoney", 1.5f);
//
// A pool keeps at most maxCount + 1 idle copies and destroys those handed back beyond that; it never limits
// how many are out. The manager lives for the run; its root object and every copy die with the scene, and
// the first CreateObjectPool of the next scene starts afresh.

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "framework/base_behavior.h"

// On every pooled copy: when its object is activated with a lifetime above 0, it hands itself back to its
// pool after that many seconds of scaled time; deactivation (an earlier return) stops the wait.
class GameObjectInfo : public BaseBehavior {
public:
    float lifetime = 0.0f;
    std::string poolName;

    void OnEnable() override;

private:
    eng::Routine ReturnAfter(float seconds);
};

class GameObjectPool {
public:
    static constexpr int defaultMaxCount = 10;

    virtual ~GameObjectPool() = default;

    virtual void Init(std::string name, eng::Transform* parentTransform);
    // An active copy placed at the world position and Euler rotation (degrees); null (logged) for a
    // negative lifetime or when no copy can be made.
    virtual eng::GameObject* Get(eng::Vector3 pos, eng::Vector3 rotate, float lifeTime);
    // An active copy with the transform it had.
    virtual eng::GameObject* Get(float lifeTime);
    // Back to the idle queue (deactivated, under the pool's object when isResetParent), or destroyed when
    // the queue is beyond maxCount. A copy already idle is refused (logged).
    virtual void Remove(eng::GameObject* obj, bool isResetParent);
    // Forgets the idle copies without destroying them.
    virtual void Destory();

    void ResetParent(eng::Transform* parentTransform) { parent = eng::Ref<eng::Transform>(parentTransform); }
    void ResetMaxCount(int count) { maxCount = count; }

    const eng::Template& Prefab() const { return prefab; }
    void SetPrefab(eng::Template original) { prefab = std::move(original); }
    const std::string& PoolName() const { return poolName; }
    int MaxCount() const { return maxCount; }
    std::size_t IdleCount() const { return objQueue.size(); }

protected:
    eng::GameObject* Take(float lifeTime, bool place, eng::Vector3 pos, eng::Vector3 rotate);
    // Idle copies destroyed meanwhile (by a scene change or by hand) leave the queue.
    void DropDestroyed();

    std::deque<eng::Ref<eng::GameObject>> objQueue;
    eng::Template prefab;
    int maxCount = defaultMaxCount;
    std::string poolName;
    eng::Ref<eng::Transform> parent;
};

class GameObjectPoolMgr {
public:
    // Made (and initialised) on first use; never destroyed.
    static GameObjectPoolMgr* instance();

    // The pool of that name (null when it is of another class), else a new one on an object named after
    // it under the root. A root gone with its scene makes the manager start afresh first.
    template <typename T>
    T* CreateObjectPool(const std::string& poolName) {
        if (!RootAlive()) Init();
        if (GameObjectPool* existing = FindPool(poolName)) return dynamic_cast<T*>(existing);
        auto made = std::make_unique<T>();
        T* pool = made.get();
        Register(poolName, std::move(made));
        return pool;
    }

    // Null when no pool has the name.
    eng::GameObject* GetGameObject(std::string_view poolName, eng::Vector3 position, eng::Vector3 rotate,
                                   float lifetTime);
    eng::GameObject* GetGameObject(std::string_view poolName, float lifetTime);
    // A name without a pool is ignored.
    void RemoveGameObject(std::string_view poolName, eng::GameObject* go, bool isResetParent);
    // Forgets every pool and destroys the root object with every copy under it.
    void Destroy();
    bool IsContainsPool(std::string_view poolName) const;

    eng::Transform* RootPoolTrans() const { return rootPoolTrans.get(); }

private:
    GameObjectPoolMgr() = default;
    void Init();
    bool RootAlive() const;
    GameObjectPool* FindPool(std::string_view poolName) const;
    void Register(const std::string& poolName, std::unique_ptr<GameObjectPool> pool);

    std::map<std::string, std::unique_ptr<GameObjectPool>, std::less<>> namePoolDict;
    eng::Ref<eng::Transform> rootPoolTrans;
    bool m_bIsInit = false;
};
