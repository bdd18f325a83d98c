// SPDX-License-Identifier: GPL-3.0-or-later
// The group that owns a device node, read from the node: its id and name, and whether the
// node lets its group read and write, also through a link such as /dev/serial/by-id's.

#include "serial/node_group.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class NodeGroupTest : public testing::Test {
  protected:
    NodeGroupTest() {
        std::ofstream(node) << "";
        fs::create_symlink(node, link);
    }
    QTemporaryDir dir;
    const std::string node = dir.filePath("ttyUSB0").toStdString();
    const std::string link = dir.filePath("usb-Board_01-if00-port0").toStdString();
};

TEST(GroupName, OfGroupZeroIsRoot) {
    EXPECT_EQ(serial::GroupName(0), "root");
}

TEST_F(NodeGroupTest, ANodeIsOwnedByTheGroupOfItsMaker) {
    const auto group = serial::GroupOwningNode(node);
    ASSERT_TRUE(group.has_value());
    EXPECT_EQ(group->id, getegid());
    EXPECT_EQ(group->name, serial::GroupName(getegid()));
}

// The group's permission bits say whether joining the group gives access; the link's own
// bits (rwxrwxrwx) say nothing.
TEST_F(NodeGroupTest, TellsWhetherTheGroupMayReadAndWriteThroughALink) {
    struct Case {
        mode_t mode;
        bool mayReadAndWrite;
    };
    const Case cases[] = {{0660, true},  {0060, true},  {0600, false},
                          {0640, false}, {0620, false}, {0606, false}};
    for (const Case& c : cases) {
        ASSERT_EQ(chmod(node.c_str(), c.mode), 0);
        for (const std::string& path : {node, link}) {
            const auto group = serial::GroupOwningNode(path);
            ASSERT_TRUE(group.has_value()) << path;
            EXPECT_EQ(group->mayReadAndWrite, c.mayReadAndWrite)
                << std::oct << c.mode << " " << path;
        }
    }
}

// Only root may give a file to another group.
TEST_F(NodeGroupTest, NamesTheGroupOfTheNodeNotOfTheReader) {
    if (geteuid() != 0) GTEST_SKIP() << "only root gives a file to a group of its choice";
    ASSERT_EQ(chown(node.c_str(), static_cast<uid_t>(-1), 0), 0);
    auto group = serial::GroupOwningNode(link);
    ASSERT_TRUE(group.has_value());
    EXPECT_EQ(group->id, 0U);
    EXPECT_EQ(group->name, "root");

    // A group id the group database has no name for.
    gid_t unnamed = 54321;
    while (getgrgid(unnamed) != nullptr)
        ++unnamed;
    ASSERT_EQ(chown(node.c_str(), static_cast<uid_t>(-1), unnamed), 0);
    group = serial::GroupOwningNode(link);
    ASSERT_TRUE(group.has_value());
    EXPECT_EQ(group->id, unnamed);
    EXPECT_EQ(group->name, "");
}

TEST_F(NodeGroupTest, NoNodeNoGroup) {
    EXPECT_FALSE(serial::GroupOwningNode(dir.filePath("ttyUSB9").toStdString()).has_value());
    fs::remove(node);
    EXPECT_FALSE(serial::GroupOwningNode(link).has_value()) << "a link to nothing";
}

}  // namespace
