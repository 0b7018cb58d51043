/*
 * Gives service tests an engine host and a temporary data folder. SetUp resets the engine state
 * before it writes the test services for that folder; a test can rewrite them through Settings,
 * drive frames through the host and read back what landed on disk. TearDown resets the state again
 * while the host and the folder still exist, because members are destroyed only after it returns.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestHost.h"
#include "engine/core/Time.h"
#include "engine/services/Services.h"
#include "tests/support/EngineStatics.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestServices.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace services_test {

// Records the focus and pause broadcasts a full-screen screen causes.
class FocusProbe : public engine::Component {
 public:
  // Both callbacks share one list, so a test can check the order of focus against pause events.
  std::vector<std::string> seen;
  void OnApplicationFocus(bool hasFocus) override { seen.push_back(hasFocus ? "focus" : "blur"); }
  void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
};

// A test host, a fresh data folder and no services installed.
class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    testsupport::WriteTestServices(dataDir);
  }
  void TearDown() override { testsupport::ResetEngineState(); }

  void WriteFile(const std::string& name, const std::string& text) const {
    std::ofstream(dataDir / name, std::ios::binary | std::ios::trunc) << text;
  }
  std::string ReadFile(const std::string& name) const {
    // A missing file reads as an empty string, the same as an empty file.
    std::ifstream in(dataDir / name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  std::vector<nlohmann::json> ReadLines(const std::string& name) const {
    std::vector<nlohmann::json> lines;
    std::istringstream in(ReadFile(name));
    // A trailing newline adds no entry, but parse throws on a blank line.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
  void Settings(const nlohmann::json& doc) const { testsupport::WriteTestServices(dataDir, doc); }

  // Steps frames until `done` holds, giving a worker thread real time; false after 3 s.
  bool StepUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // The condition is tested before the deadline, so one that already holds steps no frame and
    // one met by the last step still counts.
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      host.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  FocusProbe& AddFocusProbe() { return *engine::GameObject::Create("probe")->AddComponent<FocusProbe>(); }

  // Must stay above dataDir, whose initializer reads it. Members are destroyed in reverse order,
  // so the folder outlives the host.
  testsupport::TempFolder dataFolder_{"dc_services"};
  const std::filesystem::path dataDir = dataFolder_.Path();
  engine::TestHost host;
};

}  // namespace services_test
