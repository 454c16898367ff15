/*
 * Owns the scenes and drives the life of nodes and components. The Start phase applies queued
 * scene loads and unloads, then runs first Starts; Update and LateUpdate walk updatables_;
 * EndOfFrame frees what Destroy has marked. Activity changes run down the tree through
 * OnActiveChanged, which wakes components and hands them to Activate or Deactivate, where OnEnable
 * and OnDisable are called. Since callbacks may destroy or switch nodes, the tree walks hold
 * handles and check them again, and iterating_ holds back the compaction of updatables_.
 */
#include "engine/scene/world.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/core/log.h"

namespace engine {

World& TheWorld() { return Context::Current().Service<World>(); }

World::World() {
  keepAlive_.name_ = "DontDestroyOnLoad";
  keepAlive_.loaded_ = true;
  active_ = &keepAlive_;
  Context& ctx = Context::Current();
  ctx.OnPhase(Phase::Start, [this] {
    RunSceneOps();
    RunStarts();
  });
  ctx.OnPhase(Phase::Update, [this] { RunUpdates(false); });
  ctx.OnPhase(Phase::LateUpdate, [this] { RunUpdates(true); });
  ctx.OnPhase(Phase::EndOfFrame, [this] { RunPendingDestroys(); });
}

World::~World() {
  // Quitting runs OnDisable and OnDestroy, as a closed game does.
  for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it)
    while (!(*it)->roots_.empty()) DestroyNow((*it)->roots_.back().get());
  while (!keepAlive_.roots_.empty()) DestroyNow(keepAlive_.roots_.back().get());
  scenes_.clear();
}

void World::RegisterScene(int buildIndex, std::string name, SceneBuilder build) {
  builders_[buildIndex] = {std::move(name), std::move(build)};
}

Scene* World::GetSceneByBuildIndex(int buildIndex) {
  for (auto& s : scenes_)
    if (s->buildIndex_ == buildIndex) return s.get();
  return nullptr;
}

std::vector<Scene*> World::LoadedScenes() {
  std::vector<Scene*> out{&keepAlive_};
  for (auto& s : scenes_)
    if (s->loaded_) out.push_back(s.get());
  return out;
}

Scene* World::LoadScene(int buildIndex) {
  auto it = builders_.find(buildIndex);
  if (it == builders_.end() || GetSceneByBuildIndex(buildIndex)) return nullptr;
  auto scene = std::make_unique<Scene>();
  scene->buildIndex_ = buildIndex;
  scene->name_ = it->second.first;
  Scene* raw = scene.get();
  scenes_.push_back(std::move(scene));
  // The first scene loaded while the keep-alive scene was active becomes the active one; a later
  // additive load leaves active_ as it was.
  if (active_ == &keepAlive_) active_ = raw;
  // Build unloaded, so nothing wakes until the whole scene exists.
  Scene* previous = active_;
  // CreateNode puts parentless nodes into active_, so the new scene is made active just while its
  // builder runs.
  active_ = raw;
  it->second.second(*raw);
  active_ = previous;
  raw->loaded_ = true;
  // A root may move itself to the keep-alive scene as it wakes: walk a copy.
  std::vector<Handle<Node>> roots;
  for (auto& root : raw->roots_) roots.emplace_back(root.get());
  for (auto& handle : roots)
    if (Node* root = handle.Get(); root && root->activeSelf_ && !root->activeInHierarchy_) OnActiveChanged(*root, true);
  return raw;
}

bool World::LoadSceneAdditiveAsync(int buildIndex, std::function<void()> done) {
  if (!builders_.count(buildIndex) || GetSceneByBuildIndex(buildIndex)) return false;
  for (auto& op : sceneOps_)
    if (op.buildIndex == buildIndex && op.load) return false;
  sceneOps_.push_back({buildIndex, true, std::move(done)});
  return true;
}

bool World::UnloadSceneAsync(int buildIndex, std::function<void()> done) {
  Scene* scene = GetSceneByBuildIndex(buildIndex);
  if (!scene || !scene->loaded_) return false;
  for (auto& op : sceneOps_)
    if (op.buildIndex == buildIndex && !op.load) return false;
  sceneOps_.push_back({buildIndex, false, std::move(done)});
  return true;
}

