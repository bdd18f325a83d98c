#pragma once
// What the application installs into the core at start-up: pending Qt events run while
// ReadNumber and the plot loops wait, and the port name "SIM:" reaches the in-process
// virtual board, which starts on its first use.

#include <memory>
#include <string>

namespace board {
class VirtualBoard;
}

namespace app {

class CoreServices {
  public:
    CoreServices();
    ~CoreServices();  // takes the hooks out again and stops the virtual board
    CoreServices(const CoreServices&) = delete;
    CoreServices& operator=(const CoreServices&) = delete;

  private:
    std::string virtualBoardPath();

    std::unique_ptr<board::VirtualBoard> board_;
};

}  // namespace app
