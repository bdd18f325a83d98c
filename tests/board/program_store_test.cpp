// SPDX-License-Identifier: GPL-3.0-or-later
// The stored program in a file: what reads back, and what is no store.

#include "board/program_store.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace board_test {
namespace {

namespace fs = std::filesystem;
using Words = std::vector<std::uint16_t>;
using namespace std::chrono_literals;

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = testing::TempDir() + "kestrum-store-XXXXXX";
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string{};
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FileProgramStore, KeepsTheWordsForTheNextLoad) {
    TempFolder folder;
    board::FileProgramStore store(folder / "eeprom.txt");
    EXPECT_EQ(store.load(), Words{});
    EXPECT_EQ(board::StoreFileProblem(folder / "eeprom.txt"), "");
    ASSERT_TRUE(store.save(Words{1, 65535, 0}));
    EXPECT_EQ(Contents(folder / "eeprom.txt"), "1\n65535\n0\n");
    EXPECT_EQ(board::FileProgramStore(folder / "eeprom.txt").load(), (Words{1, 65535, 0}));
}

// A folder or a device in the store's place holds no program and is never replaced.
TEST(FileProgramStore, AFolderOrADeviceIsNoStore) {
    TempFolder folder;
    fs::create_directory(folder / "folder");
    fs::create_symlink("/dev/zero", folder / "zeros");
    for (const char* name : {"folder", "zeros"}) {
        board::FileProgramStore store(folder / name);
        EXPECT_EQ(store.load(), Words{}) << name;
        EXPECT_FALSE(store.save(Words{7})) << name;
        EXPECT_EQ(board::StoreFileProblem(folder / name), "it is no regular file") << name;
    }
    EXPECT_TRUE(fs::is_directory(folder / "folder"));
    EXPECT_TRUE(fs::is_symlink(folder / "zeros"));
}

// A named pipe with a writer that sends nothing: the load must not wait for it. Should it
// wait all the same, the test sends a word and closes its end, so that the load ends.
TEST(FileProgramStore, ANamedPipeIsNoStoreAndIsNeverWaitedFor) {
    TempFolder folder;
    const std::string pipe = folder / "eeprom.fifo";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const int writer = ::open(pipe.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    board::FileProgramStore store(pipe);
    std::atomic<bool> loaded{false};
    Words words{99};
    std::thread loading([&] {
        words = store.load();
        loaded = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    while (!loaded && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    const bool loadedInTime = loaded;
    [[maybe_unused]] ssize_t n = ::write(writer, "5\n", 2);
    ::close(writer);
    loading.join();
    EXPECT_TRUE(loadedInTime);
    EXPECT_EQ(words, Words{});
    EXPECT_FALSE(store.save(Words{7}));
    EXPECT_TRUE(fs::is_fifo(pipe));
}

}  // namespace
}  // namespace board_test
