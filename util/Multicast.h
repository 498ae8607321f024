#pragma once
// A callback list that many parties attach to and detach from (the game's events such as
// VxTools::OnInitSuccess). Attach returns a token for Detach; Invoke calls every attached
// function in attach order, on a copy, so a handler may attach or detach others.
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class Multicast {
public:
    using Token = int;

    Token Attach(std::function<void(Args...)> fn) {
        handlers_.emplace_back(next_, std::move(fn));
        return next_++;
    }
    void Detach(Token token) {
        std::erase_if(handlers_, [token](auto& h) { return h.first == token; });
    }
    void Clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }
    size_t size() const { return handlers_.size(); }

    void Invoke(Args... args) const {
        auto copy = handlers_;
        for (auto& [token, fn] : copy) fn(args...);
    }

private:
    std::vector<std::pair<Token, std::function<void(Args...)>>> handlers_;
    Token next_ = 1;
};
