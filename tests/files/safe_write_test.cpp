// SPDX-License-Identifier: GPL-3.0-or-later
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

// Saves files with WriteFileSafely on a real file system, in a temporary folder made for each
// test, then reads back what is there: bytes, permission bits, link texts, inode numbers and the
// names in the folder. A save that must fail is expected to raise std::runtime_error with an exact
// message and to leave the old bytes. Saves that need a lowered size limit or an ordinary user's
// permissions run inside a helper, which hands back a text. That text is empty when all went well,
// and the test compares it outside the helper.
const std::string kOld = "0x2800  A = A + 1\r\n";
const std::string kNew = "0x4900  End\r\n0x4A00  Nop\r\n";

// The mask drops the file type bits from st_mode, so the result compares directly with a chmod
// value: a regular file's 0100640 gives 0640.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// Saving `path` must raise "Cannot write "<path>": <reason>" and leave `oldPath` holding
// `oldBytes`. Gives what went wrong, or an empty text.
std::string SaveMustFail(const std::string& path, const std::string& reason,
                         const std::string& oldPath, const std::string& oldBytes,
                         const std::string& newBytes = kNew) {
    // Problems are returned as text rather than asserted here, so a function run by one of the
    // helpers can pass them on to the test that called it. An exception of another type is not
    // caught.
    try {
        WriteFileSafely(path, newBytes);
        return "the save of " + path + " did not raise";
    } catch (const std::runtime_error& error) {
        const std::string expected = "Cannot write \"" + path + "\": " + reason;
        if (error.what() != expected) return std::string("message: ") + error.what();
    }
    // The old file may be another path than the one saved: for "plain/run.pbas" it is "plain"
    // itself that must survive.
    if (ReadBytes(oldPath) != oldBytes) return "the old file changed";
    return "";
}

TEST(WriteFileSafely, ReplacesTheContentsKeepsThePermissionsAndLeavesNoTemporaryFile) {
    TempFolder folder;
    // The mode is set explicitly because the one a new file gets depends on the umask. 0640 then
    // has to be carried over by the save.
    WriteBytes(folder / "run.pbas", kOld);
    ::chmod((folder / "run.pbas").c_str(), 0640);
    WriteFileSafely(folder / "run.pbas", kNew);
    EXPECT_EQ(ReadBytes(folder / "run.pbas"), kNew);
    EXPECT_EQ(ModeOf(folder / "run.pbas"), 0640u);
    // Empty contents for a name that does not exist yet must still make a file, of length zero.
    WriteFileSafely(folder / "new.pbas", "");
    EXPECT_EQ(ReadBytes(folder / "new.pbas"), "");
    // The whole list of names is compared, so a temporary file left behind would show up as a
    // third name.
    EXPECT_EQ(folder.Names(), (Names{"new.pbas", "run.pbas"}));
}

TEST(WriteFileSafely, ASymbolicLinkKeepsPointingAtTheFileItNames) {
    TempFolder folder;
    fs::create_directory(folder / "real");
    WriteBytes(folder / "real/run.pbas", kOld);
    // A relative link text counts from the folder that holds the link, not from the working
    // folder.
    fs::create_symlink("real/run.pbas", folder / "link.pbas");
    WriteFileSafely(folder / "link.pbas", kNew);
    // Renaming a new file over link.pbas would turn the link into a plain file and leave
    // real/run.pbas with the old bytes. This check and the next catch both halves of that.
    EXPECT_TRUE(fs::is_symlink(folder / "link.pbas"));
    EXPECT_EQ(ReadBytes(folder / "real/run.pbas"), kNew);
    EXPECT_EQ(folder.Names(), (Names{"link.pbas", "real"}));
}

