/*
 * Finds which 2D trigger colliders began or stopped overlapping since the last step and tells the
 * components on both nodes. An enabled collider becomes a body that keeps its chain of local poses
 * from the last step. Step tests each pair at the current pose and, if they are apart there, at
 * poses blended between the two chains. Contacts remember overlapping pairs between steps, and
 * callbacks run only after all pairs are tested.
 */
#include "engine/scene/physics2d.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/context.h"
#include "engine/scene/node.h"

namespace engine {

Physics2D& ThePhysics2D() { return Context::Current().Service<Physics2D>(); }

void Collider2D::OnEnable() { ThePhysics2D().Add(this); }
void Collider2D::OnDisable() { ThePhysics2D().Remove(this); }

std::array<glm::vec2, 4> BoxCollider2D::WorldCorners(const glm::mat4& m) const {
  glm::vec2 h = size * 0.5f;
  glm::vec2 local[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
  std::array<glm::vec2, 4> out;
  for (int i = 0; i < 4; ++i) out[i] = glm::vec2(m * glm::vec4(local[i] + offset, 0, 1));
  return out;
}

namespace {

using Quad = std::array<glm::vec2, 4>;

// Projects both quads on the normals of a's edges and looks for a gap. Only a's axes are tried, so
// Overlap calls it both ways. The comparison is strict, so quads that just touch overlap.
bool Separated(const Quad& a, const Quad& b) {
  for (int i = 0; i < 4; ++i) {
    glm::vec2 edge = a[(i + 1) % 4] - a[i];
    glm::vec2 axis{-edge.y, edge.x};
    if (glm::dot(axis, axis) < 1e-12f) continue;
    float amin = 1e30f, amax = -1e30f, bmin = 1e30f, bmax = -1e30f;
    for (int k = 0; k < 4; ++k) {
      float pa = glm::dot(axis, a[k]), pb = glm::dot(axis, b[k]);
      amin = std::min(amin, pa);
      amax = std::max(amax, pa);
      bmin = std::min(bmin, pb);
      bmax = std::max(bmax, pb);
    }
    if (amax < bmin || bmax < amin) return true;
  }
  return false;
}

bool Overlap(const Quad& a, const Quad& b) { return !Separated(a, b) && !Separated(b, a); }

float MinEdge(const Quad& q) {
  float e = 1e30f;
  for (int i = 0; i < 4; ++i) e = std::min(e, glm::length(q[(i + 1) % 4] - q[i]));
  return std::max(e, 1e-4f);
}

float MaxTravel(const Quad& from, const Quad& to) {
  float d = 0;
  for (int i = 0; i < 4; ++i) d = std::max(d, glm::length(to[i] - from[i]));
  return d;
}

// Works on handles, because a callback may destroy components or the other collider; both are
// checked again just before each call.
template <class Fn>
void Notify(Collider2D& on, Collider2D& other, Fn fn) {
  Node& node = on.GetNode();
  std::vector<Handle<Component>> components;
  for (size_t i = 0; i < node.ComponentCount(); ++i) components.emplace_back(node.ComponentAt(i));
  Handle<Collider2D> otherHandle(&other);
  for (auto& h : components)
    if (Component* c = h.Get(); c && c->IsActiveAndEnabled() && otherHandle) fn(*c, other);
}

}  // namespace

Physics2D::Physics2D() {
  Context::Current().OnPhase(Phase::Physics, [this] { Step(); });
}

// Taking the current pose as the previous one keeps the first step from sweeping in from wherever
// the node was before.
void Physics2D::Add(Collider2D* c) { bodies_.push_back({c, c->Id(), ChainOf(c->GetNode())}); }

Physics2D::Chain Physics2D::ChainOf(const Node& node) {
  Chain chain;
  for (const Node* n = &node; n; n = n->Parent())
    chain.push_back({n->LocalPosition(), n->LocalRotation(), n->LocalScale()});
  std::reverse(chain.begin(), chain.end());
  return chain;
}

// Blending each local pose, not the final matrix, keeps the child of a turning parent on its arc.
// If the depth changed between steps the poses cannot be paired, and the new chain is used for
// every t.
glm::mat4 Physics2D::Blend(const Chain& from, const Chain& to, float t) {
  glm::mat4 m(1);
  bool same = from.size() == to.size();
  for (size_t i = 0; i < to.size(); ++i) {
    const Pose& b = to[i];
    Pose p = same ? Pose{glm::mix(from[i].position, b.position, t), glm::slerp(from[i].rotation, b.rotation, t),
                         glm::mix(from[i].scale, b.scale, t)}
                  : b;
    m = m * glm::translate(glm::mat4(1), p.position) * glm::mat4_cast(p.rotation) * glm::scale(glm::mat4(1), p.scale);
  }
  return m;
}

// Contacts go with the body, so disabling a collider while it overlaps does not by itself send an
// exit.
void Physics2D::Remove(Collider2D* c) {
  ObjectId id = c->Id();
  std::erase_if(bodies_, [id](const Body& b) { return b.id == id; });
  std::erase_if(contacts_, [id](const Contact& k) { return k.a == id || k.b == id; });
}

void Physics2D::Step() {
  std::erase_if(bodies_, [](const Body& b) { return !IsAlive(b.id); });
  struct State {
    Chain chain;
    Quad now;
    float travel;  // length of the path of the farthest corner this frame
  };
  std::vector<State> states(bodies_.size());
  for (size_t i = 0; i < bodies_.size(); ++i) {
    Body& b = bodies_[i];
    State& s = states[i];
    s.chain = ChainOf(b.collider->GetNode());
    s.now = b.collider->WorldCorners(b.collider->GetNode().LocalToWorld());
    s.travel = 0;
    Quad last = b.collider->WorldCorners(Blend(b.previous, s.chain, 0));
    // Adds up eight short chords, since a corner that turns a long way may end near its start and
    // a single distance would miss most of its path.
    for (int k = 1; k <= 8; ++k) {
      Quad q = b.collider->WorldCorners(Blend(b.previous, s.chain, k / 8.0f));
      s.travel += MaxTravel(last, q);
      last = q;
    }
  }
  struct Event {
    ObjectId a, b;
    bool enter, exit;
  };
  std::vector<Event> events;
  for (size_t i = 0; i < bodies_.size(); ++i)
    for (size_t j = i + 1; j < bodies_.size(); ++j) {
      Collider2D* a = bodies_[i].collider;
      Collider2D* b = bodies_[j].collider;
      if (!a->isTrigger && !b->isTrigger) continue;
      if (&a->GetNode() == &b->GetNode()) continue;
      const State& sa = states[i];
      const State& sb = states[j];
      bool now = Overlap(sa.now, sb.now);
      bool swept = now;
      if (!now && (sa.travel > 0 || sb.travel > 0)) {
        float step = 0.5f * std::min(MinEdge(sa.now), MinEdge(sb.now));
        // Spaces the samples so the two quads together move roughly half the shortest edge between
        // them, with at most 512 steps. With travels of 1.5 and 0.5 and a shortest edge of 1, step
        // is 0.5 and n is 4, so t is 0.25, 0.5 and 0.75; t of 1 was already tested as now.
        int n = std::clamp(static_cast<int>(std::ceil((sa.travel + sb.travel) / step)), 1, 512);
        for (int k = 1; k < n && !swept; ++k) {
          float t = static_cast<float>(k) / n;
          swept = Overlap(a->WorldCorners(Blend(bodies_[i].previous, sa.chain, t)),
                          b->WorldCorners(Blend(bodies_[j].previous, sb.chain, t)));
        }
      }
      ObjectId ia = bodies_[i].id, ib = bodies_[j].id;
      auto it = std::find_if(contacts_.begin(), contacts_.end(),
                             [&](const Contact& k) { return (k.a == ia && k.b == ib) || (k.a == ib && k.b == ia); });
      bool was = it != contacts_.end();
      if (!was && now) {
        contacts_.push_back({ia, ib});
        events.push_back({ia, ib, true, false});
      } else if (!was && swept) {
        events.push_back({ia, ib, true, true});
      } else if (was && !now) {
        contacts_.erase(it);
        events.push_back({ia, ib, false, true});
      }
    }
  // Must come before the callbacks: they may enable or disable colliders, which changes bodies_
  // and breaks its match with states by index.
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i].previous = std::move(states[i].chain);
  for (const Event& e : events) {
    auto* a = static_cast<Collider2D*>(Objects().Resolve(e.a));
    auto* b = static_cast<Collider2D*>(Objects().Resolve(e.b));
    if (!a || !b) continue;
    if (e.enter) {
      Notify(*a, *b, [](Component& c, Collider2D& o) { c.OnTriggerEnter2D(o); });
      Notify(*b, *a, [](Component& c, Collider2D& o) { c.OnTriggerEnter2D(o); });
    }
    // The enter callbacks may have destroyed either collider, so both ids are resolved anew before
    // the exit.
    a = static_cast<Collider2D*>(Objects().Resolve(e.a));
    b = static_cast<Collider2D*>(Objects().Resolve(e.b));
    if (!a || !b) continue;
    if (e.exit) {
      Notify(*a, *b, [](Component& c, Collider2D& o) { c.OnTriggerExit2D(o); });
      Notify(*b, *a, [](Component& c, Collider2D& o) { c.OnTriggerExit2D(o); });
    }
  }
}

}  // namespace engine
