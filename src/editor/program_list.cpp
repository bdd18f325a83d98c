// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/program_list.h"

#include <stdexcept>

namespace editor {

void VectorProgramList::insert(int index, const std::string& text) {
    if (index < 0 || index > count()) {
        throw std::out_of_range("Cannot insert a line at index " + std::to_string(index));
    }
    lines_.insert(lines_.begin() + index, text);
    // Like a list box, the selection stays on the line it was on.
    if (selected_ >= index) ++selected_;
}

void VectorProgramList::remove(int index) {
    if (index < 0 || index >= count()) {
        throw std::out_of_range("Cannot remove the line at index " + std::to_string(index));
    }
    lines_.erase(lines_.begin() + index);
    if (selected_ == index) {
        selected_ = -1;
    } else if (selected_ > index) {
        --selected_;
    }
}

void ResetProgramList(ProgramList& list) {
    list.clear();
    list.insert(0, std::string(kStartMarker));
    list.insert(1, std::string(kEndMarker));
    // Clearing dropped the selection and the inserts set none, so the end marker is selected here;
    // inserts at the selection then land between the markers.
    list.select(1);
}

}  // namespace editor
