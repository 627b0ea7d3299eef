// The composer's undo machinery against a real note list: sequences of edits undone and redone,
// reverses and clones, and list actions that keep their own copy of the notes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/front/ComposeActionDelegate.h"
#include "core/front/ComposeAdd.h"
#include "core/front/ComposeClear.h"
#include "core/front/ComposeDelete.h"
#include "core/front/ComposeRecover.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"

namespace {

using Notes = std::vector<unsigned int>;

// An editor holding the notes, with an undo and a redo stack as a composer screen would keep.
class Editor : public ComposeActionDelegate {
public:
    // A position equal to the size appends; one past the end leaves the list alone, because
    // inserting there would be undefined.
    void addNotation(unsigned int position, unsigned int note) override {
        if (position <= m_notes.size()) m_notes.insert(m_notes.begin() + position, note);
        // The call is logged even when the position was out of range, so a test can check the
        // calls on an empty list.
        m_log.push_back("add " + std::to_string(position) + " " + std::to_string(note));
    }
    void deleteNotation(unsigned int position) override {
        // The bound is strict here, unlike in addNotation: there is no note at the end position to
        // erase.
        if (position < m_notes.size()) m_notes.erase(m_notes.begin() + position);
        m_log.push_back("delete " + std::to_string(position));
    }
    void clearNotations() override {
        m_notes.clear();
        m_log.push_back("clear");
    }
    void recoverNotations(const Notes& notes) override {
        m_notes = notes;
        m_log.push_back("recover " + std::to_string(notes.size()));
    }

    // Does an edit and keeps it for undo; a new edit forgets what could be redone.
    void perform(ComposeAction* action) {
        // The first run of an edit goes through redo(), so doing and redoing share one path.
        action->redo();
        m_undo.emplace_back(action);
        m_redo.clear();
    }
    bool undo() {
        if (m_undo.empty()) return false;
        m_undo.back()->undo();
        // The action is copied to the other stack before it is popped, so a counted reference
        // holds it throughout the move.
        m_redo.push_back(m_undo.back());
        m_undo.pop_back();
        return true;
    }
    bool redo() {
        if (m_redo.empty()) return false;
        m_redo.back()->redo();
        m_undo.push_back(m_redo.back());
        m_redo.pop_back();
        return true;
    }

    Notes m_notes;
    std::vector<std::string> m_log;
    // The newest edit is at the back of both stacks. The RefPtr keeps each action alive after the
    // autorelease pool is drained.
    std::vector<engine::RefPtr<ComposeAction>> m_undo;
    std::vector<engine::RefPtr<ComposeAction>> m_redo;
};

class ComposeActions : public ::testing::Test {
protected:
    // Drops the stacks' references first and then the pool's, while m_editor, to which the actions
    // point, still exists.
    void TearDown() override {
        m_editor.m_undo.clear();
        m_editor.m_redo.clear();
        engine::PoolManager::drain();
    }
    Editor m_editor;
};

TEST_F(ComposeActions, AddDeleteAndTheirReversesCallTheEditor) {
    // Position 3 lies past the end of the empty list, so the notes never change and only the log
    // shows what was called.
    ComposeAdd* add = ComposeAdd::create(&m_editor, 3, 60);
    add->redo();
    add->undo();
    ComposeAction* reversed = add->reverse();
    ASSERT_NE(dynamic_cast<ComposeDelete*>(reversed), nullptr);
    reversed->redo();
    reversed->undo();
    // The first two entries come from the add, the last two from its reverse, whose undo must
    // supply note 60 again.
    EXPECT_EQ(m_editor.m_log, (std::vector<std::string>{"add 3 60", "delete 3", "delete 3", "add 3 60"}));

    // The reverse of a reverse is an action of the first class with the same data; a clone too.
    for (ComposeAction* again : {reversed->reverse(), add->clone()}) {
        auto* back = dynamic_cast<ComposeAdd*>(again);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->getPosition(), 3u);
        EXPECT_EQ(back->getNote(), 60u);
        EXPECT_EQ(back->getDelegate(), &m_editor);
    }
    auto* deleteClone = dynamic_cast<ComposeDelete*>(ComposeDelete::create(&m_editor, 1, 64)->clone());
    ASSERT_NE(deleteClone, nullptr);
    // deleteNotation gets only a position, so the note has to survive in the action for its undo
    // to add it back.
    EXPECT_EQ(deleteClone->getNote(), 64u);
}

