#pragma once

namespace engine {

// Registers the UI component types with the component registry for prefabs: "RectTransform",
// "Canvas", "CanvasScaler", "CanvasGroup", "Image", "Text", "Button", "HorizontalLayoutGroup",
// "VerticalLayoutGroup", "LayoutElement", "ContentSizeFitter", "ScrollRect", "RectMask2D",
// "InputField".
void RegisterUIComponents();

}  // namespace engine
