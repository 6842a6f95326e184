// Transforms: local and world poses through a hierarchy, parenting that keeps the world pose or the
// local one, look-at, turning in own or world axes, and child order.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/scene/scene_manager.h"
#include "tests/support/test_host.h"

namespace {

using platform::Quat;
using platform::Transform;
using platform::Vec3;

void ExpectNear(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}
void ExpectSameRotation(const Quat& a, const Quat& b) {
  for (const Vec3& axis : {Vec3::Forward(), Vec3::Up(), Vec3::Right()}) ExpectNear(a * axis, b * axis);
}

class TransformTest : public testing::Test {
 protected:
  Transform& Make(const char* name, const Vec3& pos = {}, const Vec3& euler = {}, const Vec3& scale = {1, 1, 1}) {
    Transform& t = host.Create(name)->transform();
    t.SetLocalPosition(pos);
    t.SetLocalEulerAngles(euler);
    t.SetLocalScale(scale);
    return t;
  }
  testing_support::TestHost host;
};

TEST_F(TransformTest, ParentingKeepsTheWorldPoseOrTheLocalPoseAsAsked) {
  Transform& parent = Make("parent", {10, 0, 0}, {0, 90, 0}, {2, 2, 2});
  for (bool keepWorld : {true, false}) {
    SCOPED_TRACE(keepWorld ? "world pose stays" : "local pose stays");
    Transform& child = Make("child", {0, 1, 5}, {0, 0, 0});
    child.SetParent(&parent, keepWorld);
    EXPECT_EQ(child.parent(), &parent);
    if (keepWorld) {
      ExpectNear(child.position(), {0, 1, 5});
      ExpectSameRotation(child.rotation(), Quat::Identity());
      ExpectNear(child.lossyScale(), {1, 1, 1});
      ExpectNear(child.localScale(), {0.5f, 0.5f, 0.5f});
    } else {
      ExpectNear(child.localPosition(), {0, 1, 5});
      // Scaled by 2, turned right by 90 degrees (forward becomes right), moved by 10 along x.
      ExpectNear(child.position(), {20, 2, 0});
      ExpectNear(child.forward(), Vec3::Right());
    }
    // Moving the parent carries the child; leaving the parent keeps where it is now.
    const Vec3 before = child.position();
    parent.SetLocalPosition({11, 0, 0});
    ExpectNear(child.position(), before + Vec3{1, 0, 0});
    child.SetParent(nullptr);
    ExpectNear(child.position(), before + Vec3{1, 0, 0});
    parent.SetLocalPosition({10, 0, 0});
  }
}

TEST_F(TransformTest, WorldAndLocalPointsRoundTripThroughANestedHierarchy) {
  Transform& a = Make("a", {1, 2, 3}, {10, 40, -20}, {1.5f, 1.5f, 1.5f});
  Transform& b = Make("b", {-4, 0.5f, 2}, {-30, 15, 60}, {0.5f, 0.5f, 0.5f});
  Transform& c = Make("c", {0, 0, 7}, {5, -80, 0});
  b.SetParent(&a, false);
  c.SetParent(&b, false);
  const Vec3 points[] = {{0, 0, 0}, {1, -2, 3}, {100, 50, -25}};
  for (const Vec3& p : points) {
    ExpectNear(c.InverseTransformPoint(c.TransformPoint(p)), p, 1e-3f);
    ExpectNear(c.TransformPoint(c.InverseTransformPoint(p)), p, 1e-3f);
    ExpectNear(c.InverseTransformDirection(c.TransformDirection(p)), p, 1e-3f);
  }
  // Setting the world pose of a nested object lands exactly there.
  c.SetPosition({5, 6, 7});
  c.SetRotation(Quat::Euler(0, 45, 0));
  ExpectNear(c.position(), {5, 6, 7}, 1e-3f);
  ExpectSameRotation(c.rotation(), Quat::Euler(0, 45, 0));
  ExpectNear(c.localToWorldMatrix().MultiplyPoint3x4({0, 0, 1}), c.position() + c.forward() * 0.75f, 1e-3f);
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTargetAndKeepsUpUp) {
  Transform& eye = Make("eye", {1, 1, 1});
  Transform& parent = Make("parent", {0, 0, 0}, {0, 0, 30});  // a rolled parent must not matter
  eye.SetParent(&parent);
  const Vec3 targets[] = {{1, 1, 10}, {-5, 1, 1}, {4, 5, -3}};
  for (const Vec3& target : targets) {
    eye.LookAt(target);
    ExpectNear(eye.forward(), (target - eye.position()).Normalized());
    EXPECT_NEAR(eye.right().y, 0.0f, 1e-4f);  // no roll
    EXPECT_GT(eye.up().y, 0.0f);
  }
  const Quat before = eye.rotation();
  eye.LookAt(eye.position());  // no direction: nothing changes
  ExpectSameRotation(eye.rotation(), before);
}

TEST_F(TransformTest, TranslateAndRotateUseOwnOrWorldAxes) {
  Transform& t = Make("t", {0, 0, 0}, {0, 90, 0});  // facing +x
  t.Translate({0, 0, 2});                           // own forward
  ExpectNear(t.position(), {2, 0, 0});
  t.Translate({0, 0, 2}, Transform::Space::World);
  ExpectNear(t.position(), {2, 0, 2});
  t.Rotate({90, 0, 0});  // pitch about its own right axis: looks down
  ExpectNear(t.forward(), Vec3::Down());
  t.SetLocalEulerAngles({0, 90, 0});
  t.Rotate({0, 0, 90}, Transform::Space::World);  // about the world's forward axis, not its own
  ExpectNear(t.forward(), Vec3::Up());
  ExpectNear(t.up(), Vec3::Left());
  t.SetLocalEulerAngles({});
  t.SetLocalPosition({1, 0, 0});
  t.RotateAround({0, 0, 0}, Vec3::Up(), 90);
  ExpectNear(t.position(), {0, 0, -1});
  ExpectNear(t.forward(), Vec3::Right());
}

TEST_F(TransformTest, ChildrenKeepTheirOrderAndCyclesAreRefused) {
  Transform& root = Make("root");
  Transform& a = Make("a");
  Transform& b = Make("b");
  Transform& c = Make("c");
  for (Transform* t : {&a, &b, &c}) t->SetParent(&root);
  EXPECT_EQ(root.childCount(), 3);
  EXPECT_EQ(root.GetChild(1), &b);
  EXPECT_EQ(c.GetSiblingIndex(), 2);
  b.SetParent(&a);
  EXPECT_EQ(root.GetChild(1), &c);
  EXPECT_EQ(root.Find("a/b"), &b);
  EXPECT_EQ(root.Find("b"), nullptr);  // not a direct child
  EXPECT_EQ(root.FindDeep("b"), &b);
  EXPECT_TRUE(b.IsChildOf(root));
  EXPECT_EQ(&b.root(), &root);
  root.SetParent(&b);  // would make root its own ancestor
  EXPECT_EQ(root.parent(), nullptr);
  EXPECT_EQ(b.parent(), &a);
}

}  // namespace

