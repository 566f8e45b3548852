/*
 * Teaches a ComponentFactory how to fill each UI component from the named fields of an object-tree
 * file. Each registration pairs a component type with a reader that copies fields into members.
 * Plain fields mostly pass the member's present value as the fallback, so a field left out keeps
 * the default the component was built with. References go through Ref with a member pointer,
 * events store handler names only, and enumerations are matched by name through EnumField.
 */
#include "platform/uikit/UiComponents.h"

#include "platform/engine/Log.h"
#include "platform/engine/scene/ComponentFields.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/CanvasGroup.h"
#include "platform/uikit/InputField.h"
#include "platform/uikit/RawImage.h"
#include "platform/uikit/RectMask.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/ScrollRect.h"
#include "platform/uikit/SortingGroup.h"
#include "platform/uikit/UiImage.h"
#include "platform/uikit/UiText.h"
#include "platform/uikit/VirtualList.h"

#include <array>
#include <string_view>

namespace platform {
namespace {

// An enumeration field given by name; an unknown name is a Warning and the default stays.
template <class E, size_t N>
E EnumField(ComponentFields& in, std::string_view key, const std::array<std::string_view, N>& names,
            E fallback) {
  // A missing field is normal and stays silent; only a name that is present but unknown warns.
  if (!in.Has(key)) return fallback;
  const std::string value = in.String(key);
  // The position in names becomes the enumerator's value, so each array must follow its enum's
  // order from 0 without gaps.
  for (size_t i = 0; i < N; ++i)
    if (names[i] == value) return static_cast<E>(i);
  // Built only on failure, for the message: a Button transition of "Fade" reports "None,
  // ColorTint" as the choices.
  std::string list;
  for (std::string_view n : names) list += (list.empty() ? "" : ", ") + std::string(n);
  in.Warn(fmt::format("field '{}' is '{}', not one of {}; the default is used.", key, value, list));
  return fallback;
}

// The fields shared by UiImage, RawImage and UiText, which each call this before reading their
// own.
void ReadGraphic(Graphic& g, ComponentFields& in) {
  g.color = in.Color("color", g.color);
  g.raycastTarget = in.Bool("raycastTarget", g.raycastTarget);
}

// Replaces the list of handler names and binds nothing: listeners added in code are untouched, and
// Invoke runs those alone. Without the key the names stay as they were.
void ReadEvent(UiEvent& e, ComponentFields& in, std::string_view key) {
  if (in.Has(key)) e.SetHandlerNames(in.Strings(key));
}

}  // namespace

void RegisterUiComponents(ComponentFactory& factory) {
  factory.Register<RectTransform>([](RectTransform& r, ComponentFields& in) {
    r.anchorMin = in.Vec2("anchorMin", r.anchorMin);
    r.anchorMax = in.Vec2("anchorMax", r.anchorMax);
    r.pivot = in.Vec2("pivot", r.pivot);
    // This is the size only while both anchors are equal; with anchors that stretch it acts as a
    // margin, so its meaning depends on the two fields above.
    r.sizeDelta = in.Vec2("sizeDelta", r.sizeDelta);
    r.anchoredPosition = in.Vec2("anchoredPosition", r.anchoredPosition);
  });
  factory.Register<Canvas>([](Canvas& c, ComponentFields& in) {
    c.sortingOrder = in.Int("sortingOrder", c.sortingOrder);
    c.overrideSorting = in.Bool("overrideSorting", c.overrideSorting);
  });
  factory.Register<CanvasGroup>([](CanvasGroup& g, ComponentFields& in) {
    g.alpha = in.Float("alpha", g.alpha);
    g.interactable = in.Bool("interactable", g.interactable);
    g.blocksRaycasts = in.Bool("blocksRaycasts", g.blocksRaycasts);
  });
  factory.Register<SortingGroup>([](SortingGroup& g, ComponentFields& in) {
    g.sortingOrder = in.Int("sortingOrder", g.sortingOrder);
  });
  // Has no fields of its own, so it needs no reader.
  factory.Register<RectMask>();
  factory.Register<UiImage>([](UiImage& i, ComponentFields& in) {
    ReadGraphic(i, in);
    i.atlasName = in.String("atlas", i.atlasName);
    i.spriteName = in.String("sprite", i.spriteName);
    // Only a warning: both names stay as read and the remaining fields are still applied.
    if (!i.spriteName.empty() && i.atlasName.empty())
      in.Warn("field 'sprite' needs an 'atlas' to look it up in; a placeholder is shown.");
    // "type" names the component itself, so the image's own type is "imageType".
    i.type =
        EnumField(in, "imageType", std::array<std::string_view, 2>{"Simple", "Filled"}, i.type);
    // Read even when imageType is "Simple", so the fill settings are in place if code switches the
    // type later. The same goes for fillOrigin and fillAmount.
    i.fillMethod = EnumField(in, "fillMethod",
                             std::array<std::string_view, 3>{"Horizontal", "Vertical", "Radial360"},
                             i.fillMethod);
    i.fillOrigin = in.Int("fillOrigin", i.fillOrigin);
    i.fillAmount = in.Float("fillAmount", i.fillAmount);
    i.preserveAspect = in.Bool("preserveAspect", i.preserveAspect);
  });
  factory.Register<RawImage>([](RawImage& r, ComponentFields& in) {
    ReadGraphic(r, in);
    // Picks the part of the texture to show; this reader takes no field that names the texture.
    r.uvRect = in.Vec4("uvRect", r.uvRect);
  });
  factory.Register<UiText>([](UiText& t, ComponentFields& in) {
    ReadGraphic(t, in);
    t.text = in.String("text", t.text);
    t.fontSize = in.Float("fontSize", t.fontSize);
    // TextLayout works out row and column from this value, so the order of the nine names matters
    // twice: "LowerLeft" is 6, which is row 2 and column 0.
    t.alignment =
        EnumField(in, "alignment",
                  std::array<std::string_view, 9>{"UpperLeft", "UpperCenter", "UpperRight",
                                                  "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                  "LowerLeft", "LowerCenter", "LowerRight"},
                  t.alignment);
    t.wrap = in.Bool("wrap", t.wrap);
    // TextLayout ignores wrap when this is on.
    t.ellipsis = in.Bool("ellipsis", t.ellipsis);
    // A factor on the font's line height; TextLayout treats zero or less as 1.
    t.lineSpacing = in.Float("lineSpacing", t.lineSpacing);
    // The colour and width are read whether or not the outline is on, and the shadow's settings
    // likewise.
    t.outline = in.Bool("outline", t.outline);
    t.outlineColor = in.Color("outlineColor", t.outlineColor);
    t.outlineWidth = in.Float("outlineWidth", t.outlineWidth);
    t.shadow = in.Bool("shadow", t.shadow);
    t.shadowColor = in.Color("shadowColor", t.shadowColor);
    t.shadowOffset = in.Vec2("shadowOffset", t.shadowOffset);
  });
  factory.Register<Button>([](Button& b, ComponentFields& in) {
    b.interactable = in.Bool("interactable", b.interactable);
    // The four colours below are read for "None" as well, so the transition can change later
    // without losing them.
    b.transition = EnumField(in, "transition", std::array<std::string_view, 2>{"None", "ColorTint"},
                             b.transition);
    b.normalColor = in.Color("normalColor", b.normalColor);
    b.highlightedColor = in.Color("highlightedColor", b.highlightedColor);
    b.pressedColor = in.Color("pressedColor", b.pressedColor);
    b.disabledColor = in.Color("disabledColor", b.disabledColor);
    // Gives no value back here: ComponentFields gets the member pointer and is left to fill the
    // reference in.
    in.Ref("targetGraphic", &Button::targetGraphic);
    ReadEvent(b.onClick, in, "onClick");
  });
  factory.Register<ScrollRect>([](ScrollRect& s, ComponentFields& in) {
    in.Ref("content", &ScrollRect::content);
    in.Ref("viewport", &ScrollRect::viewport);
    s.horizontal = in.Bool("horizontal", s.horizontal);
    s.vertical = in.Bool("vertical", s.vertical);
    s.inertia = in.Bool("inertia", s.inertia);
    s.decelerationRate = in.Float("decelerationRate", s.decelerationRate);
    ReadEvent(s.onValueChanged, in, "onValueChanged");
  });
  factory.Register<VirtualList>([](VirtualList& l, ComponentFields& in) {
    l.spacing = in.Float("spacing", l.spacing);
    l.paddingStart = in.Float("paddingStart", l.paddingStart);
    l.paddingEnd = in.Float("paddingEnd", l.paddingEnd);
  });
  factory.Register<InputField>([](InputField& f, ComponentFields& in) {
    in.Ref("textComponent", &InputField::textComponent);
    in.Ref("placeholder", &InputField::placeholder);
    // Must come before SetText, so that the layout's limit is already set when the initial text
    // goes in.
    f.characterLimit = in.Int("characterLimit", f.characterLimit);
    // Goes through the setter rather than a plain assignment, and without a fallback, so it is
    // called even when the layout has no text. The event handler names are read only afterwards.
    f.SetText(in.String("text"));
    f.interactable = in.Bool("interactable", f.interactable);
    f.caretColor = in.Color("caretColor", f.caretColor);
    f.caretWidth = in.Float("caretWidth", f.caretWidth);
    f.caretBlinkRate = in.Float("caretBlinkRate", f.caretBlinkRate);
    ReadEvent(f.onValueChanged, in, "onValueChanged");
    ReadEvent(f.onEndEdit, in, "onEndEdit");
  });
}

}  // namespace platform
