#pragma once
// Building blocks of the casino's screens, in the house style: the panel header with the
// level, wallet, gems and players online, the bet row, result dialogs and pop-ups.
// Scene code only; the behaviours never include this.

#include "engine/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "shell/HouseStyle.h"

#include <functional>
#include <string>
#include <vector>

namespace gild {

class Button;
class Image;
class InputField;
class Node;
class RoundCard;
class Text;

namespace casino_ui {

// The casino's names for colours of the house palette.
inline constexpr Color kCream = house::cream;
inline constexpr Color kDim = house::text_dim;
inline constexpr Color kGold = house::gold_bright;
inline constexpr Color kOnGold = house::text_on_gold;
inline constexpr Color kGem = house::sapphire_light;
inline constexpr Color kNight = house::night;
inline constexpr Color kEmerald = house::emerald_light;
inline constexpr Color kRuby = house::ruby_light;

/// A picture of the UI kit ("coin") or of the casino's own art ("casino/wheel_rim").
SpriteRef Art(const std::string& name);

/// A labelled button that runs `action` when clicked.
Button* ActionButton(Node* parent, const std::string& name, const std::string& kind, Vec2 at,
                     Vec2 size, const std::string& label, std::function<void()> action,
                     float fontSize = 24);
/// A square icon button (button_small with an icon on it).
Button* IconButton(Node* parent, const std::string& name, const std::string& icon, Vec2 at,
                   std::function<void()> action);
/// A label.
Text* Label(Node* parent, const std::string& name, const std::string& text, Vec2 at, Vec2 size,
            float fontSize, Color color = kCream, bool bold = false);

/// What a game panel's header holds, for the hub to fill in.
struct Header {
    Node* nav = nullptr; // the back button's group
    Text* level = nullptr;
    Image* levelBar = nullptr;
    Text* gold = nullptr;
    Text* gems = nullptr;
    Text* online = nullptr;
    Node* soundOn = nullptr;  // icon shown while sound is on
    Node* soundOff = nullptr; // icon shown while it is off
    Button* shop = nullptr;   // the + on the wallet
    Button* back = nullptr;
    Button* sound = nullptr;
};
/// The strip across the top of a game panel.
Header GameHeader(Node* panel, const std::string& title);

/// The bet field with minus and plus either side; returns the field.
InputField* BetFieldRow(Node* parent, Vec2 at, std::function<void()> minus,
                        std::function<void()> plus);

/// One of the four quick bet buttons ("Min", "10K", ...).
struct QuickBet {
    const char* name;
    const char* label;
    std::function<void()> action;
};
/// The four quick bet buttons in a row centred on `y`: each `width` wide and `spacing`
/// apart, centre to centre, labelled at `fontSize`.
void QuickBetRow(Node* parent, float y, float width, float spacing, float fontSize,
                 const QuickBet (&bets)[4]);

/// A win screen's coin and amount on one row at height `y`; returns the amount's text.
Text* WinAmountRow(Node* dialog, float y);

/// A dimmed full-screen layer with a dialog in it; returns the dialog's node.
Node* Dialog(Node* parent, const std::string& name, Vec2 at, Vec2 size, const std::string& title,
             bool dim);

/// The card a table shows while its round runs (see RoundCard): a pulsing `picture`,
/// `title`, and the line `describe` gives. It shows while all of `covers` are hidden.
RoundCard* RoundCardOn(Node* table, const std::string& title, SpriteRef picture,
                       std::vector<Node*> covers, std::function<std::string()> describe);

} // namespace casino_ui
} // namespace gild
