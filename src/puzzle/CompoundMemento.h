#pragma once
// Several commands recorded as one step.
#include <memory>
#include <vector>

#include "puzzle/ICommand.h"

template <class T>
class CompoundMemento : public ICommand<T> {
public:
    explicit CompoundMemento(std::string name) { this->_name = std::move(name); }

    std::vector<std::shared_ptr<ICommand<T>>> commands;

    void Add(std::shared_ptr<ICommand<T>> command) { commands.push_back(std::move(command)); }
    int Size() const { return static_cast<int>(commands.size()); }
    // "删除元素" for a group, else the name of its only command.
    void SetName() {
        if (commands.size() > 1)
            this->_name = "删除元素";
        else if (!commands.empty())
            this->_name = commands.front()->name();
    }
    CompoundMemento* parent() const { return _parent; }
    void parent(CompoundMemento* p) { _parent = p; }

    std::optional<T> GetState() override { return std::nullopt; }
    // First to last; the last one's state.
    std::optional<T> Execute() override {
        std::optional<T> state;
        for (auto& c : commands) state = c->Execute();
        return state;
    }
    // Last to first: the last gets obj, each earlier one the state the one after it returned.
    std::optional<T> UnExecute(const std::optional<T>& obj) override {
        std::optional<T> state = obj;
        for (auto it = commands.rbegin(); it != commands.rend(); ++it)
            state = (*it)->UnExecute(state);
        return state;
    }

private:
    CompoundMemento* _parent = nullptr;  // the enclosing compound, which owns this one
};
