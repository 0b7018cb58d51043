/*
 * Binds the authored calls to the three events that the inline relay methods emit; nothing else
 * happens here.
 */
#include "game/ui/UIElement/AnimationListener.h"

#include "engine/ui/AuthoredCalls.h"

void AnimationListener::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  engine::AuthoredCalls::BindEvent(fields, "OnStart", context, OnStart, this);
  engine::AuthoredCalls::BindEvent(fields, "OnEnd", context, OnEnd, this);
  engine::AuthoredCalls::BindEvent(fields, "OnProgress", context, OnProgress, this);
}
