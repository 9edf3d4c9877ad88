#pragma once
// The number of account changes so far and the cancel token of the current account's requests.
// next() cancels every request of the previous account.
#include "framework/async/cancel_token.h"

class SessionEpoch {
public:
    int value() const { return value_; }
    const fw::CancelToken& token() const { return token_; }

    void next() {
        auto previous = token_;
        token_ = fw::CancelToken();
        ++value_;
        previous.cancel();
    }
    void dispose() { token_.cancel(); }

private:
    int value_ = 0;
    fw::CancelToken token_;
};
