#include "files/safe_write.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "file_helpers.h"

namespace files {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;
using Names = std::vector<std::string>;

const std::string kOld = "0x2800  A = A + 1\r\n";
const std::string kNew = "0x4900  End\r\n0x4A00  Nop\r\n";

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// Saving `path` must raise "Cannot write "<path>": <reason>" and leave `oldPath` holding
// `oldBytes`. Gives what went wrong, or an empty text.
std::string SaveMustFail(const std::string& path, const std::string& reason,
                         const std::string& oldPath, const std::string& oldBytes) {
    try {
        WriteFileSafely(path, kNew);
        return "the save of " + path + " did not raise";
    } catch (const std::runtime_error& error) {
        const std::string expected = "Cannot write \"" + path + "\": " + reason;
        if (error.what() != expected) return std::string("message: ") + error.what();
    }
    if (ReadBytes(oldPath) != oldBytes) return "the old file changed";
    return "";
}

TEST(WriteFileSafely, ReplacesTheContentsKeepsThePermissionsAndLeavesNoTemporaryFile) {
    TempFolder folder;
    WriteBytes(folder / "run.pbas", kOld);
    ::chmod((folder / "run.pbas").c_str(), 0640);
    WriteFileSafely(folder / "run.pbas", kNew);
    EXPECT_EQ(ReadBytes(folder / "run.pbas"), kNew);
    EXPECT_EQ(ModeOf(folder / "run.pbas"), 0640u);
    WriteFileSafely(folder / "new.pbas", "");
    EXPECT_EQ(ReadBytes(folder / "new.pbas"), "");
    EXPECT_EQ(folder.Names(), (Names{"new.pbas", "run.pbas"}));
}

TEST(WriteFileSafely, ASymbolicLinkKeepsPointingAtTheFileItNames) {
    TempFolder folder;
    fs::create_directory(folder / "real");
    WriteBytes(folder / "real/run.pbas", kOld);
    fs::create_symlink("real/run.pbas", folder / "link.pbas");
    WriteFileSafely(folder / "link.pbas", kNew);
    EXPECT_TRUE(fs::is_symlink(folder / "link.pbas"));
    EXPECT_EQ(ReadBytes(folder / "real/run.pbas"), kNew);
    EXPECT_EQ(folder.Names(), (Names{"link.pbas", "real"}));
}

TEST(WriteFileSafely, ANameWithoutFolderIsWrittenInTheWorkingFolder) {
    TempFolder folder;
    const fs::path before = fs::current_path();
    fs::current_path(folder.path());
    WriteFileSafely("plain.dat", kNew);
    fs::current_path(before);
    EXPECT_EQ(ReadBytes(folder / "plain.dat"), kNew);
}

TEST(WriteFileSafely, ANameAtTheLengthLimitCanBeSaved) {
    TempFolder folder;
    const std::string longest(255, 'n');
    WriteFileSafely(folder / longest, kOld);
    WriteFileSafely(folder / longest, kNew);
    EXPECT_EQ(ReadBytes(folder / longest), kNew);
    EXPECT_EQ(folder.Names(), (Names{longest}));
}

TEST(WriteFileSafely, AFolderThatIsAFileRaises) {
    TempFolder folder;
    WriteBytes(folder / "plain", kOld);
    EXPECT_EQ(SaveMustFail(folder / "plain/run.pbas", "Not a directory", folder / "plain", kOld),
              "");
}

TEST(WriteFileSafely, ATargetThatIsAFolderRaisesAndStaysIntact) {
    TempFolder folder;
    fs::create_directory(folder / "run.pbas");
    WriteBytes(folder / "run.pbas/inside", kOld);
    EXPECT_EQ(SaveMustFail(folder / "run.pbas", "Is a directory", folder / "run.pbas/inside", kOld),
              "");
    EXPECT_EQ(folder.Names(), (Names{"run.pbas"}));
}

TEST(WriteFileSafely, AWriteThatFailsMidwayLeavesTheOldFile) {
    TempFolder folder;
    WriteBytes(folder / "run.pbas", kOld);
    const std::string failure = testing_support::RunInChildProcess([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 1000;  // the disk is "full" after 1000 bytes
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("setrlimit failed");
        try {
            WriteFileSafely(folder / "run.pbas", std::string(5000, 'x'));
            return std::string("no error");
        } catch (const std::runtime_error& error) {
            const std::string expected =
                "Cannot write \"" + (folder / "run.pbas") + "\": File too large";
            if (error.what() != expected) return std::string("message: ") + error.what();
        }
        return std::string();
    });
    EXPECT_EQ(failure, "");
    EXPECT_EQ(ReadBytes(folder / "run.pbas"), kOld);
    EXPECT_EQ(folder.Names(), (Names{"run.pbas"}));
}

TEST(WriteFileSafely, AReadOnlyFolderOrFileIsNotReplaced) {
    TempFolder folder;
    const std::string failure = testing_support::RunAsOrdinaryUser(folder.path(), [&] {
        fs::create_directory(folder / "locked");
        WriteBytes(folder / "locked/run.pbas", kOld);
        ::chmod((folder / "locked").c_str(), 0555);
        std::string problem = SaveMustFail(folder / "locked/run.pbas", "Permission denied",
                                           folder / "locked/run.pbas", kOld);
        ::chmod((folder / "locked").c_str(), 0755);
        WriteBytes(folder / "readonly.pbas", kOld);
        ::chmod((folder / "readonly.pbas").c_str(), 0444);
        problem += SaveMustFail(folder / "readonly.pbas", "Permission denied",
                                folder / "readonly.pbas", kOld);
        return problem;
    });
    EXPECT_EQ(failure, "");
    EXPECT_EQ(folder.Names(), (Names{"locked", "readonly.pbas"}));
    EXPECT_EQ(ReadBytes(folder / "readonly.pbas"), kOld);
}

}  // namespace
}  // namespace files
