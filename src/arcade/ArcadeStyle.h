#pragma once
// The arcade's immediate-mode styles, in the house palette and with the house's buttons
// and panels (docs/style.md).

#include "engine/gui/Gui.h"

#include <string>

namespace gild::arcade_style {

/// A full-screen picture.
GuiStyle Backdrop(const std::string& art);
/// The house's gold, green and purple buttons with a label of `fontSize`.
GuiStyle GoldButton(float fontSize);
GuiStyle GreenButton(float fontSize);
GuiStyle PurpleButton(float fontSize);
/// The house's dialog panel.
GuiStyle Panel();
/// A label without a background, in cream; a title in bright gold.
GuiStyle Caption(float fontSize);
GuiStyle Title(float fontSize);

} // namespace gild::arcade_style
