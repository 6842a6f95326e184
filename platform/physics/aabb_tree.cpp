/*
 * Keeps leaf boxes in a binary tree whose nodes sit in one array and refer to each other by index,
 * with unused slots chained into a free list. InsertLeaf and RemoveLeaf relink one spot, then walk
 * to the root while Balance rotates and boxes and heights are recomputed. Move either grows the
 * ancestors and queues the leaf as stale or re-inserts it, and Optimize works off that queue.
 * Rebuild frees the inner nodes and has BuildRange make new ones above the same leaves. A leaf's
 * index is its proxy id, so no step moves a leaf to another slot.
 */
#include "platform/physics/aabb_tree.h"

#include <algorithm>
#include <cassert>

namespace platform {

int AabbTree::Allocate() {
  if (freeList_ < 0) {
    nodes_.push_back({});
    return static_cast<int>(nodes_.size() - 1);
  }
  int id = freeList_;
  // A free slot keeps the index of the next free one in parent, so the link must be read before
  // the slot is reset.
  freeList_ = nodes_[static_cast<size_t>(id)].parent;
  nodes_[static_cast<size_t>(id)] = Node{};
  return id;
}

void AabbTree::Free(int id) {
  Node& n = nodes_[static_cast<size_t>(id)];
  n.parent = freeList_;
  // Optimize and Rebuild recognise a free slot by this height.
  n.height = -1;
  n.child1 = n.child2 = -1;
  freeList_ = id;
}

int AabbTree::Insert(const Bounds& bounds, int32_t user) {
  int leaf = Allocate();
  Node& n = nodes_[static_cast<size_t>(leaf)];
  n.box = bounds;
  n.box.Expand(kMargin);
  n.user = user;
  n.height = 0;
  // This may allocate a parent and so move the array, which is why n is not used afterwards.
  InsertLeaf(leaf);
  ++leaves_;
  ++insertsSinceRebuild_;
  ++leafChanges_;
  return leaf;
}

void AabbTree::Remove(int proxy) {
  assert(proxy >= 0 && static_cast<size_t>(proxy) < nodes_.size() && nodes_[static_cast<size_t>(proxy)].IsLeaf());
  RemoveLeaf(proxy);
  if (nodes_[static_cast<size_t>(proxy)].stale) --staleCount_;  // its queue entry is skipped later
  Free(proxy);
  --leaves_;
  ++leafChanges_;
}

bool AabbTree::Move(int proxy, const Bounds& bounds, const Vec3& displacement) {
  Node& n = nodes_[static_cast<size_t>(proxy)];
  if (n.box.Contains(bounds)) return false;
  ++leafChanges_;
  Bounds fat = bounds;
  fat.Expand(kMargin);
  // Stretch ahead along the motion so that a steadily moving collider leaves its box less often.
  for (int i = 0; i < 3; ++i) {
    // A displacement of 0.5 on x pushes max.x out by 2 beyond the margin; -0.5 pushes min.x out by
    // 2 the other way.
    float d = displacement[i] * 4.0f;
    if (d < 0.0f) fat.min[i] += d;
    else fat.max[i] += d;
  }
  if (!n.box.Intersects(fat)) {
    // A jump: the old place in the tree says nothing about the new one.
    RemoveLeaf(proxy);
    // The new box must be stored before InsertLeaf, which reads it to choose the sibling.
    nodes_[static_cast<size_t>(proxy)].box = fat;
    InsertLeaf(proxy);
    ++insertsSinceRebuild_;
    return true;
  }
  // A step: the leaf keeps its place; the ancestors grow until one already holds the new box.
  n.box = fat;
  // Each ancestor encloses the ones below it, so once one holds the new box, those above it do
  // too.
  for (int p = n.parent; p >= 0; p = nodes_[static_cast<size_t>(p)].parent) {
    Node& a = nodes_[static_cast<size_t>(p)];
    if (a.box.Contains(fat)) break;
    a.box.Encapsulate(fat);
  }
  // The flag keeps a leaf that steps repeatedly from being queued again while it waits.
  if (!n.stale) {
    n.stale = true;
    ++staleCount_;
    staleQueue_.push_back(proxy);
  }
  return true;
}

int AabbTree::Optimize(int budget) {
  int done = 0;
  // Skipped entries do not count against the budget.
  while (done < budget && staleHead_ < staleQueue_.size()) {
    const int leaf = staleQueue_[staleHead_++];
    Node& n = nodes_[static_cast<size_t>(leaf)];
    if (n.height != 0 || !n.stale) continue;  // removed (or removed and reused) since it was queued
    n.stale = false;
    --staleCount_;
    // The leaf keeps its slot and its fat box, so the proxy id stays valid and leafChanges_ is
    // left alone.
    RemoveLeaf(leaf);
    InsertLeaf(leaf);
    ++done;
  }
  // Drop the consumed front once it is most of the queue (the storage stays for the next ones).
  if (staleHead_ == staleQueue_.size()) {
    staleQueue_.clear();
    staleHead_ = 0;
  } else if (staleHead_ > 64 && staleHead_ * 2 > staleQueue_.size()) {
    // At head 65 of 100 entries, 130 > 100 holds and the remaining 35 move to the front. Waiting
    // until over half is consumed means fewer entries are moved than were used up.
    staleQueue_.erase(staleQueue_.begin(), staleQueue_.begin() + static_cast<std::ptrdiff_t>(staleHead_));
    staleHead_ = 0;
  }
  return done;
}

void AabbTree::InsertLeaf(int leaf) {
  if (root_ < 0) {
    root_ = leaf;
    nodes_[static_cast<size_t>(leaf)].parent = -1;
    return;
  }
  const Bounds leafBox = nodes_[static_cast<size_t>(leaf)].box;
  // Find the best sibling: descend while it is cheaper than pairing here.
  int index = root_;
  while (!nodes_[static_cast<size_t>(index)].IsLeaf()) {
    const Node& n = nodes_[static_cast<size_t>(index)];
    float area = n.box.HalfArea();
    float combined = Bounds::Union(n.box, leafBox).HalfArea();
    float cost = 2.0f * combined;             // a new parent here
    float inheritance = 2.0f * (combined - area);  // growth pushed onto the ancestors below
    // A leaf child would need a new parent as large as the union, so the whole union counts; an
    // inner child is charged just for its growth. If this node's half area goes from 10 to 12,
    // stopping costs 24 and inheritance is 4, so a leaf child with a union of 5 costs 9 and the
    // walk descends.
    auto childCost = [&](int c) {
      const Node& cn = nodes_[static_cast<size_t>(c)];
      float u = Bounds::Union(leafBox, cn.box).HalfArea();
      return cn.IsLeaf() ? u + inheritance : (u - cn.box.HalfArea()) + inheritance;
    };
    float cost1 = childCost(n.child1), cost2 = childCost(n.child2);
    if (cost < cost1 && cost < cost2) break;
    index = cost1 < cost2 ? n.child1 : n.child2;
  }
  const int sibling = index;
  const int oldParent = nodes_[static_cast<size_t>(sibling)].parent;
  const int newParent = Allocate();  // may reallocate nodes_: no references held across this
  {
    Node& p = nodes_[static_cast<size_t>(newParent)];
    p.parent = oldParent;
    p.box = Bounds::Union(leafBox, nodes_[static_cast<size_t>(sibling)].box);
    p.height = nodes_[static_cast<size_t>(sibling)].height + 1;
    p.child1 = sibling;
    p.child2 = leaf;
  }
  if (oldParent >= 0) {
    Node& op = nodes_[static_cast<size_t>(oldParent)];
    if (op.child1 == sibling) op.child1 = newParent;
    else op.child2 = newParent;
  } else {
    root_ = newParent;
  }
  nodes_[static_cast<size_t>(sibling)].parent = newParent;
  nodes_[static_cast<size_t>(leaf)].parent = newParent;
  // Walk back up fixing heights and boxes.
  index = nodes_[static_cast<size_t>(leaf)].parent;
  while (index >= 0) {
    // Balance may lift a child into this place, so the walk goes on from the index it returns. The
    // children's heights are already up to date because the walk runs bottom-up.
    index = Balance(index);
    Node& n = nodes_[static_cast<size_t>(index)];
    const Node& c1 = nodes_[static_cast<size_t>(n.child1)];
    const Node& c2 = nodes_[static_cast<size_t>(n.child2)];
    n.height = 1 + std::max(c1.height, c2.height);
    n.box = Bounds::Union(c1.box, c2.box);
    index = n.parent;
  }
}

void AabbTree::RemoveLeaf(int leaf) {
  if (leaf == root_) {
    root_ = -1;
    return;
  }
  const int parent = nodes_[static_cast<size_t>(leaf)].parent;
  const int grand = nodes_[static_cast<size_t>(parent)].parent;
  const Node& p = nodes_[static_cast<size_t>(parent)];
  // Inner nodes have exactly two children, so the parent goes away with the leaf and the sibling
  // takes its place. The sibling is read here because Free wipes the child links.
  const int sibling = p.child1 == leaf ? p.child2 : p.child1;
  if (grand >= 0) {
    Node& g = nodes_[static_cast<size_t>(grand)];
    if (g.child1 == parent) g.child1 = sibling;
    else g.child2 = sibling;
    nodes_[static_cast<size_t>(sibling)].parent = grand;
    Free(parent);
    int index = grand;
    while (index >= 0) {
      index = Balance(index);
      Node& n = nodes_[static_cast<size_t>(index)];
      const Node& c1 = nodes_[static_cast<size_t>(n.child1)];
      const Node& c2 = nodes_[static_cast<size_t>(n.child2)];
      n.box = Bounds::Union(c1.box, c2.box);
      n.height = 1 + std::max(c1.height, c2.height);
      index = n.parent;
    }
  } else {
    root_ = sibling;
    nodes_[static_cast<size_t>(sibling)].parent = -1;
    Free(parent);
  }
  nodes_[static_cast<size_t>(leaf)].parent = -1;
}

// Rotates node a's subtree when one child is more than one level taller than the other; returns the
// subtree's new root.
int AabbTree::Balance(int iA) {
  // A raw pointer is enough here, since a rotation relinks existing nodes and allocates none.
  Node* N = nodes_.data();
  Node& A = N[iA];
  if (A.IsLeaf() || A.height < 2) return iA;
  const int iB = A.child1, iC = A.child2;
  Node& B = N[iB];
  Node& C = N[iC];
  const int balance = C.height - B.height;
  auto rotate = [&](int iUp, int iOther) {
    // iUp (a child of A) becomes the subtree root; A takes its shorter child.
    Node& U = N[iUp];
    const int iF = U.child1, iG = U.child2;
    Node& F = N[iF];
    Node& G = N[iG];
    U.child1 = iA;
    U.parent = A.parent;
    A.parent = iUp;
    if (U.parent >= 0) {
      Node& up = N[U.parent];
      if (up.child1 == iA) up.child1 = iUp;
      else up.child2 = iUp;
    } else {
      root_ = iUp;
    }
    // The taller grandchild stays near the top and the shorter goes down to A. With B at height 0
    // and C at 2 over children of 1 and 0, C rises and keeps the 1, A drops to height 1, and the
    // subtree's height falls from 3 to 2.
    const int keep = F.height > G.height ? iF : iG;
    const int give = keep == iF ? iG : iF;
    U.child2 = keep;
    if (A.child1 == iUp) A.child1 = give;
    else A.child2 = give;
    N[give].parent = iA;
    const Node& other = N[iOther];
    // A now lies below U, so its box and height must be settled before U's are derived from them.
    A.box = Bounds::Union(other.box, N[give].box);
    U.box = Bounds::Union(A.box, N[keep].box);
    A.height = 1 + std::max(other.height, N[give].height);
    U.height = 1 + std::max(A.height, N[keep].height);
    return iUp;
  };
  if (balance > 1) return rotate(iC, iB);
  if (balance < -1) return rotate(iB, iC);
  return iA;
}

}  // namespace platform

