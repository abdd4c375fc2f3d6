#pragma once
// The base of the root's managers: told once after all managers exist, every frame, and
// when the root goes away. The managers outlive the scene that holds the root (the host's
// splash and consent callbacks build the main scene again), so they never keep the root:
// facade() looks up the live one each time.

class GameFacade;

class BaseManager {
public:
    BaseManager() = default;
    virtual ~BaseManager() = default;
    virtual void OnInit() {}
    virtual void Update() {}
    virtual void OnDestroy() {}

    // The application root of the current main scene; nullptr when there is none.
    static GameFacade* facade();
};
