// Walkable ground, obstacles, paths and the navigation agent.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_surface.h"
#include "platform/nav/register_nav.h"
#include "tests/support/test_host.h"

namespace {
using platform::NavMesh;
using platform::NavMeshAgent;
using platform::NavMeshHit;
using platform::NavMeshPath;
using platform::Vec3;

// Builds small worlds of rectangular ground and round rocks, then checks point queries, paths and
// an agent walking on them. NavWorld is the shared setup: it owns the host whose scene holds the
// surfaces, obstacles and agents. The NavMesh queries are static and take no world, so they answer
// from whatever surfaces and obstacles are live at the time of the call. Tests rely on this by
// adding a rock or disabling the ground halfway and querying again, with no build step between.
class NavWorld {
 public:
  // The host member is already constructed when this body runs, and the nav components are
  // registered before Ground or Rock can add one.
  NavWorld() { platform::RegisterNavComponents(); }
  // The size is the full extent, centred on `at`: 20 reaches 10 units to each side. The area is an
  // index, which queries select by bit, so area 3 needs the mask 1 << 3.
  platform::NavMeshSurface* Ground(Vec3 at, platform::Vec2 size, int area = 0) {
    platform::SceneObject* o = host.Create("ground");
    o->transform().SetPosition(at);
    auto* s = o->AddComponent<platform::NavMeshSurface>();
    s->size = size;
    s->area = area;
    return s;
  }
  platform::NavMeshObstacle* Rock(Vec3 at, float radius) {
    platform::SceneObject* o = host.Create("rock");
    o->transform().SetPosition(at);
    auto* r = o->AddComponent<platform::NavMeshObstacle>();
    r->radius = radius;
    return r;
  }
  testing_support::TestHost host;
};

// The first ground ends at x = 10, so from x = 15 it is 5 away: inside a radius of 6, outside one
// of 4. The rock covers x from 4 to 6, which pushes a point at 5.5 out to 6. The second ground
// spans z from 90 to 110 in area 3 only.
TEST(NavMeshQueries, SamplePositionFindsTheNearestWalkablePointWithinTheRadius) {
  NavWorld w;
  w.Ground({0, 0, 0}, {20, 20});
  w.Ground({0, 0, 100}, {20, 20}, 3);
  w.Rock({5, 0, 0}, 1.0f);
  struct Case {
    const char* name;
    Vec3 from;
    float radius;
    int mask;
    bool found;
    Vec3 at;
  };
  const Case cases[] = {
      {"on the ground", {-2, 0, 3}, 1, NavMesh::AllAreas, true, {-2, 0, 3}},
      {"above it", {-2, 4, 3}, 5, NavMesh::AllAreas, true, {-2, 0, 3}},
      {"beside it", {15, 0, 0}, 6, NavMesh::AllAreas, true, {10, 0, 0}},
      {"too far", {15, 0, 0}, 4, NavMesh::AllAreas, false, {}},
      {"in a rock", {5.5f, 0, 0}, 3, NavMesh::AllAreas, true, {6, 0, 0}},
      {"other area only", {0, 0, 95}, 10, 1 << 3, true, {0, 0, 95}},
      {"area masked out", {0, 0, 95}, 10, 1 << 0, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavMeshHit hit;
    EXPECT_EQ(NavMesh::SamplePosition(c.from, hit, c.radius, c.mask), c.found);
    EXPECT_EQ(hit.hit, c.found);
    if (c.found) {
      EXPECT_NEAR((hit.position - c.at).Length(), 0.0f, 2e-3f);
      // The distance is measured in space from the query point, height included: the case above
      // the ground gives 4.
      EXPECT_NEAR(hit.distance, (c.from - hit.position).Length(), 1e-4f);
    }
  }
}

TEST(NavMeshQueries, PathsRunStraightOverOpenGroundAndAroundObstacles) {
  NavWorld w;
  w.Ground({0, 0, 0}, {40, 40});
  NavMeshPath open;
  ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, NavMesh::AllAreas, 0.5f, open));
  // Nothing is in the way, so the corners are just the start and the end.
  EXPECT_EQ(open.corners.size(), 2u);
  EXPECT_NEAR(open.Length(), 16.0f, 1e-4f);

