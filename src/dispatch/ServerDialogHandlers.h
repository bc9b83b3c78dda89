#pragma once
// The server's questions to the player: a list of choices (62), shown as the modal menu, and a
// dialog (63) whose command is one of the canvas's own actions with its argument. Layouts:
//   62: u8 n, n × utf caption
//   63: i32 action, utf text, then the action's argument: utf for 8886 and 8889; i32 for 8887, 8888,
//       88810 and 88829; i16 for 88818 and 88819; u8 n, n × i16 item ids for 88814; nothing for
//       88811, 88823 to 88828 and 88836. Any other action is refused.
#include <cstdint>

class DispatchTable;

class ServerDialogHandlers {
public:
    // Captions of the choices beyond this many are refused with the message.
    static constexpr int32_t kMaxChoices = 64;
    // Item ids of one 88814 list.
    static constexpr int32_t kMaxItems = 127;

    static void install(DispatchTable& stage1, DispatchTable& stage2);
};
