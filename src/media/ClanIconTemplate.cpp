#include "media/ClanIconTemplate.h"

#include "net/RequestSender.h"

void ClanIconTemplate::add(std::shared_ptr<ClanIconTemplate> t) {
    if (!t) return;
    RequestSender::getInstance().requestClanIcon(t->id);
    templates.add(std::move(t));
}

std::shared_ptr<ClanIconTemplate> ClanIconTemplate::find(int32_t id) {
    for (const auto& t : templates)
        if (t && t->id == id) return t;
    return nullptr;
}

bool ClanIconTemplate::contains(int32_t id) { return find(id) != nullptr; }