void World::RunSceneOps() {
  // The queue is taken first, so a request made by a done callback or a waking component waits for
  // the next Start phase.
  auto ops = std::move(sceneOps_);
  sceneOps_.clear();
  for (auto& op : ops) {
    if (op.load) {
      LoadScene(op.buildIndex);
    } else if (Scene* scene = GetSceneByBuildIndex(op.buildIndex)) {
      while (!scene->roots_.empty()) DestroyNow(scene->roots_.back().get());
      // The front scene may be the very one being unloaded, so the choice is repeated after the
      // erase.
      if (active_ == scene) active_ = scenes_.empty() ? &keepAlive_ : scenes_.front().get();
      std::erase_if(scenes_, [scene](const std::unique_ptr<Scene>& s) { return s.get() == scene; });
      if (active_ == scene || !active_) active_ = scenes_.empty() ? &keepAlive_ : scenes_.front().get();
    }
    ++sceneChanges_;
    if (op.done) op.done();
  }
}

void World::DontDestroyOnLoad(Node& node) {
  if (node.parent_ || node.scene_ == &keepAlive_) return;
  auto& roots = node.scene_->roots_;
  for (auto it = roots.begin(); it != roots.end(); ++it)
    if (it->get() == &node) {
      auto self = std::move(*it);
      roots.erase(it);
      // Everything under it moves along.
      auto joinScene = [](auto& join, Node& at, Scene* scene) -> void {
        at.scene_ = scene;
        for (auto& child : at.children_) join(join, *child, scene);
      };
      joinScene(joinScene, node, &keepAlive_);
      keepAlive_.roots_.push_back(std::move(self));
      return;
    }
}

Node& World::CreateNode(std::string name, Node* parent) {
  std::unique_ptr<Node> node(new Node(std::move(name)));
  Node* raw = node.get();
  if (parent) {
    raw->parent_ = parent;
    raw->scene_ = parent->scene_;
    parent->children_.push_back(std::move(node));
  } else {
    raw->scene_ = active_;
    active_->roots_.push_back(std::move(node));
  }
  // A root in a scene still being built starts inactive, which keeps the whole scene asleep until
  // LoadScene wakes it.
  bool active = parent ? parent->activeInHierarchy_ : raw->scene_->loaded_;
  if (active) raw->activeInHierarchy_ = true;  // nothing attached yet to wake
  return *raw;
}

std::unique_ptr<Node> World::Detach(Node& node) {
  auto& list = node.parent_ ? node.parent_->children_ : node.scene_->roots_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == &node) {
      auto self = std::move(*it);
      list.erase(it);
      return self;
    }
  return nullptr;
}

// Life cycle.

void World::OnAttached(Component& c) {
  if (c.node_->activeInHierarchy_) {
    c.awoken_ = true;
    c.Awake();
    // Awake may disable the component, mark it for destruction or deactivate the node, so all
    // three are checked before OnEnable.
    if (c.enabled_ && !c.IsDestroying() && c.node_->activeInHierarchy_) Activate(c);
  }
}

// Does nothing when OnEnable has already been called, so callers need not track that. The
// component is registered before OnEnable runs, so one that disables itself there has a slot for
// Deactivate to clear.
void World::Activate(Component& c) {
  if (c.enabledCalled_ || c.destroyed_) return;
  c.enabledCalled_ = true;
  c.updateIndex_ = static_cast<int>(updatables_.size());
  updatables_.push_back(&c);
  if (!c.started_) startQueue_.push_back(&c);
  c.OnEnable();
}

void World::Deactivate(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  // The slot is emptied, not erased, because RunUpdates may be walking the list by index and other
  // components hold their own updateIndex_.
  if (c.updateIndex_ >= 0) {
    updatables_[c.updateIndex_] = nullptr;
    holes_ = true;
    c.updateIndex_ = -1;
  }
  c.OnDisable();
}

void World::OnComponentEnabledChanged(Component& c) {
  if (!c.awoken_ || !c.node_->activeInHierarchy_) return;
  if (c.enabled_) Activate(c);
  else Deactivate(c);
}

// The flag changes before any callback, and components go before children, so a child wakes after
// its parent's components. A callback may flip the node again: the nested call then deals with the
// subtree, and this one stops once it sees activeInHierarchy_ differ from active.
void World::OnActiveChanged(Node& node, bool active) {
  ++iterating_;
  Handle<Node> self(&node);
  node.activeInHierarchy_ = active;
  node.MarkDirty();
  std::vector<Handle<Component>> components;
  for (auto& c : node.components_) components.emplace_back(c.get());
  for (auto& handle : components) {
    Component* c = handle.Get();
    if (!c || !self || node.activeInHierarchy_ != active) break;
    if (active) {
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
      }
      if (c->enabled_ && handle && !c->IsDestroying() && node.activeInHierarchy_) Activate(*c);
    } else {
      Deactivate(*c);
      Routines().KillOwnedBy(c->Id());
    }
  }
  if (self && node.activeInHierarchy_ == active) {
    std::vector<Handle<Node>> children;
    for (auto& child : node.children_) children.emplace_back(child.get());
    for (auto& handle : children) {
      Node* child = handle.Get();
      if (!child || !self || node.activeInHierarchy_ != active) break;
      // A child switched off by itself is passed over with its whole subtree. With B off below A,
      // and C below B, waking A leaves both B and C asleep.
      if (child->activeSelf_ && child->activeInHierarchy_ != active) OnActiveChanged(*child, active);
    }
  }
  --iterating_;
}

