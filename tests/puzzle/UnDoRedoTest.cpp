// The bounded undo and redo stacks, state commands and compounds.
#include <gtest/gtest.h>

#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "puzzle/UnDoRedo.h"

namespace {

// A state: a level whose index tells the states apart.
Level state(int index) {
    Level l;
    l.index = index;
    return l;
}

// Each test builds a new fixture, which binds u to the shared instance. The destructor resets the
// instances afterwards, so steps recorded by one test are not counted in the next.
class UnDoRedoTest : public ::testing::Test {
protected:
    ~UnDoRedoTest() override { eng::Instances::resetAll(); }
    UnDoRedo<Level>& u = UnDoRedo<Level>::Instance();
};

}  // namespace

TEST(RoundStackTest, ForgetsTheOldestWhenFullAndRefusesToPopWhenEmpty) {
    RoundStack<std::string> s(2);
    // With room for two, pushing C drops A. The pops then give C and B, and a third finds nothing.
    for (const char* item : {"A", "B", "C"}) s.Push(item);
    EXPECT_EQ(s.Count(), 2);
    EXPECT_EQ(s.Capacity(), 2);
    EXPECT_EQ(s.Peek(), "C");
    EXPECT_EQ(s.Pop(), "C");
    EXPECT_EQ(s.Pop(), "B");
    eng::LogCapture log;
    EXPECT_EQ(s.Pop(), std::nullopt);
    // The text is matched letter for letter, spelling included, so it has to change together with
    // the stack's message.
    EXPECT_TRUE(log.contains("Cannot pop from emtpy stack"));
    s.Push("D");
    s.Clear();
    EXPECT_EQ(s.Count(), 0);
}

TEST(RoundStackTest, ACapacityBelowOneIsLoggedAndTakenAsOne) {
    // The capture has to exist before the stack, because the constructor is what logs.
    eng::LogCapture log;
    RoundStack<int> s(0);
    EXPECT_TRUE(log.contains("Capacity need to be at least 1"));
    EXPECT_EQ(s.Capacity(), 1);
}

TEST_F(UnDoRedoTest, KeepsTheNewestHundredSteps) {
    // Steps 0 to 100 are 101 pushes, one more than fits, so step0 falls out and step100 is on top.
    for (int i = 0; i < 101; ++i) u.InsertInUndoRedo(state(i), "step" + std::to_string(i));
    EXPECT_EQ(u.GetUndoCount(), 100);
    EXPECT_EQ(u.PeekUndoName(), "step100");
}

TEST_F(UnDoRedoTest, UndoReturnsTheStateBeforeAndRedoTheStateLeft) {
    u.InsertInUndoRedo(state(1), "move");
    EXPECT_FALSE(u.IsRedoPossible());
    // Undo is given the state being left, here 2, and returns the one recorded with the step, 1.
    // The state passed in is what Redo hands back below.
    auto undone = u.Undo(1, state(2));
    ASSERT_TRUE(undone);
    EXPECT_EQ(undone->index, 1);
    EXPECT_EQ(u.PeekRedoName(), "move");
    auto redone = u.Redo(1);
    ASSERT_TRUE(redone);
    EXPECT_EQ(redone->index, 2);
    // A new step after an undo drops what could be redone.
    u.Undo(1, state(2));
    ASSERT_TRUE(u.IsRedoPossible());
    u.InsertInUndoRedo(state(3), "other");
    EXPECT_FALSE(u.IsRedoPossible());
    // Only "other" is on the stack, so asking for five levels undoes that one step and still
    // returns its state.
    EXPECT_EQ(u.Undo(5, state(9))->index, 3);
    EXPECT_EQ(u.Undo(1, state(9)), std::nullopt);  // nothing left to undo
}

TEST_F(UnDoRedoTest, ACompoundUndoesLastToFirstPassingEachStateBack) {
    u.BeginCompoundDo("group");
    for (int i = 1; i <= 3; ++i) u.InsertInUndoRedo(state(i), "s" + std::to_string(i));
    EXPECT_EQ(u.GetUndoCount(), 0);  // still recording
    u.EndCompoundDo();
    ASSERT_EQ(u.GetUndoCount(), 1);
    auto compound = std::dynamic_pointer_cast<CompoundMemento<Level>>(u.PeekUndo());
    ASSERT_TRUE(compound);
    EXPECT_EQ(compound->Size(), 3);
    // After SetName() without an argument the compound carries this fixed name, not the "group"
    // passed to BeginCompoundDo.
    compound->SetName();
    EXPECT_EQ(compound->name(), "删除元素");
    // The commands run in the order 3, 2, 1, so the result is the first one's state: the level as
    // it was before the whole group.
    EXPECT_EQ(u.Undo(1, state(10))->index, 1);
    // The third got X (10), the second the third's state (3), the first the second's (2).
    auto redone = u.Redo(1);
    ASSERT_TRUE(redone);
    EXPECT_EQ(redone->index, 10);
    EXPECT_EQ(compound->commands[0]->Execute()->index, 2);
    EXPECT_EQ(compound->commands[1]->Execute()->index, 3);
}

TEST_F(UnDoRedoTest, NestedCompoundsCloseInnermostFirst) {
    u.BeginCompoundDo("outer");
    u.InsertInUndoRedo(state(1), "a");
    u.BeginCompoundDo("inner");
    u.InsertInUndoRedo(state(2), "b");
    u.EndCompoundDo();
    u.InsertInUndoRedo(state(3), "c");
    u.EndCompoundDo();
    // Closing the inner compound adds it to the outer one instead of the undo stack. The outer
    // therefore holds "a", the inner compound and "c", which makes three commands and not four.
    ASSERT_EQ(u.GetUndoCount(), 1);
    auto outer = std::dynamic_pointer_cast<CompoundMemento<Level>>(u.PeekUndo());
    ASSERT_TRUE(outer);
    EXPECT_EQ(outer->Size(), 3);
}

TEST_F(UnDoRedoTest, EndingWithoutABeginIsLoggedAndChangesNothing) {
    eng::LogCapture log;
    u.EndCompoundDo();
    EXPECT_TRUE(log.contains("Ending a non-existing complex memento"));
    EXPECT_EQ(u.GetUndoCount(), 0);
}
