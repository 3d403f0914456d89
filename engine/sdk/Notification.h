#pragma once
// Multi-subscriber notifications of the service clients. A subscription disconnects itself
// when it is destroyed, so a component that keeps its subscriptions as members never hears a
// notification after it is gone.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Subscription {
  public:
    Subscription() = default;
    explicit Subscription(std::weak_ptr<bool> connected) : connected_(std::move(connected)) {}
    Subscription(Subscription&& o) noexcept : connected_(std::move(o.connected_)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Disconnect();
            connected_ = std::move(o.connected_);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Disconnect(); }

    void Disconnect() {
        if (auto c = connected_.lock()) *c = false;
        connected_.reset();
    }
    bool Connected() const {
        auto c = connected_.lock();
        return c && *c;
    }

  private:
    std::weak_ptr<bool> connected_;
};

template <class... Args>
class Notification {
  public:
    using Handler = std::function<void(Args...)>;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        auto slot = std::make_shared<Slot>();
        slot->handler = std::move(handler);
        slot->connected = std::make_shared<bool>(true);
        slots_.push_back(slot);
        return Subscription(slot->connected);
    }

    // Handlers may subscribe or disconnect while the notification is being raised: the ones
    // added during this call wait for the next one.
    void Raise(Args... args) {
        auto slots = slots_;
        for (const auto& s : slots)
            if (*s->connected) s->handler(args...);
        std::erase_if(slots_, [](const std::shared_ptr<Slot>& s) { return !*s->connected; });
    }

    size_t SubscriberCount() const {
        size_t n = 0;
        for (const auto& s : slots_) n += *s->connected ? 1 : 0;
        return n;
    }

  private:
    struct Slot {
        Handler handler;
        std::shared_ptr<bool> connected;
    };
    std::vector<std::shared_ptr<Slot>> slots_;
};

}  // namespace engine
