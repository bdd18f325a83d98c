// SPDX-License-Identifier: GPL-3.0-or-later
#include "messages/message.h"

namespace messages {

// Builds a message's text by recursion: Message::text asks each argument for its text, an argument
// holding a message asks that one in turn, and Filled puts the parts into the pattern. Copies of
// an argument share the nested message, which is const.
Message::Argument::Argument(Message message)
    : message_(std::make_shared<const Message>(std::move(message))) {}

std::string Message::Argument::text() const {
    return message_ ? message_->text() : words_;
}

bool operator==(const Message::Argument& a, const Message::Argument& b) {
    // Words never equal a message, even when both give the same text.
    if ((a.message_ == nullptr) != (b.message_ == nullptr)) return false;
    if (a.message_ != nullptr) return *a.message_ == *b.message_;
    return a.words_ == b.words_;
}

Message::Message(const Pattern& pattern, std::vector<Argument> arguments)
    : pattern_(&pattern), arguments_(std::move(arguments)) {}

Message Message::Verbatim(std::string text) {
    // Static, because messages keep the pattern's address and compare by it.
    static constexpr Pattern kAsWritten("", "%1");
    return Message(kAsWritten, {std::move(text)});
}

std::string Message::text() const {
    if (pattern_ == nullptr) return {};
    std::vector<std::string> parts;
    parts.reserve(arguments_.size());
    for (const Argument& argument : arguments_)
        parts.push_back(argument.text());
    return Filled(pattern_->text(), parts);
}

std::string Filled(std::string_view pattern, const std::vector<std::string>& parts) {
    std::string filled;
    filled.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        // Wraps to a huge number below '1', so the digit test must stand beside the bound. With
        // two parts, "%3" gives index 2 and stays as written.
        const std::size_t part = static_cast<std::size_t>(next - '1');
        if (pattern[i] == '%' && next >= '1' && next <= '9' && part < parts.size()) {
            filled += parts[part];
            ++i;
        } else {
            filled += pattern[i];
        }
    }
    return filled;
}

// The base is initialised first, so the text is read before the message is moved.
Error::Error(Message message) : std::runtime_error(message.text()), message_(std::move(message)) {}

Message MessageOf(const std::exception& error) {
    if (const auto* carried = dynamic_cast<const Error*>(&error)) return carried->message();
    return Message::Verbatim(error.what());
}

}  // namespace messages
