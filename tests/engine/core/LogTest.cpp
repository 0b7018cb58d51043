/*
 * Checks how a log line leaves the logger, through a sink callback and through the real stderr
 * descriptor. Both are shared by the whole process, so each test keeps what was there, redirects
 * it, logs, and puts it back before it compares the text.
 */
#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using engine::Log;
using engine::LogLevel;

// Outside text inside a message never reaches the terminal or a sink as control characters.
TEST(LogTest, ControlCharactersOfAMessageAreEscaped) {
  struct Case {
    std::string message;
    std::string line;
  };
  // The explicit length of 8 keeps the embedded NUL, where a plain literal would stop after "cut".
  const Case cases[] = {
      {"remote value \"x\": \x1b[31mred\x1b[0m", "remote value \"x\": \\x1b[31mred\\x1b[0m"},
      {std::string("cut\0here", 8), "cut\\x00here"},
      {"two\nlines\r\tand a bell\a", "two\\nlines\\r\\tand a bell\\x07"},
      {"del\x7f and \x1f", "del\\x7f and \\x1f"},
      {"plain text, \"quoted\" and caf\xc3\xa9", "plain text, \"quoted\" and caf\xc3\xa9"},
  };
  std::vector<std::string> seen;
  const Log::Sink previous = Log::SetSink([&](LogLevel, std::string_view line) { seen.emplace_back(line); });
  for (const Case& c : cases) Log::Warning(c.message);
  // The literal is split because b is a hex digit: unsplit, it would become part of the \x escape.
  Log::Warningf("value {}", std::string("a\x1b"
                                        "b"));
  Log::SetSink(previous);
  ASSERT_EQ(seen.size(), std::size(cases) + 1);
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(seen[i], cases[i].line);
  EXPECT_EQ(seen.back(), "value a\\x1bb");
}

TEST(LogTest, TheTerminalGetsOneWholeLinePerMessage) {
  const testsupport::TempFolder dir("dc_log");
  const auto file = dir / "stderr.txt";
  std::fflush(stderr);
  const int saved = ::dup(STDERR_FILENO);
  const int out = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(out, 0);
  ::dup2(out, STDERR_FILENO);
  // 30 counts the bytes past the NUL too. Only the logger's own closing newline may arrive raw.
  Log::Error(std::string("answer \0\x1b]0;title\a\nforged line", 30));
  std::fflush(stderr);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  ::close(out);
  std::ifstream in(file);
  const std::string text(std::istreambuf_iterator<char>(in), {});
  EXPECT_EQ(text, "[error] answer \\x00\\x1b]0;title\\x07\\nforged line\n");
}

}  // namespace
