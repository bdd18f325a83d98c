// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program list as the editor sees it: lines, insert, delete, replace, selection.
// ListBox1 implements it in the application; VectorProgramList serves tests and tools.

#include <string>
#include <string_view>
#include <vector>

namespace editor {

inline constexpr std::string_view kStartMarker = "        <<<";
inline constexpr std::string_view kEndMarker = "        >>>";

class ProgramList {
  public:
    virtual ~ProgramList() = default;
    virtual int count() const = 0;
    virtual std::string line(int index) const = 0;
    virtual void insert(int index, const std::string& text) = 0;
    virtual void remove(int index) = 0;
    virtual void replace(int index, const std::string& text) = 0;
    virtual void clear() = 0;
    virtual int selected() const = 0;  // -1 when no line is selected
    virtual void select(int index) = 0;
    // Moves line `from` to index `to` (as counted after taking it out); what the list keeps
    // with the line goes with it.
    virtual void move(int from, int to) {
        const std::string text = line(from);
        remove(from);
        insert(to, text);
    }
    // Makes the last line the top visible line, as far as the list can scroll.
    virtual void scrollToEnd() {}
};

class VectorProgramList : public ProgramList {
  public:
    VectorProgramList() = default;
    explicit VectorProgramList(std::vector<std::string> lines, int selected = -1)
        : lines_(std::move(lines)), selected_(selected) {}

    int count() const override { return static_cast<int>(lines_.size()); }
    std::string line(int index) const override { return lines_.at(static_cast<size_t>(index)); }
    void insert(int index, const std::string& text) override;
    void remove(int index) override;
    void replace(int index, const std::string& text) override {
        lines_.at(static_cast<size_t>(index)) = text;
    }
    void clear() override {
        lines_.clear();
        selected_ = -1;
    }
    int selected() const override { return selected_; }
    void select(int index) override { selected_ = index; }
    const std::vector<std::string>& lines() const { return lines_; }

  private:
    std::vector<std::string> lines_;
    int selected_ = -1;
};

// Empties the list, puts in the two markers and selects the end marker.
void ResetProgramList(ProgramList& list);

}  // namespace editor