void World::RunStarts() {
  // The size is read again each time round, so a component enabled by another's Start gets its own
  // Start in this same pass.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i].Get();
    if (!c || c->started_ || !c->enabledCalled_ || c->IsDestroying()) continue;
    c->started_ = true;
    c->Start();
  }
  // Those disabled before their Start are queued again when next enabled.
  startQueue_.clear();
}

void World::RunUpdates(bool late) {
  ++iterating_;
  // The count is fixed up front, so components added during the pass wait for the next one. One
  // disabled and enabled again in mid-pass also gets a new slot past the count.
  size_t count = updatables_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = updatables_[i];
    if (!c || !c->started_) continue;
    if (late) c->LateUpdate();
    else c->Update();
  }
  --iterating_;
  Compact();
}

void World::Compact() {
  // Closes the gaps once no walk is under way: A, null, B becomes A, B, and B's updateIndex_ goes
  // from 2 to 1.
  if (iterating_ || !holes_) return;
  size_t out = 0;
  for (size_t i = 0; i < updatables_.size(); ++i)
    if (Component* c = updatables_[i]) {
      c->updateIndex_ = static_cast<int>(out);
      updatables_[out++] = c;
    }
  updatables_.resize(out);
  holes_ = false;
}

// Destruction.

void World::Destroy(Node* node) {
  if (!node || node->IsDestroying()) return;
  // Mark the subtree: handles still resolve until the end of the frame, but
  // lookups by name or type skip it.
  std::vector<Node*> stack{node};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    n->MarkDestroying();
    for (auto& c : n->components_) c->MarkDestroying();
    for (auto& c : n->children_) stack.push_back(c.get());
  }
  pendingDestroy_.push_back(node->Id());
}

void World::Destroy(Component* component) {
  if (!component || component->IsDestroying()) return;
  component->MarkDestroying();
  pendingDestroy_.push_back(component->Id());
}

void World::DestroyImmediate(Node* node) {
  if (node && !node->destroyingNow_) DestroyNow(node);
}

void World::DestroyImmediate(Component* component) {
  if (component && !component->destroyed_) DestroyNow(component);
}

void World::RunPendingDestroys() {
  // Walks by index because OnDisable and OnDestroy may append more; those are destroyed in the
  // same pass. An id that no longer resolves is skipped, as its object is already gone.
  for (size_t i = 0; i < pendingDestroy_.size(); ++i) {
    Object* object = Objects().Resolve(pendingDestroy_[i]);
    if (!object) continue;
    if (auto* node = dynamic_cast<Node*>(object)) {
      if (!node->destroyingNow_) DestroyNow(node);
    } else if (auto* component = dynamic_cast<Component*>(object)) {
      if (!component->destroyed_) DestroyNow(component);
    }
  }
  pendingDestroy_.clear();
  Compact();
}

// Runs a node's components before its children. destroyed_ is set before the call so OnDestroy
// runs once per component, and one that never woke gets none.
void World::CallOnDestroy(Node& node) {
  std::vector<Handle<Component>> components;
  for (auto& c : node.components_) components.emplace_back(c.get());
  for (auto& handle : components)
    if (Component* c = handle.Get(); c && !c->destroyed_) {
      c->destroyed_ = true;
      c->MarkDestroying();
      if (c->awoken_) c->OnDestroy();
    }
  std::vector<Handle<Node>> children;
  for (auto& child : node.children_) children.emplace_back(child.get());
  for (auto& handle : children)
    if (Node* child = handle.Get()) {
      child->destroyingNow_ = true;
      child->MarkDestroying();
      CallOnDestroy(*child);
    }
}

// The order is OnDisable for the subtree, then OnDestroy, then freeing, so the callbacks run while
// the node is still in the tree. destroyingNow_ is set first, so a DestroyImmediate on the same
// node from a callback is ignored.
void World::DestroyNow(Node* node) {
  Handle<Node> self(node);
  node->destroyingNow_ = true;
  node->MarkDestroying();
  if (node->activeInHierarchy_) OnActiveChanged(*node, false);
  if (!self) return;
  CallOnDestroy(*node);
  if (!self) return;
  // The node leaves its list before it is freed, and iterating_ keeps any nested Compact away
  // until the destructors are done.
  ++iterating_;
  std::unique_ptr<Node> owned = Detach(*node);
  owned.reset();
  --iterating_;
  Compact();
}

