#include "engine/core/context.h"

#include <cassert>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"

namespace engine {

namespace {
Context* g_current = nullptr;
}

Context::Context() : previous_(g_current) {
  g_current = this;
  clock_ = std::make_unique<Clock>();
  log_ = std::make_unique<engine::Log>();
  random_ = std::make_unique<Random>(0);
  scheduler_ = std::make_unique<Scheduler>();
  OnPhase(Phase::Routines, [this] { scheduler_->Tick(); });
}

Context::~Context() {
  tearingDown_ = true;
  // Services go in reverse order of creation; one torn down may still ask
  // for another that was made earlier.
  // The entry stays findable while its destructor runs, so hooks that run
  // during teardown reach the service being torn down, not a new one.
  while (!services_.empty()) {
    services_.back().box.reset();
    services_.pop_back();
  }
  scheduler_.reset();
  random_.reset();
  log_.reset();
  clock_.reset();
  g_current = previous_;
}

Context& Context::Current() {
  assert(g_current && "no engine context");
  return *g_current;
}

bool Context::HasCurrent() { return g_current != nullptr; }

ObjectTable& Objects() { return Context::Current().Objects(); }

Context::Entry* Context::FindEntry(std::type_index type) {
  for (auto& entry : services_)
    if (entry.type == type) return &entry;
  return nullptr;
}

void Context::AddEntry(std::type_index type, std::unique_ptr<ServiceBase> box, void* raw) {
  services_.push_back({type, std::move(box), raw});
}

void Context::OnPhase(Phase phase, std::function<void()> handler) {
  phases_[static_cast<int>(phase)].push_back(std::move(handler));
}

void Context::RunPhase(Phase phase) {
  auto& handlers = phases_[static_cast<int>(phase)];
  // Handlers may register more handlers; index, don't iterate.
  for (size_t i = 0; i < handlers.size(); ++i) handlers[i]();
}

void Context::RunFrame() {
  for (int p = 0; p < static_cast<int>(Phase::Count); ++p) RunPhase(static_cast<Phase>(p));
}

void Context::OnObjectDestroyed(ObjectId id) {
  if (scheduler_) scheduler_->KillOwnedBy(id);
}

}  // namespace engine
