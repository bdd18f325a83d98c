// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/binary_data.h"

namespace files {

bool HoldsBinaryData(std::string_view bytes) {
    return bytes.find('\0') != std::string_view::npos;
}

void RefuseBinaryData(std::string_view bytes, const std::string& path, std::string_view kind) {
    if (HoldsBinaryData(bytes))
        throw std::runtime_error("\"" + path + "\" is no " + std::string(kind) +
                                 " file (it holds binary data)");
}

}  // namespace files
