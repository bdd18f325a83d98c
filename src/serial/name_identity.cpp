// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/name_identity.h"

namespace serial {
namespace {

// The node at the end of the name is new, and being new means something for it.
bool TargetIsNew(const NameIdentity& before, const NameIdentity& now) {
    return !now.targetRepeats && now.target != before.target;
}

}  // namespace

bool StandsAnew(const NameIdentity& before, const NameIdentity& now) {
    if (!now.target) return false;  // a dangling link, or no entry at all
    if (!now.links.empty() && now.links != before.links) return true;
    return TargetIsNew(before, now);
}

}  // namespace serial
