// Messages from the host, addressed to a scene object by name and to a
// method by name, with one text argument ("" when the message has none).
//
// The host posts from any thread; take the reference on the game thread
// first (Inbox()), as Context::Current is the game thread's. Messages are
// delivered on the game thread in the Input phase of the next frame, in the
// order posted; one posted while messages are being delivered waits for the
// following frame, so a handler never runs inside another delivery.
//
// A component listens for methods on its own node:
//
//   void Awake() override {
//     Inbox().Listen(*this, "VideoAdClose", [this](const std::string& text) { VideoAdClose(text); });
//   }
//
// Delivery finds the first node of that name (World::FindNode) and calls,
// in the order they listened, every handler for that method whose
// component sits on that node, whatever its active state. A listener ends
// with its component. A message for an object or a method that no one
// listens for is logged as a warning and dropped.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Component;

struct HostMessage {
  std::string objectName;
  std::string methodName;
  std::string text;
};

class HostInbox {
 public:
  using Handler = std::function<void(const std::string& text)>;

  HostInbox();
  HostInbox(const HostInbox&) = delete;
  HostInbox& operator=(const HostInbox&) = delete;

  // Any thread.
  void Post(std::string objectName, std::string methodName, std::string text = {});
  size_t PendingCount() const;

  // Game thread.
  void Listen(Component& owner, std::string methodName, Handler handler);
  // Delivers the messages posted before the call. The Input phase calls it.
  void Deliver();

 private:
  struct Listener {
    ObjectId owner;
    std::string method;
    Handler handler;
  };
  void DeliverOne(const HostMessage& message);

  mutable std::mutex mutex_;  // guards queue_ only
  std::vector<HostMessage> queue_;
  std::vector<Listener> listeners_;
};

// The current Context's inbox, made on first use.
HostInbox& Inbox();

}  // namespace engine
