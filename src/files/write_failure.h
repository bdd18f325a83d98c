// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why a step of a save failed, as an errno value: raised inside a save, caught where the
// save turns it into its message.

namespace files {

class WriteFailure {
  public:
    explicit WriteFailure(int error) : error_(error) {}
    int error() const { return error_; }

  private:
    int error_;
};

}  // namespace files
