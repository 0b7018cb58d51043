#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>

namespace engine {

// A one-line text entry. A click focuses it; typed text arrives through the event system; losing
// focus (a press elsewhere, submit, disabling) ends the edit and raises onEndEdit with the text.
// The text label shows the text, the placeholder shows while it is empty.
class InputField final : public Component, public IPointerClickHandler {
 public:
  enum class ContentType { Standard, IntegerNumber };

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& GetText() const { return text_; }
  // Replaces the text (filtered by the content type) without ending an edit.
  void SetText(std::string text);
  ContentType GetContentType() const { return contentType_; }
  void SetContentType(ContentType type);
  // 0 means no limit; counted in code points.
  int CharacterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit) { characterLimit_ = limit; }
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  Text* TextComponent() const { return textComponent_.Get(); }
  void SetTextComponent(Text* text) { textComponent_ = text; }
  Text* Placeholder() const { return placeholder_.Get(); }
  void SetPlaceholder(Text* text) { placeholder_ = text; }

  bool IsFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  // Editing while focused.
  void AppendText(std::string_view utf8);
  void Backspace();

  void OnPointerClick(const PointerEventData& data) override;
  void LateUpdate() override { RefreshLabels(); }
  void OnDisable() override { DeactivateInputField(); }

  // Fields: "text", "contentType" ("Standard" | "IntegerNumber"), "characterLimit",
  // "interactable", "textComponent" and "placeholder" ("@id" of texts).
  void Deserialize(const Json& fields, PrefabContext& context);

 private:
  std::string Filter(std::string_view text) const;
  void RefreshLabels();
  void Changed(std::string text);

  std::string text_;
  ContentType contentType_ = ContentType::Standard;
  int characterLimit_ = 0;
  bool interactable_ = true;
  bool focused_ = false;
  Ref<Text> textComponent_;
  Ref<Text> placeholder_;
};

}  // namespace engine
