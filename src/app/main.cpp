// ambrel-client. Until the game's entry object exists, every scene holds a small demo object that
// draws through host/: filled rectangles, a texture and a text label. Escape or closing the window
// quits.
#include <memory>
#include <string>
#include <vector>

#include "host/App.h"
#include "host/Loop.h"
#include "host/Scenes.h"
#include "host/Services.h"
#include "host/Surface.h"
#include "host/Text.h"
#include "host/Texture.h"

namespace {

class DemoScene final : public host::SceneObject {
public:
    explicit DemoScene(std::string title) : title_(std::move(title)) {}

    void onStart() override {
        // A 64x64 colour ramp, made pixel by pixel.
        texture_ = host::surface().createTexture(64, 64);
        if (texture_) {
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x)
                    texture_->setPixel(x, y, host::Rgba8{uint8_t(x * 4), uint8_t(y * 4), 160, 255});
            texture_->commit();
        }
        font_ = host::Fonts::load("FontSys/barmeneb");
    }

    void onFixedTick() override { ++ticks_; }

    void onGuiEvent(host::GuiEvent& e) override {
        if (e.type == host::GuiEvent::Type::KeyDown && e.key == host::Key::Escape) {
            host::loop().requestQuit();
            return;
        }
        if (e.type != host::GuiEvent::Type::Repaint) return;
        auto& s = host::surface();
        const host::Vec2 size = s.sizePx();
        s.fillRect({0, 0, size.x, size.y}, {0.08f, 0.10f, 0.16f, 1});
        s.fillRect({40, 40, 200, 120}, {0.85f, 0.25f, 0.20f, 1});
        s.fillRect({120, 100, 200, 120}, {0.20f, 0.65f, 0.30f, 0.7f});
        // A bar that moves with the fixed tick, so a running loop is visible.
        const float x = static_cast<float>(ticks_ % 400);
        s.fillRect({40 + x, 260, 40, 12}, {0.95f, 0.85f, 0.30f, 1});
        if (texture_) s.drawTexture(texture_, {360, 40, 128, 128});
        host::TextStyle style;
        style.font = font_;
        style.pixelSize = 24;
        style.colour = {1, 1, 1, 1};
        if (font_) s.drawLabel({40, 300, size.x, 100}, title_ + " — Esc để thoát", style);
    }

private:
    std::string title_;
    host::TexturePtr texture_;
    host::FontPtr font_;
    int ticks_ = 0;
};

host::Scenes::Factory demo(std::string title) {
    return [title] { return std::vector<std::shared_ptr<host::SceneObject>>{std::make_shared<DemoScene>(title)}; };
}

}  // namespace

int main() {
    host::Scenes scenes;
    scenes.registerScene(0, "Main", demo("Ambrel"));
    scenes.registerScene(1, "Main", demo("Ambrel (2)"));
    scenes.registerScene(2, "Start", demo("Ambrel Start"));
    host::AppConfig config;
    config.title = "Ambrel";
    config.launchScene = "Main";
    return host::runApp(config, scenes);
}
