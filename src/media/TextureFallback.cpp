#include "media/TextureFallback.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

#include "host/Resources.h"
#include "host/Services.h"

namespace {

// Gives the form in which table keys are stored and looked up, so IVRAUI\mainimage\102F becomes
// ivraui/mainimage/102f. Only the bytes A to Z and the backslash change. Bytes of multi-byte UTF-8
// characters pass through untouched, the length stays the same, and no locale is involved.
std::string lowerSlashed(std::string_view path) {
    std::string s(path);
    for (char& c : s) {
        if (c == '\\') c = '/';
        else if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return s;
}

// The new-interface main images that the classic resources carry under the same name.
constexpr std::array<std::string_view, 114> kMainImages = {
    "100", "101", "102F", "102G", "102T", "103", "103F", "116", "123", "124", "13", "130", "134", "135", "136", "14",
    "140", "15", "155f", "16", "167", "17", "171", "18", "18+", "19", "20", "206", "25", "26", "27", "28", "29", "3",
    "30", "31", "32", "35", "36", "37", "38", "39", "4", "40", "41", "43F", "43G", "43T", "44", "46f", "47", "48",
    "49", "5", "50", "50f", "51", "52", "53", "54", "55", "56", "56f", "57", "58", "59", "6", "63", "64", "65", "666",
    "666f", "7", "72", "74", "75", "76", "77", "78", "79", "8", "80", "81", "82", "83", "84", "85", "86", "87", "9",
    "99", "99F", "Lock", "StarB", "arrow_icon", "bgcheckbox", "bgcheckboxchecked", "hatdau", "input", "input-f", "mo",
    "myTexture2dPea_0", "myTexture2dPea_1", "myTexture2dPea_2", "myTexture2dPea_3", "plus", "plus-f", "red_dot", "row",
    "row-f", "slotitem_disabled", "star9", "starA", "starCH"};

// Classic pictures and tiles that stand in for missing ones ("res/x4/" before both).
constexpr std::array<std::pair<std::string_view, std::string_view>, 36> kClassic = {{
    {"mainimage/myTexture2dPea2", "mainimage/myTexture2dBig2"},
    {"mainimage/row", "mainimage/56f"},
    {"tx1/10/t_21", "tx1/10/t_14"}, {"tx1/10/t_28", "tx1/1/t_39"}, {"tx1/11/t_23", "tx1/1/t_39"},
    {"tx1/12/t_34", "tx1/1/t_39"},  {"tx1/12/t_35", "tx1/1/t_40"}, {"tx1/15/t_06", "tx1/13/t_02"},
    {"tx1/15/t_08", "tx1/15/t_03"}, {"tx1/15/t_09", "tx1/15/t_04"}, {"tx1/16/t_08", "tx1/13/t_02"},
    {"tx1/17/t_23", "tx1/13/t_02"}, {"tx1/17/t_35", "tx1/17/t_22"}, {"tx1/17/t_36", "tx1/17/t_22"},
    {"tx1/18/t_23", "tx1/13/t_02"}, {"tx1/19/t_27", "tx1/13/t_02"}, {"tx1/2/t_19", "tx1/2/t_18"},
    {"tx1/2/t_35", "tx1/1/t_39"},   {"tx1/2/t_36", "tx1/1/t_40"},  {"tx1/20/t_37", "tx1/13/t_02"},
    {"tx1/21/t_06", "tx1/21/t_01"}, {"tx1/21/t_17", "tx1/13/t_02"}, {"tx1/22/t_17", "tx1/13/t_02"},
    {"tx1/23/t_20", "tx1/13/t_02"}, {"tx1/23/t_21", "tx1/23/t_10"}, {"tx1/23/t_22", "tx1/23/t_12"},
    {"tx1/23/t_23", "tx1/23/t_07"}, {"tx1/3/t_54", "tx1/1/t_39"},  {"tx1/4/t_19", "tx1/1/t_39"},
    {"tx1/4/t_20", "tx1/1/t_40"},   {"tx1/5/t_38", "tx1/1/t_39"},  {"tx1/6/t_33", "tx1/1/t_39"},
    {"tx1/7/t_33", "tx1/1/t_39"},   {"tx1/8/t_42", "tx1/1/t_39"},  {"tx1/8/t_44", "tx1/1/t_40"},
    {"tx1/9/t_26", "tx1/1/t_39"},
}};

// Keys lower-cased; the aliases as written.
const std::unordered_map<std::string, std::string>& table() {
    // The lambda runs once, at the first call, and the map then lives until the program ends, so
    // the returned reference stays valid between calls. An edit to the arrays above takes effect
    // only through this build and also changes what aliasCount returns: 114 main images, 46
    // effects and 36 classic pairs give 196.
    static const std::unordered_map<std::string, std::string> aliases = [] {
        std::unordered_map<std::string, std::string> t;
        for (std::string_view name : kMainImages) {
            // The alias keeps the letter case of the list, because it is handed to the resource
            // loader as a real path, while the key is lower-cased. The entry 102F gives the key
            // ivraui/mainimage/102f and the alias res/x4/mainimage/102F.
            std::string alias = "res/x4/mainimage/" + std::string(name);
            // Two names do not map to the same name in the classic main images: mo is taken from
            // the skill folder, and row goes straight to 56f. The classic row is itself a key in
            // kClassic, and since load follows a single alias, pointing at res/x4/mainimage/row
            // would not reach 56f when that picture is missing.
            if (name == "mo") alias = "res/x4/skill/mo";
            else if (name == "row") alias = "res/x4/mainimage/56f";
            // emplace keeps the first value for a key, so a name added twice, or twice with
            // different case, would silently leave the later alias out and make the count smaller
            // than the lists.
            t.emplace(lowerSlashed("ivraui/mainimage/" + std::string(name)), std::move(alias));
        }
        // Effect numbers with a classic counterpart of the same number: six single ones and the
        // inclusive run 11231 to 11270, which adds 40. Their keys skip lowerSlashed because the
        // prefix is already lower case with forward slashes and the rest is digits.
        std::vector<int> effects = {11, 12, 132, 133, 134, 135};
        for (int n = 11231; n <= 11270; ++n) effects.push_back(n);
        for (int n : effects)
            t.emplace("ivraui/vfx/" + std::to_string(n), "res/x4/vfx/" + std::to_string(n));
        // Both sides get the res/x4/ prefix here, so the pairs in kClassic must be written without
        // it. The pair tx1/2/t_19 and tx1/2/t_18 makes a missing res/x4/tx1/2/t_19 show
        // res/x4/tx1/2/t_18.
        for (const auto& [missing, instead] : kClassic)
            t.emplace(lowerSlashed("res/x4/" + std::string(missing)), "res/x4/" + std::string(instead));
        return t;
    }();
    return aliases;
}

}  // namespace

// Works on the text of the path alone and touches no file system. The cheap whole-path tests come
// first, then each segment is compared. Both slash kinds count as separators here, since the path
// has not been normalised at this point.
bool TextureFallback::isSafePath(std::string_view path) {
    if (path.empty() || path.find('\0') != std::string_view::npos) return false;
    if (path.front() == '/' || path.front() == '\\') return false;
    // The second character alone decides, so C:/x and the drive-relative C:x are both refused.
    if (path.size() >= 2 && path[1] == ':') return false;
    size_t start = 0;
    // Walks the segments from left to right and ends at the first forbidden one or after the last.
    // For a/../b the first pass sees a, the second starts at 2, finds the slash at 4 and refuses
    // the two dots between them. Only a whole segment counts, so a name such as a..b passes.
    for (;;) {
        const size_t cut = path.find_first_of("/\\", start);
        // With no further separator the count is npos, which substr cuts to the end of the path;
        // otherwise the separator itself is left out.
        const std::string_view seg = path.substr(start, cut == std::string_view::npos ? cut : cut - start);
        if (seg == "." || seg == "..") return false;
        if (cut == std::string_view::npos) return true;
        // After a trailing slash start equals the length of the path, which substr still accepts.
        // For res/ it is 4, the last segment is empty, and the path passes; doubled slashes pass
        // in the same way.
        start = cut + 1;
    }
}

// Consults the table only: it checks neither that the path is safe nor that the alias has a
// texture. The result is a copy that the caller owns.
std::optional<std::string> TextureFallback::aliasOf(std::string_view path) {
    const auto& t = table();
    if (const auto it = t.find(lowerSlashed(path)); it != t.end()) return it->second;
    return std::nullopt;
}

size_t TextureFallback::aliasCount() { return table().size(); }

host::TexturePtr TextureFallback::load(std::string_view path) {
    if (!isSafePath(path)) return nullptr;
    // The path goes to the resources exactly as given, with its case and backslashes;
    // normalisation serves the alias lookup alone.
    if (host::TexturePtr found = host::resources().loadTexture(path)) return found;
    // The alias comes from the constant lists rather than from the caller, which is why it is not
    // put through isSafePath. If it has no texture either, the caller gets whatever empty result
    // the loader returns, so callers must be ready for null even for a path that has an alias.
    if (const auto alias = aliasOf(path)) return host::resources().loadTexture(*alias);
    return nullptr;
}
