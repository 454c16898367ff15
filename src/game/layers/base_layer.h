// The base of the screens and dialogs. BaseLayer<T> keeps one live layer
// per class, follows language changes while enabled, shows the banner
// advertisement when a layer opens outside the main menu, takes an opening
// parameter and closes by destroying itself. Its hooks run in this order:
// Initialize (once, at creation), the enable hook, the disable hook,
// OnLanguageChanged, RefreshWithParms. An override of OnEnable or OnDisable
// runs the base one first.
#pragma once

#include <any>
#include <optional>
#include <typeindex>

#include "engine/core/log.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "game/foundation/consts.h"
#include "game/foundation/type_name.h"

class ILanguage {
 public:
  virtual ~ILanguage() = default;
  virtual void OnLanguageChanged() = 0;
};

// A layer that acts on the back key. Only the layer on top gets a press,
// once a frame (UIManager hands it out); a layer on top without this swallows
// it. Layers never read the back key themselves. Only the success and fail
// screens, the retry dialog, the settings and the spin wheel answer it.
class IBackKeyHandler {
 public:
  virtual ~IBackKeyHandler() = default;
  virtual void OnBackKey() = 0;
};

// What every BaseLayer shares whatever its class, for code that handles
// layers of any class (the scene switch, the back key).
class LayerComponent : public engine::Component, public ILanguage {
 public:
  void OnLanguageChanged() override {}
  virtual void RefreshWithParms(const std::any& parms) { (void)parms; }
  // Destroys the layer's object (at the end of the frame) and forgets it at once.
  virtual void CloseWithDestory() = 0;
  // The id it was opened for; none when it was made otherwise.
  std::optional<Consts::Layer> LayerId() const { return layerId_; }

 protected:
  LayerComponent() = default;
  LayerComponent(const LayerComponent&) = default;

  virtual void Initialize() {}
  // Subscribes OnLanguageChanged, then shows the banner when no main menu is open.
  void OnEnable() override;
  void OnDisable() override;
  // Notes the layer id and that this object is a layer.
  void NoteCreated();
  bool duplicate_ = false;

 private:
  std::optional<Consts::Layer> layerId_;
  engine::SubscriptionId languageSubscription_ = 0;
};

// The live layer of each class, by handle in the Context.
namespace LayerInstances {
engine::ObjectId Find(std::type_index type);
void Set(std::type_index type, engine::ObjectId id);
}  // namespace LayerInstances

template <class T>
class BaseLayer : public LayerComponent {
 public:
  // The registered layer, else an active one found in the loaded scenes
  // (then registered); null when there is none.
  static T* Instance() {
    if (T* live = Registered()) return live;
    T* found = engine::TheWorld().FindObjectOfType<T>();
    LayerInstances::Set(typeid(T), found ? found->Id() : engine::ObjectId{});
    return found;
  }
  static bool Exist() { return Instance() != nullptr; }

  void CloseWithDestory() override {
    if (Registered() == this) LayerInstances::Set(typeid(T), {});
    engine::TheWorld().Destroy(&GetNode());
  }

 protected:
  BaseLayer() = default;
  BaseLayer(const BaseLayer&) = default;

  // The creation hook: a second live layer of the class destroys itself.
  void Awake() final {
    T* live = Registered();
    if (live && live != this) {
      engine::LogWarning("Multiple " + TypeNameOf<T>() + " instances detected. Destroying duplicate.");
      duplicate_ = true;
      engine::TheWorld().Destroy(&GetNode());
      return;
    }
    LayerInstances::Set(typeid(T), Id());
    NoteCreated();
    Initialize();
  }

 private:
  static T* Registered() {
    engine::Object* object = engine::Objects().Resolve(LayerInstances::Find(typeid(T)));
    if (!object || object->IsDestroying()) return nullptr;
    return static_cast<T*>(static_cast<engine::Component*>(object));
  }
};
