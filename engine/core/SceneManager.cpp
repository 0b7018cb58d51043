/*
 * Keeps the registered scene builders and at most one pending load. LoadSceneAsync only records
 * the request; SceneManagerPollPending builds it on a later frame and then completes the
 * operation, while LoadScene builds at once. The state is one function-local static, so
 * registrations stay when pending work is reset.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
struct Registered {
  std::string name;
  SceneManager::Builder builder;
  SceneManager::Prepare prepare;
};
struct State {
  std::map<int, Registered> scenes;
  int pendingIndex = -1;
  std::int64_t requestFrame = 0;
  std::shared_ptr<AsyncOperation> pendingOp;
};
State& S() {
  static State s;
  return s;
}

void Build(int buildIndex) {
  auto it = S().scenes.find(buildIndex);
  if (it == S().scenes.end()) {
    Log::Errorf("Scene with build index {} is not registered", buildIndex);
    return;
  }
  Engine::Current().ReplaceActiveScene(std::make_unique<Scene>(buildIndex, it->second.name));
  // The builder runs after the swap, so it fills the scene that is already active.
  if (it->second.builder) it->second.builder(*Engine::Current().ActiveScene());
}
}  // namespace

void SceneManagerPollPending() {
  State& s = S();
  // A request made in frame 10 is built in frame 11 at the earliest.
  if (!s.pendingOp || Time::FrameCount() <= s.requestFrame) return;
  // The pending slot is emptied before Build, so a load requested by the builder stays queued
  // instead of being wiped here.
  auto op = std::move(s.pendingOp);
  int index = s.pendingIndex;
  s.pendingOp.reset();
  s.pendingIndex = -1;
  Build(index);
  // Completed last, so waiters find the new scene in place.
  op->Complete();
}

void SceneManagerResetPending() {
  S().pendingOp.reset();
  S().pendingIndex = -1;
}

void SceneManager::RegisterScene(int buildIndex, std::string name, Builder builder, Prepare prepare) {
  S().scenes[buildIndex] = {std::move(name), std::move(builder), std::move(prepare)};
}

bool SceneManager::HasScene(int buildIndex) { return S().scenes.count(buildIndex) > 0; }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  if (!HasScene(buildIndex)) {
    Log::Errorf("Scene with build index {} is not registered", buildIndex);
    return op;  // never completes, like a failed load in the design's engine
  }
  State& s = S();
  if (s.pendingOp) s.pendingOp->Complete();  // superseded request: its waiters move on
  s.pendingIndex = buildIndex;
  s.requestFrame = Time::FrameCount();
  s.pendingOp = op;
  op->SetProgress(0.1f);
  // HasScene passed above, so operator[] finds the entry and does not insert an empty one.
  if (const auto& prepare = s.scenes[buildIndex].prepare) prepare();
  return op;
}

void SceneManager::LoadScene(int buildIndex) {
  S().pendingOp.reset();
  Build(buildIndex);
}

Scene* SceneManager::GetActiveScene() { return Engine::HasCurrent() ? Engine::Current().ActiveScene() : nullptr; }
Scene* SceneManager::PersistentScene() { return Engine::HasCurrent() ? Engine::Current().PersistentScene() : nullptr; }

}  // namespace engine
