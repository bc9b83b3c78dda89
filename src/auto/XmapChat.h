#pragma once
// The automatic travel's switches and the hooks the game screen calls. Completed later with the
// automatic travel; for now its running flag and the notice hook that stops it.
#include <cstdint>
#include <string>

class XmapChat {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState() { running = false; }

    // Travel is on.
    inline static bool running = false;

    // Every text the notice box is about to show: "Bạn chưa thể đến khu vực này" stops the travel;
    // while it runs, a text whose lower-case form holds "chức năng bảo vệ" or "đã hủy xmap" too.
    static void onInfoMessage(const std::string& text);
    // Ends the travel. Completed later (the plan is dropped, the panel hidden).
    static void stop() { running = false; }
    // The map-transfer list arrived in the classic panel. Completed later with the travel.
    static void onCapsuleListReceived() {}
    // A row of the classic panel's travel list was chosen. Completed later with the travel.
    static void onDestinationChosen(int32_t /*index*/) {}
};
