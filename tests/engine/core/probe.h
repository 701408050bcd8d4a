/*
 * Tests hand one Journal to their probes and compare its lines with an expected list, so that
 * callback order across objects becomes a plain vector comparison. The callbacks all go through
 * Note, which builds the name part of the line and drops the call when there is no journal. The
 * journal is held by raw pointer and must outlive the probes, since OnDisable and OnDestroy write
 * to it too.
 */
#pragma once
// A behaviour that writes each callback it gets into a shared journal as "<name>.<Callback>".

#include <string>
#include <vector>

#include "engine/core/core.h"

namespace probe {

struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& who, const char* what) { lines.push_back(who + "." + what); }
    // Lines of one callback kind, in order.
    std::vector<std::string> Only(const std::string& what) const {
        std::vector<std::string> out;
        // Matches the whole part after the dot: "Update" takes "p.Update" but not "p.FixedUpdate",
        // where a 'd' stands before the suffix. The strict size test keeps the index of the dot in
        // range.
        for (const auto& line : lines)
            if (line.size() > what.size() &&
                line.compare(line.size() - what.size(), what.size(), what) == 0 &&
                line[line.size() - what.size() - 1] == '.')
                out.push_back(line);
        return out;
    }
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines) n += l == line;
        return n;
    }
};

class Probe : public eng::Behaviour {
public:
    Probe() = default;
    Probe(Journal* j, std::string name) : journal(j), id(std::move(name)) {}

    Journal* journal = nullptr;
    std::string id;
    bool recordFrames = true;  // Update/FixedUpdate/LateUpdate

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override {
        if (recordFrames) Note("FixedUpdate");
    }
    void Update() override {
        if (recordFrames) Note("Update");
    }
    void LateUpdate() override {
        if (recordFrames) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    void Note(const char* what) {
        if (journal) journal->Add(id.empty() ? name() : id, what);
    }
};

}  // namespace probe
