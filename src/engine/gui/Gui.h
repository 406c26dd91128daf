#pragma once
// Gui: the immediate-mode drawing layer. Behaviours draw with it in OnDrawGui, every
// frame, after the world and the UI:
//
//   void OnDrawGui(Gui& gui) override {
//       gui.Box({0.3f, 0.2f, 0.4f, 0.6f}, panelStyle);
//       if (gui.Button({0.4f, 0.5f, 0.2f, 0.1f}, "Play", buttonStyle)) StartRun();
//   }
//
// Rectangles are fractions of the screen (x, y from the top-left, width, height).

#include "engine/render/Color.h"
#include "engine/render/Fonts.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <string>

namespace gild {

class Engine;

struct GuiRect {
    float x = 0, y = 0, width = 0, height = 0; // fractions of the screen
};

struct GuiStyle {
    Color background{0.10f, 0.05f, 0.18f, 0.85f};
    Color textColor = Color::White;
    float fontSize = 28; // logical pixels
    FontFace font = FontFace::SansBold;
    SpriteRef image; // drawn 9-sliced instead of the flat background
    Color hoverTint{1.1f, 1.1f, 1.1f, 1};
};

class Gui {
public:
    explicit Gui(Renderer& renderer) : renderer_(renderer) {}
    /// A box with an optional label, centred.
    void Box(const GuiRect& rect, const GuiStyle& style, const std::string& label = {});
    /// A button; true in the frame it is clicked (pressed and released on it).
    bool Button(const GuiRect& rect, const std::string& label, const GuiStyle& style);
    /// A label without a background.
    void Label(const GuiRect& rect, const std::string& text, const GuiStyle& style);

    static CanvasRect ToCanvas(const GuiRect& r);

private:
    Renderer& renderer_;
};

/// Calls OnDrawGui on every active behaviour, in creation order.
class GuiPass : public RenderPass {
public:
    GuiPass(Engine& engine, Renderer& renderer);
    ~GuiPass() override;
    void Draw(Renderer& renderer) override;

private:
    Engine& engine_;
    Renderer& renderer_;
};

} // namespace gild
