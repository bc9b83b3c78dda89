#pragma once
// One entry of the clan's message board: a member's chat line, a member's request for beans with
// its progress, or a player's request to join. The board is one class-level list of at most 20
// entries, newest first, which the classic panel's clan tab shows one per row.
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/ObjectList.h"
#include "core/ActionHandler.h"
#include "dispatch/Controller.h"

class DrawContext;

class ClanMessage : public ActionHandler {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    static constexpr int32_t kBoardSize = 20;

    inline static ObjectList<std::shared_ptr<ClanMessage>> messages;

    int32_t messageId = 0;
    // 0 chat line, 1 bean request, 2 join request.
    int32_t kind = 0;
    int32_t senderId = 0;
    std::string senderName;
    // Seconds since 1970.
    int64_t time = 0;
    int32_t ageSeconds = 0;
    std::vector<std::string> lines;
    int8_t highlight = 0;
    // 0 leader, 1 deputy, 2 member: picks the font of the sender's name.
    int8_t senderRole = 0;
    int32_t received = 0;
    int32_t needed = 0;
    // Captions of the row's commands, or none.
    std::optional<std::vector<std::string>> commands;
    // The sender's head (the clan panel's request rows) and the still-pending mark.
    int32_t senderHeadId = -1;
    bool pending = false;

    // Puts a message on the board: in place of an entry with its id (at the top when moveToTop),
    // else at the top (position 0) or the end (position -1). Finished bean requests met on the way
    // leave the board; the board keeps 20 entries.
    static void addToList(std::shared_ptr<ClanMessage> message, int32_t position, bool moveToTop);
    // A record the dispatcher read: its chat text split to the panel's width, its row commands, then
    // onto the board.
    static void receive(const Controller::ClanMessageFields& record, int32_t position);

    void paint(DrawContext& g, int32_t x, int32_t y);
    void updateAge();
    void onAction(int32_t, const std::any&) override {}
};
