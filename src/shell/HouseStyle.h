#pragma once
// The house style in code: the palette of assets/ui/palette.json and factories for the
// pieces every screen is made of (labels in the type roles of docs/style.md, the wide
// buttons, icon buttons, and pop-up panels with a title ribbon and a close button).
//
//   Button* play = house::WideButton(canvas, "Play", house::ButtonKind::Gold, "Play", {0, -200});
//   house::Panel about = house::MakePanel(canvas, "AboutUsPanel", "About Us", {760, 480});
//   house::Label(about.body, "Text", "Made with care.", {0, 0}, {680, 300});
//   about.close->onClick.AddListener(menu, [menu] { menu->AboutUsOnOff(false); });
//
// Sizes and positions are logical canvas pixels from the parent's centre, y up.

#include "engine/render/Color.h"
#include "engine/render/Fonts.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <optional>
#include <string>

namespace gild {
class BackLayer;
class Node;
} // namespace gild

namespace gild::house {

// --- palette (the names and values of assets/ui/palette.json) ---------------------------

inline constexpr Color night = Color::Rgb(0x12061F);
inline constexpr Color plum = Color::Rgb(0x1E0B33);
inline constexpr Color deep_purple = Color::Rgb(0x2A1046);
inline constexpr Color purple = Color::Rgb(0x3C1A62);
inline constexpr Color royal_purple = Color::Rgb(0x5B2A8C);
inline constexpr Color violet = Color::Rgb(0x8A55C8);
inline constexpr Color lilac = Color::Rgb(0xC9A8EE);
inline constexpr Color gold_shadow = Color::Rgb(0x4A2C06);
inline constexpr Color gold_dark = Color::Rgb(0x8C6414);
inline constexpr Color gold = Color::Rgb(0xD4A52C);
inline constexpr Color gold_bright = Color::Rgb(0xF2C94C);
inline constexpr Color gold_light = Color::Rgb(0xFFE9A3);
inline constexpr Color cream = Color::Rgb(0xFFF4DC);
inline constexpr Color ruby_dark = Color::Rgb(0x6E0C1E);
inline constexpr Color ruby = Color::Rgb(0xC2213A);
inline constexpr Color ruby_light = Color::Rgb(0xF05A6E);
inline constexpr Color emerald_dark = Color::Rgb(0x0B5530);
inline constexpr Color emerald = Color::Rgb(0x1E9E5A);
inline constexpr Color emerald_light = Color::Rgb(0x5ADB92);
inline constexpr Color sapphire_dark = Color::Rgb(0x11357A);
inline constexpr Color sapphire = Color::Rgb(0x2762C9);
inline constexpr Color sapphire_light = Color::Rgb(0x6AA6F5);
inline constexpr Color grey_dark = Color::Rgb(0x3F3A48);
inline constexpr Color grey = Color::Rgb(0x6E6878);
inline constexpr Color grey_light = Color::Rgb(0xA7A1B0);
inline constexpr Color text = Color::Rgb(0xFFF4DC);
inline constexpr Color text_dim = Color::Rgb(0xC9B9DA);
inline constexpr Color text_on_gold = Color::Rgb(0x2A1046);
inline constexpr Color text_disabled = Color::Rgb(0xD2CDD8);
inline constexpr Color shadow = Color::Rgb(0x000000);

/// The tint of a pressed button (a slight darkening; the button also shrinks to 0.96).
inline constexpr Color pressed_tint = Color::Rgb(0xD8D0E0);

// --- pictures ----------------------------------------------------------------------------

/// A picture of the UI kit by name ("button_gold" = assets/ui/button_gold.svg).
SpriteRef UiArt(const std::string& name);

/// A full-screen picture behind everything of `parent` (a canvas), not hit by the pointer.
Image* Backdrop(Node* parent, const std::string& name, const std::string& art);

/// An icon of the kit (64x64 art) drawn at `size`; not hit by the pointer.
Image* Icon(Node* parent, const std::string& name, const std::string& icon, Vec2 position,
            float size = 56, Color tint = Color::White);

// --- text --------------------------------------------------------------------------------

/// The type roles of the house style.
enum class TextRole {
    Title,  ///< DejaVu Sans Bold 48, gold_bright with a dark shadow: screen names, big wins
    Header, ///< DejaVu Sans Bold 32, cream: panel titles on the ribbon
    Button, ///< DejaVu Sans Bold 26, cream: button labels
    Body,   ///< DejaVu Sans 22, cream: body text
    Small,  ///< DejaVu Sans 18, cream: captions, counters, badges
};

/// A label in a type role; `color` overrides the role's colour when given. Wraps inside
/// `size`; shrinks (best fit) rather than spilling out of it.
Text* Label(Node* parent, const std::string& name, const std::string& text, Vec2 position,
            Vec2 size, TextRole role = TextRole::Body, std::optional<Color> color = {});

// --- buttons -----------------------------------------------------------------------------

/// The faces of the wide buttons (240x72 art, 9-sliced to any width ≥ 48, height ≥ 60).
enum class ButtonKind { Gold, Purple, Green, Red, Blue, Disabled };

/// A wide button: the face of `kind`, a centred bold label named "Label" (dark on gold,
/// cream on the others), the pressed tint and the press shrink.
Button* WideButton(Node* parent, const std::string& name, ButtonKind kind, const std::string& label,
                   Vec2 position, Vec2 size = {240, 72}, float fontSize = 26);

/// Changes a wide button's face (and its label colour) to `kind`.
void SetButtonKind(Button* button, ButtonKind kind);

/// A square purple button (button_small) with a kit icon on it, named "Icon".
Button* IconButton(Node* parent, const std::string& name, const std::string& icon, Vec2 position,
                   float size = 72);

/// The pressed tint and the 0.96 press shrink, on any button.
void AddPressFeedback(Selectable* control);

// --- panels ------------------------------------------------------------------------------

/// The frame of a pop-up: `Dialog` is the opaque bevelled frame with ruby jewels,
/// `Panel` the translucent one with the double gold border.
enum class Frame { Dialog, Panel };

/// A pop-up as built by MakePanel.
struct Panel {
    Node* root = nullptr;    ///< the pop-up (named as asked): show and hide this
    Image* frame = nullptr;  ///< the frame, centred ("Frame")
    Node* body = nullptr;    ///< the inside of the frame, clear of the borders ("Frame/Body")
    Text* title = nullptr;   ///< the title on the ribbon ("Frame/Ribbon/Title")
    Button* close = nullptr; ///< the close button at the top-right corner ("Frame/Close")
};

/// A pop-up over the whole screen: the screen behind dimmed with night at 60 % (which
/// also keeps clicks from reaching it), a frame of `size` centred, the title ribbon over
/// its top edge and a close button at its top-right corner. The close button does
/// nothing until the caller connects it.
Panel MakePanel(Node* parent, const std::string& name, const std::string& title, Vec2 size,
                Frame frame = Frame::Dialog);

/// Makes a pop-up a layer the keys know (engine/ui/Navigation.h): Escape and gamepad B
/// press its close button while that shows (swallowed while it is hidden: a panel that
/// must be answered), and Space, Enter and gamepad Start press `mainButton` when given
/// (its OK, Collect, Claim, Play). The focus ring walks the pop-up's controls only.
BackLayer* CloseOnBack(const Panel& panel, Button* mainButton = nullptr);

/// A gold rule with diamond tips between sections.
Image* Divider(Node* parent, const std::string& name, Vec2 position, float width);

} // namespace gild::house
