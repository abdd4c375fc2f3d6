/*
 * Sends each new command through Do: into the innermost open compound if there is one, otherwise
 * onto the undo stack. Undo and Redo move commands between the two stacks as they run them, while
 * a newly recorded step empties the redo stack. Every BeginCompoundDo needs its own EndCompoundDo,
 * since nothing inside a compound reaches the undo stack before the outermost one ends.
 */
#pragma once
// Undo and redo over states of type T: two bounded stacks of commands, and compounds that
// record several commands as one step. One manager per T. The game flow offers no undo
// control; the play controller only keeps a snapshot of the pieces before every turn.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "puzzle/CompoundMemento.h"
#include "puzzle/RoundStack.h"
#include "puzzle/StateStore.h"

template <class T>
class UnDoRedo {
public:
    using Command = std::shared_ptr<ICommand<T>>;
    static constexpr int DEFAULT_CAPACITY = 100;

    static UnDoRedo& Instance() { return eng::ProcessInstance<UnDoRedo>::get(); }

    bool supportRedo = true;

    void Do(Command command) {
        if (inUndoRedo) eng::Log::error("Involking do within an undo/redo action.");
        if (curCompound)
            curCompound->Add(std::move(command));
        else
            _Do(std::move(command));
    }
    void InsertInUndoRedo(const T& t, std::string name) {
        Do(std::make_shared<StateStore<T>>(t, std::move(name)));
    }
    // Compounds nest: Begin A, Do x, Begin B, Do y, End, Do z, End builds A with x, B and z in it,
    // and B with y. Only A reaches the undo stack, so one Undo level takes back all three
    // commands.
    void BeginCompoundDo(std::string name) {
        auto compound = std::make_shared<CompoundMemento<T>>(std::move(name));
        if (curCompound) {
            compound->parent(curCompound.get());
            curCompound->Add(compound);
        } else {
            tempCommand = compound;
        }
        curCompound = compound;
    }
    void EndCompoundDo() {
        if (!tempCommand) {
            eng::Log::error("Ending a non-existing complex memento");
            return;
        }
        // An inner compound already sits in its parent's list, so ending it only steps back out.
        // The parent link is a raw pointer; FindCompound searches down from the outermost compound
        // for the shared_ptr that owns it.
        if (CompoundMemento<T>* parent = curCompound->parent()) {
            curCompound = FindCompound(tempCommand, parent);
            return;
        }
        _Do(tempCommand);
        tempCommand.reset();
        curCompound.reset();
    }
    // Stops early when the stack runs out and returns only the last command's result: with three
    // commands stored, Undo(5) runs three and gives the oldest one's result. Nothing to undo gives
    // nullopt.
    std::optional<T> Undo(int levels, const std::optional<T>& obj) {
        inUndoRedo = true;
        std::optional<T> result;
        for (int i = 0; i < levels && _Undocommands.Count() > 0; ++i) {
            Command c = *_Undocommands.Pop();
            result = c->UnExecute(obj);
            eng::Log::info("pushUNdo" + c->name());
            _Redocommands.Push(c);
        }
        inUndoRedo = false;
        return result;
    }
    std::optional<T> Redo(int levels) {
        inUndoRedo = true;
        eng::Log::info("Redo:True");
        std::optional<T> result;
        for (int i = 0; i < levels && _Redocommands.Count() > 0; ++i) {
            Command c = *_Redocommands.Pop();
            result = c->Execute();
            _Undocommands.Push(c);
        }
        inUndoRedo = false;
        return result;
    }
    // Empties the stacks only; a compound still open stays open and is pushed when it ends.
    void Clear() {
        _Undocommands.Clear();
        _Redocommands.Clear();
    }
    Command PeekUndo() const { return _Undocommands.Count() > 0 ? _Undocommands.Peek() : nullptr; }
    Command PeekRedo() const { return _Redocommands.Count() > 0 ? _Redocommands.Peek() : nullptr; }
    std::optional<std::string> PeekUndoName() const {
        if (auto c = PeekUndo()) return c->name();
        return std::nullopt;
    }
    std::optional<std::string> PeekRedoName() const {
        if (auto c = PeekRedo()) return c->name();
        return std::nullopt;
    }
    int GetUndoCount() const { return _Undocommands.Count(); }
    int GetRedoCount() const { return _Redocommands.Count(); }
    bool IsUndoPossible() const { return GetUndoCount() > 0; }
    bool IsRedoPossible() const { return GetRedoCount() > 0; }
    bool InUndoRedo() const { return inUndoRedo; }

private:
    void _Do(Command command) {
        _Redocommands.Clear();
        _Undocommands.Push(std::move(command));
    }
    // The owning handle of a compound nested somewhere under root.
    static std::shared_ptr<CompoundMemento<T>> FindCompound(
        const std::shared_ptr<CompoundMemento<T>>& root, const CompoundMemento<T>* wanted) {
        if (root.get() == wanted) return root;
        for (auto& c : root->commands)
            if (auto nested = std::dynamic_pointer_cast<CompoundMemento<T>>(c))
                if (auto found = FindCompound(nested, wanted)) return found;
        return nullptr;
    }

    RoundStack<Command> _Undocommands{DEFAULT_CAPACITY};
    RoundStack<Command> _Redocommands{DEFAULT_CAPACITY};
    bool inUndoRedo = false;
    // The outermost open compound, while curCompound is the innermost; both are null when none is
    // open.
    std::shared_ptr<CompoundMemento<T>> tempCommand;
    std::shared_ptr<CompoundMemento<T>> curCompound;
};
