#pragma once
// Registers the UI kit's scene components with a ComponentFactory, so object-tree files
// (form layouts, scenes) can name them: RectTransform, Canvas, CanvasGroup, SortingGroup,
// RectMask, Image, RawImage, Text, Button, ScrollRect, VirtualList, InputField.
//
// Layout fields (all optional):
//   RectTransform: anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition ([x, y])
//   Canvas: sortingOrder, overrideSorting       SortingGroup: sortingOrder
//   CanvasGroup: alpha, interactable, blocksRaycasts
//   Image: color, raycastTarget, atlas, sprite, imageType ("Simple" | "Filled"),
//          fillMethod ("Horizontal" | "Vertical" | "Radial360"), fillOrigin, fillAmount,
//          preserveAspect
//   RawImage: color, raycastTarget, uvRect ([x, y, w, h])
//   Text: color, raycastTarget, text, fontSize, alignment ("UpperLeft" ... "LowerRight"),
//         wrap, lineSpacing, outline, outlineColor, outlineWidth, shadow, shadowColor,
//         shadowOffset
//   Button: interactable, transition ("None" | "ColorTint"), normalColor, highlightedColor,
//           pressedColor, disabledColor, targetGraphic (reference), onClick (handler names)
//   ScrollRect: content, viewport (references), horizontal, vertical, inertia,
//               decelerationRate, onValueChanged (handler names)
//   VirtualList: spacing, paddingStart, paddingEnd
//   InputField: textComponent, placeholder (references), text, characterLimit, interactable,
//               caretColor, caretWidth, caretBlinkRate, onValueChanged, onEndEdit
#include "platform/engine/scene/ComponentFactory.h"

namespace platform {

void RegisterUiComponents(ComponentFactory& factory);

}  // namespace platform
