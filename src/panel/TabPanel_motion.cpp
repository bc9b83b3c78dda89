// The shown panel's slide and scroll step: its slide in and out, the eased and thrown list scroll,
// the consignment list's server pages and the end of the closing.
#include <charconv>
#include <string>

#include "auto/XmapChat.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/NoticeBox.h"
#include "game/GameScr.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "ui2/ClanIconPicker.h"
#include "world/Char.h"

void TabPanel::updateSlideAndScroll() {
    if (openingTicks > 0) --openingTicks;
    if (GameCanvas::panel.get() == this && pageRequested && shopKind == 2 && currentTab >= 0 && currentTab <= 3 &&
        serverPageCount[size_t(currentTab)] > 1) {
        // Pulled 50 pixels past an end: the previous or the next server page.
        if (scrollY < -50) {
            pageRequested = false;
            requestServerPage(-1);
        } else if (scrollY > scrollMax + 50) {
            pageRequested = false;
            requestServerPage(1);
        }
    }
    if (slideTarget != slideOffset && !draggingList) {
        const int32_t d = slideTarget - slideOffset;
        slideStep = 4 * d;
        const int32_t s = slideRemainder + 4 * d;
        slideRemainder = s & 15;
        slideOffset += s >> 3;
        const int32_t left = slideTarget - slideOffset;
        if (left > -10 && left < 10) slideOffset = slideTarget;
    }
    if (closeRequested) {
        closeRequested = false;
        slideTarget = listW;
        slidingOut = true;
    }
    // Only a panel that is closing ends here: a right-hand panel's slide target lies beyond the
    // limit as well.
    if (slidingOut && slideTarget >= listW - 10 && slideOffset >= listW - 10) finishClosing();
    if (kineticSpeed != 0 && !draggingList) {
        const int32_t t = scrollTarget + kineticSpeed / 100;
        if (t < 0) scrollTarget = 0;
        else if (t > scrollMax) scrollTarget = scrollMax < 0 ? 0 : scrollMax;
        else scrollTarget = scrollY = t;
        const int32_t nine = 9 * kineticSpeed;
        kineticSpeed = nine < -999 || nine > 999 ? nine / 10 : 0;
    }
    if (scrollTarget != scrollY && !draggingList) {
        const int32_t d = scrollTarget - scrollY;
        const int32_t s = scrollRemainder + 4 * d;
        scrollRemainder = s & 15;
        scrollY += s >> 4;
        scrollStep = 4 * d;
    }
    if (currentTab >= 0 && size_t(currentTab) < tabScroll.size()) tabScroll[size_t(currentTab)] = scrollY;
}

void TabPanel::finishClosing() {
    isShown = false;
    slidingOut = false;
    clearCombineMarks();
    const auto me = Char::me();
    const bool rowChosen = selectedRow >= 0 && selectedRow < rowCount;
    if (choiceMade) {
        choiceMade = false;
        if (me->hp > 0 && me->state != Char::STATE_DEAD && rowChosen) {
            NoticeBox::showWait();
            if (panelType == TRAVEL) XmapChat::onDestinationChosen(selectedRow);
            else if (panelType == ZONES) RequestSender::getInstance().requestChangeZone(int8_t(selectedRow), -1);
        }
    }
    if (runAfterClose) {
        runAfterClose = false;
        // A row that names a character acts on that character, focused for the command; one not
        // on the map any more is left alone. A name that is no id leaves the focus as it is.
        const int32_t named = selectedRow - (actionCommands.size() - actionNames.size());
        const std::string id = actionNames.get(named < 0 ? selectedRow : named);
        int32_t charId = 0;
        const auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), charId);
        bool act = true;
        if (!id.empty() && ec == std::errc() && end == id.data() + id.size()) {
            const auto target = GameScr::findPlayer(charId);
            if (target) me->setFocus(target);
            act = target != nullptr;
        }
        if (const auto command = actionCommands.get(selectedRow); command && act) command->perform();
    }
    actionCommands.clear();
    actionNames.clear();
    targetChar.reset();
}
