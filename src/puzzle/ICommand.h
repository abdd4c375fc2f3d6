#pragma once
// One undoable step over a state of type T: the current state, the state before and after.
// States are records copied through JSON, so only serialised fields are kept.
#include <optional>
#include <string>

template <class T>
class ICommand {
public:
    virtual ~ICommand() = default;

    const std::string& name() const { return _name; }
    void name(std::string n) { _name = std::move(n); }

    virtual std::optional<T> GetState() = 0;
    // Redo: back to the state after.
    virtual std::optional<T> Execute() = 0;
    // Undo from the state obj: back to the state before.
    virtual std::optional<T> UnExecute(const std::optional<T>& obj) = 0;

protected:
    std::string _name;
    std::optional<T> _T;
    std::optional<T> _preT;
    std::optional<T> _nextT;
};
