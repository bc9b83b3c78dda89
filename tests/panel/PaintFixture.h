#pragma once
// The classic panel's painters on recorded calls: the panel model's fixture with a recording
// surface, and what was drawn where it lands on the screen (a call inside clip groups is recorded
// relative to them): the labels (text, anchor point, colour), the fills (colour, rectangle) and the
// blits (texture, position).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "PanelFixture.h"
#include "host/testing/RecordingSurface.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/MediaTestUtil.h"
#include "world/MapFixture.h"

namespace paneltest {

// A drawn text at its anchor point: the x the painter gave (left edge, centre or right edge) and y.
struct Label {
    std::string text;
    int x = 0, y = 0;
    host::Rgba colour;
};

class PanelPaint : public PanelModel {
protected:
    using DrawCall = host::testing::DrawCall;

    void SetUp() override {
        PanelModel::SetUp();
        DrawContext::textureCache.clear();
        GameCanvas::gameTick = 0;
    }
    void TearDown() override {
        DrawContext::textureCache.clear();
        PanelModel::TearDown();
    }
    // Runs one painter on a fresh context with nothing recorded before it.
    template <class F>
    void paintWith(F&& painter) {
        rec.rec().clear();
        DrawContext g;
        painter(g);
    }
    std::vector<Label> labels() const {
        std::vector<Label> out;
        for (const auto& c : rec.rec().callsOf(DrawCall::Op::DrawLabel)) {
            // Centred and right-aligned texts are placed by the canvas's width (FontStyle).
            const host::RectF r = onScreen(c);
            float x = r.x;
            const float w = float(GameCanvas::width * DrawContext::zoom);
            if (c.style.align == host::Align::UpperCenter) x += w / 2;
            if (c.style.align == host::Align::UpperRight) x += w;
            // The font draws one pixel left of the x it was given, and verticalShift lower.
            out.push_back({c.text, int(x) + 1, int(r.y) - FontStyle::verticalShift, c.tint});
        }
        return out;
    }
    // The labels whose text starts with prefix.
    std::vector<Label> labelsStarting(const std::string& prefix) const {
        std::vector<Label> out;
        for (const auto& l : labels())
            if (l.text.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
    bool drew(const std::string& text) const {
        for (const auto& l : labels())
            if (l.text == text) return true;
        return false;
    }
    // Every fill (a stretched 1 x 1 colour texture): its colour and rectangle.
    std::vector<maptest::Fill> fills() const {
        std::vector<maptest::Fill> out;
        for (const auto& c : rec.rec().calls()) {
            if (!isDraw(c) || c.texW != 1 || c.texH != 1) continue;
            int32_t colour = -1;
            for (const auto& [key, tex] : DrawContext::textureCache) {
                if (!tex || tex->id() != c.textureId) continue;
                const host::Rgba8 p = tex->readPixel(0, 0);
                colour = (int32_t(p.r) << 16) | (int32_t(p.g) << 8) | int32_t(p.b);
            }
            const host::RectF r = onScreen(c);
            out.push_back({colour, int(r.x), int(r.y), int(r.w), int(r.h)});
        }
        return out;
    }
    // The fills of a colour (its channels read back through the texture within one step).
    std::vector<maptest::Fill> fillsOf(int32_t colour) const {
        const auto near = [](int32_t a, int32_t b) {
            for (int shift : {16, 8, 0})
                if (std::abs(((a >> shift) & 0xFF) - ((b >> shift) & 0xFF)) > 1) return false;
            return true;
        };
        std::vector<maptest::Fill> out;
        for (auto f : fills())
            if (f.colour >= 0 && near(f.colour, colour)) {
                f.colour = colour;
                out.push_back(f);
            }
        return out;
    }
    // The draws of a texture: where they land.
    std::vector<host::RectF> blitsOf(uint64_t texture) const {
        std::vector<host::RectF> out;
        for (const auto& c : rec.rec().calls())
            if (isDraw(c) && c.textureId == texture) out.push_back(onScreen(c));
        return out;
    }
    // Every picture drawn (no fill): where it lands.
    std::vector<host::RectF> pictures() const {
        std::vector<host::RectF> out;
        for (const auto& c : rec.rec().calls())
            if (isDraw(c) && (c.texW != 1 || c.texH != 1)) out.push_back(onScreen(c));
        return out;
    }
    static host::Rgba style(int32_t id) { return FontStyle::tableColour(id); }

    mutable mediatest::RecordingScope rec;

private:
    static bool isDraw(const DrawCall& c) {
        return c.op == DrawCall::Op::DrawTextureRegion || c.op == DrawCall::Op::DrawTexture;
    }
    static host::RectF onScreen(const DrawCall& c) {
        host::RectF r = c.dst;
        for (const auto& group : c.clipChain) {
            r.x += float(group.x);
            r.y += float(group.y);
        }
        return r;
    }
};

}  // namespace paneltest
