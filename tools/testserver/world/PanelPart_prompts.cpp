// The panel world's own consignments (the consignment shop's last tab): a stack to put on sale in
// two prompts (quantity, then price) and a single item; a sale request is logged and answered.
#include <string>

#include "testserver/world/PanelPart.h"

namespace testserver {
namespace {

constexpr int kServerAlert = -21;

}  // namespace

void PanelPart::ownListings(Body& b) {
    b.i8(2);
    // i16 template, i32 item id, i32 gold, i32 gems, i32 quantity, u8 no options.
    b.i16(kOwnStackKind).i32(kOwnStackId).i32(0).i32(0).i32(kOwnStackQuantity).i8(0);
    b.i16(kOwnSingleKind).i32(kOwnSingleId).i32(0).i32(0).i32(1).i8(0);
}

bool PanelPart::answerConsignment(WorldSession& s, BodyReader& r) {
    const auto id = r.sized(2, true), currency = r.sized(1, true), price = r.sized(4, true), count = r.sized(4, true);
    if (!id || !currency || !price || !count) return true;
    const bool known = *id == kOwnStackId || *id == kOwnSingleId;
    const int64_t most = *id == kOwnStackId ? kOwnStackQuantity : 1;
    const std::string text = !known || *count < 1 || *count > most || *price < 1
                                 ? std::string("Không thể kí gửi vật phẩm này")
                                 : "Đã kí gửi " + std::to_string(*count) + " vật phẩm, giá " + std::to_string(*price) +
                                       (*currency == 0 ? " vàng" : " ngọc");
    if (s.send(kServerAlert, Body().utf(text))) s.log("> SERVER_ALERT " + text);
    return true;
}

}  // namespace testserver
