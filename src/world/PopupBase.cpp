/*
 * Each list shares ownership of its popups, and the update and paint loops hold their own pointer
 * to the current one, so it outlives its removal from the list during its own call. Popups leave
 * worldPopups either directly through removeFrom or through pendingRemovals, which is emptied
 * before updates start.
 */
#include "world/PopupBase.h"

#include "base/Guard.h"

namespace {

void updateEach(PopupBase::List& list) {
    for (int32_t i = 0; i < list.size(); ++i) {
        const auto p = list.get(i);
        if (p) guard::run("Popup update", [&] { p->update(); });
    }
}

}  // namespace

void PopupBase::updateLists() {
    // Going backwards keeps the lower indexes valid while entries are removed.
    for (int32_t i = pendingRemovals.size() - 1; i >= 0; --i) {
        const auto p = pendingRemovals.get(i);
        worldPopups.remove(p);
        pendingRemovals.remove(p);
    }
    updateEach(worldPopups);
    updateEach(frontPopups);
    updateEach(detailPopups);
    updateEach(groundMarkers);
    updateEach(panelOverlays);
}

void PopupBase::paintList(DrawContext& g, const List& list) {
    for (int32_t i = 0; i < list.size(); ++i) {
        const auto p = list.get(i);
        if (p) guard::run("Popup paint", [&] { p->paint(g); });
    }
}

void PopupBase::removeFrom(List& list, const PopupBase* popup) {
    for (int32_t i = 0; i < list.size(); ++i) {
        // Compares addresses, so a popup can pass this without owning a shared pointer to itself.
        if (list.get(i).get() != popup) continue;
        list.removeAt(i);
        return;
    }
}

void PopupBase::clearMapLists() {
    worldPopups.clear();
    detailPopups.clear();
    frontPopups.clear();
    groundMarkers.clear();
    panelOverlays.clear();
}

void PopupBase::resetState() {
    clearMapLists();
    pendingRemovals.clear();
}
