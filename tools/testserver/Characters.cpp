/*
 * Keeps the characters of all accounts in one list, checks new ones against it and mirrors it to a
 * text file. create() turns a planet and head into a full look, add() takes a character as given,
 * and both go through addLocked(), which applies the name, duplicate and count rules before it
 * stores. List order is file order, so an account's characters keep their order across restarts.
 */
#include "testserver/Characters.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "host/Log.h"
#include "testserver/Wire.h"

namespace testserver {
namespace {

// The creation screen's planets: the heads of each planet's three looks, its body and its legs.
constexpr int kHeads[3][3] = {{64, 30, 31}, {9, 29, 32}, {6, 27, 28}};
// Indexed by planet like kHeads: planet 1 gives body 12 and legs 13.
constexpr int kBodies[3] = {1, 12, 7};
constexpr int kLegs[3] = {2, 13, 8};

// Code points of well-formed UTF-8; -1 when it is not.
int codePoints(const std::string& s) {
    int n = 0;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length. 0xC3 shifted right by 5 is 6, so two
        // bytes; a continuation byte in this place, such as 0xAA, matches nothing and gives 0.
        const size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > s.size()) return -1;
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return -1;
        i += len;
        ++n;
    }
    return n;
}

}  // namespace

Characters::Characters(std::filesystem::path file) : file_(std::move(file)) { load(); }

bool Characters::validName(const std::string& name) {
    // The limits count characters, not bytes: "Tên" is four bytes but three characters. Malformed
    // text gives -1 and so fails the lower limit too.
    const int n = codePoints(name);
    if (n < 5 || n > 15) return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 || b == 0x7F;
    });
}

const char* Characters::refusalText(Made m) {
    switch (m) {
        case Made::Ok: return "";
        case Made::BadName: return "Tên nhân vật không hợp lệ";
        case Made::BadLook: return "Hành tinh hoặc kiểu tóc không hợp lệ";
        case Made::NameTaken: return "Tên nhân vật đã tồn tại";
        case Made::Full: return "Tài khoản đã đủ nhân vật";
        case Made::NotStored: return "Không lưu được nhân vật, vui lòng thử lại";
    }
    return "";
}

void Characters::load() {
    if (file_.empty()) return;
    std::ifstream in(file_);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        Record r;
        std::string nameHex;
        int32_t head = 0, body = 0, leg = 0;
        if (!(fields >> r.account >> r.c.id >> head >> body >> leg >> r.c.power >> nameHex)) continue;
        // Names may hold spaces, which would split the field, so the file has them in hex. A line
        // whose hex does not decode is skipped.
        const auto name = fromHex(nameHex);
        if (!name) continue;
        r.c.name.assign(name->begin(), name->end());
        r.c.head = int16_t(head);
        r.c.body = int16_t(body);
        r.c.leg = int16_t(leg);
        // Keeps nextId_ above every loaded id: after a record with id 1005 the next new character
        // gets 1006.
        nextId_ = std::max(nextId_, r.c.id + 1);
        records_.push_back(std::move(r));
    }
}

bool Characters::save() const {
    if (file_.empty()) return true;
    const auto tmp = file_.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        for (const auto& r : records_) {
            out << r.account << ' ' << r.c.id << ' ' << r.c.head << ' ' << r.c.body << ' ' << r.c.leg << ' ' << r.c.power
                << ' ' << toHex(ByteVec(r.c.name.begin(), r.c.name.end())) << '\n';
        }
        out.flush();
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file_, ec);
    return !ec;
}

std::vector<Character> Characters::of(const std::string& account) const {
    std::lock_guard lock(mutex_);
    std::vector<Character> out;
    for (const auto& r : records_)
        if (r.account == account) out.push_back(r.c);
    return out;
}

// The caller holds mutex_, so the duplicate and count checks still hold when the record is
// appended.
Characters::Made Characters::addLocked(const std::string& account, Character c) {
    if (!validName(c.name)) return Made::BadName;
    if (std::any_of(records_.begin(), records_.end(), [&](const Record& r) { return r.c.name == c.name; }))
        return Made::NameTaken;
    const auto owned = std::count_if(records_.begin(), records_.end(), [&](const Record& r) { return r.account == account; });
    if (size_t(owned) >= kMaxPerAccount) return Made::Full;
    if (c.id == 0) c.id = nextId_;
    // Covers ids given by the caller as well: adding id 2000 moves nextId_ to 2001, while a lower
    // id leaves it alone.
    nextId_ = std::max(nextId_, c.id + 1);
    records_.push_back({account, c});
    if (save()) return Made::Ok;
    // The lock is still held, so the last record is the one just appended.
    records_.pop_back();
    host::Log::error("testserver: the characters file cannot be written");
    return Made::NotStored;
}

Characters::Made Characters::create(const std::string& account, const std::string& name, int planet, int head,
                                    Character* made) {
    // The range test comes first because planet indexes kHeads. Planet 1 with head 29 passes;
    // planet 1 with head 64 is BadLook, since that head belongs to planet 0.
    if (planet < 0 || planet > 2 || std::find(std::begin(kHeads[planet]), std::end(kHeads[planet]), head) ==
                                        std::end(kHeads[planet]))
        return Made::BadLook;
    Character c;
    c.name = name;
    c.head = int16_t(head);
    c.body = int16_t(kBodies[planet]);
    c.leg = int16_t(kLegs[planet]);
    std::lock_guard lock(mutex_);
    const Made m = addLocked(account, c);
    if (m == Made::Ok && made) *made = records_.back().c;
    return m;
}

Characters::Made Characters::add(const std::string& account, Character c) {
    std::lock_guard lock(mutex_);
    return addLocked(account, std::move(c));
}

}  // namespace testserver
