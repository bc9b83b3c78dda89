// The clan tab of the main panel: what picking its button row, its list rows and its messages does,
// the clan prompts on the panel's text line, and the clan icon picker for a typed clan name.
#include <memory>
#include <string>

#include "auto/ModSettings.h"
#include "core/ChatTextField.h"
#include "core/ClanMessage.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/Menu.h"
#include "core/NoticeBox.h"
#include "core/TextInput.h"
#include "media/ClanRecord.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "ui2/ClanIconPicker.h"
#include "world/Char.h"
#include "world/MemberInfo.h"

namespace {

using Commands = ObjectList<std::shared_ptr<Command>>;

RequestSender& requests() { return RequestSender::getInstance(); }

}  // namespace

// ---------------------------------------------------------------- prompts

void TabPanel::openClanPrompt(const std::string& caption, const std::string& hint, bool focus) {
    // The clan tab makes the line when it is sized; made here as well when it is missing.
    auto& line = ensureInputField(GameCanvas::panel ? GameCanvas::panel.get() : this);
    // All the clan prompts share this one line, so caption, hint and text are set anew at each
    // opening; otherwise the text typed for an earlier prompt would still stand in it.
    line.title = caption;
    line.field.placeholder = hint;
    line.field.setText("");
    line.setShowing(true);
    line.field.setInputMode(TextInput::INPUT_TEXT);
    // Focus is taken once the line is already showing. Only askNewClanName() passes false, so its
    // line appears without focus.
    if (focus) line.field.setFocus(true);
    if (Main::isWindowsPhone) line.field.title = caption;
    if (Main::isIPhone) line.open(line.handler, "");
}

void TabPanel::askClanSearch() { openClanPrompt("Nhập tên bang", "Tên bang", true); }
void TabPanel::askClanChat() { openClanPrompt("Chat bang", "Chat", true); }
void TabPanel::askNewClanName() { openClanPrompt("Nhập tên bang cần tạo", "Nhập tên bang", false); }
void TabPanel::askClanSlogan() { openClanPrompt("Nhập khẩu hiệu bang", "Nhập khẩu hiệu bang", true); }

// The picker is made on first use and kept for later openings. The typed name is handed over
// before open(), and the text line is hidden last.
void TabPanel::openClanIconPicker() {
    if (!clanIconPicker) clanIconPicker = std::make_shared<ClanIconPicker>();
    // Without a text line there is no typed name: the picker gets an empty one.
    clanIconPicker->clanName = inputField ? inputField->field.text : std::string();
    clanIconPicker->open(false);
    if (inputField) inputField->setShowing(false);
}

// ---------------------------------------------------------------- views

void TabPanel::showOwnClanMembers() {
    // With no viewed clan, doClanRowInClan() treats the listed members as the player's own clan.
    viewedClan.reset();
    memberList.clear();
    // One view flag is set and the other two are cleared, because the row handlers test the flags
    // in an if/else chain and act on the first one that is true.
    showMemberList = true;
    showClanList = showPartyList = false;
    // Row 0 holds the buttons and row 1 is handled apart too, so the members start at row 2: 5
    // members give 7 rows. The count is set before the list is sized.
    rowCount = ownMemberList.size() + 2;
    sizeClanList();
}

void TabPanel::showClanMessages() {
    showPartyList = true;
    showClanList = showMemberList = false;
    // The same two leading rows are counted here, so 3 messages give 5 rows.
    rowCount = ClanMessage::messages.size() + 2;
    sizeClanList();
}

// ---------------------------------------------------------------- the row action

void TabPanel::doClanRow() {
    // Row and column are copied first, so the handlers get the values of this press even when an
    // action changes the selection.
    const int32_t r = selectedRow, b = selectedColumn;
    // A negative row means nothing is picked; a column left over from before is dropped with it.
    if (r < 0) {
        selectedColumn = -1;
        return;
    }
    const auto me = Char::me();
    if (!me->clan) doClanRowWithoutClan(r, b);
    else doClanRowInClan(r, b);
    // On touch screens the selection ends with the press. It is cleared after the handlers have
    // run, since they still read selectedRow, for example to place the menu.
    if (GameCanvas::isTouch) {
        selectedRow = -1;
        selectedColumn = -1;
    }
}

// Row 0 is the button row, row 1 acts on the view as a whole, and later rows are clans or members.
// Each of the first two returns early so that it is never taken for a list entry.
void TabPanel::doClanRowWithoutClan(int32_t r, int32_t b) {
    if (r == 0) {
        if (b == 0) {
            askClanSearch();
        } else if (b == 1) {
            NoticeBox::showWait();
            askNewClanName();
            requests().clanInfo(1, -1, "");
        }
        return;
    }
    if (r == 1) {
        // In the clan list this row sends a search; in the members of a viewed clan it asks
        // whether to join that clan. The dialog's 4000 is the same command id as the menu's "Xin
        // vào" entry, and both carry the clan.
        if (showClanList) requests().clanSearch("");
        else if (showMemberList && viewedClan)
            GameCanvas::showYesNoDialog("Bạn có muốn xin vào bang " + viewedClan->name, 4000, std::any(viewedClan), 4005,
                                        std::any(viewedClan));
        return;
    }
    if (showClanList) {
        const auto clan = clanAtSelectedRow();
        if (!clan) return;
        // The picked clan is remembered because row 1 of the member view needs it for its join
        // question.
        viewedClan = clan;
        Commands menu;
        menu.add(std::make_shared<Command>("Xin vào", this, 4000, std::any(clan)));
        menu.add(std::make_shared<Command>("Xem thành\nviên", this, 4001, std::any(clan)));
        // The menu opens before the detail is built, because layoutDetailPopup() places the popup
        // from the menu's topY and may push the menu down.
        openRowMenu(std::move(menu));
        showClanDetail(*clan);
    } else if (showMemberList) {
        const auto member = memberAtSelectedRow();
        if (!member) return;
        Commands menu;
        menu.add(std::make_shared<Command>("Đóng", this, 8000, std::any(viewedClan)));
        // The menu is placed at the lower edge of the picked row, with scrolling taken off: row
        // height 24, row 3, list top 80 and scroll 20 give 24 * 4 + 80 - 20 = 156.
        GameCanvas::menu->showAt(std::move(menu), 0, rowHeight * (selectedRow + 1) + listY - scrollY);
        showMemberDetail(*member);
    }
}

