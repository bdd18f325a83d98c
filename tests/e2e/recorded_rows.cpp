// SPDX-License-Identifier: GPL-3.0-or-later
#include "e2e/recorded_rows.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace testing_e2e {

std::string FileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    // A missing file and an empty one both insert nothing, so either gives an empty string.
    text << file.rdbuf();
    return text.str();
}

std::string CountingAnswer(std::size_t n) {
    // Answer 255 is "255\r"; answer 256 starts again at "0\r".
    return std::to_string(n % 256) + "\r";
}

std::vector<FileRow> FileRows(const std::string& text) {
    std::vector<FileRow> rows;
    std::size_t at = text.find("\r\n");
    if (at == std::string::npos) return rows;
    // Starts just past the header's CR LF, so a header alone gives no rows.
    for (at += 2;;) {
        const std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) break;
        std::vector<std::string> fields;
        std::istringstream line(text.substr(at, end - at));
        // getline yields no field after a trailing comma: "t,0,AD0,7," splits into four, not five.
        for (std::string field; std::getline(line, field, ',');)
            fields.push_back(field);
        EXPECT_EQ(fields.size(), 5U) << text.substr(at, end - at);
        // A failed EXPECT_EQ does not stop the loop, so this keeps a short line from being indexed
        // past its end.
        if (fields.size() == 5)
            rows.push_back({fields[2], std::stoi(fields[3]), std::stoi(fields[4])});
        at = end + 2;
    }
    return rows;
}

}  // namespace testing_e2e
