/*
 * Ties the names used in prefab data to the UI component classes, so that loading a prefab can
 * create them by name. It has to run before a prefab using one of these names is loaded.
 */
#include "engine/ui/UIComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISkeletonVisual.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

void RegisterUIComponents() {
  // The strings are part of the prefab format: renaming a class leaves prefabs as they are, while
  // changing a string breaks those that use it. A name may differ from its class, as "Image" does
  // for UIImage.
  ComponentRegistry::Register<RectTransform>("RectTransform");
  ComponentRegistry::Register<Canvas>("Canvas");
  ComponentRegistry::Register<CanvasScaler>("CanvasScaler");
  ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
  ComponentRegistry::Register<UIImage>("Image");
  ComponentRegistry::Register<Text>("Text");
  ComponentRegistry::Register<Button>("Button");
  ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
  ComponentRegistry::Register<LayoutElement>("LayoutElement");
  ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter");
  ComponentRegistry::Register<ScrollRect>("ScrollRect");
  ComponentRegistry::Register<RectMask2D>("RectMask2D");
  ComponentRegistry::Register<InputField>("InputField");
  // Goes through its own Install instead of being registered by name here.
  UISkeletonVisual::Install();
}

}  // namespace engine
