#pragma once
#include <string>
#include <string_view>

namespace VelmoraSDK {

// The SDK's log line and small conversions.
struct VL_Utils {
  // The engine's numbering, as callers pass it.
  enum class LogType : int { Error = 0, Assert = 1, Warning = 2, Info = 3, Exception = 4 };

  // "====> Velmora SDK: " + message: a warning, an information line, or an error for every other
  // level.
  static void Log(std::string_view message, LogType type);
  // True when the lower-cased text is "true".
  static bool StringToBool(std::string_view text);
  static bool IntToBool(int value) { return value == 1; }
  static int BoolToInt(bool value) { return value ? 1 : 0; }
};

}  // namespace VelmoraSDK
