#pragma once
// A callback list that many parties attach to and detach from (the game's events such as
// VxTools::OnInitSuccess). Attach returns a token for Detach; Invoke calls every attached
// function in attach order, on a copy, so a handler may attach or detach others. A handler
// attached with an order runs after every handler of a lower order, whatever the attach order
// (plain Attach is order 0): for start-up steps of libraries whose load order is not theirs.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class Multicast {
public:
    using Token = int;

    Token Attach(std::function<void(Args...)> fn) { return Attach(std::move(fn), 0); }
    Token Attach(std::function<void(Args...)> fn, int order) {
        auto at =
            std::find_if(handlers_.begin(), handlers_.end(), [order](auto& h) { return h.order > order; });
        handlers_.insert(at, Handler{next_, order, std::move(fn)});
        return next_++;
    }
    void Detach(Token token) {
        std::erase_if(handlers_, [token](auto& h) { return h.token == token; });
    }
    void Clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }
    size_t size() const { return handlers_.size(); }

    void Invoke(Args... args) const {
        auto copy = handlers_;
        for (auto& h : copy) h.fn(args...);
    }

private:
    struct Handler {
        Token token;
        int order;
        std::function<void(Args...)> fn;
    };
    std::vector<Handler> handlers_;
    Token next_ = 1;
};