// A link to a file that does not exist yet: the save makes that file, through a chain of
// links too, relative or absolute, and every link stays.
TEST(WriteFileSafely, ADanglingLinkMakesTheFileItNames) {
    TempFolder folder;
    fs::create_directory(folder / "real");
    fs::create_symlink("real/new.pbas", folder / "relative.pbas");
    fs::create_symlink(folder / "real/absolute.pbas", folder / "absolute.pbas");
    fs::create_symlink("relative.pbas", folder / "chain.pbas");
    WriteFileSafely(folder / "relative.pbas", kOld);
    EXPECT_EQ(ReadBytes(folder / "real/new.pbas"), kOld);
    // chain.pbas leads to relative.pbas and on to real/new.pbas, which holds kOld from the save
    // before. Finding kNew there shows that both links were followed to the end.
    WriteFileSafely(folder / "chain.pbas", kNew);
    EXPECT_EQ(ReadBytes(folder / "real/new.pbas"), kNew);
    WriteFileSafely(folder / "absolute.pbas", kNew);
    EXPECT_EQ(ReadBytes(folder / "real/absolute.pbas"), kNew);
    for (const char* link : {"relative.pbas", "absolute.pbas", "chain.pbas"})
        EXPECT_TRUE(fs::is_symlink(folder / link)) << link;
    EXPECT_EQ(folder.Names(), (Names{"absolute.pbas", "chain.pbas", "real", "relative.pbas"}));
    // read_symlink gives the stored text without resolving it, so a link rewritten to an absolute
    // path would fail here.
    EXPECT_EQ(fs::read_symlink(folder / "relative.pbas"), "real/new.pbas");
}

TEST(WriteFileSafely, ALinkLoopRaisesAndChangesNothing) {
    TempFolder folder;
    // A link can be made before its target exists, so a.pbas and b.pbas can name each other.
    // self.pbas is the shortest loop, a link to itself.
    fs::create_symlink("b.pbas", folder / "a.pbas");
    fs::create_symlink("a.pbas", folder / "b.pbas");
    fs::create_symlink("self.pbas", folder / "self.pbas");
    for (const char* name : {"a.pbas", "self.pbas"}) {
        try {
            WriteFileSafely(folder / name, kNew);
            ADD_FAILURE() << "the save through " << name << " did not raise";
        } catch (const std::runtime_error& error) {
            // The message names the path the caller gave, not a link reached on the way, and ends
            // in the system's text for ELOOP.
            EXPECT_EQ(std::string(error.what()), "Cannot write \"" + (folder / name) +
                                                     "\": Too many levels of symbolic links");
        }
    }
    EXPECT_EQ(folder.Names(), (Names{"a.pbas", "b.pbas", "self.pbas"}));
    EXPECT_EQ(fs::read_symlink(folder / "a.pbas"), "b.pbas");
    EXPECT_EQ(fs::read_symlink(folder / "b.pbas"), "a.pbas");
    EXPECT_EQ(fs::read_symlink(folder / "self.pbas"), "self.pbas");
}

TEST(WriteFileSafely, ANameWithoutFolderIsWrittenInTheWorkingFolder) {
    TempFolder folder;
    // The working folder belongs to the whole process, so it is put back for the tests that run
    // after this one.
    const fs::path before = fs::current_path();
    fs::current_path(folder.path());
    WriteFileSafely("plain.dat", kNew);
    fs::current_path(before);
    EXPECT_EQ(ReadBytes(folder / "plain.dat"), kNew);
}

TEST(WriteFileSafely, ANameAtTheLengthLimitCanBeSaved) {
    TempFolder folder;
    // 255 bytes is the usual limit for one name on Linux file systems. A temporary name made by
    // adding to the target's name would be too long, though the target itself is allowed.
    const std::string longest(255, 'n');
    WriteFileSafely(folder / longest, kOld);
    // The second save covers replacing an existing file, the first only making it.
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
    // The file inside shows that the folder was neither emptied nor replaced.
    WriteBytes(folder / "run.pbas/inside", kOld);
    EXPECT_EQ(SaveMustFail(folder / "run.pbas", "Is a directory", folder / "run.pbas/inside", kOld),
              "");
    EXPECT_EQ(folder.Names(), (Names{"run.pbas"}));
}

