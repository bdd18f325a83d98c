#pragma once
// The far end of a pseudo-terminal, playing the board: the window opens the slave path as
// its port, the test reads and writes the master side. The master stays in the kernel's
// default mode, so a port that forgets raw mode shows up in the bytes.

#include <string>

namespace testing_app {

class PseudoTerminal {
  public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool isOpen() const { return master_ >= 0; }
    const std::string& slavePath() const { return slavePath_; }

    // Everything that arrives until `count` bytes came or `timeoutMillis` passed.
    std::string read(std::size_t count, int timeoutMillis);
    void write(const std::string& bytes);

  private:
    int master_ = -1;
    std::string slavePath_;
};

}  // namespace testing_app
