#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

// Relays animation events of the clips on the same object to listeners set in the template.
class AnimationListener : public engine::Component {
 public:
  engine::Event<> OnStart;
  engine::Event<> OnEnd;
  engine::Event<float> OnProgress;

  void OnAnimStart() { OnStart.Emit(); }
  void OnAnimEnd() { OnEnd.Emit(); }
  void OnAnimProgress(float progress) { OnProgress.Emit(progress); }

  // Fields: authored calls "OnStart", "OnEnd" and "OnProgress" (see AuthoredCalls); an OnProgress
  // call without "arg" receives the progress.
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);
};
