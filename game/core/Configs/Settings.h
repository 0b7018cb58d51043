#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace Configs {

// The rows of the settings popup; the prefabs name them by SETTING_BUTTON_NAMES.
enum class SETTING_BUTTON : std::int32_t { MUSIC, SOUND, VIBRATE };
inline constexpr std::array<std::string_view, 3> SETTING_BUTTON_NAMES{"MUSIC", "SOUND", "VIBRATE"};

}  // namespace Configs
