#pragma once
// The base of the root's managers: told once after all managers exist, every frame, and
// when the root goes away.

class GameFacade;

class BaseManager {
public:
    explicit BaseManager(GameFacade* f = nullptr) : facade(f) {}
    virtual ~BaseManager() = default;
    virtual void OnInit() {}
    virtual void Update() {}
    virtual void OnDestroy() {}

    GameFacade* facade;
};
