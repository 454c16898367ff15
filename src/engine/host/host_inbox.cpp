/*
 * Queues messages from any thread and hands them to component handlers in the Input phase. Post
 * and Deliver share only the locked queue; listeners are found by method name, then filtered by
 * the node the message names.
 */
#include "engine/host/host_inbox.h"

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace engine {

HostInbox& Inbox() { return Context::Current().Service<HostInbox>(); }

HostInbox::HostInbox() {
  Context& ctx = Context::Current();
  // Looks the inbox up each time instead of capturing this, so the callback does not depend on the
  // inbox still existing.
  ctx.OnPhase(Phase::Input, [&ctx] {
    if (HostInbox* inbox = ctx.FindService<HostInbox>()) inbox->Deliver();
  });
}

void HostInbox::Post(std::string objectName, std::string methodName, std::string text) {
  std::lock_guard lock(mutex_);
  queue_.push_back({std::move(objectName), std::move(methodName), std::move(text)});
}

size_t HostInbox::PendingCount() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

void HostInbox::Listen(Component& owner, std::string methodName, Handler handler) {
  // Dead owners are cleared out here; delivery merely skips them.
  std::erase_if(listeners_, [](const Listener& l) { return !IsAlive(l.owner); });
  listeners_.push_back({owner.Id(), std::move(methodName), std::move(handler)});
}

void HostInbox::Deliver() {
  std::vector<HostMessage> batch;
  {
    std::lock_guard lock(mutex_);
    // Taking the whole queue frees the lock before handlers run. A handler can then Post without
    // deadlocking, and its message waits for the next Deliver.
    batch.swap(queue_);
  }
  for (const HostMessage& message : batch) DeliverOne(message);
}

void HostInbox::DeliverOne(const HostMessage& message) {
  World* world = Context::Current().FindService<World>();
  Node* node = world ? world->FindNode(message.objectName) : nullptr;
  if (!node) {
    LogWarning("[HostInbox] no object named \"" + message.objectName + "\" for the message " + message.methodName);
    return;
  }
  Handle<Node> target(node);
  // Handlers may listen, destroy or post while they run: walk a copy, and
  // check each listener is still there before calling it.
  std::vector<Listener> matching;
  for (const Listener& l : listeners_)
    if (l.method == message.methodName) matching.push_back(l);
  bool delivered = false;
  for (const Listener& l : matching) {
    auto* owner = dynamic_cast<Component*>(Objects().Resolve(l.owner));
    // Checked before each call, as an earlier handler may have destroyed this owner or the node.
    if (!owner || owner->IsDestroying() || !target || &owner->GetNode() != target.Get()) continue;
    delivered = true;
    l.handler(message.text);
  }
  if (!delivered)
    LogWarning("[HostInbox] \"" + message.objectName + "\" has no handler for the message " + message.methodName);
}

}  // namespace engine
