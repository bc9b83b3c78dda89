#pragma once
// The reward reveal of the new interface. Completed later with the new interface's panels.
#include <memory>

class DrawContext;

class RewardReveal {
public:
    static bool hasInstance() { return instance != nullptr; }
    static std::shared_ptr<RewardReveal> getInstance() {
        if (!instance) instance = std::make_shared<RewardReveal>();
        return instance;
    }
    bool visible = false;
    void update() {}
    void handleInput() {}
    void paint(DrawContext& /*g*/) {}

private:
    inline static std::shared_ptr<RewardReveal> instance;
};
