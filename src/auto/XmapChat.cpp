#include "auto/XmapChat.h"

#include "base/Utf8.h"

void XmapChat::onInfoMessage(const std::string& text) {
    if (text == "Bạn chưa thể đến khu vực này") {
        stop();
        return;
    }
    if (!running) return;
    const std::string lower = utf8::toLower(text);
    if (lower.find("chức năng bảo vệ") != std::string::npos || lower.find("đã hủy xmap") != std::string::npos) stop();
}
