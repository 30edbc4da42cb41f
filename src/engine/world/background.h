#pragma once

#include <type_traits>
#include <utility>

#include "base/callback.h"

namespace qv::engine {

/// Runs `work` on a worker thread, and then `completion` on the main thread at the start of a frame. The driven clock
/// waits for it, so there that is always the next frame. Call it on the main thread.
///
/// It is for work that ends by itself, such as reading and decoding a file, and that touches no engine object. An
/// error in it is logged, and the completion still runs. Both callbacks are released on the main thread. When the
/// world shuts down, work that has begun is waited for; all else is dropped, completions too.
void RunInBackground(Action work, Action completion = {});

/// The same for work with a result, which the completion receives. After an error that is the type's default.
template <class Work, class Completion>
void ComputeInBackground(Work work, Completion completion) {
    struct Slot final : Object {
        std::invoke_result_t<Work&> result{};
    };
    const auto slot = New<Slot>();
    RunInBackground([slot, work = std::move(work)]() mutable { slot->result = work(); },
                    [slot, completion = std::move(completion)]() mutable { completion(std::move(slot->result)); });
}

}  // namespace qv::engine
