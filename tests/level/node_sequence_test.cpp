// Path nodes, listener triggers and tag triggers: what fires, in which order, and afresh per map.

#include <gtest/gtest.h>

#include <vector>

#include "level/trigger_box.h"
#include "map_test_support.h"

namespace {

using map_test::AddCheckPoint;
using map_test::AddNode;
using map_test::MakeTinyMap;
using map_test::MakeTriggerObject;
using map_test::MapTest;
using slowshot::NodeMap;

// Most tests here call OnTriggerEnter2D by hand and park the probe far off at x = -50 or beyond,
// so contacts come in exactly the order written. ProbeCollider reads the probe made last, so
// MakeProbe has to be called first.
class NodeTest : public MapTest {
protected:
    /// A probe's sensor collider (the player's hit zone) with its receiver.
    engine::Collider2D& ProbeCollider() { return *probe->GetComponent<engine::Collider2D>(); }
};

// A sequenced node fires when its id is one above the map's oldNodeId, or when it is a reset node,
// which sets the count to its own id. For touches 1, 2, 5 (reset), 6, 3 the count goes 1, 2, 5, 6,
// and 3 is ignored because 7 is due.
TEST_F(NodeTest, SequencedNodesFireOnlyInOrder) {
    struct Touch {
        int nodeId;
        bool reset;
    };
    struct Case {
        const char* name;
        std::vector<Touch> touches;
        std::vector<int> delivered;
    };
    const Case cases[] = {
        {"in order", {{1, false}, {2, false}, {3, false}}, {1, 2, 3}},
        {"3 after 1 is ignored, then 2 and 3", {{1, false}, {3, false}, {2, false}, {3, false}}, {1, 2, 3}},
        {"a node touched twice fires once", {{1, false}, {1, false}, {2, false}}, {1, 2}},
        {"the first node must be 1", {{2, false}, {1, false}}, {1}},
        {"a reset node restarts the count at itself",
         {{1, false}, {2, false}, {5, true}, {6, false}, {3, false}},
         {1, 2, 5, 6}},
        {"a reset node fires again after later ones",
         {{4, true}, {5, false}, {4, true}, {5, false}},
         {4, 5, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Inside a TEST_F the unqualified builders resolve to the fixture's members, which hide
        // the using-declarations above, so what they build is also given the scene.
        slowshot::Map& map = MakeTinyMap();
        ASSERT_TRUE(map.Init(5.0f));  // the sequence starts afresh with the map
        map_test::Receiver& receiver = MakeProbe({-50, 0});
        std::vector<int> delivered;
        for (const Touch& t : c.touches) {
            // Every touch builds a new node object, even for a repeated id. The double touch is
            // therefore rejected by the count kept on the map, not by anything the node remembers.
            NodeMap& node = AddNode(map, {5, 0}, t.nodeId, t.reset);
            node.stateParams.trackState = t.nodeId;  // tells the deliveries apart
            node.OnTriggerEnter2D(ProbeCollider());
        }
        for (const auto& p : receiver.received) delivered.push_back(p.trackState);
        EXPECT_EQ(delivered, c.delivered);
    }
}

TEST_F(NodeTest, NodesWithoutSequenceFireOnEveryContactAndDeliverTheirOrders) {
    slowshot::Map& map = MakeTinyMap();
    ASSERT_TRUE(map.Init(5.0f));
    map_test::Receiver& receiver = MakeProbe({-50, 0});
    NodeMap& node = AddNode(map, {5, 0}, 0);
    // AddNode makes nodes sequenced, so this has to be switched off again; with id 0 the node
    // would otherwise not be next in line.
    node.followNodeId = false;
    node.stateParams.state = slowshot::PlayerEState::JumpLv7_1_1;
    node.stateParams.slow = true;
    node.stateParams.enableGunLine = true;
    node.OnTriggerEnter2D(ProbeCollider());
    node.OnTriggerEnter2D(ProbeCollider());
    ASSERT_EQ(receiver.received.size(), 2u);
    EXPECT_EQ(receiver.received[0].state, slowshot::PlayerEState::JumpLv7_1_1);
    EXPECT_TRUE(receiver.received[0].slow);
    EXPECT_TRUE(receiver.received[0].enableGunLine);
    // changeState and complete are not set above; these two lines pin their defaults.
    EXPECT_TRUE(receiver.received[0].changeState);
    EXPECT_FALSE(receiver.received[0].complete);
}

// Here the contacts come from physics instead of direct calls. Forty frames of 0.05 s at speed 5
// cover 10 units, one segment, which takes the probe through the nodes at x = 4 and x = 8. The
// overlap lasts several frames, yet each node delivers once because it reacts to entering.
TEST_F(NodeTest, NodesFireAsTheHitZoneRidesThroughThem) {
    slowshot::Map& map = MakeTinyMap();
    AddNode(map, {4, 0}, 1).stateParams.trackState = 1;
    AddNode(map, {8, 0}, 2).stateParams.trackState = 2;
    ASSERT_TRUE(map.Init(5.0f));
    SetRunning();
    map_test::Receiver& receiver = MakeProbe(map.currentPos().xy());
    for (int frame = 0; frame < 40; ++frame) {
        Ride(map, 0.05f);
        MoveProbe(map.currentPos().xy(), 2);
    }
    ASSERT_EQ(receiver.received.size(), 2u);
    EXPECT_EQ(receiver.received[0].trackState, 1);
    EXPECT_EQ(receiver.received[1].trackState, 2);
}

TEST_F(NodeTest, EachMapStartsItsSequencesAfresh) {
    slowshot::Map& map = MakeTinyMap();
    // With 6 left in place, node 7 would be due and node 1 ignored. Nodes and listener triggers
    // count separately, so Init has to clear both fields.
    map.oldNodeId = 6;  // left over from before a replay
    map.currentTriggerId = 4;
    ASSERT_TRUE(map.Init(5.0f));
    map_test::Receiver& receiver = MakeProbe({-50, 0});
    AddNode(map, {5, 0}, 1).OnTriggerEnter2D(ProbeCollider());
    EXPECT_EQ(receiver.received.size(), 1u) << "node 1 of the new map is not skipped";
    EXPECT_EQ(map.currentTriggerId, 0);
}

TEST_F(NodeTest, AReviveRestoresTheSequenceAsItStoodAtTheCheckPoint) {
    slowshot::Map& map = MakeTinyMap();
    std::vector<NodeMap*> nodes;
    for (int id = 1; id <= 4; ++id) nodes.push_back(&AddNode(map, {6.0f * id, 0}, id));  // x 6, 12, 18, 24
    nodes[2]->resetFollowNode = false;
    AddCheckPoint(map, 1, {15, 0}, {15, 0});
    ASSERT_TRUE(map.Init(5.0f));
    map_test::Receiver& receiver = MakeProbe({-50, 0});
    // Touching the nodes by hand uses up the whole sequence, four deliveries, while the map itself
    // has not moved.
    for (NodeMap* n : nodes) n->OnTriggerEnter2D(ProbeCollider());
    ASSERT_EQ(map.oldNodeId, 4);

    fakes.savedCheckpoint = 1;
    // Besides finding the position, this call rebuilds the node count for the saved checkpoint, so
    // the fake's value must be set first. The nodes at x = 6 and 12 lie before the checkpoint at
    // 15, which gives 2; nodes 3 and 4 then add two deliveries to the first four.
    map.GetCheckPointPos(true);
    EXPECT_EQ(map.oldNodeId, 2) << "nodes 1 and 2 lie behind the checkpoint";
    nodes[2]->OnTriggerEnter2D(ProbeCollider());
    nodes[3]->OnTriggerEnter2D(ProbeCollider());
    EXPECT_EQ(receiver.received.size(), 6u) << "nodes 3 and 4 fire again after the revive";

    map.ResetMap();
    EXPECT_EQ(map.oldNodeId, 0);
}

// No node is touched here, so the count must come from the map's layout and not from what fired.
// Replaying up to x = 12 gives 1, then 7 by the reset, then 8; node 9 at x = 18 lies ahead.
// Without honouring the reset the count would stop at 1.
TEST_F(NodeTest, AReviveReplaysResetsBehindTheCheckPoint) {
    slowshot::Map& map = MakeTinyMap();
    AddNode(map, {3, 0}, 1);
    AddNode(map, {6, 0}, 7, true);
    AddNode(map, {9, 0}, 8);
    AddNode(map, {18, 0}, 9);
    AddCheckPoint(map, 1, {12, 0}, {12, 0});
    ASSERT_TRUE(map.Init(5.0f));
    fakes.savedCheckpoint = 1;
    map.GetCheckPointPos(true);
    EXPECT_EQ(map.oldNodeId, 8);
}

TEST_F(NodeTest, ListenerTriggersFollowTheSameRule) {
    slowshot::Map& map = MakeTinyMap();
    ASSERT_TRUE(map.Init(5.0f));
    MakeProbe({-50, 0});
    std::vector<int> raised;
    // The explicit reference return type matters: a deduced one would return a copy of the
    // component.
    auto make = [&](int id, bool follow, bool reset) -> slowshot::ListenerTrigger& {
        auto& t =
            MakeTriggerObject(map.transform(), "Listener", {5, 0}).AddComponent<slowshot::ListenerTrigger>();
        t.id = id;
        t.followId = follow;
        t.resetId = reset;
        // The id is captured by value because the parameter is gone by the time the event is
        // raised.
        t.triggerEvent.Add([&raised, id] { raised.push_back(id); });
        return t;
    };
    make(2, true, false).OnTriggerEnter2D(ProbeCollider());
    make(1, true, false).OnTriggerEnter2D(ProbeCollider());
    make(2, true, false).OnTriggerEnter2D(ProbeCollider());
    make(9, false, false).OnTriggerEnter2D(ProbeCollider());
    make(9, false, false).OnTriggerEnter2D(ProbeCollider());
    make(5, true, true).OnTriggerEnter2D(ProbeCollider());
    // The first 2 is dropped because 1 is due, then 1 and 2 pass in order. Id 9 does not follow
    // the sequence and is raised on both contacts, and 5 passes as a reset although it is not
    // next.
    EXPECT_EQ(raised, (std::vector<int>{1, 2, 9, 9, 5}));
}

TEST_F(NodeTest, ATriggerBoxWithTheDefaultTagReactsToThePlayerOnly) {
    slowshot::Map& map = MakeTinyMap();
    auto& box = MakeTriggerObject(map.transform(), "Box", {5, 0}).AddComponent<slowshot::TriggerBox>();
    ASSERT_EQ(box.Tag, "Player");
    int raised = 0;
    box.triggerEvent.Add([&raised] { ++raised; });

    MakeProbe({-50, 0}, slowshot::StrTag::Enemy);
    box.OnTriggerEnter2D(ProbeCollider());
    EXPECT_EQ(raised, 0);

    // The player's hit zone is a child of the tagged player; the body's object counts.
    MakeProbe({-60, 0}, slowshot::StrTag::Player);
    // The child gets no tag and no body of its own, so the box can accept it just through the
    // tagged object that carries the rigidbody.
    auto& zone = engine::GameObject::Create("HitZone", &probe->transform());
    auto& zoneCollider = zone.AddComponent<engine::BoxCollider2D>();
    zoneCollider.SetIsTrigger(true);
    box.OnTriggerEnter2D(zoneCollider);
    EXPECT_EQ(raised, 1);
    box.OnTriggerEnter2D(ProbeCollider());
    EXPECT_EQ(raised, 2);
}

TEST_F(NodeTest, ANodeTouchedByAColliderWithoutReceiverDeliversNothing) {
    slowshot::Map& map = MakeTinyMap();
    ASSERT_TRUE(map.Init(5.0f));
    auto& stone = engine::GameObject::Create("Stone").AddComponent<engine::BoxCollider2D>();
    // Id 1 is next in the sequence, so the missing receiver is the one thing that can stop the
    // delivery.
    NodeMap& node = AddNode(map, {5, 0}, 1);
    node.OnTriggerEnter2D(stone);
    EXPECT_EQ(node.deliveredCount, 0);
}

}  // namespace
