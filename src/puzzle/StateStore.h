#pragma once
// One stored change of a T: made from the state before it; undoing remembers the state being
// left so that redoing returns to it.
#include "puzzle/ICommand.h"
#include "puzzle/Tools.h"

template <class T>
class StateStore : public ICommand<T> {
public:
    StateStore(const T& t, std::string name) {
        this->_name = std::move(name);
        this->_T = t;
        this->_preT = Tools::JSONDeepClone(t);
    }

    std::optional<T> GetState() override { return this->_T; }
    std::optional<T> Execute() override {
        this->_T = this->_nextT;
        return this->_T;
    }
    std::optional<T> UnExecute(const std::optional<T>& obj) override {
        this->_nextT = obj ? std::optional<T>(Tools::JSONDeepClone(*obj)) : std::nullopt;
        this->_T = this->_preT;
        return this->_preT;
    }
};
