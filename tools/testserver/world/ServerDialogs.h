#pragma once
// The world "server_dialogs": once the character is in, the server asks for a choice (62) and,
// for the choice "Nhập mã quà tặng", opens an input dialog (63, the canvas's action 88818) whose
// text it answers with a server text; other choices are answered with their index. The default
// world does not play it.
#include "testserver/World.h"

namespace testserver {

class ServerDialogs final : public WorldPart {
public:
    static constexpr const char* kWorld = "server_dialogs";
    static constexpr int kGiftCodeChoice = 1;
    static constexpr int kGiftCodeDialog = 7;

    const char* name() const override { return "server dialogs"; }
    void enter(WorldSession& s) override;
    bool onFrame(WorldSession& s, const ClientFrame& f) override;
};

}  // namespace testserver