namespace {

TEST_F(TransformTest, WorldToLocalFollowsEveryMoveOfTheTransformAndItsAncestors) {
  // The inverse is kept between moves; each kind of change must be seen on the next read.
  Transform& root = Make("root", {1, 0, 0});
  Transform& mid = Make("mid");
  Transform& leaf = Make("leaf", {0, 0, 2});
  mid.SetParent(&root, false);
  leaf.SetParent(&mid, false);
  const Vec3 world{3, 4, 5};
  struct Row {
    const char* change;
    std::function<void()> apply;
  };
  const std::vector<Row> rows = {
      {"nothing", [] {}},
      {"the root moved", [&] { root.SetPosition({-2, 1, 0}); }},
      {"the middle turned", [&] { mid.SetLocalEulerAngles({0, 90, 0}); }},
      {"the leaf scaled", [&] { leaf.SetLocalScale({2, 1, 1}); }},
      {"the root scaled", [&] { root.SetLocalScale({1, 3, 1}); }},
      {"the leaf re-parented to the root", [&] { leaf.SetParent(&root, false); }},
      {"the leaf taken out", [&] { leaf.SetParent(nullptr, true); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.change);
    row.apply();
    const Vec3 local = leaf.InverseTransformPoint(world);
    ExpectNear(leaf.TransformPoint(local), world, 1e-3f);
    ExpectNear(local, leaf.localToWorldMatrix().Inverse().MultiplyPoint3x4(world), 1e-5f);
  }
}

TEST_F(TransformTest, VersionChangesWithEveryChangeOfTheWorldPose) {
  Transform& parent = Make("parent");
  Transform& child = Make("child");
  child.SetParent(&parent, false);
  (void)child.localToWorldMatrix();
  uint32_t seen = child.version();
  for (int i = 0; i < 3; ++i) {
    parent.SetLocalPosition({static_cast<float>(i + 1), 0, 0});
    EXPECT_NE(child.version(), seen) << "after the parent's move " << i;
    (void)parent.localToWorldMatrix();  // the parent read alone leaves the child stale
    parent.SetLocalPosition({static_cast<float>(i + 1), 1, 0});
    (void)child.localToWorldMatrix();
    EXPECT_NE(child.version(), seen);
    seen = child.version();
  }
  (void)child.position();
  EXPECT_EQ(child.version(), seen) << "reading changes nothing";
}

}  // namespace