  // Added after the first path was found; the same request must now lead around it.
  w.Rock({0, 0, 0}, 2.0f);
  NavMeshPath around;
  ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, NavMesh::AllAreas, 0.5f, around));
  EXPECT_EQ(around.status, platform::NavMeshPathStatus::PathComplete);
  EXPECT_GT(around.corners.size(), 2u);
  // Each leg is checked with radius 0.49 although the path was planned for 0.5, so that a leg
  // grazing the widened rock does not fail on rounding.
  for (size_t i = 1; i < around.corners.size(); ++i)
    EXPECT_TRUE(NavMesh::SegmentIsWalkable(around.corners[i - 1], around.corners[i], NavMesh::AllAreas, 0.49f)) << i;
  EXPECT_GT(around.Length(), 16.0f);
  // The shortest way is two tangents of about 7.6 and an arc of about 1.59, 16.8 in all, so 19
  // leaves room for a path of straight legs.
  EXPECT_LT(around.Length(), 19.0f);  // close to the shortest way round a 2.5-unit circle

  NavMeshPath offGround;
  // A target off the ground is no failure: the path ends at the ground's edge, at 40 / 2 = 20.
  EXPECT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, {80, 0, 0}, NavMesh::AllAreas, 0.5f, offGround));
  EXPECT_NEAR((offGround.corners.back() - Vec3{20, 0, 0}).Length(), 0.0f, 1e-3f);  // the nearest ground
}

TEST(NavMeshQueries, TheGroundFollowsItsSurfacesPose) {
  NavWorld w;
  platform::NavMeshSurface* ramp = w.Ground({0, 2, 0}, {10, 10});
  ramp->transform().SetEulerAngles({0, 0, 10});  // tilted about z: height grows with -x
  float y = 0;
  ASSERT_TRUE(NavMesh::GroundHeight(0, 0, NavMesh::AllAreas, y));
  EXPECT_NEAR(y, 2.0f, 1e-4f);
  ASSERT_TRUE(NavMesh::GroundHeight(3, 1, NavMesh::AllAreas, y));
  // 2 + 3 x tan(10°) is about 2.53. The z of 1 plays no part, as the tilt is about that axis.
  EXPECT_NEAR(y, 2.0f + 3.0f * std::tan(10.0f * platform::kDeg2Rad), 1e-3f);
  EXPECT_FALSE(NavMesh::GroundHeight(30, 0, NavMesh::AllAreas, y));
  // A disabled surface drops out of the queries at once, though its object still exists.
  ramp->SetEnabled(false);
  EXPECT_FALSE(NavMesh::GroundHeight(0, 0, NavMesh::AllAreas, y));
}

TEST(NavMeshAgentWalk, WalksAtItsSpeedStopsAtTheDestinationAndHoldsWhenStopped) {
  NavWorld w;
  w.Ground({0, 0, 0}, {40, 40});
  platform::SceneObject* deer = w.host.Create("deer");
  auto* agent = deer->AddComponent<NavMeshAgent>();
  agent->speed = 4.0f;
  // Turning this fast, the deer has long finished its turn when its facing is checked.
  agent->angularSpeed = 3600.0f;
  // Without a destination the distance is infinite and not zero, so an idle agent is not mistaken
  // for one that has arrived.
  EXPECT_TRUE(std::isinf(agent->remainingDistance()));
  ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
  EXPECT_NEAR(agent->remainingDistance(), 8.0f, 1e-4f);

  w.host.StepSeconds(1.0f);
  // One second at speed 4 leaves 8 - 4 = 4.
  EXPECT_NEAR(agent->remainingDistance(), 4.0f, 0.1f);
  EXPECT_NEAR(deer->transform().forward().x, 1.0f, 1e-3f);  // facing the way it walks
  // Stopping keeps the path: the distance stays at 4, and clearing the flag resumes the walk
  // without a new destination.
  agent->isStopped = true;
  w.host.StepSeconds(1.0f);
  EXPECT_NEAR(agent->remainingDistance(), 4.0f, 0.1f);
  agent->isStopped = false;
  // Time enough for 6 units with only 4 left, so the agent has to stop at the destination and not
  // run past it.
  w.host.StepSeconds(1.5f);
  EXPECT_NEAR(agent->remainingDistance(), 0.0f, 1e-4f);
  EXPECT_NEAR((deer->transform().position() - Vec3{8, 0, 0}).Length(), 0.0f, 1e-4f);

  ASSERT_TRUE(agent->SetDestination({8, 0, 500}));  // off the ground: a path to its nearest edge
  EXPECT_NEAR((agent->destination() - Vec3{8, 0, 20}).Length(), 0.0f, 1e-3f);
  agent->ResetPath();
  EXPECT_FALSE(agent->hasPath());
}

// A refused destination must leave the agent as it was: the call returns false while the earlier
// path and its end at x = 5 remain.
TEST(NavMeshAgentWalk, WithoutGroundThereIsNoPathAndTheOldOneStays) {
  NavWorld w;
  platform::NavMeshSurface* ground = w.Ground({0, 0, 0}, {40, 40});
  platform::SceneObject* boar = w.host.Create("boar");
  auto* agent = boar->AddComponent<NavMeshAgent>();
  ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
  ground->SetEnabled(false);
  EXPECT_FALSE(agent->SetDestination({-5, 0, 0}));
  EXPECT_TRUE(agent->hasPath());
  EXPECT_NEAR((agent->destination() - Vec3{5, 0, 0}).Length(), 0.0f, 1e-4f);
}

}  // namespace
