/*
 * Keeps salted password hashes in a map and mirrors it to a text file. The constructor reads the
 * file once; from then on the map is the authority, and add() rewrites the whole file for each new
 * record. The public calls that use the map lock mutex_ themselves, while load() and save() take
 * no lock and rely on their caller.
 */
#include "testserver/Accounts.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "host/Crypto.h"
#include "host/Log.h"
#include "testserver/Wire.h"

namespace testserver {
namespace {

// Both bounds are inclusive and count bytes. The alphabet has no blanks, so a name that passes
// stays one field of the space-separated file.
bool plainChars(const std::string& s, size_t low, size_t high) {
    if (s.size() < low || s.size() > high) return false;
    for (char c : s) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

Accounts::Accounts(std::filesystem::path file) : file_(std::move(file)) { load(); }

bool Accounts::validName(const std::string& name) { return plainChars(name, 6, 20); }
bool Accounts::validPassword(const std::string& password) { return plainChars(password, 6, 100); }

std::string Accounts::hashOf(const std::string& salt, const std::string& password) {
    const std::string input = salt + ":" + password;
    return toHex(host::sha256(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(input.data()), input.size())));
}

void Accounts::load() {
    if (file_.empty()) return;
    std::ifstream in(file_);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name, guest;
        Record r;
        if (!(fields >> name >> guest >> r.salt >> r.hash)) continue;
        r.guest = guest == "1";
        records_[name] = r;
    }
}

bool Accounts::save() const {
    if (file_.empty()) return true;
    const auto tmp = file_.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        for (const auto& [name, r] : records_) out << name << ' ' << (r.guest ? 1 : 0) << ' ' << r.salt << ' ' << r.hash << '\n';
        out.flush();
        // Testing after the flush catches a failed write while the old file is still untouched;
        // the block then closes the stream before the rename.
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file_, ec);
    return !ec;
}

Accounts::Check Accounts::check(const std::string& name, const std::string& password) const {
    std::lock_guard lock(mutex_);
    const auto it = records_.find(name);
    if (it == records_.end()) return Check::Unknown;
    return hashOf(it->second.salt, password) == it->second.hash ? Check::Ok : Check::WrongPassword;
}

bool Accounts::isGuest(const std::string& name) const {
    std::lock_guard lock(mutex_);
    const auto it = records_.find(name);
    return it != records_.end() && it->second.guest;
}

bool Accounts::add(const std::string& name, const std::string& password, bool guest) {
    std::lock_guard lock(mutex_);
    if (records_.count(name)) return false;
    Record r;
    r.guest = guest;
    r.salt = toHex(host::randomBytes(8));
    r.hash = hashOf(r.salt, password);
    records_[name] = r;
    // save() writes the map as it stands, so the record must be in it first and is taken out again
    // when storing fails.
    if (save()) return true;
    records_.erase(name);
    host::Log::error("testserver: the accounts file cannot be written");
    return false;
}

std::string Accounts::addGuest() {
    for (int tries = 0; tries < 100; ++tries) {
        // The number has six digits: a draw of 1234567 leaves 334567 and gives khach434567. The
        // password is random and not handed back.
        const std::string name = "khach" + std::to_string(100000 + host::randomU32() % 900000);
        if (add(name, toHex(host::randomBytes(8)), true)) return name;
    }
    return "";
}

size_t Accounts::size() const {
    std::lock_guard lock(mutex_);
    return records_.size();
}

}  // namespace testserver
