// The shown panel's per-tick step: the text line while it is open, the price prompt that follows a
// typed consignment quantity, the clan icon picker while it shows, then the slide and scroll, the
// row-action countdown, the clan board's ages.
#include "core/ChatTextField.h"
#include "core/ClanMessage.h"
#include "core/TextInput.h"
#include "panel/TabPanel.h"
#include "ui2/ClanIconPicker.h"

void TabPanel::update() {
    if (inputField && inputField->showing) {
        inputField->update();
        return;
    }
    if (goldPricePending || gemPricePending) {
        // The price prompt opens on the tenth tick after the quantity was taken.
        if (pricePromptTicks++ == 9) {
            const bool gold = goldPricePending;
            goldPricePending = gemPricePending = false;
            pricePromptTicks = 0;
            openPrompt(this, gold ? kGoldPriceAfterQuantity : kGemPriceAfterQuantity, "Nhập số tiền",
                       TextInput::INPUT_NUMBER, kPriceLength);
        }
        return;
    }
    if (clanIconPicker) {
        if (clanIconPicker->isOpen) {
            clanIconPicker->update();
            return;
        }
        clanIconPicker.reset();
    }
    updateSlideAndScroll();
    if (pendingAction > 0 && pendingAction-- == 1) {
        rememberSelection();
        runRowAction();
    }
    for (const auto& message : ClanMessage::messages)
        if (message) message->updateAge();
    updateCombineEffect();
}
