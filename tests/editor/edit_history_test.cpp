// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo over every kind of change of the program list: each undo gives back the
// lines, the selection, the label table, the counters and the label fields exactly as they
// were, and each redo the state the change had made.

#include "editor/edit_history.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/command_table.h"
#include "editor/line_edits.h"

namespace editor {
namespace {

constexpr int kDelete = 46;

// A program with its history, joined as the tests need them. Edits that are to be undone must go
// through change(); a direct call on the list or the state is not recorded.
struct Editor {
    VectorProgramList list;
    EditorState state;
    ParameterFields fields{"", "", "", "", "", "", ""};
    EditHistory history;

    Editor() {
        SeedLabelTable(state.labelTable);
        NewProgram(list, state, fields);
    }
    EditorSnapshot now() const { return TakeSnapshot(list, state, fields); }
    // Runs one change and records it, as the window does around each handler.
    void change(const std::function<void()>& edit) {
        // Taken before the edit runs, since the edit alters list, state and fields in place. The
        // fields are part of it, so text typed inside an edit goes back with the undo.
        EditorSnapshot before = now();
        edit();
        history.recordChange(std::move(before), now());
    }
    void click(int tag) { CommandClicked(tag, fields, list, state); }
    // The history gets the present state along with the request, and what it hands back is put
    // into the editor by put().
    bool undo() { return put(history.undo(now())); }
    bool redo() { return put(history.redo(now())); }
    bool put(const std::optional<EditorSnapshot>& snapshot) {
        // An empty result means that there was no step to take; the editor stays as it is and the
        // caller's loop can end on the false.
        if (!snapshot) return false;
        RestoreSnapshot(*snapshot, list, state, fields);
        return true;
    }
};

struct Change {
    const char* name;
    std::function<void(Editor&)> edit;
};

// The order matters: the test runs these one after the other on the same editor, so the line
// numbers in an edit refer to the list that the edits before it have left. An entry added or moved
// shifts the lines for those below it.
const std::vector<Change>& EveryKindOfChange() {
    static const std::vector<Change> changes = {
        {"label", [](Editor& e) { e.click(kLabelRow); }},
        {"code line", [](Editor& e) { e.click(24); }},
        {"jump",
         [](Editor& e) {
             e.fields[4] = "1";
             e.click(17);
         }},
        {"second label", [](Editor& e) { e.click(kLabelRow); }},
        {"remark",
         [](Editor& e) {
             e.fields[6] = "loop";
             e.click(kRemarkRow);
         }},
        {"insert in the middle",
         [](Editor& e) {
             e.list.select(2);
             e.fields[0] = "9";
             e.click(0);
         }},
        {"delete a label", [](Editor& e) { DeleteKeyPressed(e.list, e.state, kDelete); }},
        {"move up", [](Editor& e) { MoveLines(e.list, e.state, {3}, -1); }},
        {"move down",
         [](Editor& e) {
             MoveLines(e.list, e.state, {1, 2}, 1);
         }},
        {"drop", [](Editor& e) { MoveLinesTo(e.list, e.state, {1}, e.list.count() - 1); }},
        {"cut",
         [](Editor& e) {
             CutLines(e.list, e.state, {2, 3});
         }},
        {"paste",
         [](Editor& e) {
             PasteLines(e.list, e.state,
                        ReadPastedText("              L7:\r\n0x2000  Goto L7:\r\n").lines);
         }},
        {"replace",
         [](Editor& e) {
             // Row 4 takes its number from the second field, so that field is filled before the
             // line is composed.
             e.fields[1] = "255";
             ReplaceLine(e.list, e.state, 1, 4, e.fields);
         }},
        {"new", [](Editor& e) { NewProgram(e.list, e.state, e.fields); }},
    };
    return changes;
}

TEST(EditHistory, UndoAndRedoGiveBackEveryStateOfTheProgram) {
    Editor e;
    // states[i] is the program after i changes and states[0] the fresh one, so the step between
    // states[i - 1] and states[i] is entry i - 1 of the table. With 14 changes there are 15
    // states.
    std::vector<EditorSnapshot> states = {e.now()};
    for (const Change& c : EveryKindOfChange()) {
        e.change([&] { c.edit(e); });
        // A change without effect makes no step in the history, and from there on each undo would
        // be compared with the wrong state. The assertion stops the test at the change to blame.
        ASSERT_NE(e.now(), states.back()) << c.name << " changed nothing";
        states.push_back(e.now());
    }
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_TRUE(e.undo());
        EXPECT_EQ(e.now(), states[i - 1]) << "undo of " << EveryKindOfChange()[i - 1].name << ": "
                                          << testing::PrintToString(e.list.lines());
    }
    // There are exactly as many steps as changes; one more here would mean that a change was
    // recorded twice.
    EXPECT_FALSE(e.undo());
    for (std::size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(e.redo());
        EXPECT_EQ(e.now(), states[i]) << "redo of " << EveryKindOfChange()[i - 1].name;
    }
    EXPECT_FALSE(e.redo());
}

TEST(EditHistory, AClickThatChangesNothingIsNoStep) {
    Editor e;
    // Selected outside change(), because the selection belongs to the snapshot: inside, it would
    // itself be a difference and make a step.
    e.list.select(0);  // nothing goes in before the start marker
    e.change([&] { e.click(24); });
    EXPECT_FALSE(e.history.canUndo());
}

TEST(EditHistory, ANewChangeDropsWhatWasUndone) {
    Editor e;
    e.change([&] { e.click(24); });
    e.change([&] { e.click(25); });
    ASSERT_TRUE(e.undo());
    e.change([&] { e.click(26); });
    EXPECT_FALSE(e.history.canRedo());
    // The steps left are the clicks 24 and 26, as 25 was dropped with the redo. Two undos
    // therefore reach the program with its markers only.
    ASSERT_TRUE(e.undo());
    ASSERT_TRUE(e.undo());
    EXPECT_EQ(e.list.lines(),
              (std::vector<std::string>{std::string(kStartMarker), std::string(kEndMarker)}));
}

TEST(EditHistory, KnowsWhenUndoAndRedoComeBackToTheSavedState) {
    Editor e;
    // A fresh history counts as saved without any call of markSaved().
    EXPECT_TRUE(e.history.atSavedState());
    e.change([&] { e.click(24); });
    EXPECT_FALSE(e.history.atSavedState());
    // The mark lies after the first step. One undo from the second step meets it, another goes
    // past it to the empty program, and the redo returns to it.
    e.history.markSaved();
    e.change([&] { e.click(25); });
    EXPECT_FALSE(e.history.atSavedState());
    e.undo();
    EXPECT_TRUE(e.history.atSavedState()) << "back at the saved program";
    e.undo();
    EXPECT_FALSE(e.history.atSavedState());
    e.redo();
    EXPECT_TRUE(e.history.atSavedState());
    // The same lines made again by other steps are another state than the one saved.
    e.change([&] { DeleteKeyPressed(e.list, e.state, kDelete); });
    e.change([&] { CutLines(e.list, e.state, {1}); });
    e.change([&] { e.click(24); });
    EXPECT_FALSE(e.history.atSavedState());
}

// A new (or opened) program loses nothing when dropped, and neither does the saved one that
// an undo of New brings back; the next save leaves only itself unchanged.
TEST(EditHistory, NewAndOpenedProgramsCountAsUnchangedBesideTheSavedOne) {
    Editor e;
    e.change([&] { e.click(24); });
    e.history.markSaved();
    e.change([&] { NewProgram(e.list, e.state, e.fields); });
    // This adds a second unchanged state beside the saved one and does not replace it, so both
    // sides of the New step count as saved.
    e.history.markUnchanged();
    EXPECT_TRUE(e.history.atSavedState());
    e.undo();
    EXPECT_TRUE(e.history.atSavedState()) << "the saved program again";
    e.redo();
    e.change([&] { e.click(25); });
    // A save clears both earlier marks. The undos below pass the new program first and then the
    // one saved before, and neither counts any more.
    e.history.markSaved();
    e.undo();
    EXPECT_FALSE(e.history.atSavedState()) << "the new program is not what was saved last";
    e.undo();
    EXPECT_FALSE(e.history.atSavedState());
}

TEST(EditHistory, KeepsTheNewestStepsOnly) {
    Editor e;
    for (std::size_t i = 0; i < EditHistory::kDepth + 10; ++i)
        e.change([&] { e.click(24); });
    std::size_t undone = 0;
    while (e.undo())
        ++undone;
    EXPECT_EQ(undone, EditHistory::kDepth);
    // The ten oldest steps fell out of the history, so their ten lines can't be undone and stay
    // between the two markers.
    EXPECT_EQ(e.list.count(), 2 + 10);
}

// Lines the same at both ends stay in the list (with what the list keeps beside them).
TEST(EditHistory, RestoringTouchesOnlyTheLinesThatDiffer) {
    // RestoreSnapshot works through the virtual insert and remove of the list, so these overrides
    // see each line it touches and still do the real work.
    class CountingList : public VectorProgramList {
      public:
        using VectorProgramList::VectorProgramList;
        void insert(int index, const std::string& text) override {
            ++inserts;
            VectorProgramList::insert(index, text);
        }
        void remove(int index) override {
            ++removes;
            VectorProgramList::remove(index);
        }
        int inserts = 0;
        int removes = 0;
    };
    EditorSnapshot wanted;
    wanted.lines = {"s", "a", "b", "c", "e"};
    // "s", "a" match at the front and "b", "c", "e" at the end, which leaves only "x", "y" to
    // remove. Comparing from the front alone would also take out and put back the three lines
    // behind them.
    CountingList list({"s", "a", "x", "y", "b", "c", "e"});
    EditorState state;
    ParameterFields fields;
    RestoreSnapshot(wanted, list, state, fields);
    EXPECT_EQ(list.lines(), wanted.lines);
    EXPECT_EQ(list.removes, 2);
    EXPECT_EQ(list.inserts, 0);
}

}  // namespace
}  // namespace editor
