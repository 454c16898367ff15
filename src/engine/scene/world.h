// The World owns the scenes and runs the component life cycle. Scenes are
// made by registered build functions: a start scene kept loaded for the whole
// run, and further scenes loaded beside it and unloaded again. New root nodes
// go to the active scene (the start scene unless changed).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/node.h"

namespace engine {

class Scene {
 public:
  int BuildIndex() const { return buildIndex_; }
  const std::string& Name() const { return name_; }
  bool IsLoaded() const { return loaded_; }
  size_t RootCount() const { return roots_.size(); }
  Node* Root(size_t i) const { return roots_[i].get(); }

 private:
  friend class World;
  friend class Node;
  int buildIndex_ = -1;
  std::string name_;
  bool loaded_ = false;
  std::vector<std::unique_ptr<Node>> roots_;
};

// Builds a scene's or template's contents under the given root.
using SceneBuilder = std::function<void(Scene& scene)>;
using TemplateBuilder = std::function<void(Node& root)>;

class World {
 public:
  World();
  ~World();

  // Scenes by build index.
  void RegisterScene(int buildIndex, std::string name, SceneBuilder build);
  bool HasScene(int buildIndex) const { return builders_.count(buildIndex) != 0; }
  // Loads at once, replacing nothing: used for the start scene.
  Scene* LoadScene(int buildIndex);
  // Starts a load beside the loaded scenes; it completes in the next frame's
  // Start phase, after which `done` runs. False when it can't be started
  // (unknown index, already loaded or loading).
  bool LoadSceneAdditiveAsync(int buildIndex, std::function<void()> done);
  // Unloads in the next frame's Start phase, then runs `done`. False when
  // that scene isn't loaded.
  bool UnloadSceneAsync(int buildIndex, std::function<void()> done);
  Scene* GetSceneByBuildIndex(int buildIndex);
  Scene& ActiveScene() { return *active_; }
  void SetActiveScene(Scene& scene) { active_ = &scene; }
  // Kept when scenes unload.
  void DontDestroyOnLoad(Node& node);
  // Loaded scenes, the keep-alive one first.
  std::vector<Scene*> LoadedScenes();
  // Scenes loaded or unloaded by the async calls so far: a host tidies its
  // caches when it changes.
  uint64_t SceneChanges() const { return sceneChanges_; }

  // Nodes.
  Node& CreateNode(std::string name, Node* parent = nullptr);
  // Destroyed at the end of the frame.
  void Destroy(Node* node);
  void Destroy(Component* component);
  void DestroyImmediate(Node* node);
  void DestroyImmediate(Component* component);

  // Templates by resource path ("Prefabs/Layers/MainLayer").
  void RegisterTemplate(std::string path, TemplateBuilder build);
  bool HasTemplate(const std::string& path) const { return templates_.count(path) != 0; }
  // Later instantiations of that path find nothing.
  void RemoveTemplate(const std::string& path) { templates_.erase(path); }
  // Builds the template under `parent` (keeping its local layout). The tree
  // is built inactive and then activated, so Awake runs once the whole tree
  // exists. nullptr when there is no such template.
  Node* Instantiate(const std::string& path, Node* parent = nullptr);
  // A deep copy of a subtree; handles inside it that point into it are
  // pointed at the copy.
  Node* Instantiate(const Node& original, Node* parent = nullptr, bool worldPositionStays = false);

  // The first active component of type T in the loaded scenes.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false);
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false);
  // A root or descendant node by name in the loaded scenes.
  Node* FindNode(std::string_view name);

  size_t NodeCount() const { return nodeCount_; }

  // Life cycle, for Node and Component.
  void OnAttached(Component& component);
  void OnActiveChanged(Node& node, bool active);
  void OnComponentEnabledChanged(Component& component);
  void NodeCreated() { ++nodeCount_; }
  void NodeDeleted() { --nodeCount_; }
  // For copies: attaches without waking; activation wakes it.
  void AttachCopy(Node& node, std::unique_ptr<Component> component);

 private:
  friend class Node;
  void RunStarts();
  void RunUpdates(bool late);
  void RunPendingDestroys();
  void RunSceneOps();
  void Activate(Component& component);
  void Deactivate(Component& component);
  void DestroyNow(Node* node);
  void DestroyNow(Component* component);
  void CallOnDestroy(Node& node);
  void Compact();
  std::unique_ptr<Node> Detach(Node& node);

  Scene keepAlive_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_ = nullptr;
  std::map<int, std::pair<std::string, SceneBuilder>> builders_;
  std::map<std::string, TemplateBuilder, std::less<>> templates_;

  struct SceneOp {
    int buildIndex;
    bool load;
    std::function<void()> done;
  };
  std::vector<SceneOp> sceneOps_;
  std::vector<Component*> updatables_;
  std::vector<Handle<Component>> startQueue_;
  std::vector<ObjectId> pendingDestroy_;
  int iterating_ = 0;
  bool holes_ = false;
  size_t nodeCount_ = 0;
  uint64_t sceneChanges_ = 0;
};

World& TheWorld();

template <class T>
T* World::FindObjectOfType(bool includeInactive) {
  for (Scene* scene : LoadedScenes())
    for (auto& root : scene->roots_)
      if (T* t = root->GetInChildren<T>(includeInactive); t && (includeInactive || t->IsActiveAndEnabled())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (Scene* scene : LoadedScenes())
    for (auto& root : scene->roots_)
      for (T* t : root->GetAllInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

}  // namespace engine