void TabPanel::doClanRowInClan(int32_t r, int32_t b) {
    const auto me = Char::me();
    // A clan with a single member has fewer buttons, so the meaning of a column in row 0 depends
    // on this flag.
    const bool several = ownMemberList.size() > 1;
    if (r == 0) {
        if (showPartyList) {
            // The first button of the message view opens the chat prompt only when there is
            // somebody else to talk to; a lone member gets the member list instead.
            if (b == 0) {
                if (several) askClanChat();
                else showOwnClanMembers();
            } else if (b == 1) {
                requests().clanChat(1, "", -1);
            } else if (b == 2) {
                showOwnClanMembers();
                prepareRowButtons();
            }
        } else if (showMemberList) {
            // With several members the columns are messages, leave, slogan and clanInfo(3). A lone
            // member has no leave button, so the slogan moves to column 1 and clanInfo(3) to
            // column 2. The order of the tests matters: column 2 reaches the last one only if the
            // slogan test has not taken it.
            if (b == 0) showClanMessages();
            else if (several && b == 1) requests().clanLeave();
            else if ((several && b == 2) || (!several && b == 1)) askClanSlogan();
            else if (b == 2 || b == 3) requests().clanInfo(3, -1, "");
        }
        return;
    }
    if (r == 1) {
        if (showClanList) requests().clanSearch("");
        return;
    }
    if (showClanList) {
        const auto clan = clanAtSelectedRow();
        if (!clan) return;
        Commands menu;
        // A player who has a clan gets no "Xin vào" entry here, only the one for viewing members.
        menu.add(std::make_shared<Command>("Xem thành\nviên", this, 4001, std::any(clan)));
        openRowMenu(std::move(menu));
        showClanDetail(*clan);
    } else if (showMemberList) {
        const auto m = memberAtSelectedRow();
        if (!m) return;
        Commands menu;
        // The ids are compared, so viewing the player's own clan through viewedClan still counts
        // as the own clan.
        const bool otherClan = viewedClan && viewedClan->id != me->clan->id;
        const bool self = m->charId == me->charId;
        // A lower number ranks higher: role 0 may hand over the lead, roles 0 and 1 may promote,
        // and role 2 gets no rank commands.
        const int32_t role = me->clanRole;
        if (otherClan) {
            // The tests run from least to most power. Because self is caught before the rank
            // branch, a leader is not offered promotion or demotion of himself.
            menu.add(std::make_shared<Command>("Đóng", this, 8000));
        } else if (self || role == 2) {
            menu.add(std::make_shared<Command>("Đóng", this, 8000, std::any(m)));
        } else if (role == 0 || role == 1) {
            if (m->role == 0 || m->role == 1) menu.add(std::make_shared<Command>("Đóng", this, 8000, std::any(m)));
            if (m->role == 2) menu.add(std::make_shared<Command>("Phong\nphó bang", this, 5002, std::any(m)));
            // For example, role 0 picking a member of role 2 gets 5002 and 5001, then 5004 below,
            // while role 1 picking the same member gets 5002 and 5004.
            if (role == 0) {
                menu.add(std::make_shared<Command>("Phong\nchủ bang", this, 5001, std::any(m)));
                if (m->role == 1) menu.add(std::make_shared<Command>("Cắt chức", this, 5003, std::any(m)));
            }
        }
        // Removal needs a strictly higher rank, which also rules out the player himself and
        // members of equal rank.
        if (!otherClan && role < m->role) menu.add(std::make_shared<Command>("Loại thành viên", this, 5004, std::any(m)));
        // This entry is added for every member, whatever the clan or rank, and carries the
        // character id instead of the member record.
        menu.add(std::make_shared<Command>(ModSettings::teleportToCaption, this, 8004, std::any(m->charId)));
        openRowMenu(std::move(menu));
        showMemberDetail(*m);
    } else if (showPartyList) {
        const auto message = clanMessageAt();
        if (!message) return;
        if (message->kind == 0) {
            Commands menu;
            menu.add(std::make_shared<Command>("Đóng", this, 8000, std::any(message)));
            openRowMenu(std::move(menu));
            showClanMessageDetail(*message);
        } else if (message->kind == 1) {
            // Beans can't be given to one's own request, and a press on the row outside its
            // buttons, with a negative column, sends nothing.
            if (message->senderId != me->charId && b >= 0) requests().clanGiveBeans(message->messageId);
        } else if (message->kind == 2) {
            // A join request waits for an answer while its row offers "Hủy" and "Nhận".
            if (!message->commands) return;
            // The answer sent is the reverse of the column: column 0 sends 1 and column 1 sends 0.
            if (b == 1) requests().clanJoinAnswer(message->messageId, 0);
            else if (b == 0) requests().clanJoinAnswer(message->messageId, 1);
        }
    }
}
