/*
 * Works on atomic flags shared with the side that delivers the response; an empty handle is never
 * pending.
 */
#include "engine/net/RequestHandle.h"

#include <utility>

namespace engine {

RequestHandle::RequestHandle(std::shared_ptr<RequestState> state) : state_(std::move(state)) {}

void RequestHandle::Cancel() {
  if (state_) state_->cancelled = true;
}

bool RequestHandle::Pending() const { return state_ && !state_->cancelled && !state_->finished; }

}  // namespace engine
