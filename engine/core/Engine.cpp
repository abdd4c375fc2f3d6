/*
 * Owns the scene's objects and moves them through their lifecycle, one step() per frame. A step
 * advances time, runs main-thread work, then start hooks, updates, triggers, routines, delayed
 * calls, tweens and late updates, and ends with the destroys and scene loads. Hooks may create or
 * destroy things while a list is being walked, so walks run inside a PassScope: as long as
 * passDepth_ is above zero, destroyed items are only flagged, and compact() frees them once no
 * pass is left.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/SphereTrigger.h"

namespace eng {

namespace {
Engine* gCurrent = nullptr;

// Visits a parent before its children, so the destroy hooks run from the top of a tree down.
template <class F>
void forEachInTree(GameObject& object, F&& fn) {
    fn(object);
    // Children may be added while we walk; iterate over a copy.
    auto children = object.transform().children();
    for (auto* child : children) forEachInTree(child->gameObject(), fn);
}
}  // namespace

Engine::Engine(std::shared_ptr<RealClock> realClock, std::shared_ptr<LocalClock> localClock)
    : realClock_(std::move(realClock)), localClock_(std::move(localClock)) {
    if (gCurrent) Log::warning("A second engine was created; the newest one is current.");
    gCurrent = this;
    activeScene_.name = "";
}

Engine::~Engine() {
    passDepth_++;  // everything goes below; nothing is compacted on the way
    for (auto& o : rootObjects()) markDestroyed(*o);
    for (auto& o : rootObjects()) finalizeDestroy(*o);
    // A coroutine handle does not own its frame, so each frame is destroyed by hand before its
    // entry goes.
    for (auto& r : routines_)
        if (r->handle) r->handle.destroy();
    routines_.clear();
    invokes_.clear();
    tweens_.clear();
    components_.clear();
    objects_.clear();
    if (gCurrent == this) gCurrent = nullptr;
}

Engine& Engine::get() {
    assert(gCurrent && "no engine is running");
    return *gCurrent;
}

bool Engine::exists() { return gCurrent != nullptr; }

// ---------------------------------------------------------------- frame loop

void Engine::step(float unscaledDelta) {
    if (unscaledDelta < 0) unscaledDelta = 0;
    time_.unscaledDeltaTime = unscaledDelta;
    // The limit and the scale apply to game time only. With a maximum of 0.1 and a scale of 2, a
    // frame of 0.5 s moves time by 0.2 and unscaledTime by 0.5.
    time_.deltaTime = std::min(unscaledDelta, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += unscaledDelta;
    time_.frameCount++;
    requestedFrameAt_ = std::numeric_limits<double>::infinity();

    {
        // This work comes before the pending starts, so a component it creates can be started and
        // updated in the same frame.
        PassScope pass(*this);
        MainThread::drain();
    }
    startPending();
    runUpdates(false);
    runTriggers();
    runRoutines();
    runInvokes();
    runTweens();
    runUpdates(true);
    endOfFrame();
}

void Engine::immediateDrawPass() {
    PassScope pass(*this);
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c->destroyed_ && c->started_ && c->isActiveAndEnabled()) c->onImmediateDraw();
    }
}

void Engine::setApplicationPaused(bool paused) {
    PassScope pass(*this);
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c->destroyed_ && c->isActiveAndEnabled()) c->onApplicationPause(paused);
    }
}

void Engine::setApplicationFocus(bool focused) {
    PassScope pass(*this);
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c->destroyed_ && c->isActiveAndEnabled()) c->onApplicationFocus(focused);
    }
}

void Engine::startPending() {
    PassScope pass(*this);
    // The size is read again on each turn, so a component attached by another's start() is started
    // in this same pass. One that is inactive or disabled is passed over until a later frame finds
    // it active.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c->destroyed_ || c->started_ || !c->awoken_ || !c->isActiveAndEnabled()) continue;
        if (c->owner_->destroyed_) continue;
        c->started_ = true;
        c->start();
    }
}

void Engine::runUpdates(bool late) {
    PassScope pass(*this);
    // The count is fixed first, and components attached by an update wait for their start() in the
    // next frame. Nothing leaves the list during the pass, so the indexes stay valid.
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c->destroyed_ || !c->started_ || c->owner_->destroyed_ || !c->isActiveAndEnabled())
            continue;
        if (late)
            c->lateUpdate();
        else
            c->update();
    }
}

// ---------------------------------------------------------------- objects

GameObject& Engine::createObject(const std::string& name, Transform* parent) {
    auto obj = std::make_shared<GameObject>(name);
    obj->sceneId_ = activeSceneId_;
    GameObject& ref = *obj;
    objects_.push_back(std::move(obj));
    if (parent) ref.transform().setParent(parent, false);
    return ref;
}

void Engine::markDestroyed(GameObject& object) {
    // Only sets the flag. Searches and updates pass these objects over from now on, while their
    // onDisable and onDestroy hooks wait for finalizeDestroy.
    forEachInTree(object, [](GameObject& o) { o.destroyed_ = true; });
}

void Engine::destroy(GameObject& object) {
    if (object.destroyed_) return;
    markDestroyed(object);
    pendingDestroy_.push_back(&object);
    compactPending_ = true;
}

void Engine::destroy(Component& component) {
    if (component.destroyed_) return;
    // The component's own flag stays clear until the end of the frame, so it can still be updated
    // and may be queued twice. endOfFrame skips the second entry.
    pendingComponentDestroy_.push_back(&component);
    compactPending_ = true;
}

void Engine::destroyImmediate(GameObject& object) {
    PassScope pass(*this);  // frees the tree when it ends, unless a pass is running
    if (!object.destroyed_) markDestroyed(object);
    finalizeDestroy(object);
    // Done now: the end of the frame must not finalize it again.
    std::erase_if(pendingDestroy_, [](const GameObject* o) { return o->finalized_; });
}

void Engine::dontDestroyOnLoad(GameObject& object) {
    // Only the root's id is looked at when a scene is left, so the whole tree stays: keeping
    // "Player/Hand" also keeps "Player".
    Transform* root = object.transform().root();
    root->gameObject().sceneId_ = -1;
}

void Engine::finalizeDestroy(GameObject& object) {
    // An object can arrive here twice, for example when a hook calls destroyImmediate on one that
    // endOfFrame still has in its list.
    if (object.finalized_) return;
    PassScope pass(*this);
    // Children first know they are going; disable the whole tree, then destroy hooks.
    bool wasActive = object.activeInHierarchy();
    std::vector<GameObject*> tree;
    forEachInTree(object, [&](GameObject& o) {
        tree.push_back(&o);
        o.finalized_ = true;  // handles read empty from here on
    });
    if (wasActive) {
        for (auto* o : tree)
            for (auto& c : o->components_)
                if (c->enabledCalled_ && !c->destroyed_) {
                    c->enabledCalled_ = false;
                    c->onDisable();
                }
    }
    for (auto* o : tree) {
        for (auto& c : o->components_) {
            if (c->destroyed_) continue;
            // Routines and delayed calls are stopped before onDestroy, and a component that never
            // had awake gets no onDestroy.
            stopRoutines(*c);
            cancelInvoke(*c, nullptr);
            if (c->awoken_) c->onDestroy();
            c->destroyed_ = true;
        }
        killTweens(*o, false);
    }
    // A surviving parent must drop the tree, or its child list would point at freed objects.
    if (Transform* p = object.transform().parent()) p->detachChild(&object.transform());
    object.transform().parent_ = nullptr;
    compactPending_ = true;
}

void Engine::compact() {
    // Destructors of game components run below and may destroy more: repeat until quiet.
    while (compactPending_ && passDepth_ == 0) {
        // Cleared before the work, so a destroy made by a destructor below sets it again and
        // brings another round.
        compactPending_ = false;
        reapRoutines();
        std::erase_if(components_, [](const Component* c) { return c->destroyed_; });
        std::erase_if(pendingComponentDestroy_, [](const Component* c) { return c->destroyed_; });
        // Objects destroyed for the end of the frame stay until then (their destroy hooks have
        // not run); components destroyed alone leave their object.
        std::vector<std::shared_ptr<GameObject>> releasedObjects;
        // Released items are first moved out of the lists and freed only when the lists are whole
        // again, because their destructors may search or change the scene.
        std::vector<std::shared_ptr<Component>> releasedComponents;
        for (auto& o : objects_) {
            if (o->finalized_) {
                releasedObjects.push_back(std::move(o));
                continue;
            }
            auto& comps = o->components_;
            for (auto& c : comps)
                if (c->destroyed_) releasedComponents.push_back(std::move(c));
            std::erase(comps, nullptr);
        }
        std::erase(objects_, nullptr);
        // Counts as a pass, so a destructor that destroys something cannot enter compact() again
        // from inside.
        passDepth_++;
        releasedComponents.clear();
        releasedObjects.clear();
        passDepth_--;
    }
    std::erase_if(pendingAwake_, [](const std::weak_ptr<Component>& w) { return w.expired(); });
}

void Engine::endOfFrame() {
    {
        PassScope pass(*this);
        // Destroy hooks may destroy more; keep going until nothing is pending.
        while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
            // Taken out of the member first, so destroys made by the hooks fill a fresh list for
            // the next round.
            auto objs = std::move(pendingDestroy_);
            pendingDestroy_.clear();
            for (auto* o : objs) finalizeDestroy(*o);
            auto comps = std::move(pendingComponentDestroy_);
            pendingComponentDestroy_.clear();
            for (auto* c : comps) {
                if (c->destroyed_) continue;
                if (c->enabledCalled_) {
                    c->enabledCalled_ = false;
                    c->onDisable();
                }
                stopRoutines(*c);
                cancelInvoke(*c, nullptr);
                if (c->awoken_) c->onDestroy();
                c->destroyed_ = true;
            }
        }
    }  // everything destroyed this frame is freed here
    reapRoutines();

    // Scene loads happen after the frame's destroys.
    for (size_t i = 0; i < pendingLoads_.size();) {
        auto& load = pendingLoads_[i];
        // An asynchronous load starts at 2: two frame ends each add 0.45 to the progress, and the
        // third performs the load. loadScene sets 0 and skips the waiting.
        if (load.framesLeft > 0) {
            load.framesLeft--;
            load.op->progress = std::min(0.9f, load.op->progress + 0.45f);
            ++i;
            continue;
        }
        // The load stays at 0.9 until activation is allowed, without holding back the loads behind
        // it.
        if (!load.op->allowSceneActivation) {
            load.op->progress = 0.9f;
            ++i;
            continue;
        }
        // Copied and removed before the build runs, since the build may queue loads and move the
        // vector. The index stays, as the next entry slides into its place, and a load queued by
        // the build is reached in this same loop.
        PendingLoad done = load;
        pendingLoads_.erase(pendingLoads_.begin() + static_cast<long>(i));
        performSceneLoad(*done.scene);
        done.op->progress = 1;
        done.op->isDone = true;
        if (done.op->completed) done.op->completed();
    }
}

GameObject* Engine::find(const std::string& nameOrPath) const {
    if (nameOrPath.find('/') == std::string::npos) {
        // A bare name matches an active object at any depth, the earliest created first.
        for (auto& o : objects_)
            if (!o->destroyed_ && o->name == nameOrPath && o->activeInHierarchy()) return o.get();
        return nullptr;
    }
    std::string path = nameOrPath;
    if (!path.empty() && path[0] == '/') path.erase(0, 1);
    // "/Canvas/Panel/Title" is split into "Canvas", to match a root, and "Panel/Title", to look up
    // below it. With the root's name alone, rest is empty and the root itself is the answer.
    auto slash = path.find('/');
    std::string first = path.substr(0, slash);
    std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
    for (auto& o : objects_) {
        if (o->destroyed_ || o->transform().parent() || o->name != first) continue;
        if (rest.empty()) {
            if (o->activeInHierarchy()) return o.get();
            continue;
        }
        if (Transform* t = o->transform().find(rest); t && t->gameObject().activeInHierarchy())
            return &t->gameObject();
    }
    // Not from a root: any object whose path ends with the given one.
    for (auto& o : objects_) {
        if (o->destroyed_ || o->name != first || !o->activeInHierarchy()) continue;
        if (Transform* t = o->transform().find(rest); t && t->gameObject().activeInHierarchy())
            return &t->gameObject();
    }
    return nullptr;
}

GameObject* Engine::findWithTag(const std::string& tag) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && o->tag == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::findObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->destroyed_ && o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> Engine::rootObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->destroyed_ && !o->transform().parent()) out.push_back(o.get());
    return out;
}

// ---------------------------------------------------------------- lifecycle

void Engine::componentAttached(Component& c) {
    PassScope pass(*this);
    c.instanceId_ = nextInstanceId_++;
    components_.push_back(&c);
    // During a batch awake waits until everything is built, so it can rely on the finished tree.
    // The weak reference allows the component to go away before then.
    if (batchDepth_ > 0) {
        pendingAwake_.push_back(c.weak_from_this());
        return;
    }
    // On an inactive object awake is put off until the object becomes active and deliverEnable
    // reaches it.
    if (c.owner_->activeInHierarchy()) awakeComponent(c);
}

void Engine::awakeComponent(Component& c) {
    if (c.awoken_ || c.destroyed_) return;
    // Set before the call, so an activation change made inside awake() does not awake it again.
    // awake() may also disable or destroy the component, so the conditions for onEnable are
    // checked afterwards.
    c.awoken_ = true;
    c.awake();
    if (!c.destroyed_ && c.enabled_ && !c.enabledCalled_ && c.owner_->activeInHierarchy()) {
        c.enabledCalled_ = true;
        c.onEnable();
    }
}

void Engine::deliverEnable(GameObject& object) {
    // An object switched off itself stays off with everything below it, even when its parent comes
    // on.
    if (!object.active_) return;
    auto comps = object.components_;
    for (auto& c : comps) {
        if (c->destroyed_) continue;
        if (!c->awoken_) {
            if (batchDepth_ == 0) awakeComponent(*c);
        } else if (c->enabled_ && !c->enabledCalled_) {
            c->enabledCalled_ = true;
            c->onEnable();
        }
    }
    auto children = object.transform().children();
    for (auto* child : children) deliverEnable(child->gameObject());
}

void Engine::deliverDisable(GameObject& object) {
    auto comps = object.components_;
    for (auto& c : comps) {
        if (c->destroyed_) continue;
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->onDisable();
        }
        // Routines end even on a disabled component. Delayed calls are not cancelled and still
        // come due while the object is inactive.
        stopRoutines(*c);
    }
    auto children = object.transform().children();
    for (auto* child : children)
        if (child->gameObject().active_) deliverDisable(child->gameObject());
}

void Engine::objectActivationChanged(GameObject& object, bool wasActive) {
    PassScope pass(*this);
    // Compares states in the whole hierarchy: switching on a child of an inactive parent changes
    // nothing here, and its hooks wait until the parent comes on.
    bool now = object.activeInHierarchy();
    if (wasActive && !now) deliverDisable(object);
    if (!wasActive && now) deliverEnable(object);
}

void Engine::componentEnabledChanged(Component& c) {
    if (c.destroyed_ || !c.owner_->activeInHierarchy()) return;
    PassScope pass(*this);
    if (c.enabled_) {
        if (!c.awoken_) {
            awakeComponent(c);
        } else if (!c.enabledCalled_) {
            c.enabledCalled_ = true;
            c.onEnable();
        }
    } else if (c.enabledCalled_) {
        // Disabling a component leaves its routines running; deactivating its object is what ends
        // them.
        c.enabledCalled_ = false;
        c.onDisable();
    }
}

void Engine::buildBatch(const std::function<void()>& fn) {
    PassScope pass(*this);
    batchDepth_++;
    fn();
    batchDepth_--;
    // Only the outermost batch delivers awake, so an instantiate() inside a scene build waits for
    // the whole scene.
    if (batchDepth_ > 0) return;
    // Awake (and enable) everything built, in creation order; awake may build more.
    while (!pendingAwake_.empty()) {
        auto pending = std::move(pendingAwake_);
        pendingAwake_.clear();
        for (auto& w : pending) {
            auto c = w.lock();
            if (c && !c->destroyed_ && c->owner_->activeInHierarchy()) awakeComponent(*c);
        }
    }
}

// ---------------------------------------------------------------- templates

void Engine::registerTemplate(const std::string& path, TemplateBuilder builder) {
    templates_[path] = std::move(builder);
}

GameObject* Engine::instantiate(const std::string& path, Transform* parent) {
    auto it = templates_.find(path);
    if (it == templates_.end()) {
        Log::error("No template registered at \"" + path + "\"");
        return nullptr;
    }
    GameObject* root = nullptr;
    auto builder = it->second;  // the builder may register more templates
    buildBatch([&] {
        // The last part of the path becomes the name: "UI/Panel" gives "Panel". Without a slash,
        // npos + 1 wraps to 0 and the whole path is used.
        std::string name = path.substr(path.find_last_of('/') + 1);
        root = &createObject(name, parent);
        builder(*root);
    });
    return root;
}

// ---------------------------------------------------------------- scenes

void Engine::registerScene(SceneInfo scene) {
    for (auto& s : scenes_)
        if (s.name == scene.name) {
            s = std::move(scene);
            return;
        }
    scenes_.push_back(std::move(scene));
}

const SceneInfo* Engine::sceneByName(const std::string& name) const {
    for (auto& s : scenes_)
        if (s.name == name) return &s;
    return nullptr;
}

const SceneInfo* Engine::sceneByIndex(int index) const {
    for (auto& s : scenes_)
        if (s.buildIndex == index) return &s;
    return nullptr;
}

bool Engine::loadScene(const std::string& name) {
    auto op = loadSceneAsync(name);
    if (op) pendingLoads_.back().framesLeft = 0;  // a plain load completes this frame
    return op != nullptr;
}

bool Engine::loadScene(int buildIndex) {
    const SceneInfo* s = sceneByIndex(buildIndex);
    if (!s) {
        Log::error("No scene has build index " + std::to_string(buildIndex));
        return false;
    }
    return loadScene(s->name);
}

std::shared_ptr<AsyncOperation> Engine::loadSceneAsync(const std::string& name) {
    const SceneInfo* s = sceneByName(name);
    if (!s) {
        Log::error("Scene \"" + name + "\" is not registered");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    pendingLoads_.push_back({s, op, 2});
    return op;
}

std::shared_ptr<AsyncOperation> Engine::loadSceneAsync(int buildIndex) {
    const SceneInfo* s = sceneByIndex(buildIndex);
    if (!s) {
        Log::error("No scene has build index " + std::to_string(buildIndex));
        return nullptr;
    }
    return loadSceneAsync(s->name);
}

bool Engine::loadSceneNow(const std::string& name) {
    const SceneInfo* s = sceneByName(name);
    if (!s) {
        Log::error("Scene \"" + name + "\" is not registered");
        return false;
    }
    // Unlike loadScene, this replaces the scene before returning, so the caller's own object may
    // already be destroyed. Within a pass its memory is kept until the pass ends.
    performSceneLoad(*s);
    return true;
}

bool Engine::loadSceneNow(int buildIndex) {
    const SceneInfo* s = sceneByIndex(buildIndex);
    if (!s) {
        Log::error("No scene has build index " + std::to_string(buildIndex));
        return false;
    }
    return loadSceneNow(s->name);
}

void Engine::performSceneLoad(const SceneInfo& scene) {
    SceneInfo info = scene;  // the build may register scenes and move the table
    std::vector<GameObject*> leaving;
    for (auto* root : rootObjects())
        if (root->sceneId_ != -1) leaving.push_back(root);
    {
        PassScope pass(*this);  // the leaving scene is freed when it ends (or after the pass)
        // Every leaving tree is flagged before the first hook runs, so a hook that searches by
        // name cannot find an object of another leaving tree.
        for (auto* o : leaving) markDestroyed(*o);
        for (auto* o : leaving) finalizeDestroy(*o);
        // Removed while the objects still exist; otherwise the end of the frame would follow
        // pointers to freed ones.
        std::erase_if(pendingDestroy_, [](const GameObject* o) { return o->finalized_; });
    }
    // Moves on before the build, because createObject stamps new objects with this id.
    activeSceneId_++;
    activeScene_ = info;
    sceneLoadCount_++;
    if (info.build) buildBatch(info.build);
}

// ---------------------------------------------------------------- routines

RoutineId Engine::startRoutine(Component& owner, Routine routine) {
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextRoutineId_++;
    entry->owner = &owner;
    entry->ownerRef = owner.weak_from_this();
    entry->handle = routine.release();
    if (!entry->handle) return 0;
    RoutineId id = entry->id;
    if (owner.destroyed_ || !owner.owner_->activeInHierarchy()) {
        Log::warning("Routine not started: its object \"" + owner.owner_->name + "\" is inactive");
        // release() has handed the frame over, so a refused routine must be freed here.
        entry->handle.destroy();
        return 0;
    }
    Routine::Handle h = entry->handle;
    routines_.push_back(std::move(entry));
    // Runs at once up to its first wait, like a phone engine's coroutine start.
    PassScope pass(*this);
    // A routine may start another from inside itself, so the outer id is put back once the inner
    // one waits or ends.
    RoutineId outer = runningRoutine_;
    runningRoutine_ = id;
    h.resume();
    runningRoutine_ = outer;
    return id;
}

void Engine::stopRoutine(RoutineId id) {
    // Only flags the entry, so a routine can stop itself while its frame is on the stack.
    // reapRoutines frees it later.
    for (auto& r : routines_)
        if (r->id == id) r->stopped = true;
}

void Engine::stopRoutines(const Component& owner) {
    for (auto& r : routines_)
        if (r->owner == &owner) r->stopped = true;
}

size_t Engine::runningRoutineCount() const {
    size_t n = 0;
    for (auto& r : routines_)
        if (!r->stopped && r->handle && !r->handle.done()) ++n;
    return n;
}

void Engine::runRoutines() {
    runRoutinePass();
    reapRoutines();
}

void Engine::runRoutinePass() {
    PassScope pass(*this);
    double realNow = realClock_->now();
    // Resuming may append routines, so the size is read each time. Entries sit behind unique_ptr
    // and keep their address when the vector grows.
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry* r = routines_[i].get();
        if (r->stopped || r->ownerRef.expired() || r->handle.done()) continue;
        const RoutineWait& w = r->handle.promise().wait;
        // A wait lasts at least until the next frame: one of zero seconds begun in frame 10
        // continues in frame 11, although its time has already come.
        bool laterFrame = time_.frameCount > w.suspendedFrame;
        bool ready = false;
        switch (w.kind) {
            case WaitKind::None:
                ready = true;
                break;
            case WaitKind::NextFrame:
                ready = laterFrame;
                break;
            // Game time stands still while timeScale is 0 and holds these waits; the real-time
            // ones go on.
            case WaitKind::GameTime:
                ready = laterFrame && time_.time >= w.until;
                break;
            case WaitKind::RealTime:
                ready = laterFrame && realNow >= w.until;
                break;
            case WaitKind::Predicate:
                ready = laterFrame && (!w.predicate || w.predicate());
                break;
        }
        if (!ready) continue;
        Routine::Handle h = r->handle;
        RoutineId id = r->id;
        runningRoutine_ = id;
        h.resume();
        runningRoutine_ = 0;
    }
}

void Engine::reapRoutines() {
    // A routine frame may be on the stack below a pass (a routine that started another, or
    // loaded a scene): frames are only ever destroyed outside every pass.
    if (passDepth_ > 0) return;
    std::erase_if(routines_, [this](const std::unique_ptr<RoutineEntry>& r) {
        if (r->id == runningRoutine_) return false;
        bool dead = r->stopped || r->ownerRef.expired() || !r->handle || r->handle.done();
        if (dead && r->handle) r->handle.destroy();
        return dead;
    });
}

// ---------------------------------------------------------------- delayed calls

void Engine::addInvoke(Component& owner, const std::string& method, float delay, float rate) {
    // Due by game time: at time 12 a delay of 1.5 gives 13.5, and a negative delay counts as 0.
    invokes_.push_back(
        {&owner, owner.weak_from_this(), method, time_.time + std::max(0.0f, delay), rate});
}

void Engine::cancelInvoke(const Component& owner, const std::string* method) {
    // A null method cancels all calls of the owner. Entries are only flagged, as this may be
    // called while runInvokePass walks the list.
    for (auto& e : invokes_)
        if (e.owner == &owner && (!method || e.method == *method)) e.cancelled = true;
}

bool Engine::isInvoking(const Component& owner, const std::string& method) const {
    for (auto& e : invokes_)
        if (e.owner == &owner && e.method == method && !e.cancelled && !e.ownerRef.expired())
            return true;
    return false;
}

void Engine::runInvokes() {
    runInvokePass();
    std::erase_if(invokes_,
                  [](const InvokeEntry& e) { return e.cancelled || e.ownerRef.expired(); });
}

void Engine::runInvokePass() {
    PassScope pass(*this);
    for (size_t i = 0; i < invokes_.size(); ++i) {
        if (invokes_[i].cancelled || invokes_[i].ownerRef.expired()) continue;
        if (time_.time < invokes_[i].fireAt) continue;
        auto owner = invokes_[i].ownerRef.lock();
        // Copied because the called method may add delayed calls, and a growing vector would move
        // the entry.
        std::string method = invokes_[i].method;
        // A repeating call moves on from its due time and fires at most once per frame. Due at 2.0
        // with a rate of 0.5 and seen at 3.2, it fires once and is next due at 2.5, so it catches
        // up over the following frames.
        if (invokes_[i].rate > 0)
            invokes_[i].fireAt += invokes_[i].rate;
        else
            invokes_[i].cancelled = true;
        if (owner->destroyed_) continue;
        if (!owner->callMethod(method))
            Log::warning("Invoke: \"" + method + "\" is not a method of \"" + owner->owner_->name +
                         "\"");
    }
}

// ---------------------------------------------------------------- tweens

void Engine::addTween(std::shared_ptr<TweenState> tween) { tweens_.push_back(std::move(tween)); }

void Engine::killTweens(const GameObject& target, bool complete) {
    auto copy = tweens_;
    for (auto& t : copy) {
        if (!t->linked || t->killed) continue;
        auto link = t->link.lock();
        if (link.get() == &target) TweenHandle(t).kill(complete);
    }
}

void Engine::runTweens() {
    {
        PassScope pass(*this);
        runTweenPass();
    }
    std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& t) { return t->killed; });
}

void Engine::runTweenPass() {
    auto active = tweens_;  // callbacks may add or kill tweens
    for (auto& t : active) {
        if (t->killed) continue;
        if (t->linked) {
            auto link = t->link.lock();
            if (!link || link->isDestroyed()) {
                // A tween whose object is gone ends without onComplete.
                t->killed = true;
                continue;
            }
        }
        if (!t->playing) continue;
        t->elapsed += t->unscaled ? time_.unscaledDeltaTime : time_.deltaTime;
        if (t->elapsed < t->delay) continue;
        if (!t->started) {
            t->started = true;
            // Runs when the delay is over, not when the tween is added, so what it reads is the
            // state at that moment.
            if (t->capture) t->capture();
            if (t->onStart) t->onStart();
            if (t->killed) continue;
        }
        // A duration of 0 or less finishes in one step without dividing. With a delay of 1 and a
        // duration of 2, an elapsed time of 1.5 gives 0.25.
        float p = t->duration <= 0 ? 1.0f : std::min(1.0f, (t->elapsed - t->delay) / t->duration);
        // Every second yoyo loop runs in reverse: at p = 0.25 the curve is read at 0.75, while
        // onUpdate still gets 0.25.
        bool backwards = t->yoyo && (t->loopsDone % 2 == 1);
        float eased = evaluateEase(t->ease, backwards ? 1 - p : p);
        if (t->apply) t->apply(eased);
        if (t->onUpdate) t->onUpdate(p);
        if (t->killed || p < 1) continue;
        t->loopsDone++;
        // A negative count repeats without end. Going back to the delay's end means the delay
        // applies once, and time beyond the end of a loop is dropped.
        if (t->loops < 0 || t->loopsDone < t->loops) {
            t->elapsed = t->delay;
            continue;
        }
        t->killed = true;
        if (t->onComplete) t->onComplete();
    }
}

// ---------------------------------------------------------------- triggers

void Engine::addTrigger(SphereTrigger& trigger) {
    // A trigger listed twice would report its pairs twice.
    if (std::find(triggers_.begin(), triggers_.end(), &trigger) == triggers_.end())
        triggers_.push_back(&trigger);
}

void Engine::removeTrigger(SphereTrigger& trigger) { std::erase(triggers_, &trigger); }

namespace {

enum class TriggerEvent { Enter, Stay, Exit };

void notifyComponents(SphereTrigger& self, SphereTrigger& other,
                      const std::weak_ptr<Component>& otherAlive, TriggerEvent event) {
    auto comps = self.gameObject().components();
    for (auto& c : comps) {
        if (c->isDestroyed() || otherAlive.expired()) continue;
        if (event == TriggerEvent::Enter)
            c->onTriggerEnter(other);
        else if (event == TriggerEvent::Stay)
            c->onTriggerStay(other);
        else
            c->onTriggerExit(other);
    }
}

// Every component of both objects hears of the other, as long as the other trigger lives.
void notifyPair(SphereTrigger& a, SphereTrigger& b, TriggerEvent event) {
    // Taken before any hook runs, since the hooks of the first half may destroy either trigger.
    auto weakA = a.weak_from_this();
    auto weakB = b.weak_from_this();
    notifyComponents(a, b, weakB, event);
    notifyComponents(b, a, weakA, event);
}

}  // namespace

void Engine::runTriggers() {
    // After the last trigger has gone, one more run is needed to forget the old pairs.
    if (triggers_.empty() && touching_.empty()) return;
    PassScope pass(*this);
    struct Live {
        SphereTrigger* t;
        Vec3 c;
        float r;
    };
    // Centres and radii are read once, so an object moved by a hook is tested at its new place in
    // the next frame.
    std::vector<Live> live;
    live.reserve(triggers_.size());
    for (auto* t : triggers_)
        if (!t->isDestroyed() && !t->gameObject().isDestroyed())
            live.push_back({t, t->worldCenter(), t->worldRadius()});

    std::set<std::pair<uint64_t, uint64_t>> now;
    std::vector<std::pair<Live*, Live*>> overlapping;
    for (size_t i = 0; i < live.size(); ++i)
        for (size_t j = i + 1; j < live.size(); ++j) {
            Live& a = live[i];
            Live& b = live[j];
            if (&a.t->gameObject() == &b.t->gameObject()) continue;
            float reach = a.r + b.r;
            // Comparing squares avoids a root. Radii 1 and 2 at distance 3 give 9 against 9, so
            // spheres that just touch count as overlapping.
            if ((a.c - b.c).sqrMagnitude() > reach * reach) continue;
            uint64_t ia = a.t->instanceId_, ib = b.t->instanceId_;
            // The smaller id comes first, so a pair keeps the same key whatever its order in the
            // list.
            now.insert({std::min(ia, ib), std::max(ia, ib)});
            overlapping.push_back({&a, &b});
        }
    // Exits for pairs that separated while both still exist.
    std::unordered_map<uint64_t, SphereTrigger*> byId;
    for (auto& l : live) byId[l.t->instanceId_] = l.t;
    auto previous = touching_;
    touching_ = now;
    for (auto& pair : previous) {
        if (now.count(pair)) continue;
        auto a = byId.find(pair.first);
        auto b = byId.find(pair.second);
        // A trigger that was destroyed or removed is not in byId, so its partner hears no exit.
        if (a != byId.end() && b != byId.end())
            notifyPair(*a->second, *b->second, TriggerEvent::Exit);
    }
    for (auto& [a, b] : overlapping) {
        uint64_t ia = a->t->instanceId_, ib = b->t->instanceId_;
        bool was = previous.count({std::min(ia, ib), std::max(ia, ib)}) > 0;
        // A hook called earlier in this pass may have destroyed one of the two.
        if (a->t->isDestroyed() || b->t->isDestroyed()) continue;
        notifyPair(*a->t, *b->t, was ? TriggerEvent::Stay : TriggerEvent::Enter);
    }
}

}  // namespace eng
