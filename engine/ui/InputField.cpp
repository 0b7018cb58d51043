/*
 * Holds the text of an input field, filters what goes into it, and tracks focus. Setting,
 * appending and deleting all end in Changed, which stores the text, updates the labels and then
 * notifies listeners. Typed input is accepted only while the field is focused. Focus is recorded
 * both here and in the event system, and the activate and deactivate methods keep the two in step.
 */
#include "engine/ui/InputField.h"

#include "engine/content/PrefabContext.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

#include <array>
#include <cctype>

namespace engine {
namespace {
constexpr std::array<EnumName<InputField::ContentType>, 2> kContentTypes = {
    {{"Standard", InputField::ContentType::Standard}, {"IntegerNumber", InputField::ContentType::IntegerNumber}}};
}  // namespace

std::string InputField::Filter(std::string_view text) const {
  std::string out;
  int count = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = TextLayout::CodePointLength(static_cast<unsigned char>(text[i]));
    const std::string_view glyph = text.substr(i, n);
    i += n;
    // The limit counts the code points kept, not bytes, and dropped characters use up none of it.
    if (characterLimit_ > 0 && count >= characterLimit_) break;
    if (contentType_ == ContentType::IntegerNumber) {
      const char c = glyph[0];
      const bool digit = n == 1 && std::isdigit(static_cast<unsigned char>(c));
      // A minus is kept only as the first character of the result: "a-1-2" becomes "-12".
      if (!digit && !(c == '-' && out.empty())) continue;
    }
    if (glyph == "\n" || glyph == "\r") continue;
    out += glyph;
    ++count;
  }
  return out;
}

void InputField::Changed(std::string text) {
  // Unchanged text raises no event, so a listener that writes the same value back does not loop.
  if (text == text_) return;
  text_ = std::move(text);
  RefreshLabels();
  onValueChanged.Emit(text_);
}

void InputField::SetText(std::string text) { Changed(Filter(text)); }

void InputField::SetContentType(ContentType type) {
  contentType_ = type;
  // Text accepted under the old type may break the new rules, so it is filtered again; listeners
  // hear of it only if it changes.
  Changed(Filter(text_));
}

void InputField::ActivateInputField() {
  if (!interactable_ || focused_ || !IsActiveAndEnabled() || !Engine::HasCurrent()) return;
  focused_ = true;
  EventSystem::Get().SetFocusedInputField(this);
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event system and listeners are called, so a nested call returns at once and
  // onEndEdit fires once per edit.
  focused_ = false;
  // Focus is released only if this field still holds it, so another field that has taken over
  // keeps it. Without an engine, onEndEdit still fires.
  if (Engine::HasCurrent())
    if (EventSystem* es = Engine::Current().FindSystem<EventSystem>(); es && es->FocusedInputField() == this)
      es->SetFocusedInputField(nullptr);
  onEndEdit.Emit(text_);
}

void InputField::AppendText(std::string_view utf8) {
  // Old and new text are filtered as one, so the length limit and the leading minus rule apply to
  // the whole.
  if (focused_) Changed(Filter(text_ + std::string(utf8)));
}

void InputField::Backspace() {
  if (!focused_ || text_.empty()) return;
  // Steps back over UTF-8 continuation bytes (10xxxxxx) to remove a whole code point: for C3 A9
  // the cut moves from A9 to C3 and both bytes go.
  std::size_t cut = text_.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
  Changed(text_.substr(0, cut));
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

// Writes only what differs, which spares the label and the placeholder object needless updates.
void InputField::RefreshLabels() {
  if (Text* label = textComponent_.Get(); label && label->GetText() != text_) label->SetText(text_);
  if (Text* placeholder = placeholder_.Get(); placeholder && placeholder->gameObject()->ActiveSelf() != text_.empty())
    placeholder->gameObject()->SetActive(text_.empty());
}

void InputField::Deserialize(const Json& fields, PrefabContext& context) {
  context.ReadEnum(fields, "contentType", contentType_, std::span<const EnumName<ContentType>>(kContentTypes));
  context.Read(fields, "characterLimit", characterLimit_);
  context.Read(fields, "interactable", interactable_);
  context.Read(fields, "textComponent", textComponent_);
  context.Read(fields, "placeholder", placeholder_);
  // Read after the content type and limit, because Filter depends on both. Assigned directly, so
  // loading raises no onValueChanged.
  if (std::string text; context.Read(fields, "text", text)) text_ = Filter(text);
}

}  // namespace engine
