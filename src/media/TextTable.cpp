/*
 * Keeps the interface texts in one static table, where each entry is a text, a list or a list of
 * lists. The first read fills the table and blanks it again, so callers find the right kinds and
 * list lengths before a language is set. Setting a language fills it for good. Reads check number
 * and kind, and give an empty value on a mismatch.
 */
#include "media/TextTable.h"

#include "base/VargoUtil.h"

#include <array>

#include "media/CanvasBase.h"
#include "media/VietnameseTexts.h"

namespace {

// kind tells which of the three members is valid; set replaces just that one, so the others may
// hold old values.
struct Entry {
    TextTable::Kind kind = TextTable::Kind::Text;
    std::string text;
    TextTable::Texts list;
    TextTable::TextLists lists;
};

// One element more than the entry count, so numbers from 1 index directly and element 0 stays
// unused.
std::array<Entry, TextTable::entryCount + 1>& store() {
    static std::array<Entry, TextTable::entryCount + 1> entries;
    return entries;
}

// Set once the table holds its start shape or a filled language.
bool& shaped() {
    static bool done = false;
    return done;
}

TextTable::Texts blankTexts(size_t n) { return TextTable::Texts(n, std::string()); }

// The start shape: every text empty, every list as long as its filled value, with a few lists that
// start out shorter or longer than they become.
void makeBlank() {
    auto& entries = store();
    for (Entry& e : entries) {
        // Clears contents but keeps kinds and list lengths, so indexing into a list works before
        // any language is set.
        e.text.clear();
        for (std::string& t : e.list) t.clear();
        for (TextTable::Texts& l : e.lists)
            for (std::string& t : l) t.clear();
    }
    entries[111].lists = {blankTexts(2), blankTexts(2)};
    entries[112].lists = {blankTexts(3)};
    entries[121].list = blankTexts(12);
    entries[272].list = blankTexts(1);
    entries[273].list = blankTexts(1);
    if (auto& l = entries[118].list; !l.empty()) l.front().assign(1, ' ');
}

const Entry* entryOf(int32_t entry) {
    if (entry < 1 || entry > TextTable::entryCount) return nullptr;
    if (!shaped()) {
        // Set before filling, so a read made during the fill would not start the shaping again.
        shaped() = true;
        VietnameseTexts::loadTexts();
        makeBlank();
    }
    return &store()[static_cast<size_t>(entry)];
}

// Unlike entryOf, does not shape the table, as the fill itself writes through here.
Entry* writable(int32_t entry) {
    if (entry < 1 || entry > TextTable::entryCount) return nullptr;
    return &store()[static_cast<size_t>(entry)];
}

}  // namespace

void TextTable::setLanguage(int8_t languageId) {
    language = languageId;
    loadTexts();
    CanvasBase::textsLoaded = true;
}

void TextTable::loadTexts() {
    // Without this mark the next read would shape the table and blank the texts just filled.
    shaped() = true;
    VietnameseTexts::loadTexts();
}

std::string TextTable::format(std::string_view text, std::string_view value) {
    return VargoUtil::replaceAll(text, "#", value);
}

TextTable::Kind TextTable::kindOf(int32_t entry) {
    const Entry* e = entryOf(entry);
    return e ? e->kind : Kind::Text;
}

// The reference points into the table, so a later fill or reset changes the text its holder sees.
const std::string& TextTable::text(int32_t entry) {
    static const std::string empty;
    const Entry* e = entryOf(entry);
    return e && e->kind == Kind::Text ? e->text : empty;
}

const TextTable::Texts& TextTable::list(int32_t entry) {
    static const Texts empty;
    const Entry* e = entryOf(entry);
    return e && e->kind == Kind::List ? e->list : empty;
}

const TextTable::TextLists& TextTable::lists(int32_t entry) {
    static const TextLists empty;
    const Entry* e = entryOf(entry);
    return e && e->kind == Kind::Lists ? e->lists : empty;
}

void TextTable::set(int32_t entry, std::string value) {
    if (Entry* e = writable(entry)) {
        e->kind = Kind::Text;
        e->text = std::move(value);
    }
}

void TextTable::set(int32_t entry, Texts value) {
    if (Entry* e = writable(entry)) {
        e->kind = Kind::List;
        e->list = std::move(value);
    }
}

void TextTable::set(int32_t entry, TextLists value) {
    if (Entry* e = writable(entry)) {
        e->kind = Kind::Lists;
        e->lists = std::move(value);
    }
}

void TextTable::resetState() {
    language = 0;
    store() = {};
    shaped() = false;
}
