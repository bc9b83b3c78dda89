#pragma once
// The automatic travel's switches and the hooks that the game screen, the classic panel, the
// notice box and the message dispatcher call. Main thread.
#include <cstdint>
#include <string>
#include <vector>

class XmapChat {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    // Travel is on.
    inline static bool running = false;
    // The panel's list shows a destination group's maps (not a capsule list of the server).
    inline static bool showingDestinations = false;
    // False while a capsule list is awaited for the travel: it is then taken without the panel.
    inline static bool capsuleListMayOpen = true;
    inline static bool useNormalCapsule = true, useSpecialCapsule = true;
    // Where the character stood when it last chose a capsule destination.
    inline static int32_t capsuleOriginMap = -1;

    // Per frame once a map has loaded: the table step, then the travel step while running.
    static void update();
    // Every text the notice box is about to show: "Bạn chưa thể đến khu vực này" stops the travel;
    // while it runs, a text whose lower-case form holds "chức năng bảo vệ" or "đã hủy xmap" too.
    static void onInfoMessage(const std::string& text);
    // The player chose entry index of the panel's map-transfer list.
    static void onDestinationChosen(int32_t index);
    // The dispatcher stored a map-transfer list (-91) into the panel.
    static void onCapsuleListReceived();
    // The end of a map load: the map-state step, the ready request, the map change done.
    static void onMapLoaded();
    static void rememberCapsuleOrigin();

    // ---- the classic panel's map-transfer list ----
    static std::vector<std::string> capsuleCaptions();
    static void openPanelList(const std::vector<std::string>& captions);
    static void closePanel();
    // The map id between the last "[" of the caption and its "]"; -1 when there is none.
    static int32_t mapIdOfCaption(const std::string& caption);
};
