/*
 * Plays a two-step dialog exchange in one named world: entering sends a menu, a menu answer brings
 * either an input dialog or a text naming the choice, and the typed text is echoed back. No state
 * is kept between the steps, so an answer frame is handled whether or not its dialog was sent
 * before.
 */
#include "testserver/world/ServerDialogs.h"

#include <string>

namespace testserver {
namespace {

constexpr int kServerMenu = 62, kServerInput = 63, kMenuAnswer = 22, kCodeAnswer = 88, kServerAlert = -21;
constexpr int kServerNpc = 4;
constexpr int kAskTextAction = 88818;
const char* const kChoices[] = {"Nhận quà hằng ngày", "Nhập mã quà tặng", "Để sau"};

}  // namespace

void ServerDialogs::enter(WorldSession& s) {
    if (s.world() != kWorld) return;
    Body b;
    b.i8(int(std::size(kChoices)));
    for (const char* c : kChoices) b.utf(c);
    s.send(kServerMenu, b);
    s.log("> SERVER_MENU of " + std::to_string(std::size(kChoices)) + " choices");
}

bool ServerDialogs::onFrame(WorldSession& s, const ClientFrame& f) {
    if (s.world() != kWorld) return false;
    BodyReader r(f.body);
    if (f.cmd == kMenuAnswer) {
        const auto npc = r.sized(2, true);
        const auto choice = r.sized(1, true);
        const auto option = r.sized(1, true);
        // The presence tests must come before the dereference of npc. Nothing has been logged or
        // sent at this point, so a rejected frame leaves no trace.
        if (!npc || !choice || !option || *npc != kServerNpc) return false;
        s.log("< menu choice " + std::to_string(*choice));
        Body b;
        // Choices count from 0, so 1 is the second entry of kChoices.
        if (*choice == kGiftCodeChoice) {
            b.i32(kAskTextAction).utf("Nhập mã quà tặng của bạn").i16(kGiftCodeDialog);
            s.send(kServerInput, b);
            s.log("> SERVER_INPUT " + std::to_string(kAskTextAction));
        } else {
            b.utf("Lựa chọn " + std::to_string(*choice));
            s.send(kServerAlert, b);
        }
        return true;
    }
    if (f.cmd == kCodeAnswer) {
        const auto dialog = r.sized(2, true);
        const auto text = r.shifted();
        if (!dialog || !text || *dialog != kGiftCodeDialog) return false;
        s.log("< gift code of " + std::to_string(text->size()) + " bytes");
        Body b;
        b.utf("Đã nhận mã: " + *text);
        s.send(kServerAlert, b);
        return true;
    }
    return false;
}

}  // namespace testserver
