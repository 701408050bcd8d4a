#pragma once
// The managers screen. For now it carries what the managers service calls: opening the screen at one
// manager's card.

#include "framework/singletons.h"

class DirectorPanel : public SingletonMono<DirectorPanel> {
public:
    // The manager whose card is open; 0 before the first opening.
    int m_iSelectDirectorId = 0;

    // Opens the screen's card of that manager and selects the manager.
    void OpenCardPanel(int directorId) { m_iSelectDirectorId = directorId; }
};
