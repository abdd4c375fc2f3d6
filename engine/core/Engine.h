#pragma once
// The running engine: owns every scene object, steps frames, loads scenes, instantiates
// templates, runs routines, delayed calls, tweens and trigger volumes. One engine runs at a
// time; Engine::get() reaches it. Tests create their own.
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"

namespace eng {

class SphereTrigger;

// Progress of an asynchronous scene load.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
    std::function<void()> completed;
};

// What the coming frames hold for a loop that sleeps while nothing moves: work that looks at
// every frame (a routine waiting a frame or a condition, a playing tween, a scene load, a
// component about to start, posted main-thread work, touching triggers), or else the real-clock
// time at which the next scheduled work falls due (timed routines, delayed calls, requests).
struct FrameDemand {
    bool everyFrame = false;
    double dueAt = std::numeric_limits<double>::infinity();
};

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
    std::function<void()> build;  // creates the scene's objects
};

class Engine {
public:
    explicit Engine(std::shared_ptr<RealClock> realClock = std::make_shared<ManualRealClock>(),
                    std::shared_ptr<LocalClock> localClock = std::make_shared<SystemLocalClock>());
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& get();
    static bool exists();

    // Held while the engine walks its lists or runs game code (every pass of a frame, the
    // broadcasts, awake and enable deliveries, routine starts, destroy hooks). Inside one, an
    // immediate destroy runs the destroy hooks at once and the handles read empty, but nothing
    // is freed and no list shrinks until the outermost scope ends.
    class PassScope {
    public:
        explicit PassScope(Engine& engine) : engine_(engine) { ++engine_.passDepth_; }
        ~PassScope() {
            if (--engine_.passDepth_ == 0 && engine_.compactPending_) engine_.compact();
        }
        PassScope(const PassScope&) = delete;
        PassScope& operator=(const PassScope&) = delete;

    private:
        Engine& engine_;
    };
    bool inPass() const { return passDepth_ > 0; }

    // ---- frame loop
    // Runs one frame of the given real duration (seconds).
    void step(float unscaledDelta);
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    RealClock& realClock() { return *realClock_; }
    LocalClock& localClock() { return *localClock_; }
    void setLocalClock(std::shared_ptr<LocalClock> clock) { localClock_ = std::move(clock); }
    // Calls the immediate-draw hook of every active component (the platform's draw pass).
    void immediateDrawPass();
    void setApplicationPaused(bool paused);
    void setApplicationFocus(bool focused);
    bool quitRequested() const { return quitRequested_; }
    void requestQuit() { quitRequested_ = true; }
    // Read after a step: what the next frames must run, so the platform loop knows how long
    // it may sleep. Game-time work is converted with the current time scale (never due at 0).
    FrameDemand frameDemand() const;
    // Timed work of a component's own (a countdown in update()): a frame is wanted by this
    // real-clock time. Holds until the next step starts; ask again each frame.
    void requestFrameAt(double realTime) {
        requestedFrameAt_ = std::min(requestedFrameAt_, realTime);
    }

