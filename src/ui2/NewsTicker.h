#pragma once
// The news ticker of the new interface. Completed later with the new interface.
#include <memory>

class DrawContext;

class NewsTicker {
public:
    static std::shared_ptr<NewsTicker> getInstance() {
        if (!instance) instance = std::make_shared<NewsTicker>();
        return instance;
    }
    void paint(DrawContext& /*g*/) {}

private:
    inline static std::shared_ptr<NewsTicker> instance;
};
