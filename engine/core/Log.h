#pragma once
#include <fmt/format.h>

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Process-wide log. Header-only so the lowest layers (math) can log without linking core.
// The default sink writes to stderr from the terminal level up; tests install a capturing sink,
// which receives every line whatever that level.
struct Log {
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }

  template <typename... Args>
  static void Infof(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void Warningf(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void Errorf(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
  }

  static void Write(LogLevel level, std::string_view message) {
    // Messages carry outside text (remote values, file contents, server answers): a control
    // character in it would drive the terminal (ESC), cut the line (NUL) or forge a new one.
    std::string escaped;
    if (NeedsEscape(message)) {
      escaped = Escape(message);
      message = escaped;
    }
    Sink& sink = CurrentSink();
    if (sink) {
      sink(level, message);
      return;
    }
    if (level < CurrentTerminalLevel()) return;
    const char* tag = level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warning" : "error";
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(message.size()), message.data());
  }

  // The lowest level stderr shows (Info, the default, shows everything).
  static void SetTerminalLevel(LogLevel level) { CurrentTerminalLevel() = level; }
  static LogLevel TerminalLevel() { return CurrentTerminalLevel(); }

  // Replaces the sink; returns the previous one so a scope can restore it. Empty restores stderr.
  static Sink SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
  }

  // C0 controls and DEL as \n, \r, \t or \xHH; everything else, UTF-8 included, unchanged.
  static std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (const char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte >= 0x20 && byte != 0x7f) {
        out += c;
      } else if (c == '\n') {
        out += "\\n";
      } else if (c == '\r') {
        out += "\\r";
      } else if (c == '\t') {
        out += "\\t";
      } else {
        constexpr char kHex[] = "0123456789abcdef";
        out += "\\x";
        out += kHex[byte >> 4];
        out += kHex[byte & 0xf];
      }
    }
    return out;
  }

 private:
  static bool NeedsEscape(std::string_view text) {
    for (const char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x20 || byte == 0x7f) return true;
    }
    return false;
  }
  static Sink& CurrentSink() {
    static Sink sink;
    return sink;
  }
  static LogLevel& CurrentTerminalLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
  }
};

}  // namespace engine