    // ---- objects
    GameObject& createObject(const std::string& name, Transform* parent = nullptr);
    // Deferred to the end of the frame; children go too.
    void destroy(GameObject& object);
    void destroy(Component& component);
    // The destroy hooks run now and handles read empty at once; the memory is freed when no
    // pass is running any more (at once when called outside every pass).
    void destroyImmediate(GameObject& object);
    void dontDestroyOnLoad(GameObject& object);
    // Active objects only, like a phone engine: a name, or a path from a root ("A/B/C").
    GameObject* find(const std::string& nameOrPath) const;
    GameObject* findWithTag(const std::string& tag) const;
    std::vector<GameObject*> findObjectsWithTag(const std::string& tag) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (auto& o : objects_)
            if (!o->destroyed_ && (includeInactive || o->activeInHierarchy()))
                if (auto* c = o->getComponent<T>()) return c;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_)
            if (!o->destroyed_ && (includeInactive || o->activeInHierarchy()))
                for (auto* c : o->getComponents<T>()) out.push_back(c);
        return out;
    }
    std::vector<GameObject*> rootObjects() const;
    size_t objectCount() const { return objects_.size(); }

    // ---- templates
    using TemplateBuilder = std::function<void(GameObject& root)>;
    void registerTemplate(const std::string& path, TemplateBuilder builder);
    bool hasTemplate(const std::string& path) const { return templates_.count(path) > 0; }
    // Builds a fresh object tree from the template; nullptr (and a logged error) when the
    // path is unknown. Awake runs for the whole tree after it is built.
    GameObject* instantiate(const std::string& path, Transform* parent = nullptr);
    // Runs fn with awake calls held back until it returns, as when a template is built.
    void buildBatch(const std::function<void()>& fn);

    // ---- scenes
    void registerScene(SceneInfo scene);
    // Loads at the end of the current frame. Returns false for an unknown scene.
    bool loadScene(const std::string& name);
    bool loadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex);
    // Loads a scene right now (used to start the first scene before the loop runs).
    bool loadSceneNow(const std::string& name);
    bool loadSceneNow(int buildIndex);
    const std::string& activeSceneName() const { return activeScene_.name; }
    int activeSceneIndex() const { return activeScene_.buildIndex; }
    int sceneLoadCount() const { return sceneLoadCount_; }

    // ---- used by components
    RoutineId startRoutine(Component& owner, Routine routine);
    void stopRoutine(RoutineId id);
    void stopRoutines(const Component& owner);
    size_t runningRoutineCount() const;
    void addInvoke(Component& owner, const std::string& method, float delay, float rate);
    void cancelInvoke(const Component& owner, const std::string* method);
    bool isInvoking(const Component& owner, const std::string& method) const;
    void addTween(std::shared_ptr<TweenState> tween);
    void killTweens(const GameObject& target, bool complete);
    size_t activeTweenCount() const { return tweens_.size(); }
    void componentAttached(Component& component);
    void objectActivationChanged(GameObject& object, bool wasActive);
    void componentEnabledChanged(Component& component);
    void addTrigger(SphereTrigger& trigger);
    void removeTrigger(SphereTrigger& trigger);

private:
    struct RoutineEntry {
        RoutineId id;
        Component* owner;
        std::weak_ptr<Component> ownerRef;
        Routine::Handle handle;
        bool stopped = false;
    };
    struct InvokeEntry {
        Component* owner;
        std::weak_ptr<Component> ownerRef;
        std::string method;
        double fireAt;
        float rate;  // <= 0: once
        bool cancelled = false;
    };
    struct PendingLoad {
        const SceneInfo* scene;
        std::shared_ptr<AsyncOperation> op;
        int framesLeft;
    };

    void awakeComponent(Component& c);
    void deliverEnable(GameObject& object);
    void deliverDisable(GameObject& object);
    void startPending();
    void runUpdates(bool late);
    void runRoutines();
    void runRoutinePass();
    void reapRoutines();
    void runInvokes();
    void runInvokePass();
    void runTweens();
    void runTweenPass();
    void runTriggers();
    void endOfFrame();
    void finalizeDestroy(GameObject& object);
    void markDestroyed(GameObject& object);
    void performSceneLoad(const SceneInfo& scene);
    const SceneInfo* sceneByName(const std::string& name) const;
    const SceneInfo* sceneByIndex(int index) const;
    // Drops destroyed components and objects from the lists and frees them; only ever run
    // when no pass is walking the lists.
    void compact();

    std::shared_ptr<RealClock> realClock_;
    std::shared_ptr<LocalClock> localClock_;
    TimeState time_;
    bool quitRequested_ = false;
    double requestedFrameAt_ = std::numeric_limits<double>::infinity();

    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // update order; compacted at the end of a frame
    std::vector<GameObject*> pendingDestroy_;
    std::vector<Component*> pendingComponentDestroy_;
    bool compactPending_ = false;  // something was destroyed since the last compaction
    int passDepth_ = 0;
    int batchDepth_ = 0;
    std::vector<std::weak_ptr<Component>> pendingAwake_;

    std::unordered_map<std::string, TemplateBuilder> templates_;
    std::vector<SceneInfo> scenes_;
    SceneInfo activeScene_;
    int activeSceneId_ = 1;
    int sceneLoadCount_ = 0;
    std::vector<PendingLoad> pendingLoads_;

    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    RoutineId nextRoutineId_ = 1;
    std::vector<InvokeEntry> invokes_;
    std::vector<std::shared_ptr<TweenState>> tweens_;
    std::vector<SphereTrigger*> triggers_;
    std::set<std::pair<uint64_t, uint64_t>> touching_;
    uint64_t nextInstanceId_ = 1;
    RoutineId runningRoutine_ = 0;
};

// Shorthands for game code.
inline GameObject* find(const std::string& nameOrPath) { return Engine::get().find(nameOrPath); }
inline GameObject* findWithTag(const std::string& tag) { return Engine::get().findWithTag(tag); }
inline void destroy(GameObject& o) { Engine::get().destroy(o); }

}  // namespace eng