TEST_F(ComposeActions, ClearAndRecoverAreEachOthersReverse) {
    const Notes notes{60, 62, 64};
    ComposeClear* clear = ComposeClear::create(&m_editor, notes);
    ComposeAction* recover = clear->reverse();
    auto* asRecover = dynamic_cast<ComposeRecover*>(recover);
    ASSERT_NE(asRecover, nullptr);
    EXPECT_EQ(asRecover->getNotions(), notes);
    ComposeAction* clearAgain = recover->reverse();
    ASSERT_NE(dynamic_cast<ComposeClear*>(clearAgain), nullptr);
    // A cast to ComposeClear would also succeed for a subclass, so this second cast rules out a
    // ComposeRecover.
    EXPECT_EQ(dynamic_cast<ComposeRecover*>(clearAgain), nullptr);
    EXPECT_NE(dynamic_cast<ComposeRecover*>(recover->clone()), nullptr);
    EXPECT_EQ(dynamic_cast<ComposeRecover*>(clear->clone()), nullptr);

    recover->redo();
    EXPECT_EQ(m_editor.m_notes, notes);
    // Undoing a recover clears the list; it does not bring back notes that were there before the
    // recover.
    recover->undo();
    EXPECT_TRUE(m_editor.m_notes.empty());
}

TEST_F(ComposeActions, ListActionsKeepTheirOwnCopyOfTheNotes) {
    Notes notes{60, 62, 64};
    m_editor.m_notes = notes;
    ComposeClear* clear = ComposeClear::create(&m_editor, notes);
    notes.push_back(99);             // the caller's list changes after create
    m_editor.perform(clear);
    ASSERT_TRUE(m_editor.undo());
    // The editor's list was emptied by the clear, so these notes can only come from the action; a
    // shared list would show 99 as well.
    EXPECT_EQ(m_editor.m_notes, (Notes{60, 62, 64}));

    // setNotions copies too, and a clone does not share the list with its original.
    Notes replacement{1, 2};
    clear->setNotions(replacement);
    replacement.clear();
    ComposeAction* copy = clear->clone();
    // Changes the original after cloning: the clone must still hold 1 and 2, not 7.
    clear->setNotions({7});
    EXPECT_EQ(static_cast<ComposeClear*>(copy)->getNotions(), (Notes{1, 2}));
}

// Each case: a starting list, the edits, then "u"/"r" steps; the list expected at the end.
struct Sequence {
    const char* name;
    Notes start;
    // Takes the editor by reference because the actions keep its address as their delegate.
    std::function<void(Editor&)> edits;
    std::string steps;
    Notes expected;
};

TEST_F(ComposeActions, UndoAndRedoSequencesRestoreExactlyWhatWasThere) {
    const std::vector<Sequence> cases = {
        {"add then undo", {60}, [](Editor& e) { e.perform(ComposeAdd::create(&e, 1, 62)); }, "u", {60}},
        {"add, undo, redo", {60}, [](Editor& e) { e.perform(ComposeAdd::create(&e, 0, 62)); }, "ur", {62, 60}},
        {"two adds undone", {},
         [](Editor& e) {
             e.perform(ComposeAdd::create(&e, 0, 60));
             // Position 1 is valid only because the add before it put a note at 0; the undos must
             // therefore run newest first.
             e.perform(ComposeAdd::create(&e, 1, 64));
         },
         "uu", {}},
        {"delete undone puts the same note back", {60, 62, 64},
         [](Editor& e) { e.perform(ComposeDelete::create(&e, 1, 62)); }, "u", {60, 62, 64}},
        {"clear of an edited list undone", {60},
         [](Editor& e) {
             e.perform(ComposeAdd::create(&e, 1, 67));
             // The list is read after the add has run, so the clear keeps 60 and 67, not the
             // starting list.
             e.perform(ComposeClear::create(&e, e.m_notes));
         },
         "u", {60, 67}},
        {"clear undone, then the add undone", {60},
         [](Editor& e) {
             e.perform(ComposeAdd::create(&e, 1, 67));
             e.perform(ComposeClear::create(&e, e.m_notes));
         },
         "uu", {60}},
        {"everything undone and redone", {60},
         [](Editor& e) {
             e.perform(ComposeAdd::create(&e, 1, 67));
             e.perform(ComposeDelete::create(&e, 0, 60));
             // The edits go from {60} to {60, 67}, {67} and {}; three undos walk back to {60} and
             // three redos end at {} again.
             e.perform(ComposeClear::create(&e, e.m_notes));
         },
         "uuurrr", {}},
        {"redo stops at the last edit", {60},
         [](Editor& e) { e.perform(ComposeAdd::create(&e, 1, 67)); }, "urrr", {60, 67}},
        {"a recover undone clears", {1},
         [](Editor& e) { e.perform(ComposeRecover::create(&e, {60, 62})); }, "uur", {60, 62}},
    };
    for (const Sequence& c : cases) {
        // A new editor for each case, so no notes or stacks carry over.
        Editor editor;
        editor.m_notes = c.start;
        c.edits(editor);
        // The results are ignored since some cases step past the end of a stack: in "uur" the
        // first undo clears the list, the second finds nothing to undo, and the redo gives {60,
        // 62}.
        for (char step : c.steps) (step == 'u' ? editor.undo() : editor.redo());
        EXPECT_EQ(editor.m_notes, c.expected) << c.name;
        editor.m_undo.clear();
        editor.m_redo.clear();
        // The pool is drained inside the loop, before the editor that this case's actions point to
        // goes out of scope.
        engine::PoolManager::drain();
    }
}

}  // namespace
