/*
 * Reads the server's menus and dialogs and hands them to GameCanvas, which shows them. A dialog's
 * action number decides how the rest of the message is read, so readArgument has to know every
 * action it lets through. Everything is read and checked before the canvas is called, so a refused
 * message shows nothing.
 */
#include "dispatch/ServerDialogHandlers.h"

#include <any>
#include <string>
#include <vector>

#include "base/DataReader.h"
#include "core/GameCanvas.h"
#include "dispatch/Bounded.h"
#include "dispatch/Controller.h"
#include "dispatch/DispatchTable.h"
#include "net/Cmd.h"
#include "net/Message.h"

namespace {

void serverMenu(Message& m) {
    DataReader& r = m.reader();
    Controller::markStep("choice count");
    // The count is unsigned, up to 255, and a caption takes at least its 2 length bytes. Counts of
    // 65 and above are then refused before any caption is read.
    const int32_t n = bounded::count(r, r.readUnsignedByte(), 2);
    if (n > ServerDialogHandlers::kMaxChoices) throw ReadError("too many choices");
    std::vector<std::string> captions;
    captions.reserve(static_cast<size_t>(n));
    Controller::markStep("choices");
    for (int32_t i = 0; i < n; ++i) captions.push_back(bounded::userText(r));
    GameCanvas::showServerMenu(captions);
}

// The argument that the canvas's action takes, read as the server sends it.
std::any readArgument(DataReader& r, int32_t action) {
    // The type stored in the std::any is part of the contract: any_cast needs the exact type, so a
    // 16-bit argument cannot be taken out as a 32-bit one. A new action needs a case here that
    // matches what the canvas takes out.
    switch (action) {
        case 8886:
        case 8889: return std::any(bounded::userText(r));
        case 8887:
        case 8888:
        case 88810:
        case 88829: return std::any(r.readInt());
        case 88818:
        case 88819: return std::any(r.readShort());
        case 88814: {
            // Three items take 7 bytes: the count and three shorts. A count of 128 or more is
            // refused.
            const int32_t n = bounded::count(r, r.readUnsignedByte(), 2);
            if (n > ServerDialogHandlers::kMaxItems) throw ReadError("too many items");
            std::vector<int16_t> items;
            items.reserve(static_cast<size_t>(n));
            for (int32_t i = 0; i < n; ++i) items.push_back(r.readShort());
            return std::any(std::move(items));
        }
        // These actions have no argument; nothing is read and the canvas gets an empty any.
        case 88811:
        case 88823:
        case 88824:
        case 88825:
        case 88826:
        case 88827:
        case 88828:
        case 88836: return std::any();
        default: throw ReadError("not an action of a server dialog");
    }
}

void serverDialog(Message& m) {
    DataReader& r = m.reader();
    Controller::markStep("dialog action");
    const int32_t action = r.readInt();
    Controller::markStep("dialog text");
    const std::string text = bounded::userText(r);
    Controller::markStep("dialog argument");
    // The text lies between the action and its argument on the wire, so the argument can only be
    // read now.
    std::any argument = readArgument(r, action);
    GameCanvas::showServerDialog(action, text, std::move(argument));
}

}  // namespace

void ServerDialogHandlers::install(DispatchTable& stage1, DispatchTable& /*stage2*/) {
    stage1.add(Cmd::SERVER_MENU, "SERVER_MENU", serverMenu);
    stage1.add(Cmd::SERVER_INPUT, "SERVER_INPUT", serverDialog);
}
