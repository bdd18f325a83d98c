// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the board keeps the program downloaded with "e" (its EEPROM): in memory for the
// life of the object, or in a file that outlives the process.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace board {

class ProgramStore {
  public:
    virtual ~ProgramStore() = default;
    virtual std::vector<std::uint16_t> load() = 0;  // empty when nothing is stored
    virtual bool save(std::span<const std::uint16_t> words) = 0;
};

class MemoryProgramStore final : public ProgramStore {
  public:
    std::vector<std::uint16_t> load() override { return words_; }
    bool save(std::span<const std::uint16_t> words) override {
        words_.assign(words.begin(), words.end());
        return true;
    }

  private:
    std::vector<std::uint16_t> words_;
};

// One decimal word a line. Reading takes at most 256 words and skips lines that are no
// word; writing goes to a temporary file beside it that then replaces the file, so a
// crash never leaves half a program behind. Only a regular file is a store: anything else
// in its place (a named pipe, a device, a folder) holds no program and is never replaced,
// and nothing here waits for one.
// Why `path` cannot be a FileProgramStore ("it is no regular file", or the system's reason
// why it cannot be looked at), or an empty text when it names a regular file or nothing yet.
std::string StoreFileProblem(const std::string& path);

class FileProgramStore final : public ProgramStore {
  public:
    explicit FileProgramStore(std::string path) : path_(std::move(path)) {}
    std::vector<std::uint16_t> load() override;
    bool save(std::span<const std::uint16_t> words) override;

  private:
    std::string path_;
};

}  // namespace board
