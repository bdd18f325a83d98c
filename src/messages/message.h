// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the layers below the windows tell the user. A message is a constant pattern, defined
// where the message is raised, with the arguments that fill it in: text() gives it in English,
// as the command line prints it; a window translates the pattern, and each argument that is a
// message of its own, and fills in the other arguments as they are (names, numbers, the
// system's own reasons). No one reads a message back out of its text.

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace messages {

// A message's English text, in which %1 to %9 stand for its arguments, and the context it is
// translated in: the folder that raises it. Made by KESTRUM_MESSAGE alone, which the windows'
// translation tools read as they read QT_TRANSLATE_NOOP, so that every pattern comes into the
// translations.
class Pattern {
  public:
    static consteval Pattern Marked(const char* context, const char* text) {
        if (context == nullptr || context[0] == '\0') throw "a pattern needs its context";
        return Pattern(context, text);
    }

    const char* context() const { return context_; }
    const char* text() const { return text_; }
    // False for the one pattern of a text that stays as it is written (Message::Verbatim).
    bool translated() const { return context_[0] != '\0'; }

  private:
    friend class Message;
    constexpr Pattern(const char* context, const char* text) : context_(context), text_(text) {}

    const char* context_;
    const char* text_;
};

// A pattern constant, its context and its text both string literals (the tools read them).
#define KESTRUM_MESSAGE(context, text) (::messages::Pattern::Marked(context, text))

class Message {
  public:
    // What fills in a %n: words that stay as they are, or a message translated in turn.
    class Argument {
      public:
        Argument(std::string words) : words_(std::move(words)) {}
        Argument(std::string_view words) : words_(words) {}
        Argument(const char* words) : words_(words) {}
        Argument(Message message);

        // The message it is, or null for words.
        const Message* message() const { return message_.get(); }
        const std::string& words() const { return words_; }
        std::string text() const;

        friend bool operator==(const Argument& a, const Argument& b);

      private:
        std::string words_;
        std::shared_ptr<const Message> message_;
    };

    // No message at all: empty() and an empty text.
    Message() = default;
    Message(const Pattern& pattern, std::vector<Argument> arguments = {});
    // A message keeps its pattern by address: it must be a constant that outlives it.
    Message(const Pattern&& pattern, std::vector<Argument> arguments = {}) = delete;
    // A text that stays as it is written in every language: the system's own (strerror, the
    // message of an exception that carries none of ours).
    static Message Verbatim(std::string text);

    bool empty() const { return pattern_ == nullptr; }
    // Null for an empty message.
    const Pattern* pattern() const { return pattern_; }
    const std::vector<Argument>& arguments() const { return arguments_; }
    // In English.
    std::string text() const;

    // Two messages are equal when they have the same pattern and equal arguments; a message
    // equals a text when that is the English text it gives.
    friend bool operator==(const Message& a, const Message& b) {
        return a.pattern_ == b.pattern_ && a.arguments_ == b.arguments_;
    }
    friend bool operator==(const Message& message, std::string_view text) {
        return message.text() == text;
    }
    friend std::ostream& operator<<(std::ostream& out, const Message& message) {
        return out << message.text();
    }

  private:
    const Pattern* pattern_ = nullptr;
    std::vector<Argument> arguments_;
};

// `pattern` with each %1 to %9 replaced by its part, in one pass: a part's own "%1" is not
// read again. A %n without a part stays as it is.
std::string Filled(std::string_view pattern, const std::vector<std::string>& parts);

// An error that carries a message: what() is its English text.
class Error : public std::runtime_error {
  public:
    explicit Error(Message message);
    const Message& message() const { return message_; }

  private:
    Message message_;
};

// The message `error` carries: an Error's own, the text of any other exception as it is.
Message MessageOf(const std::exception& error);

// What the windows' error reports say of an error that is no exception they know.
inline constexpr Pattern kUnknownError = KESTRUM_MESSAGE("messages", "Unknown error");

}  // namespace messages
