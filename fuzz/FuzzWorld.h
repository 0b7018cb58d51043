#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/TestHost.h"

// What every harness shares: one headless world per process with the shipped assets and every
// component type the game registers, and a scratch folder of the process's own.
namespace fuzzworld {

engine::TestHost& Host();
// The input cut at each 0x1E byte into `count` texts; missing ones are empty, extra cuts stay
// inside the last text.
std::vector<std::string> SplitTexts(const std::uint8_t* data, std::size_t size, std::size_t count);
// Created on first use, removed at exit.
const std::filesystem::path& ScratchDir();
// Ends one input: every object destroyed, services and store dropped, the log cleared.
void EndInput();

}  // namespace fuzzworld