namespace platform {

void AabbTree::Rebuild() {
  insertsSinceRebuild_ = 0;
  // With one or two leaves just one grouping is possible, so there is nothing to improve.
  if (leaves_ < 3) return;
  std::vector<int>& leaves = buildLeaves_;
  leaves.clear();
  leaves.reserve(static_cast<size_t>(leaves_));
  for (size_t i = 0; i < nodes_.size(); ++i) {
    Node& n = nodes_[i];
    // This test must come first: a free slot has no children either and would pass for a leaf.
    if (n.height < 0) continue;  // free
    if (n.IsLeaf()) {
      leaves.push_back(static_cast<int>(i));
      n.stale = false;  // every leaf gets a fresh place
    } else {
      // Freed before building, these slots are reused by BuildRange, which needs one inner node
      // fewer than there are leaves.
      Free(static_cast<int>(i));
    }
  }
  staleQueue_.clear();
  staleHead_ = 0;
  staleCount_ = 0;
  root_ = BuildRange(leaves.data(), static_cast<int>(leaves.size()));
  nodes_[static_cast<size_t>(root_)].parent = -1;
}

// Builds a subtree over the given leaves, reordering the array in place, and returns its root.
// Count must be at least 1.
int AabbTree::BuildRange(int* leaves, int count) {
  if (count == 1) return leaves[0];
  Bounds centers = Bounds::Empty();
  for (int i = 0; i < count; ++i) centers.Encapsulate(nodes_[static_cast<size_t>(leaves[i])].box.center());
  Vec3 extent = centers.size();
  int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : (extent.y >= extent.z ? 1 : 2);
  // Splitting by count rather than by position keeps both halves non-empty even when all centres
  // coincide; 5 leaves split into 2 and 3.
  const int half = count / 2;
  std::nth_element(leaves, leaves + half, leaves + count, [&](int a, int b) {
    return nodes_[static_cast<size_t>(a)].box.center()[axis] < nodes_[static_cast<size_t>(b)].box.center()[axis];
  });
  const int left = BuildRange(leaves, half);
  const int right = BuildRange(leaves + half, count - half);
  const int parent = Allocate();
  Node& p = nodes_[static_cast<size_t>(parent)];
  p.child1 = left;
  p.child2 = right;
  p.box = Bounds::Union(nodes_[static_cast<size_t>(left)].box, nodes_[static_cast<size_t>(right)].box);
  p.height = 1 + std::max(nodes_[static_cast<size_t>(left)].height, nodes_[static_cast<size_t>(right)].height);
  nodes_[static_cast<size_t>(left)].parent = parent;
  nodes_[static_cast<size_t>(right)].parent = parent;
  return parent;
}

}  // namespace platform