TEST(WriteFileSafely, AWriteThatFailsMidwayLeavesTheOldFile) {
    TempFolder folder;
    WriteBytes(folder / "run.pbas", kOld);
    // The size limit and the ignored signal apply to a whole process, so they are set in a child
    // and cannot disturb other tests.
    const std::string failure = testing_support::RunInChildProcess([&] {
        // By default SIGXFSZ ends the process. Once it is ignored, a write past the limit fails
        // with EFBIG instead, which the save can report.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit is lowered, which needs no privilege. Of the 5000 bytes to be saved,
        // 1000 still fit, so the failure comes after part has been written.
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

// A file written in place keeps its inode number, while a new file renamed over it brings its own.
// Comparing the number before and after a save tells the two ways apart.
ino_t InodeOf(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_ino;
}

// Where the folder refuses new files but the file itself may be written, the file is
// written where it stands, keeping its permissions; nothing is left beside it.
TEST(WriteFileSafely, AWritableFileInAFolderThatRefusesNewFilesIsWrittenInPlace) {
    TempFolder folder;
    std::vector<std::string> lockedFolders{folder / "locked"};
    // A folder made by root, as a system folder is, holding the user's file: only a run
    // as root can make it. The user's own read-only folder is the same case for a save.
    if (::geteuid() == 0) {
        lockedFolders.push_back(folder / "system");
        fs::create_directory(folder / "system");
        // Twice kNew is 52 bytes and kOld is 19, so a save in place that did not cut the file
        // would leave 33 old bytes at the end.
        WriteBytes(folder / "system/run.pbas", kNew + kNew);
        // Only the file changes owner; the folder stays root's, so the file's owner may write the
        // file but not add names beside it.
        ASSERT_EQ(::chown((folder / "system/run.pbas").c_str(), 65534, 65534), 0);
    }
    // Root may write whatever the mode bits say, so a folder with mode 0555 refuses new files only
    // when the save runs as an ordinary user.
    const std::string failure = testing_support::RunAsOrdinaryUser(folder.path(), [&] {
        fs::create_directory(folder / "locked");
        // The file has to be made before the folder loses its write permission, since afterwards
        // no name can be added.
        WriteBytes(folder / "locked/run.pbas", kNew + kNew);
        ::chmod((folder / "locked/run.pbas").c_str(), 0604);
        ::chmod((folder / "locked").c_str(), 0555);
        std::string problem;
        for (const std::string& locked : lockedFolders) {
            const std::string path = locked + "/run.pbas";
            const ino_t inode = InodeOf(path);
            WriteFileSafely(path, kOld);  // shorter than before: the rest goes
            // Problems are gathered instead of ending the loop, so one run reports on each folder.
            if (ReadBytes(path) != kOld) problem += locked + ": not written; ";
            if (InodeOf(path) != inode) problem += locked + ": replaced; ";
            // A default directory_iterator is the end, so the distance is the number of entries in
            // the folder.
            const auto names = std::distance(fs::directory_iterator(locked), {});
            if (names != 1) problem += locked + ": files were left beside it; ";
        }
        if (ModeOf(folder / "locked/run.pbas") != 0604) problem += "the permissions changed; ";
        return problem;
    });
    EXPECT_EQ(failure, "");
}

// In place or not, a failed write leaves the old file: here the disk is "full" after 1000
// bytes, and the old bytes are written back.
TEST(WriteFileSafely, AWriteInPlaceThatFailsMidwayPutsTheOldBytesBack) {
    TempFolder folder;
    const std::string path = folder / "locked/run.pbas";
    const std::string failure = testing_support::RunAsOrdinaryUser(folder.path(), [&] {
        fs::create_directory(folder / "locked");
        WriteBytes(path, kOld);
        ::chmod((folder / "locked").c_str(), 0555);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // The 19 bytes of kOld fit under this limit, so writing them back can succeed where the
        // 5000 new bytes could not.
        limit.rlim_cur = 1000;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("setrlimit failed");
        return SaveMustFail(path, "File too large", path, kOld, std::string(5000, 'x'));
    });
    EXPECT_EQ(failure, "");
    EXPECT_EQ(ReadBytes(path), kOld);
}

// Only when neither way works is the save refused: a read-only file, in a folder that
// refuses new files or not.
TEST(WriteFileSafely, AReadOnlyFileIsNotReplaced) {
    TempFolder folder;
    const std::string failure = testing_support::RunAsOrdinaryUser(folder.path(), [&] {
        fs::create_directory(folder / "locked");
        WriteBytes(folder / "locked/run.pbas", kOld);
        ::chmod((folder / "locked/run.pbas").c_str(), 0444);
        ::chmod((folder / "locked").c_str(), 0555);
        // SaveMustFail gives an empty text on success, so the two results can simply be joined.
        std::string problem = SaveMustFail(folder / "locked/run.pbas", "Permission denied",
                                           folder / "locked/run.pbas", kOld);
        // This folder does accept new files, and a rename needs permission on the folder only. The
        // save must therefore respect the file's own mode and not just try to replace it.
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
