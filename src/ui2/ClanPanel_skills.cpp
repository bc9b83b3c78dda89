// The clan skill slots of the information tab: slot 0 the skill in development, slots 1 to 5 the
// skills the clan holds (the server sends only their ids; names, icons and texts are the client's).
#include <string>

#include "base/VargoUtil.h"
#include "core/Command.h"
#include "media/ClanRecord.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "ui2/ClanPanel.h"
#include "ui2/IvraItemGrid.h"

// Each entry holds the id matched against the clan's skill ids, the name, the icon number and the
// description. A line break in a description becomes a new line in paintSkills. skillInSlot
// returns pointers into this table, so they must not be kept across a rebuild.
void ClanPanel::makeSkills() {
    skills = {
        {1, "Huyết Thống Chiến Binh", 7287, "Tăng 20% tấn công khi dưới 50% HP"},
        {2, "Tinh Thần Hợp Nhất", 7288, "Tăng 100 giáp khi đừng cạnh 1 thành viên \ncùng bang hội (tối đa 2000)"},
        {3, "Tốc Độ Bùng Nổ", 7289, "Tăng 30% tốc độ di chuyển và 2000 né tránh \ntrong 30 giây sau khi hồi sinh"},
        {4, "Cường Hóa Tinh Thần", 7290, "Giảm 20% thời gian hồi tất cả cá kĩ năng"},
        {5, "Hấp Thụ Khí", 7291, "Hấp thụ HP và MP bằng 2% sát thương nhận vào"},
        {6, "Học Giả Vũ Trụ", 7292, "Tăng 2% kinh nghiệm nhận khi đứng cạnh 1 thành viên \ncùng bang hội (tối đa 50%)"},
        {7, "Chiến Lược Săn Mồi", 7293, "Tăng 25% tấn công lên quái"},
        {8, "Sức Mạnh Tiềm Ẩn", 7294, "Tăng 5000 HP và MP"},
        {9, "Cảm Nhận Điểm Yếu", 7295,
         "Tăng 500 Chí mạng và 500 Chính xác\nĐòn đánh chí mạng sẽ giảm khả năng hồi phục của mục tiêu đi 50% trong 30 giây"},
        {10, "Tinh Thần Áp Đảo", 7296, "Hồi 2% HP và 2% MP mỗi 5s"},
    };
}

// The index counts from 0 in the clan's id list, so panel slot 1 is index 0. With ids {4, 9},
// index 1 finds entry 9 and index 2 gives null, as do a missing clan and an id that is not in the
// table.
const ClanSkillInfo* ClanPanel::skillInSlot(const ClanRecord* clan, int32_t i) const {
    if (!clan || i < 0 || i >= int32_t(clan->skillIds.size())) return nullptr;
    const int32_t id = clan->skillIds[size_t(i)];
    for (const ClanSkillInfo& s : skills)
        if (s.id == id) return &s;
    return nullptr;
}

void ClanPanel::paintSkills(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h) {
    const auto clan = ownClan();
    // The rectangles are collected anew on each paint, so tapSkillSlot tests what was last drawn.
    skillSlots.clear();
    for (int32_t i = 0; i < 6; ++i) {
        // Six slots fit on one line, so i / 6 stays 0 here. Slot 4 starts at x + 187 + 120.
        const int32_t sx = x + 187 + 30 * (i % 6), sy = y + 6 + 30 * (i / 6);
        if (i == 0) {
            IvraItemGrid::drawSlotFrame(g, sx, sy, kSkillSlotSize, kSkillSlotSize, selectedSkillSlot == 0, false);
            drawClanIcon(g, 7286, sx + kSkillSlotSize / 2, sy + kSkillSlotSize / 2);
        } else if (const ClanSkillInfo* s = skillInSlot(clan.get(), i - 1)) {
            IvraItemGrid::drawSlotFrame(g, sx, sy, kSkillSlotSize, kSkillSlotSize, selectedSkillSlot == i, false);
            drawClanIcon(g, s->icon, sx + kSkillSlotSize / 2, sy + kSkillSlotSize / 2);
        }
        // Slots without a skill are recorded too. Tapping one selects it and brings up the text
        // for an unopened slot.
        skillSlots.push_back({sx, sy, kSkillSlotSize, kSkillSlotSize, i});
    }
    const auto first = infoCommand(CMD_SKILL_DEV), second = infoCommand(CMD_SKILL);
    for (const auto& c : {first, second}) {
        if (!c) continue;
        // Moves both buttons off the screen, because a command keeps its last rectangle as its
        // touch area. Only the one drawn below gets a real place again.
        c->x = c->y = -1000;
    }
    const int32_t tx = x + 189;
    std::shared_ptr<Command> button;
    const ClanSkillInfo* held = selectedSkillSlot > 0 ? skillInSlot(clan.get(), selectedSkillSlot - 1) : nullptr;
    if (selectedSkillSlot == 0) {
        drawShadowText(g, "Kỹ năng đang phát triển", tx, y + 69, 10, 0xFFFFFF, FontStyle::LEFT);
        drawShadowText(g, "Nâng chỉ số tại tab Nâng cấp.", tx, y + 83, 8, 0xFFFFFF, FontStyle::LEFT);
        button = first;
    } else if (held) {
        drawShadowText(g, held->name, tx, y + 69, 10, 0xFFFFFF, FontStyle::LEFT);
        // The notice and the description are split together so that they share one line spacing.
        // Skill 2 gives three lines, at y + 81, 91 and 101.
        const auto lines = VargoUtil::split("Chưa kích hoạt hiệu ứng.\n" + held->description, "\n");
        for (size_t k = 0; k < lines.size(); ++k)
            drawShadowText(g, lines[k], tx, y + 81 + 10 * int32_t(k), 8, 0xFFFFFF, FontStyle::LEFT);
        button = second;
    } else {
        drawShadowText(g, "Ô kỹ năng chưa mở", tx, y + 69, 10, 0xFFFFFF, FontStyle::LEFT);
        drawShadowText(g, "Chọn ô 'Mở kỹ năng' để mở thêm.", tx, y + 83, 8, 0xFFFFFF, FontStyle::LEFT);
    }
    if (button) drawCommand(g, *button, x + w - 57, y + h - 50, 55, 18);
    const auto icon = infoCommand(CMD_ICON), beans = infoCommand(CMD_BEANS);
    if (icon) drawCommand(g, *icon, x + 186, y + h - 50, 50, 18);
    // Without the icon command the beans button takes its place. With it, the button starts 3 past
    // the icon button's right edge.
    if (beans) drawCommand(g, *beans, icon ? x + 239 : x + 186, y + h - 50, 50, 18);
}

// The first slot hit wins. With no hit the selection stays and the caller learns that the tap was
// not used.
bool ClanPanel::tapSkillSlot() {
    for (const SkillSlotRect& r : skillSlots) {
        if (!isHeld(r.X, r.Y, r.W, r.H)) continue;
        selectedSkillSlot = r.SkillIndex;
        return true;
    }
    return false;
}
