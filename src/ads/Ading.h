#pragma once
// The lock that says an advert is on screen.
namespace VornikLib {

class Ading {
public:
    static Ading& instance();
    void Lock() { ading = true; }
    void Unlock() { ading = false; }
    bool ading = false;
};

}  // namespace VornikLib
