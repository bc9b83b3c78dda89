#pragma once
// An exit area of the current map (a door, a map edge, a gate) with its tappable caption. The map
// data lists the exits; each one places its caption label in the map world, joins the map's exit
// list and, as the caption's command handler, walks the own character to it (action 1) or takes it
// (action 2): standing in an exit sends the map-change request, otherwise the character walks there
// and takes it on arrival.
#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "core/ActionHandler.h"

class DataReader;
class WorldPopup;

class MapExit : public ActionHandler, public std::enable_shared_from_this<MapExit> {
public:
    int16_t minX = 0, minY = 0, maxX = 0, maxY = 0;
    // The area takes the character through when it stands inside.
    bool isEntrance = false;
    // Not registered on another race's home map; with isEntrance, taken by the map-change request.
    bool isHomeOnly = false;
    // The caption in the map; none when the exit is not registered.
    std::shared_ptr<WorldPopup> label;

    MapExit(int16_t minX, int16_t minY, int16_t maxX, int16_t maxY, bool isEntrance, bool isHomeOnly);

    // The exit with its caption placed and registered in the map's exit list, unless the current
    // map leaves it out (then it has no label and is in no list).
    static std::shared_ptr<MapExit> create(int16_t minX, int16_t minY, int16_t maxX, int16_t maxY, bool isEntrance,
                                           bool isHomeOnly, const std::string& caption);
    // The exit list of the map data: a count byte, then per exit four shorts, two bools and the
    // caption. Short data throws (the message guard logs it); the exits read so far stay.
    static void readExits(DataReader& reader);

    // 1: walk to the exit; 2: take it; other ids do nothing. The argument is not used.
    void onAction(int32_t actionId, const std::any& argument) override;

private:
    // Commands hold the relay: it reaches the exit while the exit lives and nothing after.
    class Relay;
    std::shared_ptr<Relay> relay_;
    void walkTo(int32_t targetY);
};
