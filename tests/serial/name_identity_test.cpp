// SPDX-License-Identifier: GPL-3.0-or-later
// When what stands under a lost port's name is a board that came back, for the names that the
// tests cannot make on a pseudo-terminal (port_pty_test.cpp has those): device nodes that
// udev makes and removes, and a hand-made link to one.

#include <gtest/gtest.h>

#include "serial/name_identity.h"

namespace {

using serial::FileIdentity;
using serial::NameIdentity;

// The baseline node. The next two constants each change part of it, so a case that pairs one of
// them with this shows which differences matter.
constexpr FileIdentity kAcmNode{
    .fileSystem = 5, .inode = 812, .deviceNumber = 0xA600, .changedNanoseconds = 1000};
constexpr FileIdentity kAcmNodeAgain{
    .fileSystem = 5, .inode = 977, .deviceNumber = 0xA600, .changedNanoseconds = 9000};
// Only the change time differs from kAcmNode, 1000 against 9000; a comparison of inode and device
// number alone would take the two for the same node.
constexpr FileIdentity kSameInodeLater{
    .fileSystem = 5, .inode = 812, .deviceNumber = 0xA600, .changedNanoseconds = 9000};
constexpr FileIdentity kTerminal{
    .fileSystem = 30, .inode = 5, .deviceNumber = 0x8802, .changedNanoseconds = 1000};
// Differs from kTerminal in the change time alone, just as kSameInodeLater differs from kAcmNode,
// yet the expected answer is the opposite. That leaves targetRepeats to tell the two pairs apart.
constexpr FileIdentity kTerminalOfAnotherProgram{
    .fileSystem = 30, .inode = 5, .deviceNumber = 0x8802, .changedNanoseconds = 9000};
constexpr FileIdentity kLink{
    .fileSystem = 7, .inode = 40, .deviceNumber = 0, .changedNanoseconds = 500};
constexpr FileIdentity kLinkAnew{
    .fileSystem = 7, .inode = 41, .deviceNumber = 0, .changedNanoseconds = 8000};

NameIdentity Node(FileIdentity node) {
    return NameIdentity{.links = {}, .target = node, .targetRepeats = false};
}
NameIdentity Terminal(FileIdentity node) {
    return NameIdentity{.links = {}, .target = node, .targetRepeats = true};
}
// Puts the link ahead of those already in the chain, so nested calls would list the outermost link
// first. The target and its targetRepeats flag carry over unchanged, and as behind is taken by
// value the caller's identity keeps its own links.
NameIdentity Linked(FileIdentity link, NameIdentity behind) {
    behind.links.insert(behind.links.begin(), link);
    return behind;
}

TEST(NameIdentity, OnlyANameThatStandsAnewIsTheBoardComingBack) {
    struct Case {
        const char* what;
        NameIdentity before;
        NameIdentity now;
        bool back;
    };
    // Each row compares the identity before the loss with the one found now. A changed target
    // counts only while targetRepeats is false, and a new link counts only if it leads somewhere:
    // kLinkAnew with a terminal behind it gives true, with no target false.
    const Case cases[] = {
        {"a node that stayed as it was", Node(kAcmNode), Node(kAcmNode), false},
        {"a replugged board's new node", Node(kAcmNode), Node(kAcmNodeAgain), true},
        {"a new node under an inode number handed on", Node(kAcmNode), Node(kSameInodeLater), true},
        {"a terminal's own path, its number given out again", Terminal(kTerminal),
         Terminal(kTerminalOfAnotherProgram), false},
        {"a hand-made link to a replugged board's new node", Linked(kLink, Node(kAcmNode)),
         Linked(kLink, Node(kAcmNodeAgain)), true},
        {"an old link to a terminal whose number was given out again",
         Linked(kLink, Terminal(kTerminal)), Linked(kLink, Terminal(kTerminalOfAnotherProgram)),
         false},
        {"a link made anew to a terminal", Linked(kLink, Terminal(kTerminal)),
         Linked(kLinkAnew, Terminal(kTerminalOfAnotherProgram)), true},
        {"a link where a node stood", Node(kAcmNode), Linked(kLink, Node(kAcmNode)), true},
        {"a link made anew that leads nowhere", Linked(kLink, Node(kAcmNode)),
         NameIdentity{.links = {kLinkAnew}, .target = std::nullopt, .targetRepeats = false}, false},
        {"nothing under the name", Node(kAcmNode), NameIdentity{}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(serial::StandsAnew(c.before, c.now), c.back) << c.what;
}

}  // namespace
