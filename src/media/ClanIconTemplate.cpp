/*
 * Keeps the shared list of clan icons, searched linearly by id; add doesn't reject duplicates, and
 * find returns the earliest.
 */
#include "media/ClanIconTemplate.h"

#include "media/ImageRequests.h"

void ClanIconTemplate::add(std::shared_ptr<ClanIconTemplate> t) {
    if (!t) return;
    // The request goes out only if a handler is set.
    if (ImageRequests::clanIcon) ImageRequests::clanIcon(t->id);
    templates.add(std::move(t));
}

std::shared_ptr<ClanIconTemplate> ClanIconTemplate::find(int32_t id) {
    for (const auto& t : templates)
        if (t && t->id == id) return t;
    return nullptr;
}

bool ClanIconTemplate::contains(int32_t id) { return find(id) != nullptr; }

void ClanIconTemplate::resetState() {
    templates = {};
}
