#include "auto/BossNotice.h"

#include <vector>

#include "base/SystemUtil.h"
#include "base/Utf8.h"

namespace {

std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    if (from.empty()) return s;
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
    return s;
}

}  // namespace

BossNotice::BossNotice(const std::string& text) {
    createdAt = SystemUtil::currentTimeMillis();
    std::string s = replaceAll(text, utf8::substring(text, 0, 5), "|");
    s = replaceAll(s, " vừa xuất hiện tại", "|");
    s = replaceAll(s, " khu vực", "|");
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t bar = s.find('|'); bar != std::string::npos; bar = s.find('|', start)) {
        parts.push_back(s.substr(start, bar - start));
        start = bar + 1;
    }
    parts.push_back(s.substr(start));
    if (parts.size() < 3) return;
    bossName = utf8::trim(parts[1]);
    placeName = utf8::trim(parts[2]);
    valid = true;
}