void World::DestroyNow(Component* component) {
  Handle<Component> self(component);
  component->MarkDestroying();
  Deactivate(*component);
  if (!self) return;
  component->destroyed_ = true;
  if (component->awoken_) component->OnDestroy();
  if (!self) return;
  auto& list = component->node_->components_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == component) {
      auto owned = std::move(*it);
      list.erase(it);
      break;
    }
}

// Templates and copies.

void World::RegisterTemplate(std::string path, TemplateBuilder build) {
  templates_[std::move(path)] = std::move(build);
}

Node* World::Instantiate(const std::string& path, Node* parent) {
  auto it = templates_.find(path);
  if (it == templates_.end()) return nullptr;
  size_t slash = path.rfind('/');
  // The node is named after the last part of the path: "ui/Popup" gives "Popup".
  Node& root = CreateNode(slash == std::string::npos ? path : path.substr(slash + 1), parent);
  // Built asleep, then woken as a whole.
  root.activeSelf_ = false;
  root.activeInHierarchy_ = false;
  Handle<Node> handle(&root);
  it->second(root);
  // The builder may have destroyed the root; waking it can do so too, hence the handle in the
  // return.
  if (!handle) return nullptr;
  root.SetActive(true);
  return handle.Get();
}

namespace {
Node* CopyTree(World& world, const Node& from, Node* parent, CloneRemap& remap, bool asleep) {
  Node& to = world.CreateNode(from.Name(), parent);
  remap.Map(from.Id(), to.Id());
  to.SetLayer(from.Layer());
  if (from.IsRect()) to.SetRectTransform(from.RectTransform());
  to.SetLocalPosition(from.LocalPosition());
  to.SetLocalRotation(from.LocalRotation());
  to.SetLocalScale(from.LocalScale());
  // Only the top copy is forced off. Being under it, the rest can keep their own active flags
  // without waking before the copy is complete.
  if (asleep) to.SetActive(false);
  else to.SetActive(from.ActiveSelf());
  for (size_t i = 0; i < from.ComponentCount(); ++i) {
    const Component* c = from.ComponentAt(i);
    if (c->IsDestroying()) continue;
    std::unique_ptr<Component> copy = c->Clone();
    remap.Map(c->Id(), copy->Id());
    world.AttachCopy(to, std::move(copy));
  }
  for (size_t i = 0; i < from.ChildCount(); ++i)
    if (!from.Child(i)->IsDestroying()) CopyTree(world, *from.Child(i), &to, remap, false);
  return &to;
}
}  // namespace

void World::AttachCopy(Node& node, std::unique_ptr<Component> component) {
  // Unlike OnAttached, this wakes nothing. The state is reset so the copy goes through its own
  // Awake, OnEnable and Start once its node is activated; an updateIndex_ of -1 means it has no
  // slot in updatables_.
  component->node_ = &node;
  component->awoken_ = false;
  component->enabledCalled_ = false;
  component->started_ = false;
  component->destroyed_ = false;
  component->updateIndex_ = -1;
  node.components_.push_back(std::move(component));
}

Node* World::Instantiate(const Node& original, Node* parent, bool worldPositionStays) {
  CloneRemap remap;
  remap.Begin();
  Node* copy = CopyTree(*this, original, parent, remap, true);
  remap.End();
  if (worldPositionStays) {
    // Done while the copy is asleep, so Awake already sees the final place. World scale is not
    // matched; the copy keeps the original's local scale.
    copy->SetPosition(original.Position());
    copy->SetRotation(original.Rotation());
  }
  Handle<Node> handle(copy);
  copy->SetActive(original.ActiveSelf());
  if (!copy->ActiveSelf() || !copy->ActiveInHierarchy()) {
    // An inactive copy still needs its components known to the life cycle
    // once it is activated; that happens through OnActiveChanged.
  }
  return handle.Get();
}

Node* World::FindNode(std::string_view name) {
  // The keep-alive scene is searched first, then the others in load order. Roots match whether
  // active or not.
  for (Scene* scene : LoadedScenes())
    for (auto& root : scene->roots_) {
      if (root->Name() == name && !root->IsDestroying()) return root.get();
      if (Node* found = root->FindDeep(name)) return found;
    }
  return nullptr;
}

}  // namespace engine
