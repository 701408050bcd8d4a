#pragma once
// The task panel. For now it carries its open flag, which the Head Factory tap router reads.

#include "framework/singletons.h"

class TasksPanel : public SingletonMono<TasksPanel> {
public:
    // True while the panel is open.
    static inline bool IsShow = false;
};
