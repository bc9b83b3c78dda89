/*
 * Keeps the state of a text-entry keyboard and edits its text from input events. Model and handles
 * meet in Shared: the model owns it, handles watch it weakly, and its current pointer decides
 * which handle is on screen. Events go through handle() into the current handle's text or close it
 * with a final status. A closed handle keeps its text and status for whoever still holds it, and
 * setActive(true) can show it again while the model lives.
 */
#include "host/OskModel.h"

#include "host/Codec.h"

namespace host {

class OskModelHandle;

struct OskModel::Shared {
    std::function<bool()> supported;
    std::function<float()> screenHeight;
    Hooks hooks;
    float fraction = 0.4f;
    float fixedPx = -1;
    std::shared_ptr<OskModelHandle> current;
    OskRequest lastRequest;

    float height() const {
        // A fixed height wins, 0 included. Otherwise a 2000 px screen at the default fraction of
        // 0.4 gives 800 px.
        if (fixedPx >= 0) return fixedPx;
        return screenHeight ? screenHeight() * fraction : 0.f;
    }
    void closeCurrent(OskHandle::Status status);
};

class OskModelHandle final : public OskHandle, public std::enable_shared_from_this<OskModelHandle> {
public:
    OskModelHandle(std::weak_ptr<OskModel::Shared> shared, std::string text)
        : shared_(std::move(shared)), text_(std::move(text)) {}

    std::string text() const override { return text_; }
    void setText(std::string text) override { text_ = std::move(text); }
    Status status() const override { return status_; }
    bool visible() const override { return status_ == Status::Visible; }
    float coveredHeightPx() const override {
        auto s = shared_.lock();
        return visible() && s ? s->height() : 0.f;
    }
    void setActive(bool active) override {
        auto s = shared_.lock();
        if (!active) {
            if (s && s->current.get() == this) s->closeCurrent(Status::LostFocus);
            else if (visible()) status_ = Status::LostFocus;
            return;
        }
        if (!s || visible()) return;
        // The keyboard shown until now closes fully first, so hide runs before show here.
        if (s->current) s->closeCurrent(Status::LostFocus);
        status_ = Status::Visible;
        s->current = shared_from_this();
        if (s->hooks.show) s->hooks.show();
    }

    void close(Status status) { status_ = status; }

private:
    // Weak because Shared holds the current handle strongly: a strong pointer back would form a
    // cycle and keep both alive.
    std::weak_ptr<OskModel::Shared> shared_;
    std::string text_;
    Status status_ = Status::Visible;
};

void OskModel::Shared::closeCurrent(OskHandle::Status status) {
    if (!current) return;
    // The local pointer keeps the handle alive through close(), even if current was its last
    // owner. Because current is already empty when hide runs, visible() reads false inside the
    // hook.
    auto h = std::move(current);
    current.reset();
    h->close(status);
    if (hooks.hide) hooks.hide();
}

namespace {

// Removes the last UTF-8 code point.
void dropLastCodePoint(std::string& s) {
    if (s.empty()) return;
    // For "aé", bytes 61 C3 A9, i steps from 2 past the continuation byte A9 to the lead byte C3
    // at 1, and the erase leaves "a".
    size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    s.erase(i);
}

}  // namespace

OskModel::OskModel(std::function<bool()> supported, std::function<float()> screenHeight, Hooks hooks)
    : shared_(std::make_shared<Shared>()) {
    shared_->supported = std::move(supported);
    shared_->screenHeight = std::move(screenHeight);
    shared_->hooks = std::move(hooks);
}

OskModel::~OskModel() {
    // Handles outlive the model: they read as closed from now on.
    if (shared_->current) shared_->current->close(OskHandle::Status::LostFocus);
    shared_->current.reset();
}

bool OskModel::isSupported() const { return shared_->supported && shared_->supported(); }

OskHandlePtr OskModel::open(const OskRequest& request) {
    shared_->lastRequest = request;
    // When one keyboard replaces another, text input is already running, so neither hide nor show
    // is called.
    const bool wasVisible = shared_->current != nullptr;
    if (wasVisible) {
        auto old = std::move(shared_->current);
        shared_->current.reset();
        old->close(OskHandle::Status::LostFocus);
    }
    auto h = std::make_shared<OskModelHandle>(shared_, request.text);
    shared_->current = h;
    if (!wasVisible && shared_->hooks.show) shared_->hooks.show();
    return h;
}

bool OskModel::handle(const InputEvent& e) {
    auto& cur = shared_->current;
    if (!cur) return false;
    switch (e.type) {
        case InputEvent::Type::Text:
            // Normalised after joining, so that a combining accent arriving on its own can merge
            // with the letter already there.
            cur->setText(normalizeNfc(cur->text() + e.text));
            return true;
        case InputEvent::Type::KeyDown:
            if (e.key == Key::Return || e.key == Key::KeypadEnter) {
                shared_->closeCurrent(OskHandle::Status::Done);
            } else if (e.key == Key::Escape) {
                shared_->closeCurrent(OskHandle::Status::Cancelled);
            } else if (e.key == Key::Backspace) {
                std::string t = cur->text();
                dropLastCodePoint(t);
                cur->setText(std::move(t));
            }
            return true;
        case InputEvent::Type::KeyUp:
            return true;
        default:
            return false;
    }
}

bool OskModel::visible() const { return shared_->current != nullptr; }

OskHandlePtr OskModel::current() const { return shared_->current; }

OskRequest OskModel::lastRequest() const { return shared_->lastRequest; }

void OskModel::setStatus(OskHandle::Status status) {
    // Visible is ignored because showing a keyboard goes through open() or setActive(true), which
    // also set current.
    if (!shared_->current || status == OskHandle::Status::Visible) return;
    shared_->closeCurrent(status);
}

void OskModel::setText(std::string utf8) {
    if (shared_->current) shared_->current->setText(std::move(utf8));
}

void OskModel::setHeightFraction(float fraction) {
    shared_->fraction = fraction;
    // Drops the fixed height, which would otherwise keep winning over the new fraction.
    shared_->fixedPx = -1;
}

void OskModel::setCoveredHeightPx(float px) { shared_->fixedPx = px; }

}  // namespace host
