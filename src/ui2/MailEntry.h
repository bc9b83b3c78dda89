#pragma once
// One mail of the new interface's mailbox, as the mailbox state carries it, with the client's own
// check mark.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Item;

struct MailEntry {
    // The server's id; selection, claims and deletions refer to it.
    int32_t id = 0;
    // The list row's two lines.
    std::string subject, summary;
    std::string sender;
    std::string content;
    bool read = false;
    // Client side only: the "Chọn hết" box and "Xoá đã chọn" use it; never sent.
    bool checked = false;
    // The attached items have been claimed.
    bool claimed = false;
    // Appended to the body after a line break when not empty.
    std::string note;
    // At most 10; may be empty.
    std::vector<std::shared_ptr<Item>> items;

    bool hasItems() const { return !items.empty(); }
};
