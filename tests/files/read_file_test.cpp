// SPDX-License-Identifier: GPL-3.0-or-later
// Files too large for any real program or data table are refused with a clear message,
// before anything is read or changed. The huge files are sparse: they take no disk space.

#include "files/read_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "editor/editing.h"
#include "editor/program_list.h"
#include "file_helpers.h"
#include "files/data_file.h"
#include "files/program_file.h"

namespace files {
namespace {

using testing_support::TempFolder;

// A file of `size` zero bytes that takes no room on the disk; false when the file system
// cannot hold a file that large.
bool MakeSparseFile(const std::string& path, std::int64_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool sized = ::ftruncate(fd, static_cast<off_t>(size)) == 0;
    ::close(fd);
    return sized;
}

std::string TooLargeMessage(const std::string& path) {
    return "Cannot read \"" + path + "\": the file is larger than 16 MB";
}

class HugeFile : public testing::Test {
  protected:
    void SetUp() override {
        editor::SeedLabelTable(state.labelTable);
        editor::ResetProgramList(list);
        list.insert(1, "0x2800  A = A + 1");
        table.fill(99);
    }
    // Loading `path` must raise the size message and leave program and table as they were.
    void ExpectRefused(const std::string& path) {
        const auto before = list.lines();
        for (const bool asProgram : {true, false}) {
            try {
                if (asProgram) {
                    LoadProgramFile(path, list, state);
                } else {
                    LoadDataFile(path, table);
                }
                ADD_FAILURE() << path << " was read";
            } catch (const std::runtime_error& error) {
                EXPECT_EQ(std::string(error.what()), TooLargeMessage(path));
            }
        }
        EXPECT_EQ(list.lines(), before);
        EXPECT_EQ(table[0], 99);
    }

    TempFolder folder;
    editor::VectorProgramList list;
    editor::EditorState state;
    editor::DataTable table{};
};

TEST_F(HugeFile, ATerabyteFileIsRefused) {
    // A file system that cannot hold a terabyte file still holds one of 16 GiB.
    ASSERT_TRUE(MakeSparseFile(folder / "huge.pbas", std::int64_t{1} << 40) ||
                MakeSparseFile(folder / "huge.pbas", std::int64_t{1} << 34));
    ExpectRefused(folder / "huge.pbas");
}

TEST_F(HugeFile, OneByteAboveTheLimitIsRefusedAndTheLimitItselfIsRead) {
    ASSERT_TRUE(MakeSparseFile(folder / "over.dat", kLargestReadableFile + 1));
    ExpectRefused(folder / "over.dat");

    ASSERT_TRUE(MakeSparseFile(folder / "limit.dat", kLargestReadableFile));
    EXPECT_EQ(ReadFileBytes(folder / "limit.dat")->size(), kLargestReadableFile);
    // Read whole: what refuses it as a data file is its zero bytes, not its size.
    try {
        LoadDataFile(folder / "limit.dat", table);
        ADD_FAILURE() << "a file of zero bytes was loaded";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "\"" + (folder / "limit.dat") + "\" is no data file (it holds binary data)");
    }
    EXPECT_EQ(table[0], 99);
}

}  // namespace
}  // namespace files
