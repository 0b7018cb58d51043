/*
 * Shows a message that pops, rises, fades out and destroys itself. ShowToast starts all the
 * animations together on unscaled time, and the end of the rise is the end of the toast's life.
 */
#include "game/ui/UIElement/Toast.h"

#include <algorithm>
#include <utility>

#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"

void Toast::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, FIELD(_text));
  context.Read(fields, FIELD(_canvasGroup));
}

void Toast::ShowToast(std::string mess, float height, float time) {
  if (engine::Text* label = _text.Get()) label->SetText(std::move(mess));
  engine::Transform* self = transform();
  self->SetLocalScale({1.f, 1.f, 1.f});
  _duration = time;
  // The fade begins one second before the end: a time of 2.5 gives a delay of 1.5. Times under one
  // second are clamped to 0 and fade at once.
  const float settle = std::max(0.f, time - 1.f);

  engine::UITweens::Fade(_canvasGroup.Get(), 0.f, FADE_DURATION).SetDelay(settle).SetUpdate(true);

  // The background must fit the new text before the first frame of the pop.
  if (auto* rect = dynamic_cast<engine::RectTransform*>(self))
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);

  engine::Ref<engine::Transform> selfRef(self);
  // The scale grows to POP_SCALE, and its completion starts the slower return to 1 that lasts for
  // the settle time.
  engine::Tweens::Scale(self, POP_SCALE, POP_DURATION)
      .SetEase(engine::Ease::OutSine)
      .SetUpdate(true)
      .OnComplete([selfRef, settle] {
        if (engine::Transform* t = selfRef.Get())
          engine::Tweens::Scale(t, 1.f, settle).SetEase(engine::Ease::InOutSine).SetUpdate(true);
      });

  engine::Ref<Toast> toast(this);
  // The target is relative to the current position: from y 100 with a height of 50 it rises to
  // 150.
  engine::Tweens::LocalMoveY(self, self->LocalPosition().y + height, time)
      .SetEase(engine::Ease::OutSine)
      .SetUpdate(true)
      .OnComplete([toast] {
        Toast* live = toast.Get();
        if (!live) return;
        // Tweens still running on the transform are stopped before its object is destroyed.
        engine::Tweens::Kill(live->transform());
        engine::Object::Destroy(live->gameObject());
      });
}
