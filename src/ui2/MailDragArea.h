#pragma once
// Where the mail panel's current press started: the mail list, the body text, the reading pane's
// item strip, and on the send tab the bag grid and the attachment strip.
#include <cstdint>

enum class MailDragArea : int32_t { None = 0, Mail = 1, Content = 2, Item = 3, SendMailInventory = 4, SendMailAttachment = 5 };
