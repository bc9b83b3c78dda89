#pragma once
// The region and server picker: the servers of a region as a grid of buttons; choosing one makes
// it the selected server, starts connecting and returns to the start menu. "VIỆT NAM" lists the
// servers of group 0, "GLOBAL" the others. In the new interface its paint and input go to the
// server page of the new start screen.
#include <any>
#include <cstdint>
#include <memory>

#include "base/ObjectList.h"
#include "core/ActionHandler.h"
#include "core/ScreenBase.h"

class Command;

class RegionScreen : public ScreenBase, public ActionHandler {
public:
    ObjectList<std::shared_ptr<Command>> items;
    int32_t focus = 0;
    std::shared_ptr<Command> selectCommand;
    int32_t itemWidth = 76;
    int32_t itemHeight = 0;
    int32_t buttonGap = 5;
    int32_t columns = 2;
    int32_t rows = 0;
    std::shared_ptr<Command> vietnamCommand, globalCommand;
    // The arrow keys moved the focus since the last tap: the focused button is drawn focused.
    bool keyFocusShown = false;

    RegionScreen();

    // Opens on the servers of group 0.
    void show() override;
    void layout();
    void update() override;
    void updateKey() override;
    void paint(DrawContext& g) override;
    void onAction(int32_t actionId, const std::any& argument) override;

private:
    void listGroup(bool vietnam);
    void choose(int32_t index);
};
