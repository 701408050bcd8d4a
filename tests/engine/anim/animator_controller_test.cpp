/*
 * Checks the two ways to obtain an AnimatorController: parsing JSON text and chaining calls on a
 * builder. Both turn the names of states and parameters into indices, so the assertions compare
 * against positions in declaration order. Input that can't be resolved yields a null pointer, and
 * the JSON test also matches the logged reason.
 */
#include "engine/anim/animator_controller.h"

#include <gtest/gtest.h>

#include "engine/platform/log.h"

namespace eng {
namespace {

// The order here matters to the assertions: diao1 comes before Idle although Idle is the default
// state, and event B is listed before the earlier A. A loader that just took the first state or
// kept the listed event order would fail.
constexpr const char* kCrane = R"({
  "name": "Crane",
  "parameters": [{"name": "diaoche", "type": "Int", "default": 0}, {"name": "Go", "type": "Trigger"},
                 {"name": "Fast", "type": "Bool", "default": true}],
  "layers": [{"name": "Base Layer", "defaultState": "Idle",
              "anyState": [{"to": "Idle", "conditions": [{"parameter": "diaoche", "mode": "Less", "threshold": 0}]}],
              "states": [
                {"name": "diao1", "length": 2.0, "events": [{"time": 0.9, "function": "B"},
                                                           {"time": 0.1, "function": "A", "string": "x"}]},
                {"name": "Idle", "loop": true, "speed": 2,
                 "transitions": [{"to": "diao1", "hasExitTime": true, "exitTime": 0.5, "duration": 0.25,
                                  "conditions": [{"parameter": "diaoche", "mode": "Equals", "threshold": 1},
                                                 {"parameter": "Go", "mode": "If"}]}]}]}]
})";

TEST(AnimatorController, ReadsJson) {
    auto c = AnimatorController::FromJson(kCrane, "test/crane");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name, "Crane");
    ASSERT_EQ(c->parameters.size(), 3u);
    EXPECT_EQ(c->parameters[2].type, AnimatorControllerParameterType::Bool);
    EXPECT_TRUE(c->parameters[2].defaultBool);
    const auto& layer = c->layers.at(0);
    // Idle is the second state listed, so the name resolves to index 1.
    EXPECT_EQ(layer.defaultState, 1);
    const auto& diao1 = layer.states[0];
    EXPECT_FLOAT_EQ(diao1.length, 2.0f);
    EXPECT_FALSE(diao1.loop);
    ASSERT_EQ(diao1.events.size(), 2u);
    EXPECT_EQ(diao1.events[0].functionName, "A") << "events are ordered by time";
    EXPECT_EQ(diao1.events[0].argument, AnimationEventArgument::String);
    EXPECT_EQ(diao1.events[0].stringParameter, "x");
    const auto& t = layer.states[1].transitions.at(0);
    EXPECT_EQ(t.destination, 0);
    EXPECT_TRUE(t.hasExitTime);
    EXPECT_FLOAT_EQ(t.duration, 0.25f);
    // Go is the second parameter, hence index 1; the condition refers to it by position.
    EXPECT_EQ(t.conditions.at(1).parameterIndex, 1);
}

TEST(AnimatorController, RefusesBrokenControllers) {
    // The reason is a fragment the error message must contain, not the whole text. Length 1e300 is
    // well-formed JSON but far beyond the range of a float, and the last entry nests 70 arrays to
    // pass the limit of 64.
    const struct {
        std::string json;
        const char* reason;
    } cases[] = {
        {"{", "not valid JSON"},
        {R"({"layers": 3})", "not an array"},
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "B", "hasExitTime": true}]}]}]})",
         "unknown state"},
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "A",
            "conditions": [{"parameter": "p"}]}]}]}]})",
         "unknown parameter"},
        {R"({"parameters": [{"name": "p", "type": "Float"}], "layers": [{"states": [{"name": "A",
            "transitions": [{"to": "A", "conditions": [{"parameter": "p", "mode": "Equals"}]}]}]}]})",
         "does not suit"},
        {R"({"layers": [{"states": [{"name": "A", "events": [{"time": 1.5, "function": "f"}]}]}]})",
         "between 0 and 1"},
        {R"({"layers": [{"states": [{"name": "A"}, {"name": "A"}]}]})", "declared twice"},
        {R"({"layers": [{"states": [{"name": "A", "length": 1e300}]}]})", "bad length"},
        {R"({"layers": [{"states": [{"name": "A", "behaviours": ["NoSuchBehaviour"]}]}]})",
         "unknown state behaviour"},
        {R"({"layers": [{"states": [{"name": "A", "events": [{"function": "f", "int": 1, "float": 2}]}]}]})",
         "more than one argument"},
        {R"({"parameters": [{"name": "p", "type": "Colour"}], "layers": []})", "unknown type"},
        {R"({"layers": )" + std::string(70, '[') + std::string(70, ']') + "}",
         "nesting deeper than 64 levels"},
    };
    for (const auto& c : cases) {
        // A fresh capture for each entry keeps a message logged for an earlier input from
        // satisfying this check.
        LogCapture capture;
        EXPECT_EQ(AnimatorController::FromJson(c.json, "bad"), nullptr) << c.json;
        EXPECT_TRUE(capture.Contains(LogLevel::Error, c.reason)) << c.json;
    }
}

TEST(AnimatorController, BuilderMatchesAndDropsUselessTransitions) {
    LogCapture capture;
    AnimatorControllerBuilder b("built");
    b.Int("diaoche").Trigger("Go");
    b.State("Idle", 1.0f, true)
        .Transition("diao1")
        .When("diaoche", AnimatorConditionMode::Equals, 1)
        .If("Go");
    b.State("diao1", 2.0f).Event(0.5f, "TakeStep_1", 3).Transition("Idle");  // no exit time, no condition
    // Layer moves the builder on: Wave goes into the new layer, while the states added before any
    // Layer call belong to layer 0.
    b.Layer("Upper").State("Wave", 0.5f);
    auto c = b.Build();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->layers.size(), 2u);
    // No default was named, so the first state added, Idle, takes the role.
    EXPECT_EQ(c->layers[0].defaultState, 0);
    EXPECT_EQ(c->layers[0].states[0].transitions[0].destination, 1);
    EXPECT_EQ(c->layers[0].states[1].events[0].intParameter, 3);
    // Only the transition is dropped, with a warning; the controller is still built and diao1
    // keeps its event.
    EXPECT_TRUE(c->layers[0].states[1].transitions.empty());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "neither exit time nor condition"));

    AnimatorControllerBuilder bad;
    // The exit time gives this transition a way to fire, so it isn't dropped as useless, and its
    // unknown destination fails the whole build.
    bad.State("A", 1.0f).Transition("Missing").ExitTime(1.0f);
    EXPECT_EQ(bad.Build(), nullptr);
}

}  // namespace
}  // namespace eng
