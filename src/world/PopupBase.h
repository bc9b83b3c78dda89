#pragma once
// The base of the small objects that live over the map (speech bubbles, monster projectiles, map
// effects, hit displays, footprints) and its six shared lists, which the game screen updates once
// per tick and paints at fixed points of its paint.
#include <cstdint>
#include <memory>

#include "base/ObjectList.h"

class DrawContext;

class PopupBase {
public:
    virtual ~PopupBase() = default;
    virtual void update() {}
    virtual void paint(DrawContext& /*g*/) {}

    using List = ObjectList<std::shared_ptr<PopupBase>>;
    // Hit displays; the classic panel paints them.
    inline static List panelOverlays;
    // Speech bubbles, projectiles and map effects; the canvas paints the bubbles, the game screen
    // the others.
    inline static List worldPopups;
    // Popups to take out of worldPopups before the next tick's updates.
    inline static List pendingRemovals;
    // Painted after worldPopups.
    inline static List frontPopups;
    // Painted only without low graphics.
    inline static List detailPopups;
    // Footprints.
    inline static List groundMarkers;

    // The game screen's tick: pendingRemovals taken out of worldPopups (last to first), then every
    // element of worldPopups, frontPopups, detailPopups, groundMarkers and panelOverlays, by index
    // (a popup may remove itself).
    static void updateLists();
    // paint of every element, in list order.
    static void paintList(DrawContext& g, const List& list);
    // Takes that very popup out of the list (nothing when it is not there).
    static void removeFrom(List& list, const PopupBase* popup);
    // Leaving or reloading a map: every list but pendingRemovals emptied.
    static void clearMapLists();
    static void resetState();
};
